// Reading MIDI files: event order, running status, time divisions, and broken files refused.
#include "audio/TMidiFile.h"

#include <gtest/gtest.h>

#include "AudioFixtures.h"
#include "platform/audio/EAudioFormatError.h"

namespace zan {
namespace {

using test::MidiBytes;
using test::TMidiTrack;

TEST(TMidiFileTest, OneNoteAtDefaultDivision) {
    TMidiFile file = TMidiFile::Parse(test::OneNoteMidi(480));
    ASSERT_EQ(file.Events().size(), 3u);
    EXPECT_EQ(file.Events()[0].status, 0xFF);
    EXPECT_EQ(file.Events()[0].tempo, 500000u);
    EXPECT_EQ(file.Events()[2].tick, 480u);
    EXPECT_EQ(file.LengthTicks(), 480u);
    // With a plain division the rate is division * 1,000,000 / tempo, the tempo being microseconds
    // per quarter note: 480 * 1,000,000 / 500,000 = 960. Half the tempo value means twice the
    // speed.
    EXPECT_DOUBLE_EQ(file.TicksPerSecond(500000), 960.0);
    EXPECT_DOUBLE_EQ(file.TicksPerSecond(250000), 1920.0);
}

TEST(TMidiFileTest, RunningStatusAndSkippedEvents) {
    std::string track = TMidiTrack()
                            .Event(0, {0xF0, 0x03, 0x7E, 0x09, 0xF7})  // sysex, skipped
                            .Event(0, {0xC0, 5})
                            .Event(0, {0x90, 60, 100})
                            .Event(10, {62, 90})                     // running status
                            .Event(0, {0xFF, 0x01, 0x02, 'h', 'i'})  // text, skipped
                            .Event(10, {0x80, 60, 0})
                            .End(30);
    TMidiFile file = TMidiFile::Parse(MidiBytes(0, 96, {track}));
    // Seven events are written and four listed: the sysex, the text and the end marker stay out.
    // The parser must still step over the skipped ones by their stated length, or it would read
    // their contents as events.
    ASSERT_EQ(file.Events().size(), 4u);
    EXPECT_EQ(file.Events()[0].status, 0xC0);
    EXPECT_EQ(file.Events()[0].data1, 5);
    EXPECT_EQ(file.Events()[2].status, 0x90);
    EXPECT_EQ(file.Events()[2].data1, 62);
    EXPECT_EQ(file.Events()[2].tick, 10u);
    // The deltas add up to 10 + 10 + 30 = 50, so the end marker's own delta counts towards the
    // length although the marker is not listed.
    EXPECT_EQ(file.LengthTicks(), 50u);  // the end marker, after the last note
}

// The parser keeps the last channel status across tempo and sysex events, so the two-byte events
// behind them still take 0x91. Were it cleared there, 62 and 60 would be data without a status,
// which BrokenFilesAreRefused expects to throw.
TEST(TMidiFileTest, RunningStatusGoesOnAfterMetaAndSystemEvents) {
    std::string track = TMidiTrack()
                            .Event(0, {0x91, 60, 100})
                            .Tempo(0, 400000)
                            .Event(10, {62, 90})  // still note-on of channel 1
                            .Event(0, {0xF0, 0x01, 0xF7})
                            .Event(10, {60, 0})
                            .End();
    TMidiFile file = TMidiFile::Parse(MidiBytes(0, 96, {track}));
    ASSERT_EQ(file.Events().size(), 4u);
    // Index 1 is the tempo event and has a status of its own, so it is left out.
    for (std::size_t i : {0u, 2u, 3u}) EXPECT_EQ(file.Events()[i].status, 0x91) << i;
    EXPECT_EQ(file.Events()[2].data1, 62);
    // A note-on with velocity 0 means note-off in MIDI, but it is handed on as written; code that
    // plays the events has to deal with it.
    EXPECT_EQ(file.Events()[3].data2, 0);
    EXPECT_EQ(file.Events()[3].tick, 20u);
}

// Each track counts its ticks from zero, so the merge goes by absolute tick: 0 and 100 with 0 and
// 150 give 0, 0, 100, 150. Ties keep the order of the tracks, which lets a tempo take effect
// before the notes of its tick.
TEST(TMidiFileTest, TracksMergeInTickOrder) {
    std::string tempo = TMidiTrack().Tempo(0, 250000).Tempo(100, 500000).End();
    std::string notes = TMidiTrack().Event(0, {0x91, 40, 1}).Event(150, {0x81, 40, 0}).End();
    TMidiFile file = TMidiFile::Parse(MidiBytes(1, 480, {tempo, notes}));
    std::vector<std::uint32_t> ticks;
    for (const auto& e : file.Events()) ticks.push_back(e.tick);
    EXPECT_EQ(ticks, (std::vector<std::uint32_t>{0, 0, 100, 150}));
    EXPECT_EQ(file.Events()[0].status, 0xFF);  // the tempo track comes first within a tick
    // The longest track sets the length: the tempo track ends at 100, the notes at 150.
    EXPECT_EQ(file.LengthTicks(), 150u);
}

// The set top bit of 0xE728 marks a frame-based division. The high byte 0xE7 is -25 as a signed
// byte and the low byte 0x28 is 40, so the rate is 25 * 40 = 1000 whatever the tempo.
TEST(TMidiFileTest, FrameBasedDivision) {
    // 25 frames a second, 40 ticks a frame.
    TMidiFile file = TMidiFile::Parse(MidiBytes(0, 0xE728, {TMidiTrack().End(10)}));
    EXPECT_DOUBLE_EQ(file.TicksPerSecond(500000), 1000.0);
    EXPECT_EQ(file.LengthTicks(), 10u);
}

TEST(TMidiFileTest, RiffWrappedFile) {
    std::string midi = test::OneNoteMidi(240);
    std::string riff = "RIFF";
    // RIFF sizes are little-endian, unlike the numbers inside the MIDI data, so the lowest byte
    // goes first.
    auto put32 = [&](std::string& s, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>(v >> (8 * i)));
    };
    // The outer size counts all that follows it: 4 bytes of "RMID", 4 of "data", 4 of the inner
    // size, then the MIDI bytes.
    put32(riff, static_cast<std::uint32_t>(12 + midi.size()));
    riff += "RMIDdata";
    put32(riff, static_cast<std::uint32_t>(midi.size()));
    riff += midi;
    EXPECT_EQ(TMidiFile::Parse(riff).LengthTicks(), 240u);
}

TEST(TMidiFileTest, TrackWithoutEndMarkerEndsAtItsLastEvent) {
    std::string track = TMidiTrack().Event(0, {0x90, 60, 1}).Event(70, {0x80, 60, 0}).End();
    // The four bytes are a one-byte delta and FF 2F 00. A delta of 128 or more would take further
    // bytes, and this cut would then leave part of it behind.
    track.resize(track.size() - 4);  // drop the end marker and its delta
    EXPECT_EQ(TMidiFile::Parse(MidiBytes(0, 96, {track})).LengthTicks(), 70u);
}

TEST(TMidiFileTest, BrokenFilesAreRefused) {
    std::string good = test::OneNoteMidi(480);
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The short header and the cut event give their lengths because a plain literal would end at
    // its first zero byte. Five length bytes exceed the four that MIDI allows, and the meta event
    // claims 0x7F = 127 bytes where only the four of the end marker remain.
    const Case cases[] = {
        {"empty", ""},
        {"not MIDI", "RIFF\x10\0\0\0WAVEfmt "},
        {"header only", good.substr(0, 14)},
        {"short header", std::string("MThd\0\0\0\x02\0\0", 10) + std::string(8, '\0')},
        {"zero division", MidiBytes(0, 0, {TMidiTrack().End()})},
        {"format 3", MidiBytes(3, 96, {TMidiTrack().End()})},
        {"data without status", MidiBytes(0, 96, {TMidiTrack().Event(0, {60, 100}).End()})},
        {"five-byte length",
         MidiBytes(0, 96,
                   {TMidiTrack().Event(0, {0xFF, 0x01, 0x81, 0x81, 0x81, 0x81, 0x01}).End()})},
        {"meta past its track",
         MidiBytes(0, 96, {TMidiTrack().Event(0, {0xFF, 0x01, 0x7F}).End()})},
        {"event cut short", MidiBytes(0, 96, {std::string("\x00\x90\x3C", 3)})},
        {"system status", MidiBytes(0, 96, {TMidiTrack().Event(0, {0xF1, 0}).End()})},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(TMidiFile::Parse(c.bytes), EAudioFormatError) << c.name;
    }
}

}  // namespace
}  // namespace zan
