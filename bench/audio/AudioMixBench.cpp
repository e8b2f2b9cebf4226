// Mixing cost: one MIDI piece through the synth plus eight wave sounds, per second of audio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/TFluidMidiSynth.h"
#include "script/audio/Melvox.h"

namespace zan {
namespace {

void Big(std::string& out, std::uint32_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void Little(std::string& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A busy game piece: piano chords, a string pad, bass and drums, eight bars at 120 beats a minute.
std::string BusyPiece() {
    struct TEvent {
        std::uint32_t tick;
        std::uint8_t a, b, c;
    };
    std::vector<TEvent> ev = {{0, 0xC0, 0, 0}, {0, 0xC1, 48, 0}, {0, 0xC2, 33, 0}};
    const int chord[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    for (int bar = 0; bar < 8; ++bar) {
        std::uint32_t start = bar * 1920;
        const int* c = chord[bar % 4];
        for (int i = 0; i < 3; ++i) {
            ev.push_back({start, 0x91, static_cast<std::uint8_t>(c[i] - 12), 70});
            ev.push_back({start + 1900, 0x81, static_cast<std::uint8_t>(c[i] - 12), 0});
        }
        for (int beat = 0; beat < 4; ++beat) {
            std::uint32_t t = start + beat * 480;
            for (int i = 0; i < 3; ++i) {
                ev.push_back({t, 0x90, static_cast<std::uint8_t>(c[i]), 90});
                ev.push_back({t + 400, 0x80, static_cast<std::uint8_t>(c[i]), 0});
            }
            ev.push_back({t, 0x92, static_cast<std::uint8_t>(c[0] - 24), 100});
            ev.push_back({t + 440, 0x82, static_cast<std::uint8_t>(c[0] - 24), 0});
            ev.push_back({t, 0x99, static_cast<std::uint8_t>(beat % 2 ? 38 : 36), 110});
            for (int half = 0; half < 2; ++half) {
                ev.push_back({t + half * 240, 0x99, 42, 80});
            }
        }
    }
    std::stable_sort(ev.begin(), ev.end(),
                     [](const TEvent& x, const TEvent& y) { return x.tick < y.tick; });
    std::string track;
    std::uint32_t last = 0;
    for (const auto& e : ev) {
        std::uint32_t delta = e.tick - last;
        last = e.tick;
        char vlq[4];
        int n = 0;
        vlq[n++] = static_cast<char>(delta & 0x7F);
        while ((delta >>= 7) && n < 4) vlq[n++] = static_cast<char>(0x80 | (delta & 0x7F));
        while (n > 0) track.push_back(vlq[--n]);
        track.push_back(static_cast<char>(e.a));
        track.push_back(static_cast<char>(e.b));
        if ((e.a & 0xF0) != 0xC0) track.push_back(static_cast<char>(e.c));
    }
    track += std::string("\x00\xFF\x2F\x00", 4);
    std::string out = "MThd";
    Big(out, 6, 4);
    Big(out, 0, 2);
    Big(out, 1, 2);
    Big(out, 480, 2);
    out += "MTrk";
    Big(out, static_cast<std::uint32_t>(track.size()), 4);
    return out + track;
}

// One second of a 22.05 kHz mono tone, the common kind of game sound.
std::string ToneWave(double hz) {
    std::string data;
    for (int i = 0; i < 22050; ++i) {
        Little(data,
               static_cast<std::uint32_t>(
                   static_cast<int>(8000 * std::sin(6.283185307 * hz * i / 22050))),
               2);
    }
    std::string out = "RIFF";
    Little(out, static_cast<std::uint32_t>(36 + data.size()), 4);
    out += "WAVEfmt ";
    Little(out, 16, 4);
    Little(out, 1, 2);
    Little(out, 1, 2);
    Little(out, 22050, 4);
    Little(out, 44100, 4);
    Little(out, 2, 2);
    Little(out, 16, 2);
    out += "data";
    Little(out, static_cast<std::uint32_t>(data.size()), 4);
    return out + data;
}

void Write(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void BM_MixMidiAndEightSounds(benchmark::State& state) {
    if (FindSoundFont("").empty()) {
        state.SkipWithError("no General MIDI soundfont installed");
        return;
    }
    auto dir = std::filesystem::temp_directory_path() / "zan_audio_bench";
    std::filesystem::create_directories(dir);
    Write(dir / "piece.mid", BusyPiece());
    std::vector<std::string> sounds;
    for (int i = 0; i < 8; ++i) {
        std::string name = std::to_string(i);
        name += ".wav";
        sounds.push_back((dir / name).string());
        Write(sounds.back(), ToneWave(220.0 * (i + 1)));
    }
    TMelvox melvox;  // headless at 48 kHz, FluidSynth
    MelvoxCreate(melvox);
    MelvoxInitMidi(melvox);
    MelvoxInitWave(melvox);
    for (const auto& s : sounds) MelvoxReserveSound(melvox, s);
    MelvoxPlayMusic(melvox, (dir / "piece.mid").string());
    melvox.Headless()->Advance(2000);  // past the start, into steady playing
    for (auto _ : state) {
        for (int i = 0; i < 8; ++i) MelvoxPlaySoundEx(melvox, sounds[i], 80, 100, 10 * i + 15);
        melvox.Headless()->Advance(1000);  // one second of audio
    }
    // CPU seconds spent per second of audio: 0.03 is the 3 % of one core we aim below.
    state.counters["cpu_per_audio_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_MixMidiAndEightSounds)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
}  // namespace zan

BENCHMARK_MAIN();
