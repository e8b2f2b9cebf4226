// Small MIDI and wave files made by the tests, a predictable test synth and level helpers.
#include "AudioFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

namespace zan::test {

namespace {

// Most significant byte first, as MIDI files store numbers: 480 in 2 bytes is 01 E0. Bits above
// the given byte count are dropped.
void Big(std::string& out, std::uint32_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Least significant byte first, as wave files store numbers: 480 in 2 bytes is E0 01.
void Little(std::string& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

void TMidiTrack::Delta(std::uint32_t delta) {
    // Seven bits a byte, most significant first.
    char vlq[5];
    // Groups are collected from the lowest up and written out in reverse. The lowest has no
    // continuation bit and so ends the number: 480 becomes 83 60, and 0 is a single 00. Five
    // groups hold 35 bits, enough for any 32-bit delta.
    int n = 0;
    vlq[n++] = static_cast<char>(delta & 0x7F);
    while ((delta >>= 7) && n < 5) vlq[n++] = static_cast<char>(0x80 | (delta & 0x7F));
    while (n > 0) bytes_.push_back(vlq[--n]);
}

TMidiTrack& TMidiTrack::Event(std::uint32_t delta, std::initializer_list<std::uint8_t> bytes) {
    Delta(delta);
    for (auto b : bytes) bytes_.push_back(static_cast<char>(b));
    return *this;
}

// The meta event has room for three bytes, so only the low 24 bits are kept: 500000 is written as
// 07 A1 20.
TMidiTrack& TMidiTrack::Tempo(std::uint32_t delta, std::uint32_t us) {
    return Event(delta, {0xFF, 0x51, 0x03, static_cast<std::uint8_t>(us >> 16),
                         static_cast<std::uint8_t>(us >> 8), static_cast<std::uint8_t>(us)});
}

// Returns a copy, so the bytes outlive a temporary track. Call it last, since later events would
// land behind the end mark.
std::string TMidiTrack::End(std::uint32_t delta) {
    Event(delta, {0xFF, 0x2F, 0x00});
    return bytes_;
}

std::string MidiBytes(std::uint16_t format, std::uint16_t division,
                      const std::vector<std::string>& tracks) {
    std::string out = "MThd";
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

std::string WaveBytes(int sampleRate, int channels, int bits, const std::vector<int>& samples) {
    std::string data;
    for (int s : samples) {
        if (bits == 8) {
            // 8-bit wave samples are unsigned around 128: -32768 becomes 0, 0 becomes 128 and
            // 32767 becomes 255.
            data.push_back(static_cast<char>((s >> 8) + 128));
        } else {
            Little(data, static_cast<std::uint32_t>(s), 2);
        }
    }
    std::string out = "RIFF";
    // 36 is what follows this field before the samples: 4 for "WAVE", 24 for the format chunk and
    // 8 for the data chunk's header.
    Little(out, static_cast<std::uint32_t>(36 + data.size()), 4);
    out += "WAVEfmt ";
    Little(out, 16, 4);
    Little(out, 1, 2);
    Little(out, static_cast<std::uint32_t>(channels), 2);
    Little(out, static_cast<std::uint32_t>(sampleRate), 4);
    Little(out, static_cast<std::uint32_t>(sampleRate * channels * bits / 8), 4);
    Little(out, static_cast<std::uint32_t>(channels * bits / 8), 2);
    Little(out, static_cast<std::uint32_t>(bits), 2);
    out += "data";
    Little(out, static_cast<std::uint32_t>(data.size()), 4);
    return out + data;
}

std::string ConstantWave(int sampleRate, int channels, int frames, int level) {
    return WaveBytes(sampleRate, channels, 16,
                     std::vector<int>(static_cast<std::size_t>(frames * channels), level));
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the file is complete when the
    // function returns.
    std::ofstream(path, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::filesystem::path TestFolder() {
    // Null outside a running test, so the folder can only be asked for from within one.
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    // Names of parameterized tests contain slashes, which would otherwise create nested folders.
    std::replace(name.begin(), name.end(), '/', '_');
    auto dir = std::filesystem::path(testing::TempDir()) / "zan_audio" / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

void TToneSynth::Send(std::uint8_t status, std::uint8_t data1, std::uint8_t data2) {
    // Keeps the same note on two channels apart: note 60 is 60 on channel 0 and 188 on channel 1.
    // A repeated note-on counts once.
    int key = (status & 0x0F) * 128 + data1;
    if ((status & 0xF0) == 0x90 && data2 > 0) {
        held_.insert(key);
    } else if ((status & 0xF0) == 0x80 || (status & 0xF0) == 0x90) {
        // A note-on with velocity 0 also ends up here, as MIDI treats it as a note-off.
        held_.erase(key);
    } else if ((status & 0xF0) == 0xB0 && data1 == 123) {
        // Controller 123, all notes off, silences every channel here, not just the one addressed.
        held_.clear();
    }
}

void TToneSynth::Render(float* left, float* right, std::size_t frames) {
    float level = 0.125f * static_cast<float>(held_.size());
    std::fill_n(left, frames, level);
    std::fill_n(right, frames, level);
}

double Rms(const std::vector<float>& stereo, int channel, std::size_t from, std::size_t to) {
    to = std::min(to, stereo.size() / 2);
    // Also keeps the division below from running with zero frames.
    if (from >= to) return 0;
    double sum = 0;
    for (std::size_t i = from; i < to; ++i)
        sum += double(stereo[2 * i + channel]) * stereo[2 * i + channel];
    return std::sqrt(sum / static_cast<double>(to - from));
}

std::size_t SoundingFrames(const std::vector<float>& stereo) {
    std::size_t first = SIZE_MAX, last = 0;
    for (std::size_t i = 0; i < stereo.size() / 2; ++i) {
        if (std::abs(stereo[2 * i]) > 1e-6f || std::abs(stereo[2 * i + 1]) > 1e-6f) {
            first = std::min(first, i);
            last = i;
        }
    }
    // Silence between the two ends counts too: sound in frames 10 and 14 alone gives 5.
    return first == SIZE_MAX ? 0 : last - first + 1;
}

}  // namespace zan::test
