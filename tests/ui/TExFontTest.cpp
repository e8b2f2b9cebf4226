// The built-in symbol glyphs and their art parser.
#include "ui/TExFont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace zan {
namespace {

// Cells run row by row, kColumns to a row. With 13 columns of 12 pixels, cell 14 starts at left
// 12, top 12. The copy drops the stride of the full picture, so two cells can be compared as plain
// vectors.
std::vector<std::uint8_t> Cell(const std::vector<std::uint8_t>& pixels, int cell) {
    std::vector<std::uint8_t> out;
    const int left = (cell % TExFont::kColumns) * TExFont::kCell;
    const int top = (cell / TExFont::kColumns) * TExFont::kCell;
    for (int y = 0; y < TExFont::kCell; ++y)
        for (int x = 0; x < TExFont::kCell; ++x)
            out.push_back(pixels[(top + y) * TExFont::kWidth + left + x]);
    return out;
}

TEST(TExFontTest, EveryGlyphIsDrawnAndDistinct) {
    const std::vector<std::uint8_t>& pixels = TExFont::Pixels();
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(TExFont::kWidth * TExFont::kHeight));
    std::set<std::vector<std::uint8_t>> seen;
    for (int cell = 0; cell < TExFont::kGlyphs; ++cell) {
        const std::vector<std::uint8_t> glyph = Cell(pixels, cell);
        // Ink is stored as the value 1, so a count of zero means the cell was left blank.
        EXPECT_NE(std::count(glyph.begin(), glyph.end(), 1), 0) << cell;
        // The set refuses a copy of a glyph already seen, so second turns false and the later cell
        // of the pair is reported.
        EXPECT_TRUE(seen.insert(glyph).second) << cell;
    }
}

TEST(TExFontTest, LettersMapToCells) {
    // 'M' and 'N' sit on both sides of the step from the first row of cells to the second. '['
    // follows 'Z' and '`' precedes 'a' in ASCII, so they catch a range check that is one too wide.
    const std::vector<std::pair<char, int>> cases = {{'A', 0},  {'M', 12}, {'N', 13}, {'Z', 25},
                                                     {'a', 26}, {'z', 51}, {'$', -1}, {'1', -1},
                                                     {'[', -1}, {'`', -1}};
    for (auto [letter, cell] : cases) EXPECT_EQ(TExFont::CellOf(letter), cell) << letter;
}

TEST(TExFontTest, MalformedArtIsRefused) {
    // Builds the smallest well-formed art: a five-byte name line, then rows of twelve dots and a
    // newline. Blank glyphs are accepted by the parser. Offset 5 is therefore the first pixel of
    // the first row, and cutting 13 bytes from the end removes exactly one row.
    std::string art;
    for (int glyph = 0; glyph < TExFont::kGlyphs; ++glyph) {
        art += "name\n";
        for (int row = 0; row < TExFont::kCell; ++row) art += "............\n";
    }
    EXPECT_NO_THROW(TExFont::Parse(art));
    const std::vector<std::string> bad = {
        art.substr(0, art.size() - 13),                   // a row short
        std::string(art).replace(5, 12, "...........x"),  // a foreign character
        std::string(art).replace(5, 12, "..........."),   // a row too narrow
    };
    for (const std::string& text : bad) EXPECT_THROW(TExFont::Parse(text), std::runtime_error);
}

}  // namespace
}  // namespace zan
