// Mixing cost: one MIDI piece through the synth plus eight wave sounds, per second of audio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <string>
#include <vector>

#include "audio/Melvox.h"
#include "platform/audio/TFluidMidiSynth.h"

namespace zan {
namespace {

void Big(std::string& out, std::uint32_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void Little(std::string& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A busy game piece: piano chords, a string pad, bass and drums, eight bars at 120 beats a minute.
// Dense: everything at full velocity, with brass and organ doubling the chords over two octaves
// (a loud battle theme).
std::string BusyPiece(bool dense = false) {
    struct TEvent {
        std::uint32_t tick;
        std::uint8_t a, b, c;
    };
    std::vector<TEvent> ev = {{0, 0xC0, 0, 0}, {0, 0xC1, 48, 0}, {0, 0xC2, 33, 0}};
    if (dense) {
        ev.push_back({0, 0xC3, 61, 0});
        ev.push_back({0, 0xC4, 19, 0});
    }
    const auto velocity = [dense](int v) { return static_cast<std::uint8_t>(dense ? 127 : v); };
    const int chord[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    for (int bar = 0; bar < 8; ++bar) {
        std::uint32_t start = bar * 1920;
        const int* c = chord[bar % 4];
        for (int i = 0; i < 3; ++i) {
            ev.push_back({start, 0x91, static_cast<std::uint8_t>(c[i] - 12), velocity(70)});
            ev.push_back({start + 1900, 0x81, static_cast<std::uint8_t>(c[i] - 12), 0});
        }
        for (int beat = 0; beat < 4; ++beat) {
            std::uint32_t t = start + beat * 480;
            for (int i = 0; i < 3; ++i) {
                ev.push_back({t, 0x90, static_cast<std::uint8_t>(c[i]), velocity(90)});
                ev.push_back({t + 400, 0x80, static_cast<std::uint8_t>(c[i]), 0});
                for (int octave = 0; dense && octave < 2; ++octave) {
                    for (std::uint8_t ch : {3, 4}) {
                        auto key = static_cast<std::uint8_t>(c[i] + 12 * octave);
                        ev.push_back({t, static_cast<std::uint8_t>(0x90 | ch), key, 127});
                        ev.push_back({t + 460, static_cast<std::uint8_t>(0x80 | ch), key, 0});
                    }
                }
            }
            ev.push_back({t, 0x92, static_cast<std::uint8_t>(c[0] - 24), velocity(100)});
            ev.push_back({t + 440, 0x82, static_cast<std::uint8_t>(c[0] - 24), 0});
            ev.push_back({t, 0x99, static_cast<std::uint8_t>(beat % 2 ? 38 : 36), velocity(110)});
            for (int half = 0; half < 2; ++half) {
                ev.push_back({t + half * 240, 0x99, 42, velocity(80)});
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

// A run whose input is missing or whose work did not happen makes the program fail.
bool gFailed = false;

void Fail(benchmark::State& state, const char* why) {
    gFailed = true;
    state.SkipWithError(why);
}

// The busy piece and eight one-second tones, written below the build folder.
struct TBenchFiles {
    std::string piece;
    std::string densePiece;
    std::vector<std::string> sounds;
};

TBenchFiles WriteFiles() {
    const std::filesystem::path dir = ZAN_BENCH_SCRATCH;
    std::filesystem::create_directories(dir);
    TBenchFiles files;
    files.piece = (dir / "piece.mid").string();
    Write(files.piece, BusyPiece());
    files.densePiece = (dir / "dense.mid").string();
    Write(files.densePiece, BusyPiece(true));
    for (int i = 0; i < 8; ++i) {
        files.sounds.push_back((dir / (std::to_string(i) + ".wav")).string());
        Write(files.sounds.back(), ToneWave(220.0 * (i + 1)));
    }
    return files;
}

void PlaySounds(TMelvox& melvox, const TBenchFiles& files) {
    for (int i = 0; i < 8; ++i) MelvoxPlaySoundEx(melvox, files.sounds[i], 80, 100, 10 * i + 15);
}

// Level of the mix, and the share of its samples at full scale, over one pass of the piece with
// the eight sounds struck every second.
struct TMixCheck {
    double rms = 0;
    double clippedPercent = 0;
};

TMixCheck CheckMix(TMelvox& melvox, const TBenchFiles& files) {
    TNullAudioOutput& out = *melvox.Headless();
    out.SetCapture(true);
    out.ClearCaptured();
    for (int second = 0; second < 8; ++second) {
        PlaySounds(melvox, files);
        out.Advance(1000);
    }
    const std::vector<float>& mix = out.Captured();
    double sum = 0;
    std::size_t clipped = 0;
    for (float v : mix) {
        sum += double(v) * v;
        if (std::abs(v) >= 0.999f) ++clipped;
    }
    TMixCheck check;
    check.rms = mix.empty() ? 0 : std::sqrt(sum / static_cast<double>(mix.size()));
    check.clippedPercent = mix.empty() ? 0 : 100.0 * static_cast<double>(clipped) / mix.size();
    out.SetCapture(false);
    out.ClearCaptured();
    return check;
}

// CPU seconds spent per second of audio: 0.03 is the 3 % of one core we aim below.
void CountAudioSeconds(benchmark::State& state) {
    state.counters["cpu_per_audio_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_MixMidiAndEightSounds(benchmark::State& state) {
    if (FindSoundFont("").empty()) {
        Fail(state, "no General MIDI soundfont installed");
        return;
    }
    const TBenchFiles files = WriteFiles();
    TMelvox melvox;  // headless at 48 kHz, FluidSynth
    MelvoxCreate(melvox);
    MelvoxInitMidi(melvox);
    MelvoxInitWave(melvox);
    for (const auto& s : files.sounds) MelvoxReserveSound(melvox, s);
    MelvoxPlayMusic(melvox, files.piece);
    melvox.Headless()->Advance(2000);  // past the start, into steady playing
    // The music alone must be heard: a soundfont that did not load leaves it silent.
    melvox.Headless()->SetCapture(true);
    melvox.Headless()->Advance(500);
    const double musicLevel = std::sqrt(
        std::accumulate(melvox.Headless()->Captured().begin(), melvox.Headless()->Captured().end(),
                        0.0, [](double a, float v) { return a + double(v) * v; }) /
        48000.0);
    if (!(musicLevel > 0.01)) {
        Fail(state, "the music is silent: the soundfont did not load");
        return;
    }
    // Full volume of the loud piece with the sounds over it must not clip hard.
    MelvoxPlayMusic(melvox, files.densePiece);
    const TMixCheck dense = CheckMix(melvox, files);
    MelvoxPlayMusic(melvox, files.piece);
    const TMixCheck check = CheckMix(melvox, files);
    for (auto _ : state) {
        PlaySounds(melvox, files);
        melvox.Headless()->Advance(1000);  // one second of audio
    }
    CountAudioSeconds(state);
    state.counters["music_rms"] = musicLevel;
    state.counters["mix_rms"] = check.rms;
    state.counters["clipped_percent"] = check.clippedPercent;
    state.counters["dense_rms"] = dense.rms;
    state.counters["dense_clipped_percent"] = dense.clippedPercent;
}
BENCHMARK(BM_MixMidiAndEightSounds)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The reference of the same run: the eight sounds without music, no synth.
void BM_MixEightSoundsOnly(benchmark::State& state) {
    const TBenchFiles files = WriteFiles();
    TMelvox melvox;
    MelvoxCreate(melvox);
    MelvoxInitWave(melvox);
    for (const auto& s : files.sounds) MelvoxReserveSound(melvox, s);
    if (!(CheckMix(melvox, files).rms > 0.01)) {
        Fail(state, "the sounds are silent");
        return;
    }
    for (auto _ : state) {
        PlaySounds(melvox, files);
        melvox.Headless()->Advance(1000);
    }
    CountAudioSeconds(state);
}
BENCHMARK(BM_MixEightSoundsOnly)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
}  // namespace zan

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return zan::gFailed ? 1 : 0;
}
