// The audio library's behaviour on the headless output: music, fades, tempo, balance, sounds.
#include "audio/Melvox.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "AudioFixtures.h"

namespace zan {
namespace {

constexpr int kRate = 48000;
// 48 frames a millisecond, a whole number, so the frame windows given to test::Rms need no
// rounding: 20 ms is 960 frames. Captured audio is interleaved stereo, so the same stretch holds
// 1920 floats.
constexpr std::size_t kFramesPerMs = kRate / 1000;

class TMelvoxTest : public testing::Test {
protected:
    // The library gets an output on a virtual clock and a plain tone synth, so no device or
    // soundfont is needed and the levels can be computed. Capture has to be turned on, since the
    // headless output skips frames that nobody takes and the tests would get nothing to measure.
    void SetUp() override {
        dir_ = test::TestFolder();
        TMelvoxOptions options;
        options.output = std::make_unique<TNullAudioOutput>(kRate);
        options.synthFactory = [](int) { return std::make_unique<test::TToneSynth>(); };
        melvox_ = std::make_unique<TMelvox>(std::move(options));
        MelvoxCreate(m());
        MelvoxInitMidi(m());
        MelvoxInitWave(m());
        m().Headless()->SetCapture(true);
    }

    TMelvox& m() { return *melvox_; }

    std::string File(const std::string& name, const std::string& bytes) {
        test::WriteFile(dir_ / name, bytes);
        return (dir_ / name).string();
    }

    // Clears the capture first, so the result covers just this stretch and frame 0 is the first
    // one mixed after the call. The library's time moves on only through here, so whatever a test
    // sets between two calls takes effect at the same instant.
    std::vector<float> Advance(double ms) {
        TNullAudioOutput* out = m().Headless();
        out->ClearCaptured();
        out->Advance(ms);
        return out->Captured();
    }

    // Sets fade, volume, tempo and balance anew for each piece, so a loop's earlier round leaves
    // no setting behind. They follow the start of the piece but come before the next Advance, so
    // they already hold for its first mixed frame.
    void PlayMusic(const std::string& path, int fadeIn = 0, int volume = 100, int tempo = 100,
                   int balance = 50) {
        MelvoxPlayMusic(m(), path);
        MelvoxFadeInMusic(m(), fadeIn);
        MelvoxSetMusicVolume(m(), volume);
        MelvoxSetMusicSpeed(m(), tempo);
        MelvoxSetMusicPanpot(m(), balance);
    }

    // Half a second each: one note held throughout (level 0.125), or a wave at level 0.25.
    std::string HalfSecondMidi() { return File("piece.mid", test::OneNoteMidi(480)); }
    // 12000 mono frames at 24000 Hz last 0.5 s, and 8192 of 32768 is level 0.25. The file has half
    // the output's rate and one channel, so playing it also goes through rate conversion and the
    // spread to both sides.
    std::string HalfSecondWave() {
        return File("piece.wav", test::ConstantWave(24000, 1, 12000, 8192));
    }
    // 4800 stereo frames at the output's own rate: 0.1 s. Tests that want several distinct sounds
    // pass different names, since a second file of the same name would take the place of the
    // first.
    std::string ShortSound(const std::string& name = "sound.wav", int level = 8192) {
        return File(name, test::ConstantWave(kRate, 2, 4800, level));
    }

    std::filesystem::path dir_;
    std::unique_ptr<TMelvox> melvox_;
};

// Looping stays 0 during the first pass and turns 1 once the end has been passed, while playing
// stays 1 until the stop. With a 500 ms piece the reads at 400 and 600 ms lie on either side of
// that end.
TEST_F(TMelvoxTest, MusicRepeatsAndSaysWhenItHasEnded) {
    for (bool midi : {true, false}) {
        SCOPED_TRACE(midi ? "MIDI" : "wave");
        PlayMusic(midi ? HalfSecondMidi() : HalfSecondWave());
        EXPECT_EQ(MelvoxGetMusicPlaying(m()), 1);
        EXPECT_EQ(MelvoxGetMusicLooping(m()), 0);
        EXPECT_GT(test::Rms(Advance(400), 0), 0.1);
        EXPECT_EQ(MelvoxGetMusicLooping(m()), 0);
        Advance(200);
        EXPECT_EQ(MelvoxGetMusicLooping(m()), 1);
        auto later = Advance(1000);
        EXPECT_EQ(MelvoxGetMusicPlaying(m()), 1);
        // The window from 900 ms on starts 1500 ms into the music (400 + 200 + 900), which is
        // where the fourth pass begins, so this shows the repeats go on beyond the first.
        EXPECT_GT(test::Rms(later, 0, 900 * kFramesPerMs), 0.1);
        MelvoxStopMusic(m());
        EXPECT_EQ(MelvoxGetMusicPlaying(m()), 0);
        EXPECT_EQ(test::Rms(Advance(50), 0), 0);
    }
}

TEST_F(TMelvoxTest, FadeInRisesFromSilence) {
    PlayMusic(HalfSecondWave(), 500);
    auto out = Advance(800);
    EXPECT_LT(test::Rms(out, 0, 0, 20 * kFramesPerMs), 0.02);
    // By 600 ms the wave is in its second pass. Full level there shows that the fade has finished
    // and that a repeat doesn't start it again.
    EXPECT_NEAR(test::Rms(out, 0, 600 * kFramesPerMs), 0.25, 0.01);
}

// A fade of 0 ms stops the piece at once, before the clock moves. The 1000 ms fade starts at 100
// ms and so runs across two ends of the half-second piece; repeating must neither restart nor cut
// it.
TEST_F(TMelvoxTest, FadeOutEndsInStop) {
    for (int ms : {0, 300, 1000}) {
        SCOPED_TRACE(ms);
        PlayMusic(HalfSecondMidi());
        Advance(100);
        MelvoxFadeOutMusic(m(), ms);
        EXPECT_EQ(MelvoxGetMusicPlaying(m()), ms > 0 ? 1 : 0);
        if (ms > 0) {
            auto fading = Advance(ms / 2);
            EXPECT_EQ(MelvoxGetMusicPlaying(m()), 1);
            // The sample count halved is the number of frames, so this measures the last ten
            // frames before the middle of the fade. The gain there is about one half: 0.125 * 0.5
            // = 0.0625.
            EXPECT_NEAR(test::Rms(fading, 0, fading.size() / 2 - 10), 0.0625, 0.01);
        }
        Advance(ms / 2 + 20);
        EXPECT_EQ(MelvoxGetMusicPlaying(m()), 0);
        EXPECT_EQ(test::SoundingFrames(Advance(200)), 0u);
    }
}

// At 480 ticks a beat, 500000 microseconds a beat are two beats or 960 ticks a second; speed 150
// makes that 1440. The track is 100000 ticks long, so even at 1920 ticks a second it can't repeat
// and set the tick back during the measured second.
TEST_F(TMelvoxTest, TempoSetsTheMidiTickRate) {
    struct Case {
        std::uint32_t fileTempo;  // microseconds a beat
        int speed;
        double ticksPerSecond;
    };
    for (const Case c : {Case{500000, 100, 960}, Case{500000, 50, 480}, Case{500000, 150, 1440},
                         Case{250000, 100, 1920}}) {
        SCOPED_TRACE(c.speed);
        std::string path = File(
            "long.mid",
            test::MidiBytes(
                0, 480,
                {test::TMidiTrack().Tempo(0, c.fileTempo).Event(0, {0x90, 60, 1}).End(100000)}));
        PlayMusic(path, 0, 100, c.speed);
        EXPECT_EQ(MelvoxGetMidiTick(m()), 0);
        Advance(1000);
        EXPECT_NEAR(MelvoxGetMidiTick(m()), c.ticksPerSecond, 3);
    }
}

// Tempo scales the length inversely: 4800 frames at 150 become 4800 / 1.5 = 3200, and at 50 they
// become 9600. The file at 24000 Hz has 2400 frames, which are 4800 at the output's rate, so both
// files must give the same counts.
TEST_F(TMelvoxTest, TempoSetsAWavesLength) {
    std::string full = ShortSound();                                                // 0.1 s
    std::string half = File("half.wav", test::ConstantWave(24000, 1, 2400, 8192));  // 0.1 s
    struct Case {
        std::string path;
        int tempo;
        double frames;
    };
    for (const Case& c : {Case{full, 100, 4800}, Case{full, 50, 9600}, Case{full, 150, 3200},
                          Case{half, 100, 4800}, Case{half, 150, 3200}}) {
        SCOPED_TRACE(c.tempo);
        MelvoxPlaySoundEx(m(), c.path, 100, c.tempo, 50);
        // 500 ms is longer than the longest case, 9600 frames or 200 ms, so the whole sound is
        // counted and none of it runs on into the next case.
        EXPECT_NEAR(static_cast<double>(test::SoundingFrames(Advance(500))), c.frames, 3);
    }
}

// The side the balance leans to keeps its full level and the other one falls: at 25 the left stays
// at 0.25 and the right gets 25 / 50 of it, 0.125. Music and sounds must follow the same rule.
TEST_F(TMelvoxTest, BalanceMovesEnergyBetweenChannels) {
    struct Case {
        int balance;
        double left, right;
    };
    std::string sound = ShortSound();
    for (const Case c :
         {Case{0, 0.25, 0}, Case{25, 0.25, 0.125}, Case{50, 0.25, 0.25}, Case{100, 0, 0.25}}) {
        SCOPED_TRACE(c.balance);
        PlayMusic(HalfSecondWave(), 0, 100, 100, c.balance);
        auto music = Advance(100);
        EXPECT_NEAR(test::Rms(music, 0), c.left, 0.005);
        EXPECT_NEAR(test::Rms(music, 1), c.right, 0.005);
        MelvoxStopMusic(m());
        MelvoxPlaySoundEx(m(), sound, 100, 100, c.balance);
        auto effect = Advance(150);
        // The window ends with the sound's 4800 frames. The 150 ms captured are 7200 frames, and
        // the silence at their end would pull the measured level down.
        EXPECT_NEAR(test::Rms(effect, 0, 0, 4800), c.left, 0.005);
        EXPECT_NEAR(test::Rms(effect, 1, 0, 4800), c.right, 0.005);
    }
}

// Volume 50 gives a quarter of the amplitude, the square of one half, not half of it: the MIDI
// note comes to 0.125 * 0.25 = 0.03125 and the sound to 0.0625.
TEST_F(TMelvoxTest, VolumeFollowsAPerceptualScale) {
    std::string sound = ShortSound();
    for (auto [volume, gain] : {std::pair{0, 0.0}, {50, 0.25}, {100, 1.0}}) {
        SCOPED_TRACE(volume);
        PlayMusic(HalfSecondMidi(), 0, volume);
        auto music = Advance(100);
        EXPECT_NEAR(test::Rms(music, 0), 0.125 * gain, 1e-4);
        // Volume 0 has to be true silence; the tolerance above would let a faint remainder pass.
        if (volume == 0) {
            EXPECT_EQ(test::SoundingFrames(music), 0u);
        }
        MelvoxStopMusic(m());
        MelvoxPlaySoundEx(m(), sound, volume, 100, 50);
        EXPECT_NEAR(test::Rms(Advance(100), 0, 0, 4800), 0.25 * gain, 1e-4);
    }
}

TEST_F(TMelvoxTest, VolumeAndBalanceActOnThePlayingPiece) {
    PlayMusic(HalfSecondWave());
    Advance(100);
    MelvoxSetMusicVolume(m(), 50);
    MelvoxSetMusicPanpot(m(), 100);
    Advance(100);  // the change glides over one block
    auto after = Advance(100);
    EXPECT_NEAR(test::Rms(after, 0), 0, 1e-6);
    // Level 0.25 times the gain of 0.25 for volume 50 gives 0.0625 on the right. The stretch with
    // the glide was advanced past and not measured, as it mixes old and new levels.
    EXPECT_NEAR(test::Rms(after, 1), 0.25 * 0.25, 1e-4);
}

TEST_F(TMelvoxTest, ManySoundsPlayOverOneAnother) {
    // Level 0.02 each; beyond the mixer's voices the oldest give way.
    for (auto [count, heard] : {std::pair{20, 20}, {40, 32}}) {
        SCOPED_TRACE(count);
        for (int i = 0; i < count; ++i) {
            // 655 of 32768 is about 0.02, so even 32 voices add up to 0.64 and stay below full
            // scale, where clipping would hide the count.
            MelvoxPlaySoundEx(m(), ShortSound("s" + std::to_string(i) + ".wav", 655), 100, 100, 50);
        }
        // The waves are constant, so their levels add up directly and the sum tells how many
        // voices sound: 40 asked for and 32 heard give 0.64. 2000 frames lie within the 50 ms
        // captured.
        EXPECT_NEAR(test::Rms(Advance(50), 0, 0, 2000), 0.02 * heard, 0.005);
        // The sounds last 100 ms and are only half played here, so silence afterwards comes from
        // the stop and not from their end.
        MelvoxStopSound(m());
        EXPECT_EQ(test::SoundingFrames(Advance(20)), 0u);
    }
}

// The file is deleted after the reservations, so a sound that still plays can only come from
// memory. Reservations are counted: two calls need two cancels, which come one in each of the last
// two rounds.
TEST_F(TMelvoxTest, ReservedSoundsPlayFromMemoryWithinOneBuffer) {
    std::string path = ShortSound();
    MelvoxReserveSound(m(), path);
    MelvoxReserveSound(m(), path);
    std::filesystem::remove(path);
    for (int cancels = 0; cancels < 3; ++cancels) {
        SCOPED_TRACE(cancels);
        if (cancels > 0) MelvoxCancelSound(m(), path);
        MelvoxPlaySoundEx(m(), path, 100, 100, 50);
        // The floating-point division matters: 1024 / 48 in integers is 21 ms, only 1008 frames.
        // With exactly 1024 frames asked for, all of them must sound, so the sound starts on the
        // first frame without a delay.
        auto out = Advance(1024.0 / kFramesPerMs);
        bool reserved = cancels < 2;  // reserved twice: the second cancel drops it
        EXPECT_EQ(out[0] != 0, reserved);
        EXPECT_EQ(test::SoundingFrames(out), reserved ? 1024u : 0u);
        // Lets the 100 ms sound run out, so that the last round's silence isn't broken by the one
        // before.
        Advance(200);
    }
}

TEST_F(TMelvoxTest, MissingAndBrokenFilesAreSilent) {
    std::string midi = test::OneNoteMidi(480);
    std::string wave = test::ConstantWave(kRate, 1, 4800, 8192);
    // Empty bytes mean that no file is written, and "-" stands for a file of zero length. A MIDI
    // header chunk takes 14 bytes, so the cut at 12 loses its time division.
    const std::pair<const char*, std::string> files[] = {
        {"missing", ""},
        {"empty", "-"},
        {"garbage", "this is no audio file at all"},
        {"MIDI cut in its header", midi.substr(0, 12)},
        {"MIDI cut in a note", midi.substr(0, midi.size() - 6)},
        {"wave cut in its header", wave.substr(0, 24)},
    };
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        std::string path = (dir_ / "broken").string();
        std::filesystem::remove(path);
        if (!bytes.empty()) test::WriteFile(path, bytes == "-" ? "" : bytes);
        // A good piece plays first, so the checks below also show that asking for a broken one
        // ends the music before it instead of leaving it running.
        PlayMusic(HalfSecondWave());
        EXPECT_NO_THROW(PlayMusic(path));
        EXPECT_NO_THROW(MelvoxReserveSound(m(), path));
        EXPECT_NO_THROW(MelvoxPlaySoundEx(m(), path, 100, 100, 50));
        EXPECT_EQ(MelvoxGetMusicPlaying(m()), 0);
        EXPECT_EQ(test::SoundingFrames(Advance(100)), 0u);
        // All cases share one path, so a reservation left behind could answer for the next case's
        // file. The cancel must also cope with a reservation that found nothing to load.
        MelvoxCancelSound(m(), path);
    }
}

// A library on the headless output, created with MIDI and the wave output ready, whose MIDI synth
// comes from `factory`.
std::unique_ptr<TMelvox> OpenMelvox(std::function<std::unique_ptr<TMidiSynth>(int)> factory) {
    // Capture stays off here, so callers that measure sound turn it on themselves before they
    // advance the clock.
    TMelvoxOptions options;
    options.synthFactory = std::move(factory);
    auto melvox = std::make_unique<TMelvox>(std::move(options));
    MelvoxCreate(*melvox);
    MelvoxInitMidi(*melvox);
    MelvoxInitWave(*melvox);
    return melvox;
}

// A wave piece must not call the factory, and the second MIDI piece must not call it again. That
// holds for a factory that returns null too: the failure is remembered and not tried again, and
// the piece still counts as playing, though silent.
TEST(TMelvoxSynthTest, TheSynthIsMadeForTheFirstMidiPieceOnly) {
    const auto dir = test::TestFolder();
    const std::string midi = (dir / "piece.mid").string();
    const std::string wave = (dir / "piece.wav").string();
    test::WriteFile(midi, test::OneNoteMidi(480));
    test::WriteFile(wave, test::ConstantWave(kRate, 1, 4800, 8192));
    for (bool loads : {true, false}) {
        SCOPED_TRACE(loads ? "synth made" : "no soundfont");
        int made = 0;
        // The return type is spelled out because the two returns, null and a tone synth, have no
        // common type to deduce.
        auto opened = OpenMelvox([&made, loads](int) -> std::unique_ptr<TMidiSynth> {
            ++made;
            if (!loads) return nullptr;
            return std::make_unique<test::TToneSynth>();
        });
        TMelvox& melvox = *opened;
        MelvoxPlayMusic(melvox, wave);
        EXPECT_EQ(made, 0);
        for (int i = 0; i < 2; ++i) {
            MelvoxPlayMusic(melvox, midi);
            EXPECT_EQ(made, 1);
            EXPECT_EQ(MelvoxGetMusicPlaying(melvox), 1);
        }
        melvox.Headless()->SetCapture(true);
        melvox.Headless()->Advance(100);
        EXPECT_EQ(test::Rms(melvox.Headless()->Captured(), 0) > 0.1, loads);
    }
}

// With a MIDI file the preload calls the factory on another thread and the later play takes that
// synth. With a wave or a missing file the preload does nothing, so the play makes the synth
// itself on the calling thread.
TEST(TMelvoxSynthTest, APreloadForAMidiPieceMakesTheSynthOnceOffTheMainThread) {
    const auto dir = test::TestFolder();
    const std::string midi = (dir / "piece.mid").string();
    const std::string wave = (dir / "piece.wav").string();
    test::WriteFile(midi, test::OneNoteMidi(480));
    test::WriteFile(wave, test::ConstantWave(kRate, 1, 4800, 8192));
    struct Case {
        const char* what;
        std::string preloaded;
        bool madeByPreload;
    };
    const Case cases[] = {
        {"a MIDI piece", midi, true},
        {"a wave piece", wave, false},
        {"a missing file", (dir / "none.mid").string(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Atomic because the factory may run on the preload's thread while this one goes on.
        std::atomic<int> made = 0;
        std::atomic<bool> offMain = false;
        const std::thread::id main = std::this_thread::get_id();
        auto opened = OpenMelvox([&](int) -> std::unique_ptr<TMidiSynth> {
            ++made;
            offMain = std::this_thread::get_id() != main;
            return std::make_unique<test::TToneSynth>();
        });
        TMelvox& melvox = *opened;
        melvox.PreloadSynthFor(c.preloaded);
        melvox.PreloadSynthFor(c.preloaded);  // a second preload starts no second load
        MelvoxPlayMusic(melvox, midi);
        // A count of one after the play means that it took the preloaded synth; making its own as
        // well would give two.
        EXPECT_EQ(made, 1);
        EXPECT_EQ(offMain, c.madeByPreload);
        melvox.Headless()->SetCapture(true);
        melvox.Headless()->Advance(100);
        EXPECT_GT(test::Rms(melvox.Headless()->Captured(), 0), 0.1);
    }
}

// No piece claims the synth, and it may still be in the making when the release comes, so the
// release has to deal with a preload in either state.
TEST(TMelvoxSynthTest, APreloadNotTakenIsDroppedAtRelease) {
    const auto dir = test::TestFolder();
    const std::string midi = (dir / "piece.mid").string();
    test::WriteFile(midi, test::OneNoteMidi(480));
    auto opened = OpenMelvox([](int) { return std::make_unique<test::TToneSynth>(); });
    TMelvox& melvox = *opened;
    melvox.PreloadSynthFor(midi);
    MelvoxRelease(melvox);
    EXPECT_EQ(MelvoxGetMusicPlaying(melvox), 0);
}

// The tone synth, counting the frames it is asked to render.
class TCountingSynth : public test::TToneSynth {
public:
    explicit TCountingSynth(std::shared_ptr<std::size_t> rendered)
        : rendered_(std::move(rendered)) {}
    // Counts and then passes the call on, so the heard run still sounds like the plain tone synth.
    void Render(float* left, float* right, std::size_t frames) override {
        *rendered_ += frames;
        TToneSynth::Render(left, right, frames);
    }

private:
    // Shared with the test, because the library owns the synth and the test reads the count from
    // outside.
    std::shared_ptr<std::size_t> rendered_;
};

// Music nobody hears keeps the time it would keep if heard: the same run, captured and not, reads
// the same playing, looping and tick at every frame, through tempo changes, speeds, loops and
// fades, while only the heard one has the synth render.
TEST(TMelvoxUnheardTest, KeepsTheStateOfAHeardRunFrameByFrame) {
    const std::filesystem::path dir = test::TestFolder();
    // 960 ticks a second to tick 600, then 1920 to the end at 1500: 0.625 + 0.46875 s.
    const std::string midi = (dir / "tempo.mid").string();
    // The times are steps from the event before: 600 and then 900 put the end at 1500. The note
    // stops at tick 600, so the rest of the piece is silent and the tick must move on through it
    // all the same.
    test::WriteFile(midi, test::MidiBytes(0, 480,
                                          {test::TMidiTrack()
                                               .Tempo(0, 500000)
                                               .Event(0, {0x90, 60, 100})
                                               .Tempo(600, 250000)
                                               .Event(0, {0x80, 60, 0})
                                               .End(900)}));
    const std::string wave = (dir / "piece.wav").string();
    test::WriteFile(wave, test::ConstantWave(24000, 1, 12000, 8192));
    const std::string sound = (dir / "sound.wav").string();
    test::WriteFile(sound, test::ConstantWave(kRate, 2, 4800, 8192));

    // The counter exists before the synth does, since the synth is made only when a MIDI piece is
    // first played.
    struct TRun {
        std::shared_ptr<std::size_t> rendered = std::make_shared<std::size_t>(0);
        std::unique_ptr<TMelvox> melvox;
    };
    const auto makeRun = [](bool heard) {
        TRun run;
        TMelvoxOptions options;
        options.output = std::make_unique<TNullAudioOutput>(kRate);
        // Copies the pointer and not a reference to the local run, which is gone by the time the
        // factory is called.
        options.synthFactory = [rendered = run.rendered](int) {
            return std::make_unique<TCountingSynth>(rendered);
        };
        run.melvox = std::make_unique<TMelvox>(std::move(options));
        MelvoxCreate(*run.melvox);
        MelvoxInitMidi(*run.melvox);
        MelvoxInitWave(*run.melvox);
        // Capture is the one thing in which the two runs differ, so a difference in state can only
        // come from skipping instead of rendering.
        run.melvox->Headless()->SetCapture(heard);
        return run;
    };
    TRun heard = makeRun(true);
    TRun unheard = makeRun(false);

    // One action, done to both runs, and the number of sixtieths of a second to advance after it:
    // 30 frames are 0.5 s. State carries over from step to step, so their order matters.
    struct TStep {
        const char* what;
        std::function<void(TMelvox&)> act;
        int frames;
    };
    const std::vector<TStep> steps = {
        {"MIDI", [&](TMelvox& m) { MelvoxPlayMusic(m, midi); }, 30},
        {"faster", [](TMelvox& m) { MelvoxSetMusicSpeed(m, 150); }, 70},
        {"fade out", [](TMelvox& m) { MelvoxFadeOutMusic(m, 300); }, 30},
        {"wave fading in, a sound",
         [&](TMelvox& m) {
             MelvoxPlayMusic(m, wave);
             MelvoxFadeInMusic(m, 200);
             MelvoxPlaySoundEx(m, sound, 100, 100, 50);
         },
         45},
        {"wave fades out", [](TMelvox& m) { MelvoxFadeOutMusic(m, 250); }, 20},
        {"MIDI slow",
         [&](TMelvox& m) {
             MelvoxPlayMusic(m, midi);
             MelvoxSetMusicSpeed(m, 50);
         },
         80},
        {"stop", [](TMelvox& m) { MelvoxStopMusic(m); }, 5},
    };
    std::vector<int> ticksAfterStep, playingAfterStep, loopingAfterStep;
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.what);
        step.act(*heard.melvox);
        step.act(*unheard.melvox);
        for (int frame = 0; frame < step.frames; ++frame) {
            SCOPED_TRACE(frame);
            heard.melvox->Headless()->Advance(1000.0 / 60);
            unheard.melvox->Headless()->Advance(1000.0 / 60);
            // Drops the samples, which aren't needed here and would pile up over the 280 frames of
            // the run.
            heard.melvox->Headless()->ClearCaptured();
            // ASSERT ends the test at the first frame that differs; the two traces then name the
            // step and the frame, and later differences that merely follow from it aren't
            // reported.
            ASSERT_EQ(MelvoxGetMusicPlaying(*unheard.melvox), MelvoxGetMusicPlaying(*heard.melvox));
            ASSERT_EQ(MelvoxGetMusicLooping(*unheard.melvox), MelvoxGetMusicLooping(*heard.melvox));
            ASSERT_EQ(MelvoxGetMidiTick(*unheard.melvox), MelvoxGetMidiTick(*heard.melvox));
        }
        // Reading the unheard run is enough, since the checks above have just found both equal.
        ticksAfterStep.push_back(MelvoxGetMidiTick(*unheard.melvox));
        playingAfterStep.push_back(MelvoxGetMusicPlaying(*unheard.melvox));
        loopingAfterStep.push_back(MelvoxGetMusicLooping(*unheard.melvox));
    }
    // Worked by hand: 0.5 s at 960 ticks a second; at 1.5 times the speed the end (1500) comes
    // some 24 frames later and the piece starts again; a 300 ms fade ends it within the 30
    // frames; the 0.5 s wave has looped by 0.75 s and its fade ends it; at half speed tick 600
    // comes after 75 frames and the last 5 at twice the rate make 80 more; a stop is silence.
    EXPECT_NEAR(ticksAfterStep[0], 480, 2);
    EXPECT_EQ(playingAfterStep, (std::vector<int>{1, 1, 0, 1, 0, 1, 0}));
    // Looping belongs to the current piece: it is 1 after the faster MIDI, 0 once the fade has
    // ended that piece, and starts at 0 again with the next one.
    EXPECT_EQ(loopingAfterStep, (std::vector<int>{0, 1, 0, 1, 0, 0, 0}));
    EXPECT_NEAR(ticksAfterStep[5], 680, 2);
    EXPECT_GT(*heard.rendered, 0u);
    // Zero frames shows that the ticks and loops were kept without asking the synth for sound at
    // all, while the line before makes sure that the counter does count.
    EXPECT_EQ(*unheard.rendered, 0u);
}

// The end of a piece of zero ticks comes the moment it starts. Restarting it until a block is full
// would never finish, so Advance has to come back, with the piece playing, looping and still at
// tick 0.
TEST_F(TMelvoxTest, PieceWithoutLengthRepeatsWithoutHanging) {
    PlayMusic(File("empty.mid", test::MidiBytes(0, 96, {test::TMidiTrack().End()})));
    Advance(100);
    EXPECT_EQ(MelvoxGetMusicPlaying(m()), 1);
    EXPECT_EQ(MelvoxGetMusicLooping(m()), 1);
    EXPECT_EQ(MelvoxGetMidiTick(m()), 0);
}

TEST_F(TMelvoxTest, WithoutTheWaveOutputMidiPlaysOnAndWavesStop) {
    std::string sound = ShortSound();
    // MIDI plays on at its level; sounds asked for meanwhile are dropped.
    PlayMusic(HalfSecondMidi());
    Advance(100);
    MelvoxTermWave(m());
    MelvoxPlaySoundEx(m(), sound, 100, 100, 50);
    EXPECT_NEAR(test::Rms(Advance(100), 0), 0.125, 1e-4);
    EXPECT_EQ(MelvoxGetMusicPlaying(m()), 1);
    // 200 ms at 960 ticks a second make about 192. Had the MIDI stood still while the wave output
    // was away, the tick would be near 96.
    EXPECT_GT(MelvoxGetMidiTick(m()), 150);
    MelvoxInitWave(m());
    MelvoxPlaySoundEx(m(), sound, 100, 100, 50);
    // Exactly one sound on top of the note: the one asked for while the output was away is not
    // made up for now, as it would add another 0.25.
    EXPECT_NEAR(test::Rms(Advance(50), 0, 0, 2000), 0.125 + 0.25, 1e-3);
    // A wave piece stops, and is silence if asked for before the output is back.
    PlayMusic(HalfSecondWave());
    Advance(100);
    MelvoxTermWave(m());
    EXPECT_EQ(MelvoxGetMusicPlaying(m()), 0);
    PlayMusic(HalfSecondWave());
    EXPECT_EQ(MelvoxGetMusicPlaying(m()), 0);
    EXPECT_EQ(test::SoundingFrames(Advance(100)), 0u);
    MelvoxInitWave(m());
    PlayMusic(HalfSecondWave());
    EXPECT_NEAR(test::Rms(Advance(100), 0), 0.25, 1e-3);
}

// A second release must do no harm, and calls that come after it are accepted but start nothing.
// The headless output can still be advanced, which is how the silence is checked.
TEST_F(TMelvoxTest, ReleaseEndsEverything) {
    PlayMusic(HalfSecondMidi());
    MelvoxReserveSound(m(), ShortSound());
    MelvoxRelease(m());
    MelvoxRelease(m());
    PlayMusic(HalfSecondMidi());
    MelvoxPlaySoundEx(m(), ShortSound(), 100, 100, 50);
    EXPECT_EQ(MelvoxGetMusicPlaying(m()), 0);
    EXPECT_EQ(test::SoundingFrames(Advance(100)), 0u);
}

}  // namespace
}  // namespace zan
