// The FreeType glyph source over the installed 12-pixel bitmap fonts.
#include "platform/font/TGlyphSource.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace zan {
namespace {

// Columns that hold ink anywhere in the glyph, as a bit mask.
unsigned InkColumns(const TGlyph& glyph) {
    // Bit 0 is the leftmost column. Merging the rows with OR leaves a bit set when at least one
    // row has ink in that column.
    unsigned mask = 0;
    for (std::uint16_t row : glyph.rows) mask |= row;
    return mask;
}

struct TLookupCase {
    char32_t codePoint;
    TGlyphWidth width;
    int fontChoice;
    bool halfCell;  // ink only in the left six columns
};

TEST(TGlyphSourceTest, FindsGlyphsForEachScript) {
    auto source = MakeFreeTypeGlyphSource(TFontConfig{});
    const std::vector<TLookupCase> cases = {
        {U'A', TGlyphWidth::gwHalf, 0, true},
        {U'\u00e9', TGlyphWidth::gwHalf, 0, true},
        {U'\u0416', TGlyphWidth::gwHalf, 0, true},
        {U'\uff71', TGlyphWidth::gwHalf, 0, true},
        {U'\u3042', TGlyphWidth::gwFull, 0, false},
        {U'\u3042', TGlyphWidth::gwFull, 1, false},
        {U'\u6f22', TGlyphWidth::gwFull, 0, false},
        {U'\uff5e', TGlyphWidth::gwFull, 1, false},
        // From the fallback fonts: Chinese, Korean beyond the 12-pixel bitmaps, and Thai, whose
        // marks are moved into the cell.
        {U'\u4e02', TGlyphWidth::gwFull, 0, false},
        {U'\uac02', TGlyphWidth::gwFull, 1, false},
        {U'\u0e01', TGlyphWidth::gwHalf, 0, true},
        {U'\u0e31', TGlyphWidth::gwHalf, 1, true},
    };
    // A failed lookup ends the test at once, because the checks after it would read a glyph that
    // was not found.
    for (const TLookupCase& c : cases) {
        TGlyph glyph;
        ASSERT_TRUE(source->RenderGlyph(c.codePoint, c.width, c.fontChoice, glyph))
            << std::hex << static_cast<unsigned>(c.codePoint);
        EXPECT_FALSE(glyph.Empty());
        // Clearing the low six bits leaves the columns from 6 on. A half-width glyph must have no
        // ink there, or it would run into its neighbour; a full-width one must have some, which
        // shows that it was not squeezed into half a cell.
        if (c.halfCell)
            EXPECT_EQ(InkColumns(glyph) & ~0x3Fu, 0u);
        else
            EXPECT_NE(InkColumns(glyph) & ~0x3Fu, 0u);
    }
}

// Asks for the same character and width with choices 0 and 2, so a difference in the rows can only
// come from the face.
TEST(TGlyphSourceTest, FontChoiceSelectsTheFace) {
    auto source = MakeFreeTypeGlyphSource(TFontConfig{});
    TGlyph gothic, mincho;
    ASSERT_TRUE(source->RenderGlyph(U'\u30fc', TGlyphWidth::gwFull, 0, gothic));
    ASSERT_TRUE(source->RenderGlyph(U'\u30fc', TGlyphWidth::gwFull, 2, mincho));
    EXPECT_NE(gothic.rows, mincho.rows);
}

TEST(TGlyphSourceTest, SpaceAndUnknownCharacters) {
    auto source = MakeFreeTypeGlyphSource(TFontConfig{});
    TGlyph glyph;
    // Ink is put in beforehand so that the check below proves that RenderGlyph clears what the
    // glyph held, and not merely that a new glyph is empty.
    glyph.rows[0] = 1;
    EXPECT_TRUE(source->RenderGlyph(U' ', TGlyphWidth::gwHalf, 0, glyph));
    EXPECT_TRUE(glyph.Empty());
    glyph.rows[0] = 1;
    // A character that no font has gives false and still leaves the glyph empty, so old ink cannot
    // be drawn by a caller that ignores the result.
    EXPECT_FALSE(source->RenderGlyph(U'\U000e0001', TGlyphWidth::gwFull, 0, glyph));
    EXPECT_TRUE(glyph.Empty());
}

TEST(TGlyphSourceTest, MissingFontsNameThePackage) {
    const std::string empty = ZAN_TEST_SCRATCH "/zan-no-fonts";
    std::filesystem::create_directories(empty);
    struct TCase {
        TFontConfig config;
        std::string expected;
    };
    // Each configuration stops at a different font. A file looked up in the font folders is
    // reported with the package to install, while a file named outright in the configuration is
    // reported as one that cannot be opened.
    TFontConfig none;
    none.fontFolders = {empty};
    TFontConfig noJapanese;
    noJapanese.gothicFile = "zan-missing-gothic.pcf";
    TFontConfig absent;
    absent.halfWidthFile = empty + "/none.pcf";
    const std::string latin = ZAN_TEST_SCRATCH "/zan-latin-fonts";
    std::filesystem::create_directories(latin);
    // A link left by an earlier run has to go first, since create_symlink throws when the path
    // exists. Removing a missing file is no error.
    std::filesystem::remove(latin + "/6x12.pcf.gz");
    std::filesystem::create_symlink("/usr/share/fonts/X11/misc/6x12.pcf.gz",
                                    latin + "/6x12.pcf.gz");
    // The folder holds the half-width font alone, so the lookup gets past 6x12 and fails at the
    // first Japanese file. This needs 6x12.pcf.gz installed at the linked path.
    TFontConfig onlyLatin;
    onlyLatin.fontFolders = {latin};
    const std::vector<TCase> cases = {
        {none, "Font file not found: 6x12.pcf.gz (install the Debian package xfonts-base)"},
        {noJapanese, "Cannot open font file zan-missing-gothic.pcf"},
        {absent, "Cannot open font file " + empty + "/none.pcf"},
        {onlyLatin,
         "Font file not found: shnmk12.pcf.gz (install the Debian package xfonts-shinonome)"},
    };
    // ADD_FAILURE is reached only when nothing was thrown. An exception of another type passes the
    // handler and fails the test too.
    for (const TCase& c : cases) {
        try {
            MakeFreeTypeGlyphSource(c.config);
            ADD_FAILURE() << c.expected;
        } catch (const EFontError& e) {
            EXPECT_EQ(std::string(e.what()), c.expected);
        }
    }
}

}  // namespace
}  // namespace zan
