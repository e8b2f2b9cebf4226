// A decoded sound: interleaved stereo float frames at the file's own sample rate.
#pragma once

#include <cstddef>
#include <vector>

namespace zan {

struct TWaveData {
    int sampleRate = 0;
    std::vector<float> samples;  // left, right, left, right, ...

    std::size_t Frames() const { return samples.size() / 2; }
};

}  // namespace zan
