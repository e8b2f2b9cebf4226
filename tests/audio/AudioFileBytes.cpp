// MIDI and wave file bytes made in memory.
#include "AudioFileBytes.h"

namespace zan::test {

namespace {

// Most significant byte first, as MIDI files store numbers: 480 in 2 bytes gives 01 E0. Bits above
// the asked width are dropped.
void Big(std::string& out, std::uint32_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

void PutLittle(std::string& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// The groups are collected lowest first and then written out backwards: 480 gives 60 and then 83,
// stored as 83 60. Five groups are enough for 32 bits.
void TMidiTrack::Delta(std::uint32_t delta) {
    // Seven bits a byte, most significant first.
    char vlq[5];
    int n = 0;
    // The lowest group is written last, and its clear top bit ends the number; the others carry
    // 0x80.
    vlq[n++] = static_cast<char>(delta & 0x7F);
    while ((delta >>= 7) && n < 5) vlq[n++] = static_cast<char>(0x80 | (delta & 0x7F));
    while (n > 0) bytes_.push_back(vlq[--n]);
}

// The bytes go in as given, so the caller supplies the status byte of each event. Returning the
// track lets calls be chained.
TMidiTrack& TMidiTrack::Event(std::uint32_t delta, std::initializer_list<std::uint8_t> bytes) {
    Delta(delta);
    for (auto b : bytes) bytes_.push_back(static_cast<char>(b));
    return *this;
}

// The tempo meta event holds 24 bits: 500000 becomes 07 A1 20.
TMidiTrack& TMidiTrack::Tempo(std::uint32_t delta, std::uint32_t us) {
    return Event(delta, {0xFF, 0x51, 0x03, static_cast<std::uint8_t>(us >> 16),
                         static_cast<std::uint8_t>(us >> 8), static_cast<std::uint8_t>(us)});
}

// Call it once, last: the end-of-track event stays in the track. The result lacks the chunk
// header, which MidiBytes adds.
std::string TMidiTrack::End(std::uint32_t delta) {
    Event(delta, {0xFF, 0x2F, 0x00});
    return bytes_;
}

std::string MidiBytes(std::uint16_t format, std::uint16_t division,
                      const std::vector<std::string>& tracks) {
    std::string out = "MThd";
    // The header length 6 covers the three 16-bit fields that follow.
    Big(out, 6, 4);
    Big(out, format, 2);
    Big(out, static_cast<std::uint32_t>(tracks.size()), 2);
    Big(out, division, 2);
    for (const auto& t : tracks) {
        out += "MTrk";
        Big(out, static_cast<std::uint32_t>(t.size()), 4);
        out += t;
    }
    return out;
}

std::string OneNoteMidi(std::uint32_t lengthTicks) {
    return MidiBytes(0, 480,
                     {TMidiTrack()
                          .Tempo(0, 500000)
                          .Event(0, {0x90, 60, 100})
                          .Event(lengthTicks, {0x80, 60, 0})
                          .End()});
}

// Fields are written as passed, without checking that they agree; only the sizes are computed
// here.
std::string RiffWave(int tag, int channels, int sampleRate, int byteRate, int blockAlign, int bits,
                     const std::string& extra, const std::string& data) {
    std::string fmt;
    PutLittle(fmt, static_cast<std::uint32_t>(tag), 2);
    PutLittle(fmt, static_cast<std::uint32_t>(channels), 2);
    PutLittle(fmt, static_cast<std::uint32_t>(sampleRate), 4);
    PutLittle(fmt, static_cast<std::uint32_t>(byteRate), 4);
    PutLittle(fmt, static_cast<std::uint32_t>(blockAlign), 2);
    PutLittle(fmt, static_cast<std::uint32_t>(bits), 2);
    fmt += extra;
    std::string out = "RIFF";
    // The RIFF size counts everything after itself: 16 format bytes and 100 data bytes give 4 + 8
    // + 16 + 8 + 100 = 136.
    PutLittle(out, static_cast<std::uint32_t>(4 + 8 + fmt.size() + 8 + data.size()), 4);
    out += "WAVEfmt ";
    PutLittle(out, static_cast<std::uint32_t>(fmt.size()), 4);
    out += fmt + "data";
    PutLittle(out, static_cast<std::uint32_t>(data.size()), 4);
    return out + data;
}

std::string WaveBytes(int sampleRate, int channels, int bits, const std::vector<int>& samples) {
    std::string data;
    for (int s : samples) {
        if (bits == 8) {
            // 8-bit samples are unsigned around 128: -32768 becomes 0, 0 becomes 128 and 32767
            // becomes 255.
            data.push_back(static_cast<char>((s >> 8) + 128));
        } else {
            // The cast keeps two's complement, so -1 is stored as FF FF.
            PutLittle(data, static_cast<std::uint32_t>(s), 2);
        }
    }
    // Tag 1 is PCM; 48000 Hz, 2 channels and 16 bits give 192000 bytes a second in blocks of 4.
    return RiffWave(1, channels, sampleRate, sampleRate * channels * bits / 8, channels * bits / 8,
                    bits, "", data);
}

std::string ConstantWave(int sampleRate, int channels, int frames, int level) {
    return WaveBytes(sampleRate, channels, 16,
                     std::vector<int>(static_cast<std::size_t>(frames * channels), level));
}

}  // namespace zan::test
