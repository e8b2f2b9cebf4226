// The art tool's source language: grids, copies with colour changes, shapes and its faults.
#include <gtest/gtest.h>

#include <string>

#include "TArtSheet.h"

namespace zan::art {
namespace {

// The sheet's pixels as rows of palette indices, for compact expectations.
std::string Rows(const TArtSheet& sheet) {
    // A pixel prints as '0' plus its index, so with kPalette '.' reads 0, a 1, b 2 and c 3.
    // Indices above 9 would print as the characters that follow '9'.
    const TBitmap& b = sheet.Bitmap();
    std::string out;
    for (int y = 0; y < b.height; ++y) {
        for (int x = 0; x < b.width; ++x) out += static_cast<char>('0' + b.Row(y)[x]);
        out += '\n';
    }
    return out;
}

// A fault leaves Run as an exception, so a sheet is returned only for a source that ran to its
// end.
TArtSheet Draw(const std::string& source) {
    TArtSheet sheet;
    sheet.Run(source, "test.art");
    return sheet;
}

// The order matters: the expected digits in the tests follow from it.
const char* kPalette =
    "colour . 0 0 0\n"
    "colour a 255 0 0\n"
    "colour b 0 255 0\n"
    "colour c 0 0 255\n";

TEST(ArtSheet, ColoursTakeIndicesInOrderOfDefinition) {
    const TArtSheet sheet = Draw(std::string(kPalette) + "size 1 1\nfill c\n");
    EXPECT_EQ(Rows(sheet), "3\n");
    EXPECT_EQ(sheet.Bitmap().palette[1].red, 255);
    EXPECT_EQ(sheet.Bitmap().palette[3].blue, 255);
    // Index 4 was not defined and stays without blue.
    EXPECT_EQ(sheet.Bitmap().palette[4].blue, 0);
}

TEST(ArtSheet, GridSpacesKeepTheBackgroundAndClipAtTheEdge) {
    const TArtSheet sheet = Draw(std::string(kPalette) +
                                 "size 4 3\nfill a\n"
                                 "grid 1 1\n"
                                 "b c\n"
                                 " bbbb\n"
                                 "end\n");
    // The grid starts at (1, 1). "b c" puts 2 and 3 around an untouched 1; " bbbb" skips x = 1,
    // fills x = 2 and 3, and loses its last two letters past the edge.
    EXPECT_EQ(Rows(sheet), "1111\n1213\n1122\n");
}

TEST(ArtSheet, StampsCopiesAndMirrorsChangeColoursOnRequest) {
    const TArtSheet sheet = Draw(std::string(kPalette) +
                                 "define arrow\n"
                                 "ab\n"
                                 "a\n"
                                 "end\n"
                                 "size 6 2\n"
                                 "stamp arrow 0 0\n"
                                 "mirror arrow 2 0 a=c\n"
                                 "flip 0 0 2 2 4 0 .=b\n");
    // The stamp gives 12 over 10. The mirror turns "ab" into "ba" and a into c, giving 23 over 03.
    // The flip copies the first 2 by 2 cells reversed to x = 4 and turns '.' into b, giving 21
    // over 21.
    EXPECT_EQ(Rows(sheet), "122321\n100321\n");
}

TEST(ArtSheet, NumbersMayBeSumsAndProducts) {
    const TArtSheet sheet =
        Draw(std::string(kPalette) + "size 8 1\nrect 2*2+1 0 16-8*2+2 1 a\nrect -1 0 2 1 b\n");
    // Products bind before sums: x is 2*2+1 = 5 and the width 16-16+2 = 2, so cells 5 and 6 are a.
    // The second rectangle starts at -1 and only its cell at 0 shows.
    EXPECT_EQ(Rows(sheet), "20000110\n");
}

TEST(ArtSheet, HugeShapesAreClippedToTheSheet) {
    const TArtSheet sheet = Draw(std::string(kPalette) +
                                 "size 3 2\nrect -500000 -5 999999 9 a\n"
                                 "disc 1 0 8000 b\nframe -1 -1 4 4 c\n");
    // The disc covers the whole sheet. The frame spans -1 to 2 both ways, so only its right side,
    // at x = 2, falls inside.
    EXPECT_EQ(Rows(sheet), "223\n223\n");
}

TEST(ArtSheet, LettersOverBands) {
    const TArtSheet sheet =
        Draw(std::string(kPalette) + "size 6 7\nbands 0 0 6 7 a b\ntext 0 0 c 1 i\n");
    // Seven rows split into four of a and three of b; the letter covers columns 1 to 3.
    EXPECT_EQ(Rows(sheet), "133311\n113111\n113111\n113111\n223222\n223222\n233322\n");
}

TEST(ArtSheet, FaultsNameTheLine) {
    // Line numbers here count from the case's own first line. An unclosed grid is reported at the
    // line that opens it, not at the end of the source.
    const struct {
        const char* source;
        const char* message;
    } cases[] = {
        {"size 2 2\nfill z\n", "test.art:2: unknown colour 'z'"},
        {"fill .\n", "test.art:1: \"size\" must come before drawing"},
        {"size 2 2\ncolour a 1 2 3\ncolour a 1 2 3\n", "test.art:3: colour 'a' defined twice"},
        {"size 2 2\ncolour a 1 2 300\n", "test.art:2: colour out of range"},
        {"size 0 2\n", "test.art:1: size out of range"},
        {"size 2 2\nrect 1 1 x 1 .\n", "test.art:2: not a number: x"},
        {"size 2 2\nrect 1 1 2+ 1 .\n", "test.art:2: not a number: 2+"},
        {"size 2 2\ngrid 0 0\n..\n", "test.art:2: grid without \"end\""},
        {"size 2 2\ncopy 0 0 3 1 0 1\n", "test.art:2: copy reaches outside the sheet"},
        {"size 2 2\nstamp none 0 0\n", "test.art:2: no grid named none"},
        {"size 2 2\ntext 0 0 . 1 #\n", "test.art:2: no letter shape for '#'"},
        {"size 2 2\nwobble\n", "test.art:2: unknown command wobble"},
        {"size 2 2\ndisc 0 0 9000 .\n", "test.art:2: radius out of range"},
        {"size 2 2\nspeckle 0 0 5000 5000 . 1 1\n", "test.art:2: area out of range"},
        {"include missing.art\n", "Cannot open file missing.art"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        try {
            Draw(std::string("colour . 0 0 0\n") + c.source);
            ADD_FAILURE() << "no error";
        } catch (const EArtError& e) {
            std::string expected = c.message;
            // The palette line above the case shifts every line number by one.
            if (expected.rfind("test.art:", 0) == 0) {
                const int line = std::stoi(expected.substr(9)) + 1;
                expected =
                    "test.art:" + std::to_string(line) + expected.substr(expected.find(':', 9));
            }
            EXPECT_EQ(e.what(), expected);
        }
    }
}

}  // namespace
}  // namespace zan::art
