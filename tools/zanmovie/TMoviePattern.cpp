// The test movies' pictures and sound.
#include "TMoviePattern.h"

#include <cmath>
#include <numbers>

namespace zan::movie {

// Works out pictures and sound from the picture number and the constructor's settings alone. No
// state passes between calls, so pictures can be made in any order.
std::vector<std::uint32_t> TMoviePattern::Picture(int n) const {
    const std::uint32_t background = kColours[(n / fps_) % 4];
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width_) * height_, background);
    const int left = SquareX(n);
    const int top = (height_ - kSquare) / 2;
    for (int y = top; y < top + kSquare && y < height_; ++y) {
        for (int x = left; x < left + kSquare && x < width_; ++x) {
            pixels[static_cast<std::size_t>(y) * width_ + x] = 0xFFFFFF;
        }
    }
    return pixels;
}

std::vector<float> TMoviePattern::Sound(int n) const {
    // Whole samples per picture, with the remainder carried by the picture's own start.
    const long first = static_cast<long>(n) * rate_ / fps_;
    // This is also the next picture's first, so no sample is lost or doubled: 44100 / 24 gives
    // picture 0 1837 samples and picture 1 1838.
    const long next = static_cast<long>(n + 1) * rate_ / fps_;
    std::vector<float> stereo(static_cast<std::size_t>(next - first) * 2);
    for (long i = first; i < next; ++i) {
        // Time runs from the movie's start, so the sine continues unbroken from picture to
        // picture.
        const double t = static_cast<double>(i) / rate_;
        const auto v =
            static_cast<float>(kToneLevel * std::sin(2 * std::numbers::pi * kToneHz * t));
        stereo[static_cast<std::size_t>(i - first) * 2] = v;
        stereo[static_cast<std::size_t>(i - first) * 2 + 1] = v;
    }
    return stereo;
}

}  // namespace zan::movie
