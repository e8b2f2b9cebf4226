// The demo's movie, drawn from code: the lantern lit in the dark cave. Darkness, a spark at the
// wick, the flame growing and its warm light spreading over the rock until the party stands
// out against the walls; a crackle at the spark, a rising tone as the flame grows and a soft
// chime once it burns.
#pragma once

#include <cstdint>
#include <vector>

namespace zan::movie {

class TLanternScene {
public:
    static constexpr int kWidth = 160, kHeight = 120;
    static constexpr int kFramesPerSecond = 25;
    // The sound's rate: an avi's PCM is kept small at a low rate (the player resamples to its
    // own); MPEG audio layer II is compressed and keeps the usual rate.
    static constexpr int kAviSampleRate = 11025, kMpgSampleRate = 44100;
    static constexpr int kPictures = 5 * kFramesPerSecond;
    // When the spark strikes, when the flame is grown, in seconds.
    static constexpr double kSpark = 0.8, kGrown = 3.0;
    // Where the flame burns.
    static constexpr int kFlameX = 80, kFlameY = 74;

    explicit TLanternScene(int sampleRate) : rate_(sampleRate) {}

    // Picture n (from 0) as 0xRRGGBB pixels, row by row.
    std::vector<std::uint32_t> Picture(int n) const;
    // The sound of picture n's time: interleaved stereo frames.
    std::vector<float> Sound(int n) const;

    // How bright the flame's light is at time t: 0 in the dark, 1 once grown (with a flicker).
    static double Light(double t);

private:
    int rate_;
};

}  // namespace zan::movie
