// Sound sources, one segment a line, played in order ("#" lines are comments):
//   tone WAVE FROM_HZ TO_HZ MS VOLUME [fade]   square, triangle or sine, swept from one pitch
//                                              to the other; "fade" dies away to silence
//   noise MS VOLUME [SMOOTH] [fade]            white noise, SMOOTH samples averaged (darker)
//   rest MS
// VOLUME is 0 to 100. Every segment starts and ends with a 2 ms ramp, so nothing clicks.
#include "TSoundEffect.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

#include "TTune.h"

namespace zan::sound {

namespace {

// Renders a sound written as text to 16-bit samples and packs them into a wave file. Parse takes
// one line at a time: the branch for its kind fills a segment with raw values, then one common
// loop applies volume, fade and ramps and appends the result to the samples. Wave only reads those
// samples, so it comes after Parse. This helper writes numbers low byte first, as RIFF needs.
void PutLe(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

}  // namespace

TSoundEffect TSoundEffect::Parse(const std::string& text, const std::string& name) {
    TSoundEffect effect;
    std::istringstream in(text);
    int lineNumber = 0;
    // The seed is fixed and runs on from one noise line to the next, so the same text always gives
    // the same samples, but two noise lines differ.
    std::uint32_t seed = 12345;
    const auto fail = [&](const std::string& what) -> void {
        throw ESoundError(name + ":" + std::to_string(lineNumber) + ": " + what);
    };
    const auto number = [&](const std::string& word, double low, double high) {
        double value = 0;
        try {
            std::size_t used = 0;
            value = std::stod(word, &used);
            if (used != word.size()) fail("not a number: " + word);
        } catch (const std::logic_error&) {
            fail("not a number: " + word);
        }
        // Written as a negated test so that NaN, which stod accepts as a word, is refused too.
        if (!(value >= low && value <= high)) fail(word + " is out of range");
        return value;
    };
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty() || w[0][0] == '#') continue;
        // The optional last word is taken off first, so the word counts below hold with and
        // without it.
        const bool fade = w.back() == "fade";
        if (fade) w.pop_back();

        int count = 0;
        double volume = 0;
        std::vector<double> segment;
        if (w[0] == "rest" && w.size() == 2) {
            // Milliseconds become samples, rounded down: 100 ms is 2205. The volume stays 0 for a
            // rest.
            count = static_cast<int>(number(w[1], 0, 10000) * kRate / 1000);
            segment.assign(static_cast<std::size_t>(count), 0.0);
        } else if (w[0] == "tone" && w.size() == 6) {
            const std::string& wave = w[1];
            if (wave != "square" && wave != "triangle" && wave != "sine") fail("no wave " + wave);
            const double from = number(w[2], 20, 10000), to = number(w[3], 20, 10000);
            count = static_cast<int>(number(w[4], 1, 10000) * kRate / 1000);
            volume = number(w[5], 0, 100) / 100;
            // The position within one cycle, 0 to 1. Adding up a step per sample keeps the wave
            // unbroken while the pitch moves; at 441 Hz the step is 0.02, so a cycle takes 50
            // samples.
            double phase = 0;
            for (int i = 0; i < count; ++i) {
                // The pitch moves geometrically, so sweeps sound even.
                const double hz = from * std::pow(to / from, static_cast<double>(i) / count);
                phase += hz / kRate;
                phase -= std::floor(phase);
                double v = 0;
                // The square wave swings to 0.6, the other two to 1. The triangle starts at its
                // peak: phase 0 gives 1 and phase 0.5 gives -1.
                if (wave == "square") v = phase < 0.5 ? 0.6 : -0.6;
                if (wave == "triangle") v = 4 * std::abs(phase - 0.5) - 1;
                if (wave == "sine") v = std::sin(2 * std::numbers::pi * phase);
                segment.push_back(v);
            }
        } else if (w[0] == "noise" && (w.size() == 3 || w.size() == 4)) {
            count = static_cast<int>(number(w[1], 1, 10000) * kRate / 1000);
            volume = number(w[2], 0, 100) / 100;
            const int smooth = w.size() == 4 ? static_cast<int>(number(w[3], 1, 200)) : 1;
            std::vector<double> raw;
            for (int i = 0; i < count; ++i) {
                // A linear congruential step; the unsigned product wraps at 32 bits by rule. Bits
                // 8 to 23 are then scaled to the range from -1 to just under 1.
                seed = seed * 1103515245u + 12345u;
                raw.push_back(static_cast<double>((seed >> 8) & 0xFFFF) / 32768.0 - 1.0);
            }
            double sum = 0;
            for (int i = 0; i < count; ++i) {
                // A running sum over the last `smooth` values: the new one is added and the one
                // that leaves the window is subtracted. Averaging n independent values lowers
                // their level by about the root of n, so the result is multiplied by that root;
                // with 4 it is sum / 2, which can go beyond 1 and is clamped below.
                sum += raw[static_cast<std::size_t>(i)];
                if (i >= smooth) sum -= raw[static_cast<std::size_t>(i - smooth)];
                segment.push_back(sum / smooth * std::sqrt(static_cast<double>(smooth)));
            }
        } else {
            fail("expected tone, noise or rest with their values");
        }
        // 44 samples, about 2 ms. The first and last sample get a gain of 0; in a segment shorter
        // than 88 samples the two ramps overlap and multiply.
        const int ramp = kRate / 500;
        for (int i = 0; i < count; ++i) {
            double gain = volume;
            if (fade) gain *= 1.0 - static_cast<double>(i) / count;
            if (i < ramp) gain *= static_cast<double>(i) / ramp;
            if (count - 1 - i < ramp) gain *= static_cast<double>(count - 1 - i) / ramp;
            const double v = std::clamp(segment[static_cast<std::size_t>(i)] * gain, -1.0, 1.0);
            effect.samples.push_back(static_cast<std::int16_t>(std::lround(v * 32000)));
        }
    }
    // Reached with no segments at all, or with nothing but rests of length 0.
    if (effect.samples.empty()) fail("a sound needs at least one segment");
    return effect;
}

std::vector<std::uint8_t> TSoundEffect::Wave() const {
    const auto dataSize = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out = {'R', 'I', 'F', 'F'};
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36, plus the samples.
    PutLe(out, 36 + dataSize, 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);  // PCM
    PutLe(out, 1, 2);  // mono
    PutLe(out, kRate, 4);
    // Bytes a second, then bytes a sample frame, then bits a sample; all three follow from mono
    // 16-bit and must change with it.
    PutLe(out, kRate * 2, 4);
    PutLe(out, 2, 2);
    PutLe(out, 16, 2);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    PutLe(out, dataSize, 4);
    for (std::int16_t s : samples) PutLe(out, static_cast<std::uint16_t>(s), 2);
    return out;
}

}  // namespace zan::sound
