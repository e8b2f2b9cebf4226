// A tune written as text (tempo, tracks, notes) and its standard MIDI file.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace zan::sound {

// A fault in a sound or tune source, with its file and line in the message.
class ESoundError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TTune {
public:
    static constexpr int kTicksPerQuarter = 96;

    struct TNote {
        int start = 0;   // ticks from the track's start
        int length = 0;  // ticks
        int key = 60;    // MIDI key number
        int velocity = 96;
    };
    struct TTrack {
        int channel = 0;
        int program = 0;
        int volume = 100;
        std::vector<TNote> notes;
    };

    // Parses a tune source; name is used in messages.
    static TTune Parse(const std::string& text, const std::string& name);
    // A format-1 MIDI file: a tempo track, then one track per part.
    std::vector<std::uint8_t> Midi() const;

    int tempo = 120;  // quarter notes per minute
    std::vector<TTrack> tracks;
};

}  // namespace zan::sound
