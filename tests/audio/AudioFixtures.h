// Small MIDI and wave files made by the tests, a predictable test synth and level helpers.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "AudioFileBytes.h"
#include "platform/audio/TMidiSynth.h"

namespace zan::test {

void WriteFile(const std::filesystem::path& path, const std::string& bytes);

// A fresh folder below the build folder, named after the running test.
std::filesystem::path TestFolder();

// Every held note adds 0.125 to both channels: the level tells how many notes sound.
class TToneSynth : public TMidiSynth {
public:
    void Send(std::uint8_t status, std::uint8_t data1, std::uint8_t data2) override;
    void Reset() override { held_.clear(); }
    void Render(float* left, float* right, std::size_t frames) override;

private:
    std::set<int> held_;
};

// Root mean square of one channel (0 left, 1 right) of interleaved frames [from, to).
double Rms(const std::vector<float>& stereo, int channel, std::size_t from = 0,
           std::size_t to = SIZE_MAX);
// Frames from the first to the last non-silent one, plus one; 0 when all is silent.
std::size_t SoundingFrames(const std::vector<float>& stereo);

}  // namespace zan::test
