// The pictures and sound of our test movies, made from code: each second has a background colour
// of its own (blue, red, green, yellow, then again), a white square moves to the right across
// the middle, and a 440 Hz tone plays throughout.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zan::movie {

class TMoviePattern {
public:
    static constexpr std::uint32_t kColours[4] = {0x2040C0, 0xC04020, 0x20A040, 0xE0C020};
    static constexpr int kSquare = 16;
    static constexpr double kToneHz = 440;
    static constexpr float kToneLevel = 0.25f;

    TMoviePattern(int width, int height, int framesPerSecond, int sampleRate)
        : width_(width), height_(height), fps_(framesPerSecond), rate_(sampleRate) {}

    // Picture n (from 0) as 0xRRGGBB pixels, row by row.
    std::vector<std::uint32_t> Picture(int n) const;
    // The sound of picture n's time: interleaved stereo frames.
    std::vector<float> Sound(int n) const;
    // The square's left edge in picture n.
    int SquareX(int n) const { return 4 * (n % ((width_ - kSquare) / 4)); }

private:
    int width_, height_, fps_, rate_;
};

}  // namespace zan::movie
