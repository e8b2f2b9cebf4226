// The picture writers: board screenshots widened by bit replication, full PNG palettes.
#include <gtest/gtest.h>

#include "data/StreamUtils.h"

#include "graphics/TPngWriter.h"
#include "graphics/TVeloraBoard.h"
#include "graphics/VeloraPicture.h"
#include "graphics/VeloraWriters.h"

namespace zan {
namespace {

// Writes pictures as PNG and reads them back to compare pixels. The board test puts 5-6-5 colours
// in the bottom row and expects each channel's top bits repeated in its low bits: in 0x7BEF red is
// 15, giving 15 * 8 + 3 = 123, and green is 31, giving 31 * 4 + 1 = 125. The palette test compares
// indices and colours after a round trip.
TEST(BoardPng, WidensEveryChannelByReplication) {
    const struct {
        std::uint16_t pixel;
        std::uint8_t red, green, blue;
    } cases[] = {
        {0xF800, 255, 0, 0}, {0x07E0, 0, 255, 0},     {0x001F, 0, 0, 255},
        {0x0841, 8, 8, 8},   {0x7BEF, 123, 125, 123}, {0x0000, 0, 0, 0},
    };
    TVeloraBoard board(320, 240);
    for (std::size_t i = 0; i < std::size(cases); ++i) board.Row(239)[i] = cases[i].pixel;
    WriteBoardPng(board, "screen.png");
    const TBitmap shot = ReadPng(AsBytes(ReadWholeFile("screen.png")));
    ASSERT_EQ(shot.width, 320);
    ASSERT_EQ(shot.height, 240);
    ASSERT_EQ(shot.bitsPerPixel, 24);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::uint8_t* p = shot.Row(239) + 3 * i;
        EXPECT_EQ(p[0], cases[i].red) << i;
        EXPECT_EQ(p[1], cases[i].green) << i;
        EXPECT_EQ(p[2], cases[i].blue) << i;
    }
}

TEST(PngWriter, PalettedKeepsAllEntriesAndIndices) {
    TBitmap bitmap;
    bitmap.Resize(300, 300, 8);  // large enough for several IDAT chunks of 65536 bytes
    // Scattered values keep the compressor from shrinking the 90000 bytes as it would a plain run.
    for (std::size_t i = 0; i < bitmap.pixels.size(); ++i)
        bitmap.pixels[i] = static_cast<std::uint8_t>((i * 2654435761u) >> 24);
    // A palette cut short after its last used colours would lose this entry.
    bitmap.palette[255] = {1, 2, 3, 0};
    const std::vector<std::uint8_t> png = EncodePng(bitmap);
    // The chunk length comes before its type, high byte first: 0x300 is 768, or 256 entries of 3
    // bytes.
    const std::uint8_t plteLength[] = {0, 0, 3, 0, 'P', 'L', 'T', 'E'};
    EXPECT_NE(std::search(png.begin(), png.end(), std::begin(plteLength), std::end(plteLength)),
              png.end());
    const TBitmap back = ReadPng(png);
    EXPECT_EQ(back.pixels, bitmap.pixels);
    EXPECT_EQ(back.palette, bitmap.palette);
}

}  // namespace
}  // namespace zan
