// Sheet storage and the sheet-to-sheet operations, and loading bitmaps into sheets.
#include <gtest/gtest.h>

#include "PictureFixtures.h"
#include "graphics/VeloraErrors.h"
#include "graphics/VeloraResources.h"
#include "graphics/VeloraWriters.h"

namespace zan {
namespace {

// Builds small sheets of palette indices with known values, runs one storage, query, copy or load
// operation on them, and checks chosen pixels by row and then column. Rectangles leave out their
// right and bottom edges. Bitmaps are loaded directly, from files written into the working
// directory and from resources registered by name, with failures checked by exception type and
// often by text.
TEST(Sheet, SetSizeKeepsContentOnlyWhenUnchanged) {
    TVeloraSheet sheet = test::IndexSheet(4, 3);
    sheet.SetSize(4, 3);
    EXPECT_EQ(sheet.Row(2)[3], test::IndexAt(3, 2));
    // The new shape also holds 12 pixels. In packed rows, row 3 column 2 is element 11, the same
    // one read above, so comparing only the pixel count would leave the old value there.
    sheet.SetSize(3, 4);
    EXPECT_EQ(sheet.Row(3)[2], 0);
    sheet.FreePixels();
    EXPECT_EQ(sheet.Bounds(), (TRect{0, 0, 0, 0}));
}

TEST(Sheet, ContentQueries) {
    TVeloraSheet sheet(6, 2);
    sheet.FillRect(TRect{0, 0, 2, 2}, 7);
    sheet.FillRect(TRect{4, 0, 9, 9}, 7);  // clipped to the sheet
    EXPECT_TRUE(sheet.SameContent(TRect{0, 0, 2, 2}, TRect{4, 0, 6, 2}));
    // Column 3 is still 0 while column 4 holds 7, so one unequal column is enough to fail.
    EXPECT_FALSE(sheet.SameContent(TRect{0, 0, 2, 2}, TRect{3, 0, 5, 2}));
    // The pixels that overlap are equal, but a 2x2 and a 2x1 area never match.
    EXPECT_FALSE(sheet.SameContent(TRect{0, 0, 2, 2}, TRect{0, 0, 2, 1}));
    EXPECT_TRUE(sheet.SameContent(TRect{1, 1, 1, 1}, TRect{3, 0, 3, 0}));
    EXPECT_FALSE(sheet.SameContent(TRect{0, 0, 2, 2}, TRect{5, 0, 7, 2}));  // off the sheet
    EXPECT_TRUE(sheet.AllTransparent(TRect{2, 0, 4, 2}));
    EXPECT_FALSE(sheet.AllTransparent(TRect{1, 0, 4, 2}));
    EXPECT_TRUE(sheet.NoneTransparent(TRect{0, 0, 2, 2}));
    // An empty rectangle satisfies both queries, even here, below the two rows of the sheet.
    EXPECT_TRUE(sheet.NoneTransparent(TRect{3, 3, 3, 3}));
    EXPECT_TRUE(sheet.AllTransparent(TRect{3, 3, 3, 3}));
}

TEST(Sheet, MirrorAndCopy) {
    TVeloraSheet sheet = test::IndexSheet(3, 2);
    sheet.MirrorX();
    EXPECT_EQ(sheet.Row(1)[0], test::IndexAt(2, 1));
    TVeloraSheet source = test::IndexSheet(3, 2);
    source.Row(0)[0] = 0;
    source.transparent = true;
    TVeloraSheet target(4, 4);
    target.FillRect(target.Bounds(), 9);
    // At x = -1 source column 0 falls off the left edge and column 1 lands in column 0. Source
    // rows 0 and 1 land in rows 2 and 3.
    target.CopyFrom(-1, 2, source.Bounds(), source);
    EXPECT_EQ(target.Row(2)[0], test::IndexAt(1, 0));
    EXPECT_EQ(target.Row(3)[1], test::IndexAt(2, 1));
    target.CopyFrom(1, 0, TRect{0, 0, 2, 2}, source);
    EXPECT_EQ(target.Row(0)[1], 9);  // index 0 skipped
    // Overlapping copy within one sheet reads the original pixels.
    TVeloraSheet same = test::IndexSheet(4, 1);
    // Pixels 0 to 2 move one to the right. Copying in place from left to right would smear pixel 0
    // over the row.
    same.CopyFrom(1, 0, TRect{0, 0, 3, 1}, same);
    EXPECT_EQ(same.Row(0)[3], test::IndexAt(2, 0));
}

TEST(Sheet, LoadFromBitmap) {
    TBitmap bitmap;
    bitmap.Resize(4, 3, 8);
    for (std::size_t i = 0; i < bitmap.pixels.size(); ++i)
        bitmap.pixels[i] = static_cast<std::uint8_t>(i);
    bitmap.palette[11] = {255, 255, 255, 0};
    TVeloraSheet sheet(3, 3);
    sheet.FillRect(sheet.Bounds(), 99);
    // The copy starts at bitmap column 2, row 1, which is 1 * 4 + 2 = 6. Only 2x2 pixels remain
    // from there, so the sheet's third row and column keep 99.
    sheet.LoadFromBitmap(bitmap, 2, 1);
    EXPECT_EQ(sheet.Row(0)[0], 6);
    EXPECT_EQ(sheet.Row(1)[1], 11);
    EXPECT_EQ(sheet.Row(0)[2], 99);  // outside the copied area
    EXPECT_EQ(sheet.Row(2)[0], 99);
    EXPECT_EQ(sheet.colorTable()[11], 0xFFFF);
    // With autoSize the 3x3 sheet takes the bitmap's 4x3 size.
    sheet.autoSize = true;
    sheet.LoadFromBitmap(bitmap, 0, 0);
    EXPECT_EQ(sheet.width(), 4);
    EXPECT_EQ(sheet.Row(2)[3], 11);
    bitmap.Resize(2, 2, 24);
    EXPECT_THROW(
        {
            try {
                sheet.LoadFromBitmap(bitmap, 0, 0);
            } catch (const EVeloraError& e) {
                EXPECT_STREQ(e.what(), "An image format is illegal");
                // Rethrown so that EXPECT_THROW still sees the exception after its text is
                // checked.
                throw;
            }
        },
        EVeloraError);
}

TEST(Sheet, LoadFromFileErrors) {
    TVeloraSheet sheet = test::IndexSheet(2, 2);
    sheet.LoadFromFile("no-such-picture.png", false);
    EXPECT_EQ(sheet.Row(0)[0], 0);  // cleared, no error
    try {
        sheet.LoadFromFile("no-such-picture.png", true);
        FAIL();
    } catch (const EVeloraError& e) {
        EXPECT_STREQ(e.what(), "Cannot open file no-such-picture.png");
    }
    TBitmap truecolour;
    truecolour.Resize(2, 2, 24);
    WritePng(truecolour, "truecolour.png");
    EXPECT_THROW(sheet.LoadFromFile("truecolour.png", true), EVeloraError);
    TBitmap empty;
    WriteWholeFile("empty.xyz", EncodeXyz(empty));
    try {
        sheet.LoadFromFile("empty.xyz", true);
        FAIL();
    } catch (const EVeloraError& e) {
        EXPECT_STREQ(e.what(), "A bitmap is empty");
    }
}

TEST(Sheet, LoadFromResources) {
    TBitmap bitmap;
    bitmap.Resize(3, 2, 8);
    bitmap.pixels[5] = 4;
    // Static storage keeps the encoded bytes alive after the test, as long as the registration
    // itself may last.
    static const std::vector<std::uint8_t> xyz = EncodeXyz(bitmap);
    static const std::vector<std::uint8_t> bmp = EncodeBmp(bitmap);
    RegisterPictureResource("TESTXYZ", kXyzResource, xyz);
    RegisterPictureResource("TESTBMP", kBitmapResource, bmp);
    TVeloraSheet sheet;
    sheet.autoSize = true;
    sheet.LoadFromXyzResource("TESTXYZ", true);
    EXPECT_EQ(sheet.Row(1)[2], 4);
    sheet.LoadFromBitmapResource("TESTBMP", true);
    EXPECT_EQ(sheet.Row(1)[2], 4);
    // The name is registered, but as another resource type, so the lookup must fail.
    EXPECT_THROW(sheet.LoadFromBitmapResource("TESTXYZ", true), EVeloraError);
    sheet.LoadFromBitmapResource("TESTXYZ", false);
}

}  // namespace
}  // namespace zan
