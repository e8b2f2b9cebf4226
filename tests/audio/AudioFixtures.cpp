// Small MIDI and wave files made by the tests, a predictable test synth and level helpers.
#include "AudioFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

namespace zan::test {

// The temporary stream closes at the end of the statement, so the bytes are written out before the
// caller opens the file.
void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Call it inside a running test, since there is no current test info elsewhere. A second call in
// the same test empties the folder again.
std::filesystem::path TestFolder() {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    // Parameterized tests have slashes in their names, which would make nested folders.
    std::replace(name.begin(), name.end(), '/', '_');
    auto dir = std::filesystem::path(ZAN_TEST_SCRATCH) / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

void TToneSynth::Send(std::uint8_t status, std::uint8_t data1, std::uint8_t data2) {
    // Channel and note share one number, so note 60 on channel nibble 1 is 188, apart from 60 on
    // nibble 0.
    int key = (status & 0x0F) * 128 + data1;
    // A note-on with velocity 0 falls through to the release below.
    if ((status & 0xF0) == 0x90 && data2 > 0) {
        held_.insert(key);
    } else if ((status & 0xF0) == 0x80 || (status & 0xF0) == 0x90) {
        held_.erase(key);
    } else if ((status & 0xF0) == 0xB0 && data1 == 123) {
        // Controller 123, all notes off, clears every channel here.
        held_.clear();
    }
}

void TToneSynth::Render(float* left, float* right, std::size_t frames) {
    float level = 0.125f * static_cast<float>(held_.size());
    std::fill_n(left, frames, level);
    std::fill_n(right, frames, level);
}

double Rms(const std::vector<float>& stereo, int channel, std::size_t from, std::size_t to) {
    // Clips the default SIZE_MAX to the frames present.
    to = std::min(to, stereo.size() / 2);
    if (from >= to) return 0;
    double sum = 0;
    for (std::size_t i = from; i < to; ++i)
        sum += double(stereo[2 * i + channel]) * stereo[2 * i + channel];
    return std::sqrt(sum / static_cast<double>(to - from));
}

std::size_t SoundingFrames(const std::vector<float>& stereo) {
    std::size_t first = SIZE_MAX, last = 0;
    for (std::size_t i = 0; i < stereo.size() / 2; ++i) {
        if (std::abs(stereo[2 * i]) > 1e-6f || std::abs(stereo[2 * i + 1]) > 1e-6f) {
            first = std::min(first, i);
            last = i;
        }
    }
    // Silence between the ends counts too: sound at frames 10 and 14 gives 5.
    return first == SIZE_MAX ? 0 : last - first + 1;
}

}  // namespace zan::test
