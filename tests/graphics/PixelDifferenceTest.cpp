// Goldens are compared by the colours shown: the same picture stored paletted or truecolour, or
// packed differently, is the same; one changed pixel or another size is not.
#include "PixelDifference.h"

#include <gtest/gtest.h>

#include "graphics/VeloraPicture.h"
#include "graphics/VeloraWriters.h"

namespace zan {
namespace {

// A 3 by 2 truecolour picture and the same picture paletted.
TBitmap Truecolour() {
    TBitmap b;
    b.Resize(3, 2, 24);
    const std::uint8_t rgb[] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 9, 9, 255, 0, 0, 1, 2, 3};
    std::copy(std::begin(rgb), std::end(rgb), b.pixels.begin());
    return b;
}

TBitmap Paletted() {
    TBitmap b;
    b.Resize(3, 2, 8);
    b.palette[7] = {255, 0, 0, 0};
    b.palette[3] = {0, 255, 0, 0};
    b.palette[200] = {0, 0, 255, 0};
    b.palette[1] = {9, 9, 9, 0};
    b.palette[2] = {1, 2, 3, 0};
    const std::uint8_t index[] = {7, 3, 200, 1, 7, 2};
    std::copy(std::begin(index), std::end(index), b.pixels.begin());
    return b;
}

TEST(PixelDifference, TheSameColoursInOtherBytesAreTheSame) {
    EXPECT_EQ(PixelDifference(Truecolour(), Paletted()), "");
    // Through the writer and the reader: the bytes of the files differ, the pixels do not.
    const std::vector<std::uint8_t> a = EncodePng(Truecolour()), b = EncodePng(Paletted());
    EXPECT_NE(a, b);
    EXPECT_EQ(PixelDifference(ReadPng(a), ReadPng(b)), "");
}

TEST(PixelDifference, NamesTheFirstDifferingPixelAndTheCount) {
    TBitmap other = Paletted();
    other.palette[2] = {1, 2, 4, 0};  // (2, 1)
    other.pixels[1] = 1;              // (1, 0)
    EXPECT_EQ(PixelDifference(Truecolour(), other),
              "2 pixels differ; the first, (1, 0), is #00FF00, not #090909");
}

TEST(PixelDifference, AnotherSizeDiffers) {
    TBitmap wide;
    wide.Resize(2, 3, 24);
    EXPECT_EQ(PixelDifference(wide, Truecolour()), "2 by 3 pixels, not 3 by 2");
}

}  // namespace
}  // namespace zan
