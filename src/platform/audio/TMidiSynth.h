// Our interface to a General MIDI synthesizer that renders channel messages into audio.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zan {

// Called from one thread at a time (the mixer's); not thread-safe itself.
class TMidiSynth {
public:
    virtual ~TMidiSynth() = default;

    // A channel voice message: status byte (0x80..0xEF) and its data bytes.
    virtual void Send(std::uint8_t status, std::uint8_t data1, std::uint8_t data2) = 0;
    // Silences every voice at once and returns all channels to their power-on state.
    virtual void Reset() = 0;
    // Writes frames of the synth's output into left and right (overwriting them).
    virtual void Render(float* left, float* right, std::size_t frames) = 0;
};

}  // namespace zan
