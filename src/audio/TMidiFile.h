// A standard MIDI file read into one time-ordered list of events.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace zan {

struct TMidiEvent {
    std::uint32_t tick = 0;
    std::uint8_t status = 0;  // a channel message (0x80..0xEF), or 0xFF for a tempo change
    std::uint8_t data1 = 0;
    std::uint8_t data2 = 0;
    std::uint32_t tempo = 0;  // microseconds per quarter note, for tempo changes
};

class TMidiFile {
public:
    // Parses format 0, 1 or 2 data (also wrapped in a RIFF "RMID" file). Throws
    // EAudioFormatError on anything that is not a well-formed file.
    static TMidiFile Parse(std::string_view bytes);

    const std::vector<TMidiEvent>& Events() const { return events_; }
    // Ticks per second at the given tempo (microseconds per quarter note).
    double TicksPerSecond(std::uint32_t tempo) const;
    // The tick at which the piece ends: the last track end or event.
    std::uint32_t LengthTicks() const { return lengthTicks_; }

private:
    std::vector<TMidiEvent> events_;
    std::uint32_t lengthTicks_ = 0;
    std::uint16_t division_ = 96;
};

}  // namespace zan
