// The sound tool: tune sources become MIDI the player's reader accepts, sounds become waves
// that are heard and not clipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TSoundEffect.h"
#include "TTune.h"
#include "WaveSamples.h"
#include "audio/TMidiFile.h"

namespace zan::sound {
namespace {

TEST(Tune, NotesChordsRestsAndDotsBecomeTimedMidiEvents) {
    const TTune tune = TTune::Parse(
        "# a comment\ntempo 120\ntrack 2 10 90\nC4/4 r/8 E4+G4/4. velocity 50 n36/16\n", "t");
    // ASSERT rather than EXPECT, because the lines below index into the list and must not run when
    // it is shorter.
    ASSERT_EQ(tune.tracks.size(), 1u);
    const auto& notes = tune.tracks[0].notes;
    ASSERT_EQ(notes.size(), 4u);
    EXPECT_EQ(notes[0].key, 60);
    // The expected times count 96 ticks to a quarter note, so an eighth is 48, a sixteenth 24 and
    // a dotted quarter 96 + 48 = 144.
    EXPECT_EQ(notes[0].length, 96);
    // The rest adds no note but moves the time on, so the chord starts at 144.
    EXPECT_EQ(notes[1].start, 96 + 48);
    EXPECT_EQ(notes[1].key, 64);
    EXPECT_EQ(notes[2].key, 67);
    EXPECT_EQ(notes[2].length, 144);
    // Both chord notes start together and the chord moves the time on once: 144 + 144 = 288.
    EXPECT_EQ(notes[3].start, 96 + 48 + 144);
    EXPECT_EQ(notes[3].velocity, 50);

    const auto bytes = tune.Midi();
    // The view borrows the vector's memory, so bytes has to outlive the call.
    const TMidiFile midi = TMidiFile::Parse(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    int noteOns = 0;
    // In MIDI a note-on with velocity 0 ends a note, so only those with a velocity above 0 count.
    // The low four bits of the status are the channel, the first number of the track line.
    for (const TMidiEvent& e : midi.Events())
        if ((e.status & 0xF0) == 0x90 && e.data2 > 0) {
            ++noteOns;
            EXPECT_EQ(e.status & 0x0F, 2);
        }
    EXPECT_EQ(noteOns, 4);
    // The last note starts at 288 and lasts 24, so the tune ends at tick 312.
    EXPECT_EQ(midi.LengthTicks(), 96u + 48 + 144 + 24);
}

// Each source has one fault. The name given to Parse comes back at the head of the message,
// followed by the line number.
TEST(Tune, FaultsNameTheLine) {
    const struct {
        const char* source;
        const char* message;
    } cases[] = {
        {"C4/4\n", "t:1: notes before the first track"},
        {"track 0 0 100\nH4/4\n", "t:2: not a note: H4"},
        {"track 0 0 100\nC/4\n", "t:2: a note needs its octave: C"},
        {"track 0 0 100\nC4/5\n", "t:2: no such length: C4/5"},
        {"track 16 0 100\n", "t:1: 16 is outside 0 to 15"},
        {"tempo fast\n", "t:1: not a number: fast"},
        {"tempo 90\n", "t:1: a tune needs a track"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        try {
            TTune::Parse(c.source, "t");
            // Reached only when Parse accepts the faulty source.
            ADD_FAILURE() << "no error";
        } catch (const ESoundError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(SoundEffect, SegmentsFollowEachOtherInAWaveFile) {
    const TSoundEffect effect =
        TSoundEffect::Parse("tone square 440 440 100 50\nrest 50\nnoise 100 30 4 fade\n", "s");
    // 100 ms make 2205 samples, which is 22050 a second; 50 ms would be 1102.5 and the half is
    // dropped.
    EXPECT_EQ(effect.samples.size(), 2205u + 1102u + 2205u);
    EXPECT_EQ(effect.samples.front(), 0);  // the ramp-in
    // Sample 2705 lies inside the rest, which runs from 2205 to 3306.
    EXPECT_EQ(effect.samples[2205 + 500], 0);
    const auto wave = effect.Wave();
    EXPECT_EQ(std::string(wave.begin(), wave.begin() + 4), "RIFF");
    // A 44-byte header, then two bytes a sample.
    EXPECT_EQ(wave.size(), 44 + 2 * effect.samples.size());
    EXPECT_THROW(TSoundEffect::Parse("tone saw 1 1 1 1\n", "s"), ESoundError);
    EXPECT_THROW(TSoundEffect::Parse("# nothing\n", "s"), ESoundError);
}

// The demo's tunes are well-formed and have notes; the ones played once while the game waits
// (the night at the inn, the fanfare after a won battle) end within four seconds.
TEST(DemoTunes, EveryTuneReadsAndTheWaitingOnesAreShort) {
    const std::filesystem::path folder = std::filesystem::path(ZAN_DEMO_GAME) / "Music";
    int tunes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        const TMidiFile midi = TMidiFile::Parse(bytes);
        // Microseconds to a quarter note; 500000 is MIDI's default until a tempo event replaces
        // it.
        std::uint32_t tempo = 500000;
        int noteOns = 0;
        for (const TMidiEvent& e : midi.Events()) {
            if (e.status == 0xFF) tempo = e.tempo;
            if ((e.status & 0xF0) == 0x90 && e.data2 > 0) ++noteOns;
        }
        EXPECT_GT(noteOns, 0);
        if (name == "Inn" || name == "Victory") {
            // Ticks over ticks a second give seconds, reckoned at the last tempo found. With 96
            // ticks to a quarter note and the default tempo, 192 ticks pass a second and the limit
            // is 768.
            EXPECT_LE(midi.LengthTicks() / midi.TicksPerSecond(tempo), 4.0);
        }
        ++tunes;
    }
    // Without a least count, an empty folder would pass with nothing checked.
    EXPECT_GE(tunes, 8);
}

// Every sound of the demo is heard (its peak is a tenth of full scale at least) and none is
// clipped (no sample at full scale).
TEST(DemoSounds, EverySoundIsHeardAndNoneIsClipped) {
    const std::filesystem::path folder = std::filesystem::path(ZAN_DEMO_GAME) / "Sound";
    int sounds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<std::int16_t> samples =
            zan::WaveSamples(std::string((std::istreambuf_iterator<char>(in)), {}));
        // WaveSamples gives an empty list for a file it can't read as a wave; the test then ends
        // here, leaving later files unchecked.
        ASSERT_FALSE(samples.empty());
        int peak = 0;
        // Widened to int because the magnitude of -32768 does not fit in 16 bits.
        for (const std::int16_t v : samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
        // A tenth of 32768 is 3276.8, rounded up.
        EXPECT_GE(peak, 3277);
        EXPECT_LT(peak, 32767);
        ++sounds;
    }
    EXPECT_GE(sounds, 16);
}

}  // namespace
}  // namespace zan::sound
