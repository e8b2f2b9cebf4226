// The data tool's picture command: every readable picture becomes a PNG with its indices.
#include <gtest/gtest.h>

#include "../support/TTempFolder.h"
#include "data/StreamUtils.h"

#include "graphics/VeloraPicture.h"
#include "graphics/VeloraWriters.h"
#include "zandata/PictureCommand.h"

namespace zan {
namespace {

// Runs the picture command on files written to a temporary folder and compares the PNG it writes,
// or its exit code and error text, with what went in. This builds the source picture: 35 bytes at
// 8 bits or 105 at 24, filled with i * 11 modulo 256, so byte 24 holds 8. Just the 8-bit form gets
// a palette.
TBitmap Sample(int bits) {
    TBitmap bitmap;
    bitmap.Resize(7, 5, bits);
    for (std::size_t i = 0; i < bitmap.pixels.size(); ++i)
        bitmap.pixels[i] = static_cast<std::uint8_t>(i * 11);
    if (bits == 8)
        for (int i = 0; i < 256; ++i) bitmap.palette[i] = {static_cast<std::uint8_t>(i), 0, 0, 0};
    return bitmap;
}

TEST(PictureCommand, ConvertsEveryFormat) {
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        TBitmap expected;
    } cases[] = {
        {"in.xyz", EncodeXyz(Sample(8)), Sample(8)},
        {"in.bmp", EncodeBmp(Sample(8), true), Sample(8)},
        {"in24.bmp", EncodeBmp(Sample(24)), Sample(24)},
        {"in.png", EncodePng(Sample(24)), Sample(24)},
    };
    const test::TTempFolder folder("zan-picture-command");
    const std::string out = (folder / "out.png").string();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string in = (folder / c.name).string();
        WriteWholeFile(in, c.bytes);
        // Each case writes to the same out.png, so the test must stop on a failure here; otherwise
        // the checks below could read the picture left by the case before.
        ASSERT_EQ(RunPictureCommand({in, out}), 0);
        const TBitmap picture = ReadPng(AsBytes(ReadWholeFile(out)));
        EXPECT_EQ(picture.bitsPerPixel, c.expected.bitsPerPixel);
        EXPECT_EQ(picture.pixels, c.expected.pixels);
        EXPECT_EQ(picture.palette, c.expected.palette);
    }
}

TEST(PictureCommand, FailsWithTheReadersMessage) {
    const test::TTempFolder folder("zan-picture-command");
    const std::string bad = (folder / "bad.png").string(), out = (folder / "out.png").string();
    WriteWholeFile(bad, std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', 1, 2, 3, 4});
    // Capture must begin before the command runs and be collected before the next capture starts,
    // as the framework allows one stderr capture at a time.
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunPictureCommand({bad, out}), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Invalid PNG Image\n");
    const std::string missing = (folder / "missing.xyz").string();
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunPictureCommand({missing, out}), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Cannot open file " + missing + "\n");
}

}  // namespace
}  // namespace zan
