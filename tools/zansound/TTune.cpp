// Tune sources, "#" lines are comments: "tempo BPM", "track CHANNEL PROGRAM VOLUME", then notes
// like C4/4, F#5/8., C4+E4+G4/2 (a chord), r/4 (a rest), n36/8 (a key by number); "velocity V"
// between notes.
#include "TTune.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace zan::sound {

namespace {

// Turns a tune written as text into notes and those into a standard MIDI file. Parse keeps a
// running time and velocity for the current track and adds notes to the last track begun. Midi
// then writes a tempo track and one chunk per track, turning each note into an on and an off
// event, sorted by time. MIDI stores its numbers high byte first, which this helper does, and its
// time steps in a variable length.
void PutBe(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Collects groups of 7 bits from the low end, then writes them in reverse; all but the last byte
// written carry the high bit. 480 becomes 0x83 0x60, and 0 is the single byte 0. Five bytes are
// enough for any 32-bit value.
void PutVarLen(std::vector<std::uint8_t>& out, std::uint32_t v) {
    std::uint8_t bytes[5];
    int n = 0;
    bytes[n++] = v & 0x7F;
    while (v >>= 7) bytes[n++] = static_cast<std::uint8_t>(0x80 | (v & 0x7F));
    while (n > 0) out.push_back(bytes[--n]);
}

// The chunk starts with its length, so the events must be complete, end-of-track included, before
// this is called.
void PutTrack(std::vector<std::uint8_t>& out, const std::vector<std::uint8_t>& events) {
    out.insert(out.end(), {'M', 'T', 'r', 'k'});
    PutBe(out, static_cast<std::uint32_t>(events.size()), 4);
    out.insert(out.end(), events.begin(), events.end());
}

}  // namespace

TTune TTune::Parse(const std::string& text, const std::string& name) {
    TTune tune;
    std::istringstream in(text);
    int lineNumber = 0;
    int at = 0;  // the current track's time in ticks
    int velocity = 96;
    // Always throws, so the checks below need no else branch.
    const auto fail = [&](const std::string& what) -> void {
        throw ESoundError(name + ":" + std::to_string(lineNumber) + ": " + what);
    };
    const auto number = [&](const std::string& word, int low, int high) {
        int value = 0;
        try {
            std::size_t used = 0;
            value = std::stoi(word, &used);
            if (used != word.size()) fail("not a number: " + word);
        } catch (const std::logic_error&) {
            fail("not a number: " + word);
        }
        if (value < low || value > high)
            fail(word + " is outside " + std::to_string(low) + " to " + std::to_string(high));
        return value;
    };
    // Turns a note name into a MIDI key; the word must not be empty. C4 is 12 * 5 + 0 = 60 and Bb3
    // is 12 * 4 + 11 - 1 = 58. The letter may be in either case but the flat sign is a small b, so
    // "bb3" is B flat as well.
    const auto key = [&](const std::string& word) {
        if (word.size() > 1 && word[0] == 'n') return number(word.substr(1), 0, 127);
        static const int kSteps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
        const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
        if (letter < 'A' || letter > 'G') fail("not a note: " + word);
        int semitone = kSteps[letter - 'A'];
        std::size_t i = 1;
        if (i < word.size() && word[i] == '#')
            ++semitone, ++i;
        else if (i < word.size() && word[i] == 'b')
            --semitone, ++i;
        if (i >= word.size()) fail("a note needs its octave: " + word);
        const int octave = number(word.substr(i), 0, 9);
        const int k = 12 * (octave + 1) + semitone;
        // Needed because the top octave goes past the MIDI range: G9 is 127, the last key, and A9
        // would be 129.
        if (k < 0 || k > 127) fail("note out of range: " + word);
        return k;
    };

    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty() || w[0][0] == '#') continue;  // a comment line ('#' inside is a sharp)
        if (w[0] == "tempo") {
            if (w.size() != 2) fail("tempo BPM");
            tune.tempo = number(w[1], 20, 400);
        } else if (w[0] == "track") {
            if (w.size() != 4) fail("track CHANNEL PROGRAM VOLUME");
            tune.tracks.push_back(
                {number(w[1], 0, 15), number(w[2], 0, 127), number(w[3], 0, 127), {}});
            // Each track starts again at tick 0, so the tracks sound together rather than one
            // after another. Within a track, time and velocity carry on from line to line.
            at = 0;
            velocity = 96;
        } else {
            if (tune.tracks.empty()) fail("notes before the first track");
            for (std::size_t i = 0; i < w.size(); ++i) {
                if (w[i] == "velocity") {
                    // The value is the next word on the same line; the index moves onto it so that
                    // it is not read as a note.
                    if (++i >= w.size()) fail("velocity needs a value");
                    velocity = number(w[i], 1, 127);
                    continue;
                }
                const auto slash = w[i].find('/');
                if (slash == std::string::npos || slash == 0) fail("expected NOTE/LENGTH: " + w[i]);
                std::string length = w[i].substr(slash + 1);
                const bool dotted = !length.empty() && length.back() == '.';
                if (dotted) length.pop_back();
                const int division = number(length, 1, 64);
                // Only lengths that divide the whole note evenly are allowed, so no rounding adds
                // up and tracks stay in step.
                if ((4 * kTicksPerQuarter) % division != 0) fail("no such length: " + w[i]);
                int ticks = 4 * kTicksPerQuarter / division;
                // A dot makes the note half as long again.
                if (dotted) ticks += ticks / 2;
                const std::string pitch = w[i].substr(0, slash);
                if (pitch != "r") {
                    std::istringstream parts(pitch);
                    // All notes of a chord get the same start and length, and time moves on once
                    // after the whole chord. A rest adds no note and only moves the time.
                    for (std::string part; std::getline(parts, part, '+');) {
                        if (part.empty()) fail("empty note in a chord: " + w[i]);
                        tune.tracks.back().notes.push_back({at, ticks, key(part), velocity});
                    }
                }
                at += ticks;
            }
        }
    }
    if (tune.tracks.empty()) fail("a tune needs a track");
    return tune;
}

std::vector<std::uint8_t> TTune::Midi() const {
    // The header chunk: length 6, then format 1, which means several tracks played together.
    std::vector<std::uint8_t> out = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1};
    // One more than the tune's tracks, for the tempo track written first.
    PutBe(out, static_cast<std::uint32_t>(tracks.size() + 1), 2);
    PutBe(out, kTicksPerQuarter, 2);

    std::vector<std::uint8_t> tempoTrack = {0, 0xFF, 0x51, 3};
    // MIDI gives the tempo as microseconds a quarter note: 120 becomes 500000. The slowest tempo
    // that Parse allows, 20, gives 3000000, which still fits the three bytes.
    PutBe(tempoTrack, static_cast<std::uint32_t>(60000000 / tempo), 3);
    tempoTrack.insert(tempoTrack.end(), {0, 0xFF, 0x2F, 0});
    PutTrack(out, tempoTrack);

    for (const TTrack& track : tracks) {
        const auto ch = static_cast<std::uint8_t>(track.channel);
        // Program change and channel volume (controller 7), both at time 0, so they are set before
        // the track's first note.
        std::vector<std::uint8_t> events = {0,
                                            static_cast<std::uint8_t>(0xC0 | ch),
                                            static_cast<std::uint8_t>(track.program),
                                            0,
                                            static_cast<std::uint8_t>(0xB0 | ch),
                                            7,
                                            static_cast<std::uint8_t>(track.volume)};
        // Note-offs sort before note-ons at the same tick, so repeated keys restart cleanly.
        struct TEvent {
            int tick;
            bool on;
            int key;
            int velocity;
        };
        std::vector<TEvent> list;
        for (const TNote& n : track.notes) {
            list.push_back({n.start, true, n.key, n.velocity});
            list.push_back({n.start + n.length, false, n.key, 0});
        }
        // The stable sort leaves events of the same tick and kind in list order, so the notes of a
        // chord stay as written.
        std::stable_sort(list.begin(), list.end(), [](const TEvent& a, const TEvent& b) {
            return a.tick != b.tick ? a.tick < b.tick : (!a.on && b.on);
        });
        int now = 0;
        for (const TEvent& e : list) {
            // Times are written as the distance from the previous event, which the sort keeps from
            // being negative. The second note of a chord gets 0.
            PutVarLen(events, static_cast<std::uint32_t>(e.tick - now));
            now = e.tick;
            events.push_back(static_cast<std::uint8_t>((e.on ? 0x90 : 0x80) | ch));
            events.push_back(static_cast<std::uint8_t>(e.key));
            // A note-off needs a velocity byte too; 64 is the usual middle value.
            events.push_back(static_cast<std::uint8_t>(e.on ? e.velocity : 64));
        }
        // The track ends right at its last event, so a rest at the end of a track adds no time to
        // the file.
        events.insert(events.end(), {0, 0xFF, 0x2F, 0});
        PutTrack(out, events);
    }
    return out;
}

}  // namespace zan::sound
