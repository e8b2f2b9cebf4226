// Walking bytes by the game's code page and converting characters to Unicode.
#include "ui/TCodePage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zan {
namespace {

std::vector<std::size_t> Walk(const TCodePage& page, const std::string& text) {
    std::vector<std::size_t> lengths;
    for (std::size_t pos = 0; pos < text.size(); pos += page.CharLength(text, pos))
        lengths.push_back(page.CharLength(text, pos));
    return lengths;
}

struct TWalkCase {
    int page;
    std::string text;
    std::vector<std::size_t> lengths;
};

TEST(TCodePageTest, WalksByLeadAndTrailBytes) {
    const std::vector<TWalkCase> cases = {
        {932,
         "A\x82\xa0"
         "B",
         {1, 2, 1}},                        // hiragana between two Latin letters
        {932, "\xb1\x82\xa0", {1, 2}},      // half-width katakana is one byte
        {932, "\x81\x41\x81", {2, 1}},      // a lead byte at the end stands alone
        {932, "\x82\x01$", {1, 1, 1}},      // byte 1 is no trail byte
        {932, "\x95\x5c\\", {2, 1}},        // a backslash byte as the trail of a kanji
        {1252, "\x82\xa0\xe9", {1, 1, 1}},  // single-byte page: every byte one character
        {1251, "\xc0\xc1", {1, 1}},
        {936,
         "\xc4\xe3"
         "a",
         {2, 1}},
    };
    for (const TWalkCase& c : cases) {
        TCodePage page(c.page);
        EXPECT_EQ(Walk(page, c.text), c.lengths) << c.page << " " << c.text;
    }
}

struct TUnicodeCase {
    int page;
    std::string character;
    char32_t codePoint;
};

TEST(TCodePageTest, ConvertsCharactersToUnicode) {
    const std::vector<TUnicodeCase> cases = {
        {1252, "A", U'A'},
        {1252, "\xe9", U'\u00e9'},
        {1252, "\x80", U'\u20ac'},
        {1251, "\xc0", U'\u0410'},
        {1251, "\xff", U'\u044f'},
        {932, "\x82\xa0", U'\u3042'},
        {932, "\x81\x42", U'\u3002'},
        {932, "\xb1", U'\uff71'},
        {932, "\x81\x60", U'\uff5e'},
    };
    for (const TUnicodeCase& c : cases) {
        TCodePage page(c.page);
        EXPECT_EQ(page.ToUnicode(c.character), c.codePoint) << c.page << " " << c.character;
    }
}

TEST(TCodePageTest, UnassignedCharactersHaveNoCodePoint) {
    EXPECT_FALSE(TCodePage(1252).ToUnicode("\x81").has_value());
    EXPECT_FALSE(TCodePage(932).ToUnicode("\x85\x40").has_value());
}

TEST(TCodePageTest, RefusesUnknownNumbers) {
    EXPECT_EQ(TCodePage().Number(), 1252);
    for (int number : {0, 65001, 437}) EXPECT_THROW(TCodePage{number}, ECodePageError);
}

}  // namespace
}  // namespace zan
