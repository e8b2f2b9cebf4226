// MIDI and wave file bytes made in memory, for the audio tests and the fuzz target's seeds.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace zan::test {

// Appends v as `bytes` bytes, least significant first.
void PutLittle(std::string& out, std::uint32_t v, int bytes);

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

// A RIFF wave file of any format tag: the format chunk's fields, its extra bytes, the data.
std::string RiffWave(int tag, int channels, int sampleRate, int byteRate, int blockAlign, int bits,
                     const std::string& extra, const std::string& data);
// PCM wave bytes: bits 8 or 16, samples interleaved by channel.
std::string WaveBytes(int sampleRate, int channels, int bits, const std::vector<int>& samples);
// A wave of one constant level (-32768..32767) for a number of frames.
std::string ConstantWave(int sampleRate, int channels, int frames, int level);

}  // namespace zan::test
