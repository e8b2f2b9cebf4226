// Decoding wave files: the PCM and ADPCM kinds to stereo float, and broken files refused.
#include "platform/audio/TWaveDecoder.h"

#include <gtest/gtest.h>

#include "AudioFixtures.h"
#include "platform/audio/EAudioFormatError.h"

namespace zan {
namespace {

// Wave files are built as strings in memory and handed to DecodeWave, which must either give
// stereo float frames or throw EAudioFormatError. Little appends the low bytes of a number, lowest
// first, as RIFF stores its fields, and ImaAdpcmWave builds a whole file from it. Overstated
// damages a finished wave instead, and its file must still decode.
void Little(std::string& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// One IMA ADPCM block: the header's start value, then zero codes (tiny upward steps).
std::string ImaAdpcmWave(int startValue) {
    // A mono block is a 4-byte header that carries one sample, then two 4-bit codes to a byte: 252
    // * 2 + 1 = 505 frames, the count the test expects.
    const int blockAlign = 256, samplesPerBlock = (blockAlign - 4) * 2 + 1;
    std::string fmt;
    Little(fmt, 0x11, 2);
    Little(fmt, 1, 2);
    Little(fmt, 8000, 4);
    Little(fmt, 8000 * blockAlign / samplesPerBlock, 4);
    Little(fmt, blockAlign, 2);
    Little(fmt, 4, 2);
    Little(fmt, 2, 2);
    Little(fmt, samplesPerBlock, 2);
    std::string data;
    Little(data, static_cast<std::uint32_t>(startValue), 2);
    // Two zero bytes finish the block header and 252 bytes of codes follow, so the data is exactly
    // one block of 256 bytes.
    data += std::string(2 + blockAlign - 4, '\0');
    std::string out = "RIFF";
    Little(out, static_cast<std::uint32_t>(4 + 8 + fmt.size() + 8 + data.size()), 4);
    out += "WAVEfmt ";
    Little(out, static_cast<std::uint32_t>(fmt.size()), 4);
    out += fmt + "data";
    Little(out, static_cast<std::uint32_t>(data.size()), 4);
    return out + data;
}

// The data chunk claims 2 GB: what is present plays, and nothing that large is allocated.
std::string Overstated(std::string wave) {
    // The wave must end in 6 data bytes (three 16-bit mono samples): size - 10 is then the data
    // size field and + 3 its top byte, so 6 becomes 0x80000006.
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
    for (const auto& c : cases) {
        TWaveData wave = DecodeWave(c.bytes);
        EXPECT_EQ(wave.sampleRate, c.rate) << c.name;
        EXPECT_EQ(wave.Frames(), c.frames) << c.name;
        ASSERT_GE(wave.samples.size(), 2u) << c.name;
        // The tolerance leaves room for 8-bit samples, whose step is 1 / 128, about 0.008.
        EXPECT_NEAR(wave.samples[0], c.left, 0.01f) << c.name;
        EXPECT_NEAR(wave.samples[1], c.right, 0.01f) << c.name;
    }
}

TEST(TWaveDecoderTest, BrokenFilesAreRefused) {
    std::string good = test::ConstantWave(8000, 1, 100, 1000);
    std::string badFormat = good;
    // The tag follows the 12-byte RIFF header and the 8-byte head of the format chunk.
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
