// Decodes wave files (PCM and the ADPCM kinds) from memory through SDL.
#include "platform/audio/TWaveDecoder.h"

#include <SDL.h>

#include <cstring>
#include <memory>

#include "platform/audio/EAudioFormatError.h"

namespace zan {

namespace {

struct TSdlWavFree {
    void operator()(Uint8* p) const { SDL_FreeWAV(p); }
};

}  // namespace

TWaveData DecodeWave(std::string_view bytes) {
    if (bytes.size() > 0x7FFFFFFF) throw EAudioFormatError("wave file too large");
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) throw EAudioFormatError(SDL_GetError());
    SDL_AudioSpec spec{};
    Uint8* raw = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &raw, &length)) throw EAudioFormatError(SDL_GetError());
    std::unique_ptr<Uint8, TSdlWavFree> pcm(raw);
    if (spec.freq <= 0 || spec.channels == 0) throw EAudioFormatError("wave file without format");

    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, 2, spec.freq) <
        0) {
        throw EAudioFormatError(SDL_GetError());
    }
    // Whole frames only: a truncated last frame would be read past by the converter.
    std::size_t frameBytes =
        static_cast<std::size_t>(SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
    std::size_t usable = frameBytes ? length / frameBytes * frameBytes : 0;
    std::vector<Uint8> work(usable * static_cast<std::size_t>(cvt.len_mult) + 16);
    std::memcpy(work.data(), pcm.get(), usable);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(usable);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) throw EAudioFormatError(SDL_GetError());
    std::size_t outBytes = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : usable;

    TWaveData wave;
    wave.sampleRate = spec.freq;
    wave.samples.resize(outBytes / (2 * sizeof(float)) * 2);
    std::memcpy(wave.samples.data(), work.data(), wave.samples.size() * sizeof(float));
    return wave;
}

}  // namespace zan
