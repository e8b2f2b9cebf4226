// Decodes wave files (PCM and the ADPCM kinds) from memory through SDL.
#include "platform/audio/TWaveDecoder.h"

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "platform/audio/EAudioFormatError.h"

namespace zan {

namespace {

struct TSdlWavFree {
    void operator()(Uint8* p) const { SDL_FreeWAV(p); }
};

// Bounds on what one file may take: about eleven minutes of 48 kHz stereo when decoded.
constexpr std::size_t kMaxInputBytes = 64u << 20;
constexpr std::size_t kMaxDecodedBytes = 256u << 20;

std::uint32_t U32At(const std::string& s, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(s[at + i]);
    return v;
}

void PutU32At(std::string& s, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// SDL sizes its buffers by the chunk sizes a file declares. Cutting every size down to the
// bytes really present bounds what it allocates by the file's length (and plays a cut file).
std::string BoundChunkSizes(std::string_view bytes) {
    std::string riff(bytes);
    if (riff.size() < 12 || riff.compare(0, 4, "RIFF") != 0 || riff.compare(8, 4, "WAVE") != 0) {
        throw EAudioFormatError("not a wave file");
    }
    PutU32At(riff, 4, static_cast<std::uint32_t>(riff.size() - 8));
    std::size_t at = 12;
    while (at + 8 <= riff.size()) {
        std::size_t left = riff.size() - at - 8;
        std::uint32_t size = U32At(riff, at + 4);
        if (size > left) {
            size = static_cast<std::uint32_t>(left);
            PutU32At(riff, at + 4, size);
        }
        at += 8 + size + (size & 1);
    }
    return riff;
}

}  // namespace

TWaveData DecodeWave(std::string_view input) {
    if (input.size() > kMaxInputBytes) throw EAudioFormatError("wave file too large");
    std::string bytes = BoundChunkSizes(input);
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) throw EAudioFormatError(SDL_GetError());
    SDL_AudioSpec wavFormat{};
    Uint8* raw = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(rw, 1, &wavFormat, &raw, &length)) throw EAudioFormatError(SDL_GetError());
    std::unique_ptr<Uint8, TSdlWavFree> pcm(raw);
    if (wavFormat.freq <= 0 || wavFormat.channels == 0)
        throw EAudioFormatError("wave file without format");

    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_F32SYS,
                          2, wavFormat.freq) < 0) {
        throw EAudioFormatError(SDL_GetError());
    }
    // Whole frames only: a truncated last frame would be read past by the converter.
    std::size_t frameBytes =
        static_cast<std::size_t>(SDL_AUDIO_BITSIZE(wavFormat.format) / 8) * wavFormat.channels;
    std::size_t usable = frameBytes ? length / frameBytes * frameBytes : 0;
    std::size_t workBytes = usable * static_cast<std::size_t>(cvt.len_mult) + 16;
    if (workBytes > kMaxDecodedBytes) throw EAudioFormatError("wave file too long");
    std::vector<Uint8> work(workBytes);
    // An empty data chunk may come back without a buffer at all.
    if (usable > 0) std::memcpy(work.data(), pcm.get(), usable);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(usable);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) throw EAudioFormatError(SDL_GetError());
    std::size_t outBytes = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : usable;

    TWaveData wave;
    wave.sampleRate = wavFormat.freq;
    wave.samples.resize(outBytes / (2 * sizeof(float)) * 2);
    if (!wave.samples.empty()) {
        std::memcpy(wave.samples.data(), work.data(), wave.samples.size() * sizeof(float));
    }
    return wave;
}

}  // namespace zan
