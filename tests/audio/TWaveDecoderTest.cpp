// Decoding wave files: the PCM and ADPCM kinds to stereo float, and broken files refused.
#include "platform/audio/TWaveDecoder.h"

#include <gtest/gtest.h>

#include "AudioFixtures.h"
#include "platform/audio/EAudioFormatError.h"

namespace zan {
namespace {

// One IMA ADPCM block: the header's start value, then zero codes (tiny upward steps).
std::string ImaAdpcmWave(int startValue) {
    const int blockAlign = 256, samplesPerBlock = (blockAlign - 4) * 2 + 1;
    std::string extra;  // the size of what follows, then the samples in a block
    test::PutLittle(extra, 2, 2);
    test::PutLittle(extra, samplesPerBlock, 2);
    std::string data;
    test::PutLittle(data, static_cast<std::uint32_t>(startValue), 2);
    data += std::string(2 + blockAlign - 4, '\0');
    return test::RiffWave(0x11, 1, 8000, 8000 * blockAlign / samplesPerBlock, blockAlign, 4, extra,
                          data);
}

// The data chunk claims 2 GB: what is present plays, and nothing that large is allocated.
std::string Overstated(std::string wave) {
    wave[wave.size() - 6 - 4 + 3] = static_cast<char>(0x80);
    return wave;
}

TEST(TWaveDecoderTest, KindsDecodeToStereoFloat) {
    struct Case {
        const char* name;
        std::string bytes;
        int rate;
        std::size_t frames;
        float left, right;  // the first frame
    };
    const Case cases[] = {
        {"8-bit mono", test::WaveBytes(8000, 1, 8, {16384, 0, -16384}), 8000, 3, 0.5f, 0.5f},
        {"16-bit mono", test::WaveBytes(22050, 1, 16, {-16384, 0}), 22050, 2, -0.5f, -0.5f},
        {"16-bit stereo", test::WaveBytes(44100, 2, 16, {8192, -8192, 0, 0}), 44100, 2, 0.25f,
         -0.25f},
        {"IMA ADPCM", ImaAdpcmWave(8192), 8000, 505, 0.25f, 0.25f},
        {"data cut short", Overstated(test::WaveBytes(8000, 1, 16, {8192, 0, 0})), 8000, 3, 0.25f,
         0.25f},
    };
    // No samples at all is silence, not a fault.
    EXPECT_EQ(DecodeWave(test::WaveBytes(8000, 2, 16, {})).Frames(), 0u);
    for (const auto& c : cases) {
        TWaveData wave = DecodeWave(c.bytes);
        EXPECT_EQ(wave.sampleRate, c.rate) << c.name;
        EXPECT_EQ(wave.Frames(), c.frames) << c.name;
        ASSERT_GE(wave.samples.size(), 2u) << c.name;
        EXPECT_NEAR(wave.samples[0], c.left, 0.01f) << c.name;
        EXPECT_NEAR(wave.samples[1], c.right, 0.01f) << c.name;
    }
}

TEST(TWaveDecoderTest, BrokenFilesAreRefused) {
    std::string good = test::ConstantWave(8000, 1, 100, 1000);
    std::string badFormat = good;
    badFormat[20] = 0x7F;  // an unknown format tag
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"MIDI", test::OneNoteMidi(10)},
        {"header cut", good.substr(0, 30)},
        {"unknown format", badFormat},
    };
    for (const auto& [name, bytes] : cases) {
        EXPECT_THROW(DecodeWave(bytes), EAudioFormatError) << name;
    }
}

}  // namespace
}  // namespace zan
