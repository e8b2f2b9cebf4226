// Small MIDI and wave files made by the tests, a predictable test synth and level helpers.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/TMidiSynth.h"

namespace zan::test {

// One track's events, each after a delta time in ticks.
class TMidiTrack {
public:
    TMidiTrack& Event(std::uint32_t delta, std::initializer_list<std::uint8_t> bytes);
    TMidiTrack& Tempo(std::uint32_t delta, std::uint32_t microsecondsPerQuarter);
    std::string End(std::uint32_t delta = 0);

private:
    void Delta(std::uint32_t delta);
    std::string bytes_;
};

std::string MidiBytes(std::uint16_t format, std::uint16_t division,
                      const std::vector<std::string>& tracks);
// One note held for lengthTicks at 120 beats a minute, 480 ticks a beat (960 ticks a second).
std::string OneNoteMidi(std::uint32_t lengthTicks);

// PCM wave bytes: bits 8 or 16, samples interleaved by channel.
std::string WaveBytes(int sampleRate, int channels, int bits, const std::vector<int>& samples);
// A wave of one constant level (-32768..32767) for a number of frames.
std::string ConstantWave(int sampleRate, int channels, int frames, int level);

void WriteFile(const std::filesystem::path& path, const std::string& bytes);

// A fresh folder below the test temp folder, named after the running test.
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
