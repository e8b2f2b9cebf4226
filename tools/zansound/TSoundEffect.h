// A sound effect written as text (tones, sweeps and noise one after another) and its wave file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zan::sound {

class TSoundEffect {
public:
    static constexpr int kRate = 22050;

    // Parses and renders a sound source; name is used in messages.
    static TSoundEffect Parse(const std::string& text, const std::string& name);
    // A RIFF wave file: PCM, mono, 16-bit, kRate samples a second.
    std::vector<std::uint8_t> Wave() const;

    std::vector<std::int16_t> samples;
};

}  // namespace zan::sound
