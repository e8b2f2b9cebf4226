// Every printable character of every accepted code page draws with the installed fonts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/font/TGlyphSource.h"
#include "ui/TCodePage.h"

namespace zan {
namespace {

// Characters with no shape of their own: controls, private use (user-defined characters),
// zero-width spaces and direction marks.
bool Printable(char32_t cp) {
    // U+00A0 lies just past the second control range and stays in; Blank lets it draw without ink.
    if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) return false;
    if (cp >= 0xE000 && cp < 0xF900) return false;
    if (cp >= 0x200B && cp <= 0x200F) return false;
    return true;
}

// Characters that may come out without ink. The font must still accept them, as the coverage test
// asks for a true result from RenderGlyph in either case.
bool Blank(char32_t cp) {
    return cp == 0x20 || cp == 0xA0 || cp == 0x3000 || cp == 0x3164 ||
           (cp >= 0x2000 && cp <= 0x200A);
}

struct TCharacter {
    std::string bytes;
    char32_t codePoint;
};

// Lists the page's characters by trying each possible byte sequence, one byte first and then lead
// and trail pairs, and keeping those that the page itself accepts and converts.
std::vector<TCharacter> PrintableCharacters(const TCodePage& page) {
    std::vector<TCharacter> out;
    const auto add = [&](const std::string& bytes) {
        // A pair whose second byte is no trail byte has a first character of length 1, not 2.
        // Skipping it keeps two separate characters from being counted as one.
        if (page.CharLength(bytes, 0) != bytes.size()) return;
        if (std::optional<char32_t> cp = page.ToUnicode(bytes); cp && Printable(*cp))
            out.push_back({bytes, *cp});
    };
    // Lead bytes are left to the pair loop below, since alone they are not whole characters.
    for (int b = 0x20; b < 0x100; ++b)
        if (!page.IsLeadByte(static_cast<unsigned char>(b))) add(std::string(1, char(b)));
    // On a page without lead bytes this loop adds nothing.
    for (int lead = 0x81; lead < 0x100; ++lead) {
        if (!page.IsLeadByte(static_cast<unsigned char>(lead))) continue;
        for (int trail = 0x40; trail < 0x100; ++trail) add(std::string{char(lead), char(trail)});
    }
    return out;
}

class TGlyphCoverageTest : public testing::TestWithParam<int> {};

TEST_P(TGlyphCoverageTest, EveryPrintableCharacterDraws) {
    // Static, so the fonts are opened once and shared by the runs for all code pages.
    static const std::unique_ptr<TGlyphSource> source = MakeFreeTypeGlyphSource(TFontConfig{});
    const TCodePage page(GetParam());
    const std::vector<TCharacter> characters = PrintableCharacters(page);
    // With an empty list the comparison at the end would hold trivially. The 95 characters from
    // U+0020 to U+007E are already enough to pass this bound.
    ASSERT_GT(characters.size(), 90u);
    for (int fontChoice : {0, 1}) {
        std::size_t drawn = 0;
        std::string missing;
        for (const TCharacter& c : characters) {
            // The cell width follows the byte count, as in the game's text: one byte takes a half
            // cell, two bytes a full one.
            const TGlyphWidth width =
                c.bytes.size() == 2 ? TGlyphWidth::gwFull : TGlyphWidth::gwHalf;
            TGlyph glyph;
            if (source->RenderGlyph(c.codePoint, width, fontChoice, glyph) &&
                (Blank(c.codePoint) || !glyph.Empty())) {
                ++drawn;
            } else if (missing.size() < 120) {
                // Only the list of names is cut short, the count stays exact. An entry such as "
                // U+4E02" takes 7 characters, so the list stops after 18 of them, at 126.
                char hex[12];
                std::snprintf(hex, sizeof hex, " U+%04X", static_cast<unsigned>(c.codePoint));
                missing += hex;
            }
        }
        EXPECT_EQ(drawn, characters.size())
            << "code page " << GetParam() << ", font choice " << fontChoice << ": " << drawn
            << " of " << characters.size() << " drawn; missing" << missing;
    }
}

INSTANTIATE_TEST_SUITE_P(AcceptedCodePages, TGlyphCoverageTest,
                         testing::Values(874, 932, 936, 949, 950, 1250, 1251, 1252, 1253, 1254,
                                         1255, 1256, 1257, 1258));

}  // namespace
}  // namespace zan
