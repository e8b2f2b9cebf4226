// The outputs and the synth backend: headless timing, WAV capture, the live device, FluidSynth.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

#include "AudioFixtures.h"
#include "audio/Melvox.h"
#include "platform/audio/TFluidMidiSynth.h"
#include "platform/audio/TNullAudioOutput.h"
#include "platform/audio/TSdlAudioOutput.h"

namespace zan {
namespace {

// A source whose every frame is (0.5, -0.5) and that counts what it gave, and the blocks it was
// asked for (skipped ones negative).
class TSteadySource : public TAudioSource {
public:
    void Render(float* stereo, std::size_t frames) override {
        for (std::size_t i = 0; i < frames; ++i) {
            stereo[2 * i] = 0.5f;
            stereo[2 * i + 1] = -0.5f;
        }
        rendered += frames;
        blocks.push_back(static_cast<long>(frames));
    }
    void Skip(std::size_t frames) override {
        skipped += frames;
        blocks.push_back(-static_cast<long>(frames));
    }
    std::size_t rendered = 0;
    std::size_t skipped = 0;
    std::vector<long> blocks;
};

// This process's resident memory in bytes, as the kernel counts it.
std::size_t ResidentBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            std::size_t kib = 0;
            std::istringstream(line.substr(6)) >> kib;
            return kib * 1024;
        }
    }
    return 0;
}

std::uint32_t U32At(const std::string& s, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(s[at + i]);
    return v;
}

TEST(TNullAudioOutputTest, FramesFollowTheVirtualClockExactly) {
    TNullAudioOutput out(44100);
    out.SetCapture(true);
    TSteadySource source;
    out.Start(source);
    for (int frame = 0; frame < 60; ++frame) out.Advance(1000.0 / 60);
    EXPECT_EQ(source.rendered, 44100u);
    out.Stop();
    out.Advance(1000);
    EXPECT_EQ(source.rendered, 44100u);
}

// A listener (a device that plays a recorded run's audio) hears every frame as it is mixed on the
// virtual clock: rendered, not skipped.
TEST(TNullAudioOutputTest, AListenerHearsEveryFrameAsTheClockMixesIt) {
    TNullAudioOutput out(48000);
    std::vector<float> heard;
    out.SetListener([&](const float* stereo, std::size_t frames) {
        heard.insert(heard.end(), stereo, stereo + frames * 2);
    });
    TSteadySource source;
    out.Start(source);
    for (int frame = 0; frame < 60; ++frame) out.Advance(1000.0 / 60);
    EXPECT_EQ(source.rendered, 48000u);
    EXPECT_EQ(source.skipped, 0u);
    ASSERT_EQ(heard.size(), 2u * 48000);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), 0.5f), 48000);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), -0.5f), 48000);
}

// Frames nobody takes are skipped, never rendered, in the very blocks a render would use; a file
// or a capture has them rendered.
TEST(TNullAudioOutputTest, UnheardFramesAreSkippedInTheBlocksOfARender) {
    const auto blocksOf = [](bool capture, bool file) {
        TNullAudioOutput out(48000);
        out.SetCapture(capture);
        if (file) out.WriteTo((test::TestFolder() / "blocks.wav").string());
        TSteadySource source;
        out.Start(source);
        for (int frame = 0; frame < 3; ++frame) out.Advance(1000.0 / 60);
        out.Advance(50);  // 2400 frames: 1024, 1024, 352
        return source.blocks;
    };
    const std::vector<long> rendered = {800, 800, 800, 1024, 1024, 352};
    const std::vector<long> skipped = {-800, -800, -800, -1024, -1024, -352};
    EXPECT_EQ(blocksOf(false, false), skipped);
    EXPECT_EQ(blocksOf(true, false), rendered);
    EXPECT_EQ(blocksOf(false, true), rendered);
}

// Fast-forward: the same virtual time moves the source on so many times as far, and all of it is
// written, so that a file keeps the game's pace.
TEST(TNullAudioOutputTest, ASpeedMovesTheSourceOnSoManyTimesAsFar) {
    const struct {
        int speed;
        std::size_t frames;  // for 250 ms at 48 kHz
    } cases[] = {{1, 12000}, {4, 48000}, {0, 12000}, {-3, 12000}};
    for (const auto& c : cases) {
        TNullAudioOutput out(48000);
        out.SetCapture(true);
        TSteadySource source;
        out.Start(source);
        out.SetSpeed(c.speed);
        out.Advance(250);
        EXPECT_EQ(source.rendered, c.frames) << c.speed;
        EXPECT_EQ(out.Captured().size(), 2 * c.frames) << c.speed;
    }
}

TEST(TNullAudioOutputTest, WritesTheMixToAWavFile) {
    auto path = (test::TestFolder() / "out.wav").string();
    {
        TNullAudioOutput out(48000);
        TSteadySource source;
        out.Start(source);
        out.WriteTo(path);
        out.Advance(250);
    }
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.size(), 44u + 12000u * 4u);
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(U32At(bytes, 4), bytes.size() - 8);
    EXPECT_EQ(U32At(bytes, 24), 48000u);
    EXPECT_EQ(U32At(bytes, 40), 12000u * 4u);
    EXPECT_EQ(U32At(bytes, 44), 0xC000'4000u);  // left 16384, right -16384
    EXPECT_THROW(TNullAudioOutput().WriteTo((test::TestFolder() / "no/such/dir").string()),
                 std::runtime_error);
}

// The live output on SDL's silent driver, and with no device at all: the mixer runs on its own
// thread, music moves on by the wall clock, and MIDI goes on while the wave output is away.
class TSdlAudioOutputTest : public testing::TestWithParam<const char*> {};

INSTANTIATE_TEST_SUITE_P(Drivers, TSdlAudioOutputTest, testing::Values("dummy", "no-device"));

// At four times the speed each stretch heard is followed by three that pass unheard.
TEST_P(TSdlAudioOutputTest, AtASpeedTheStretchesBetweenThoseHeardAreSkipped) {
    setenv("SDL_AUDIODRIVER", GetParam(), 1);
    struct TCountingSource : TAudioSource {
        void Render(float* stereo, std::size_t frames) override {
            std::fill_n(stereo, 2 * frames, 0.0f);
            rendered += frames;
        }
        void Skip(std::size_t frames) override { skipped += frames; }
        std::atomic<std::size_t> rendered{0};
        std::atomic<std::size_t> skipped{0};
    } source;
    std::unique_ptr<TAudioOutput> out = CreateSdlAudioOutput(48000);
    out->SetSpeed(4);
    out->Start(source);
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (source.rendered < 4096 && std::chrono::steady_clock::now() < limit) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    out->Stop();
    EXPECT_GE(source.rendered.load(), 4096u);
    EXPECT_EQ(source.skipped.load(), 3 * source.rendered.load());
    unsetenv("SDL_AUDIODRIVER");
}

TEST_P(TSdlAudioOutputTest, MusicRunsOnTheAudioThread) {
    setenv("SDL_AUDIODRIVER", GetParam(), 1);
    auto dir = test::TestFolder();
    test::WriteFile(dir / "piece.mid", test::OneNoteMidi(100000));
    TMelvoxOptions options;
    options.output = CreateSdlAudioOutput(48000);
    options.synthFactory = [](int) { return std::make_unique<test::TToneSynth>(); };
    TMelvox melvox(std::move(options));
    MelvoxCreate(melvox);
    MelvoxInitMidi(melvox);
    MelvoxInitWave(melvox);
    MelvoxPlayMusic(melvox, (dir / "piece.mid").string());
    MelvoxPlaySoundEx(melvox, (dir / "piece.mid").string(), 100, 100, 50);  // not a wave: nothing
    EXPECT_EQ(MelvoxGetMusicPlaying(melvox), 1);
    // The music moves by the wall clock: each wait ends as soon as it has, and only a thread
    // that never runs meets the limit, generous for a machine that is busy with other work.
    const auto waitForTick = [&melvox](int tick) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (MelvoxGetMidiTick(melvox) < tick && std::chrono::steady_clock::now() < limit) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    };
    waitForTick(50);
    EXPECT_GE(MelvoxGetMidiTick(melvox), 50);
    // Without the wave output MIDI plays on.
    MelvoxTermWave(melvox);
    const int before = MelvoxGetMidiTick(melvox);
    waitForTick(before + 50);
    EXPECT_GE(MelvoxGetMidiTick(melvox), before + 50);
    MelvoxInitWave(melvox);
    MelvoxStopMusic(melvox);
    EXPECT_EQ(MelvoxGetMusicPlaying(melvox), 0);
    MelvoxRelease(melvox);
    unsetenv("SDL_AUDIODRIVER");
}

TEST(TFluidMidiSynthTest, RendersAPieceWithTheSystemSoundFont) {
    if (FindSoundFont("").empty()) GTEST_SKIP() << "no General MIDI soundfont installed";
    auto dir = test::TestFolder();
    test::WriteFile(dir / "piece.mid", test::MidiBytes(0, 480,
                                                       {test::TMidiTrack()
                                                            .Event(0, {0xC0, 0})
                                                            .Event(0, {0x90, 60, 110})
                                                            .Event(480, {0x80, 60, 0})
                                                            .End()}));
    TMelvox melvox;  // headless, FluidSynth on the found soundfont
    MelvoxCreate(melvox);
    MelvoxInitMidi(melvox);
    MelvoxInitWave(melvox);
    melvox.Headless()->SetCapture(true);
    for (auto [volume, heard] : {std::pair{100, true}, {0, false}}) {
        MelvoxPlayMusic(melvox, (dir / "piece.mid").string());
        MelvoxSetMusicVolume(melvox, volume);
        melvox.Headless()->ClearCaptured();
        melvox.Headless()->Advance(300);
        EXPECT_EQ(test::Rms(melvox.Headless()->Captured(), 0) > 1e-3, heard) << volume;
    }
}

// A General MIDI soundfont is mostly samples a piece never plays; a synth playing one instrument
// holds a small part of it (well under half, even with the sanitizers' shadow memory). Only a
// large soundfont tells the two apart.
TEST(TFluidMidiSynthTest, HoldsOnlyTheSamplesOfWhatItPlays) {
    const std::string found = FindSoundFont("");
    if (found.empty()) GTEST_SKIP() << "no General MIDI soundfont installed";
    const std::uintmax_t size = std::filesystem::file_size(found);
    if (size < 64u << 20) GTEST_SKIP() << found << " is too small to tell";
    const std::size_t before = ResidentBytes();
    ASSERT_GT(before, 0u);
    const auto synth = CreateFluidMidiSynth(48000, "");
    ASSERT_NE(synth, nullptr);
    synth->Send(0xC0, 46, 0);
    synth->Send(0x90, 60, 110);
    std::vector<float> left(4800), right(4800);
    synth->Render(left.data(), right.data(), left.size());
    float loudest = 0;
    for (float v : left) loudest = std::max(loudest, std::abs(v));
    EXPECT_GT(loudest, 1e-3f);  // it does play
    const std::size_t grown = ResidentBytes() - before;
    EXPECT_LT(grown, size / 2) << found << " is " << size << " bytes";
}

// What a fresh synth on the system soundfont renders for the messages, each followed by 20 ms
// (status 0: none, only the 20 ms); `reset` first plays a harp and resets, so that the channels
// are back at power-on.
std::vector<float> Rendered(const std::vector<std::array<std::uint8_t, 3>>& messages, bool reset) {
    const auto synth = CreateFluidMidiSynth(48000, "");
    std::vector<float> left(960), right(960), out;
    const auto render = [&] {
        synth->Render(left.data(), right.data(), left.size());
        out.insert(out.end(), left.begin(), left.end());
        out.insert(out.end(), right.begin(), right.end());
    };
    if (reset) {
        synth->Send(0xC0, 46, 0);
        synth->Send(0x90, 60, 110);
        render();
        synth->Reset();
        out.clear();
    }
    for (const auto& m : messages) {
        if (m[0] != 0) synth->Send(m[0], m[1], m[2]);
        render();
    }
    return out;
}

float Loudest(const std::vector<float>& samples) {
    float loudest = 0;
    for (float v : samples) loudest = std::max(loudest, std::abs(v));
    return loudest;
}

// A channel that plays before any program change plays its power-on preset: program 0 of bank 0,
// the drum kit on channel 10; after a reset as on a fresh synth. A bank selected before that
// note is the bank of the channel's next program change.
TEST(TFluidMidiSynthTest, AChannelPlaysItsPowerOnPresetUntilAProgramChange) {
    if (FindSoundFont("").empty()) GTEST_SKIP() << "no General MIDI soundfont installed";
    using M = std::vector<std::array<std::uint8_t, 3>>;
    const struct {
        const char* what;
        M implicit, explicitly;
    } cases[] = {
        {"piano", {{0, 0, 0}, {0x90, 60, 110}}, {{0xC0, 0, 0}, {0x90, 60, 110}}},
        {"drums", {{0, 0, 0}, {0x99, 38, 110}}, {{0xC9, 0, 0}, {0x99, 38, 110}}},
        {"bank kept",
         {{0, 0, 0}, {0xB0, 0, 8}, {0x90, 60, 110}, {0xC0, 4, 0}, {0x90, 64, 110}},
         {{0xC0, 0, 0}, {0xB0, 0, 8}, {0x90, 60, 110}, {0xC0, 4, 0}, {0x90, 64, 110}}},
    };
    for (const auto& c : cases) {
        for (const bool reset : {false, true}) {
            const std::vector<float> implicit = Rendered(c.implicit, reset);
            EXPECT_GT(Loudest(implicit), 1e-3f) << c.what << " reset " << reset;
            EXPECT_EQ(implicit, Rendered(c.explicitly, reset)) << c.what << " reset " << reset;
        }
    }
}

TEST(TFluidMidiSynthTest, ASettingThatNamesNoFileIsSaidWhenAnotherSoundFontPlays) {
    if (FindSoundFont("").empty()) GTEST_SKIP() << "no General MIDI soundfont installed";
    const std::string absent = (test::TestFolder() / "absent.sf2").string();
    testing::internal::CaptureStderr();
    const auto synth = CreateFluidMidiSynth(48000, absent);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(synth, nullptr);
    EXPECT_NE(said.find("the soundfont " + absent + " is not a file; MIDI plays with "),
              std::string::npos)
        << said;
}

TEST(TFluidMidiSynthTest, ASettingThatNamesNoSoundFontIsSaidWhenAnotherSoundFontPlays) {
    if (FindSoundFont("").empty()) GTEST_SKIP() << "no General MIDI soundfont installed";
    const std::string notOne = (test::TestFolder() / "notes.sf2").string();
    test::WriteFile(notOne, "these are notes, not a soundfont");
    testing::internal::CaptureStderr();
    const auto synth = CreateFluidMidiSynth(48000, notOne);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(synth, nullptr);
    EXPECT_NE(said.find("the soundfont " + notOne + " is not a soundfont; MIDI plays with " +
                        FindSoundFont("")),
              std::string::npos)
        << said;
}

TEST(TFluidMidiSynthTest, SoundFontSearchPrefersTheSetting) {
    auto dir = test::TestFolder();
    test::WriteFile(dir / "mine.sf2", "x");
    EXPECT_EQ(FindSoundFont((dir / "mine.sf2").string()), (dir / "mine.sf2").string());
    setenv("ZANPLAY_SOUNDFONT", (dir / "mine.sf2").string().c_str(), 1);
    EXPECT_EQ(FindSoundFont((dir / "absent.sf2").string()), (dir / "mine.sf2").string());
    unsetenv("ZANPLAY_SOUNDFONT");
}

}  // namespace
}  // namespace zan
