// Text drawing, windows, cursor and screen pieces of the system graphic, on a picture built here.
#include "ui/TLcfSystemGraphic.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "graphics/VeloraWriters.h"
#include "ui/TExFont.h"

namespace zan {
namespace {

// Glyphs with a single ink pixel at the top-left, recording what was asked for.
class TDotGlyphs : public TGlyphSource {
public:
    // The defaulted comparison lets a whole list of calls be checked against an expected one.
    struct TCall {
        char32_t codePoint;
        TGlyphWidth width;
        int fontChoice;
        bool operator==(const TCall&) const = default;
    };
    bool RenderGlyph(char32_t codePoint, TGlyphWidth width, int fontChoice,
                     TGlyph& glyph) override {
        // The list grows until a test clears it, so a test that compares calls after several
        // drawings has to empty it in between.
        calls.push_back({codePoint, width, fontChoice});
        glyph = TGlyph{};
        glyph.rows[0] = 1;
        return true;
    }
    std::vector<TCall> calls;
};

// Every pixel of the picture gets its own non-zero index so any read can be traced; the shadow
// index at (16, 32) is set by the test.
int Pattern(int x, int y) {
    // The result lies between 1 and 251, never the transparent 0. A step right adds 7 and a step
    // down 13, modulo 251, so a read that is off by one pixel gives another value. Pattern(2, 52)
    // is 1 + 690 % 251 = 189.
    return 1 + (x * 7 + y * 13) % 251;
}

// The shadow pixel is written after the pattern, which would otherwise overwrite it. The colour
// table is recomputed last because it is derived from the palette entries set just before.
void FillPattern(TVeloraSheet& sheet, int shadow) {
    for (int y = 0; y < sheet.height(); ++y)
        for (int x = 0; x < sheet.width(); ++x) sheet.Row(y)[x] = Pattern(x, y);
    sheet.Row(32)[16] = static_cast<std::uint8_t>(shadow);
    for (int i = 0; i < 256; ++i) sheet.SetPaletteEntry(i, i, 255 - i, (i * 3) % 256);
    sheet.RecomputeColors();
}

// Holds a graphic filled with the pattern and with shadows off. glyphs_ and page_ have to stay
// declared before graphic_, as members are built in that order and its constructor takes both.
class TLcfSystemGraphicTest : public testing::Test {
protected:
    TLcfSystemGraphicTest() : graphic_(glyphs_, page_) { FillPattern(graphic_.sheet(), 0); }

    // The x of every drawn glyph's top-left ink pixel in row y + 2 of a fresh target.
    std::vector<int> DotsOf(std::string_view text, int width = 320) {
        // A new target starts out all zero, so a non-zero index in the row is ink from this text.
        // Glyph row 0 lands two pixels below the y passed to DrawText.
        TVeloraSheet target(width, 16);
        graphic_.DrawText(target, 0, 0, 0, text);
        std::vector<int> xs;
        for (int x = 0; x < width; ++x)
            if (target.Row(2)[x] != 0) xs.push_back(x);
        return xs;
    }

    TDotGlyphs glyphs_;
    TCodePage page_{932};
    TLcfSystemGraphic graphic_;
};

struct TTextCase {
    std::string text;
    int advance;
    std::vector<char32_t> rendered;  // characters asked of the font, in order
};

TEST_F(TLcfSystemGraphicTest, TextAdvanceAndGlyphs) {
    // Each byte of a character counts six pixels and byte 1 counts three: "A", byte 1, "B" is 6 +
    // 3 + 6 = 15. Symbols come from the built-in cells, so they ask nothing of the font.
    const std::vector<TTextCase> cases = {
        {"AB", 12, {U'A', U'B'}},
        {"$A", 12, {}},     // a symbol glyph, two bytes wide
        {"$$", 6, {U'$'}},  // one "$"
        {"$", 6, {U'$'}},   // a trailing "$"
        {"$1", 12, {U'$', U'1'}},
        {"A\x01"
         "B",
         15,
         {U'A', U'B'}},  // byte 1 is a 3-pixel gap
        {"\x01\x01", 6, {}},
        {"\x82\xa0"
         "A",
         18,
         {U'\u3042', U'A'}},
        {"\xb1", 6, {U'\uff71'}},  // half-width katakana
        {"A\x82", 12, {U'A'}},     // a lead byte without its trail is a space
        {"\x82$A", 18, {}},
    };
    for (const TTextCase& c : cases) {
        glyphs_.calls.clear();
        TVeloraSheet target(320, 16);
        // DrawText returns the x where the text ends, not its width. Starting at 4 tells the two
        // apart: "AB" ends at 16 while TextWidth gives 12.
        EXPECT_EQ(graphic_.DrawText(target, 4, 0, 0, c.text), 4 + c.advance) << c.text;
        EXPECT_EQ(graphic_.TextWidth(c.text), c.advance) << c.text;
        std::vector<char32_t> rendered;
        for (const TDotGlyphs::TCall& call : glyphs_.calls) rendered.push_back(call.codePoint);
        EXPECT_EQ(rendered, c.rendered) << c.text;
    }
}

TEST_F(TLcfSystemGraphicTest, GlyphWidthFollowsTheBytesAndFontChoice) {
    graphic_.SetFontChoice(1);
    TVeloraSheet target(320, 16);
    graphic_.DrawText(target, 0, 0, 0, "a\x82\xa0");
    const std::vector<TDotGlyphs::TCall> expected = {{U'a', TGlyphWidth::gwHalf, 1},
                                                     {U'\u3042', TGlyphWidth::gwFull, 1}};
    EXPECT_EQ(glyphs_.calls, expected);
    // The half-width "a" takes 6 pixels and the full-width character 12, so the third glyph starts
    // at 18.
    EXPECT_EQ(DotsOf("a\x82\xa0"
                     "b"),
              (std::vector<int>{0, 6, 18}));
}

TEST_F(TLcfSystemGraphicTest, SymbolGlyphIsDrawnFromTheBuiltInCells) {
    for (char letter : {'A', 'q'}) {
        TVeloraSheet target(40, 20);
        graphic_.DrawText(target, 3, 1, 0, std::string("$") + letter);
        const int cell = TExFont::CellOf(letter);
        const int left = (cell % 13) * 12, top = (cell / 13) * 12;
        // Pixels without ink are checked as well. That works only because the shadow index is 0
        // here; a shadow would mark pixels beside the ink.
        for (int i = 0; i < 12; ++i)
            for (int j = 0; j < 12; ++j) {
                const bool ink = TExFont::Pixels()[(top + i) * TExFont::kWidth + left + j] != 0;
                EXPECT_EQ(target.Row(1 + 2 + i)[3 + j] != 0, ink) << letter << i << "," << j;
            }
    }
}

TEST_F(TLcfSystemGraphicTest, ColourIsATextureCutFromTheSwatch) {
    // Swatches are 16 pixels square, ten to a row, from y 48 on, and the texture starts 2 pixels
    // right and 4 down in each. Colour 13 is read from x 50, y 68. The four values are the ends
    // and a middle of the two rows.
    for (int color : {0, 7, 13, 19}) {
        TVeloraSheet target(40, 20);
        // "$a" is a full cell square in the symbol glyphs: its border rows are all ink.
        graphic_.DrawText(target, 5, 2, color, "$a");
        for (int j = 0; j < 12; ++j)
            EXPECT_EQ(target.Row(2 + 2)[5 + j],
                      Pattern(16 * (color % 10) + 2 + j, 48 + 16 * (color / 10) + 4))
                << color << " " << j;
    }
}

TEST_F(TLcfSystemGraphicTest, ShadowOnlyWithANonZeroShadowIndex) {
    for (int shadow : {0, 200}) {
        // The shadow is a copy of the ink one pixel right and one down, in the index held at (16,
        // 32) of the graphic. With index 0 there is no copy, so one pixel is inked instead of two.
        graphic_.sheet().Row(32)[16] = static_cast<std::uint8_t>(shadow);
        TVeloraSheet target(40, 20);
        graphic_.DrawText(target, 0, 0, 0, "A");  // one ink pixel at (0, 0) of the glyph
        EXPECT_EQ(target.Row(2)[0], Pattern(2, 52));
        EXPECT_EQ(target.Row(3)[1], shadow);
        int inked = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 40; ++x) inked += target.Row(y)[x] != 0;
        EXPECT_EQ(inked, shadow == 0 ? 1 : 2);
    }
}

struct TLimitCase {
    std::string text;
    int x;
    bool drawn;
};

TEST_F(TLcfSystemGraphicTest, WidthLimitWithHangingPunctuation) {
    // Target width 60: a half-width glyph needs x < 48, a full-width one x < 42.
    const std::vector<TLimitCase> cases = {
        {"A", 47, true},         {"A", 48, false},       {"\x82\xa0", 41, true},
        {"\x82\xa0", 42, false}, {"\x81\x41", 42, true}, {"\x81\x42", 42, true},
        {"\x81\x43", 42, true},  {"\x81\x44", 42, true}, {"\x81\x42", 43, false},
        {"\x82\x60", 42, false}, {"$A", 41, true},       {"$A", 42, false},
    };
    for (const TLimitCase& c : cases) {
        TVeloraSheet target(60, 16);
        const int end = graphic_.DrawText(target, c.x, 0, 0, c.text);
        // The limit stops the drawing but not the advance: a glyph that is left out still moves x
        // by six pixels for each byte.
        EXPECT_EQ(end, c.x + 6 * static_cast<int>(c.text.size())) << c.text << " at " << c.x;
        bool any = false;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 60; ++x) any = any || target.Row(y)[x] != 0;
        EXPECT_EQ(any, c.drawn) << c.text << " at " << c.x;
    }
}

TEST_F(TLcfSystemGraphicTest, TextOutsideTheTargetIsClipped) {
    // The glyph's top row falls on y -3 + 2 = -1 and is cut off, so row 7 of the target shows
    // glyph row 8.
    TVeloraSheet target(40, 8);
    graphic_.sheet().Row(32)[16] = 9;
    // The square "$a" at (-3, -3): glyph row 1, column 3 lands on (0, 0).
    graphic_.DrawText(target, -3, -3, 0, "$a");
    EXPECT_EQ(target.Row(0)[0], Pattern(2 + 3, 52 + 1));
    // Glyph pixel (7, 8) lies in the hollow of the square, and so does the pixel up and left of it
    // that would cast a shadow here.
    EXPECT_EQ(target.Row(7)[4], 0);
    EXPECT_EQ(target.Row(7)[7], Pattern(2 + 10, 52 + 8));
    TVeloraSheet narrow(8, 8);
    // Three symbols of 12 pixels from x -40 end at -4, wholly left of the target.
    graphic_.DrawText(narrow, -40, 6, 3, "$a$a$a");
    EXPECT_TRUE(narrow.AllTransparent(narrow.Bounds()));
}

TEST_F(TLcfSystemGraphicTest, ColoursOutOfRangeUseColourZero) {
    TVeloraSheet a(40, 20), b(40, 20);
    graphic_.DrawText(a, 0, 0, 0, "$a");
    graphic_.DrawText(b, 0, 0, 20, "$a");
    // 800 is all the pixels of a 40 by 20 target, so the pictures must agree everywhere.
    EXPECT_TRUE(std::equal(a.Pixels(), a.Pixels() + 800, b.Pixels()));
    // Drawn over the earlier square without clearing. The same ink pixels are written again, so
    // another texture would show.
    graphic_.DrawText(b, 0, 0, -1, "$a");
    EXPECT_TRUE(std::equal(a.Pixels(), a.Pixels() + 800, b.Pixels()));
}

struct TWallpaperCase {
    int mode;
    int width, height;
    int j, i;    // pixel of the window
    int sx, sy;  // wallpaper pixel it shows
};

TEST_F(TLcfSystemGraphicTest, WallpaperStretchedAndTiled) {
    // Mode 0 stretches the 32 by 32 wallpaper over the window and rounds down: in 64 by 48, pixel
    // (55, 39) shows 55 * 32 / 64 = 27 and 39 * 32 / 48 = 26. Modes 1 and 3 repeat it instead, so
    // pixel (40, 33) shows (8, 1).
    const std::vector<TWallpaperCase> cases = {
        // points inside the frame, or windows too small for one
        {0, 64, 48, 8, 8, 4, 5},   {0, 64, 48, 55, 39, 27, 26}, {0, 64, 48, 10, 30, 5, 20},
        {0, 7, 5, 0, 0, 0, 0},     {0, 7, 5, 6, 4, 27, 25},     {0, 7, 5, 3, 2, 13, 12},
        {1, 64, 48, 40, 33, 8, 1}, {1, 5, 5, 4, 4, 4, 4},       {3, 70, 70, 40, 60, 8, 28},
    };
    // The window is placed at (2, 3) to prove that the wallpaper counts from the window's corner
    // and not from the target's.
    for (const TWallpaperCase& c : cases) {
        graphic_.SetWallpaperMode(c.mode);
        TVeloraSheet target(100, 100);
        graphic_.DrawWindow(target, 2, 3, c.width, c.height);
        EXPECT_EQ(target.Row(3 + c.i)[2 + c.j], Pattern(c.sx, c.sy))
            << c.mode << " " << c.width << "x" << c.height << " (" << c.j << "," << c.i << ")";
    }
}

TEST_F(TLcfSystemGraphicTest, FrameOnlyOnWindowsOfEightPixelsOrMore) {
    graphic_.SetWallpaperMode(1);
    for (int size : {7, 8}) {
        TVeloraSheet target(20, 20);
        graphic_.DrawWindow(target, 0, 0, size, size);
        // With a frame the four corners overlap at (0, 0) and the bottom-right one, drawn last,
        // shows; without one the wallpaper does.
        EXPECT_EQ(target.Row(0)[0], size == 8 ? Pattern(32 + 24, 24) : Pattern(0, 0)) << size;
    }
}

TEST_F(TLcfSystemGraphicTest, FrameTilesAlternateAndCornersComeLast) {
    graphic_.SetWallpaperMode(1);
    graphic_.sheet().Row(0)[32 + 24 + 1] = 0;  // a transparent pixel of the top-right corner
    TVeloraSheet target(100, 100);
    graphic_.DrawWindow(target, 0, 0, 44, 36);  // 6 by 5 tiles, the last ones partial
    // Corners come from region offsets 0 and 24. Between them the edge tiles start at 8 and take
    // offsets 16 and 8 in turn. The far corner sits at x 44 - 8 = 36 and y 36 - 8 = 28, whatever
    // the tiles beneath would need.
    const std::vector<std::array<int, 4>> spots = {
        // window x, y, frame-region x, y
        {8, 0, 16, 0},    {16, 0, 8, 0},  {24, 0, 16, 0},  {8, 28, 16, 24},
        {0, 8, 0, 16},    {0, 16, 0, 8},  {36, 16, 24, 8}, {36, 0, 24, 0},
        {43, 35, 31, 31}, {0, 28, 0, 24}, {32, 7, 8, 7},  // the fourth top tile is partly under the
                                                          // top-right corner
    };
    for (const auto& s : spots)
        EXPECT_EQ(target.Row(s[1])[s[0]], Pattern(32 + s[2], s[3])) << s[0] << "," << s[1];
    // Under the transparent corner pixel the edge tile shows.
    EXPECT_EQ(target.Row(0)[37], Pattern(32 + 8 + 5, 0));
}

TEST_F(TLcfSystemGraphicTest, CursorTilesAndFrames) {
    for (int frame : {0, 1}) {
        // The two cursor frames lie side by side in the graphic, at x 64 and x 96.
        const int x0 = 64 + 32 * frame;
        TVeloraSheet target(100, 60);
        graphic_.DrawCursor(target, RectOfSize(10, 4, 40, 24), frame);
        // In this 40 by 24 cursor the tiles start at x 10, 18, 26, 34 and 42 and at y 4, 12 and
        // 20. Offsets 16 and 8 take turns as on window frames, and the inside is filled too, as at
        // (18, 12).
        const std::vector<std::array<int, 4>> spots = {
            {10, 4, 0, 0},   {18, 4, 16, 0},  {26, 4, 8, 0},    {42, 4, 24, 0},   {18, 12, 16, 16},
            {26, 12, 8, 16}, {10, 12, 0, 16}, {42, 12, 24, 16}, {18, 20, 16, 24}, {49, 27, 31, 31},
        };
        for (const auto& s : spots)
            EXPECT_EQ(target.Row(s[1])[s[0]], Pattern(x0 + s[2], s[3]))
                << frame << ": " << s[0] << "," << s[1];
    }
    // A cursor narrower or lower than 8 pixels has no room for its corners and draws nothing. Both
    // go on one target, as neither may leave a mark.
    TVeloraSheet target(40, 40);
    graphic_.DrawCursor(target, RectOfSize(0, 0, 7, 30), 0);
    graphic_.DrawCursor(target, RectOfSize(0, 0, 30, 7), 0);
    EXPECT_TRUE(target.AllTransparent(target.Bounds()));
}

TEST_F(TLcfSystemGraphicTest, BackdropColourIsThePaletteColourOfItsPixel) {
    // The backdrop is the colour of the pixel at (0, 32), packed as red, green, blue from the top
    // byte down. It follows the palette entry directly: the colour table is not recomputed here.
    graphic_.sheet().Row(32)[0] = 40;
    graphic_.sheet().SetPaletteEntry(40, 0x12, 0x34, 0x56);
    EXPECT_EQ(graphic_.BackdropColor(), 0x123456u);
}

class TSystemGraphicBoardTest : public TLcfSystemGraphicTest {
protected:
    // The 16-bit colour the board should hold for a pixel of the graphic. Because it goes through
    // Pattern, it is valid only for pixels the test has not overwritten.
    std::uint16_t Color(int x, int y) { return graphic_.sheet().colorTable()[Pattern(x, y)]; }
    TVeloraBoard board_{320, 240};
};

TEST_F(TSystemGraphicBoardTest, TimerDigitsAndBlinkingColon) {
    struct TCase {
        int frames;
        std::array<int, 4> digits;
        bool colon;
    };
    // Sixty frames make a second and 3600 a minute. The colon shows in the second half of each
    // second, from frame 30 on. 3600 * 60 - 1 frames are 59:59 with the colon, 150 minutes are
    // held at 99, and negative counts show as zero.
    const std::vector<TCase> cases = {
        {0, {0, 0, 0, 0}, false},
        {29, {0, 0, 0, 0}, false},
        {30, {0, 0, 0, 0}, true},
        {3600 * 60 - 1, {5, 9, 5, 9}, true},
        {3600 * 12 + 60 * 34 + 5, {1, 2, 3, 4}, false},
        {3600 * 150, {9, 9, 0, 0}, false},
        {-100, {0, 0, 0, 0}, false},
    };
    // Digits are 8 pixels wide; the gap at offset 16 is the colon's place.
    const int offsets[4] = {0, 8, 24, 32};
    for (const TCase& c : cases) {
        // Without clearing, a colon drawn by an earlier case would still be there when a later one
        // expects none.
        board_.Clear();
        graphic_.DrawTimer(board_, 10, 20, c.frames);
        // One pixel per digit is enough, column 3 of its row 1: digit d starts at x 32 + 8 * d, y
        // 32 of the graphic. The colon follows digit 9, at x 112.
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(board_.Row(21)[10 + offsets[k] + 3], Color(32 + 8 * c.digits[k] + 3, 33))
                << c.frames << " digit " << k;
        EXPECT_EQ(board_.Row(21)[10 + 16 + 3], c.colon ? Color(112 + 3, 33) : 0) << c.frames;
    }
}

TEST_F(TSystemGraphicBoardTest, ArrowsAndIconsSkipIndexZero) {
    // This is pixel (1, 1) of the upper arrow, so (101, 51) on the board has to keep its
    // background.
    graphic_.sheet().Row(9)[41] = 0;
    graphic_.DrawMoreAboveArrow(board_, 100, 50);
    graphic_.DrawMoreBelowArrow(board_, 100, 60);
    graphic_.DrawShopIcon(board_, 0, 0, 3, 2);
    EXPECT_EQ(board_.Row(50)[100], Color(40, 8));
    EXPECT_EQ(board_.Row(51)[101], 0);
    // The far corner of the lower arrow, offset (15, 7), which fixes its size at 16 by 8 and its
    // start in the graphic at (40, 16).
    EXPECT_EQ(board_.Row(67)[115], Color(55, 23));
    // Arguments 3 and 2 select the icon that starts at (152, 16). It is 8 pixels high, so row 8 of
    // the board stays untouched.
    EXPECT_EQ(board_.Row(5)[6], Color(128 + 24 + 6, 16 + 5));
    EXPECT_EQ(board_.Row(8)[0], 0);
}

TEST_F(TSystemGraphicBoardTest, AirshipShadowIsTranslucent) {
    // The shadow has two layers of 16 by 16, side by side in the graphic and drawn on the same
    // spot. The left one is emptied and the right one filled, then one left pixel is set, so (2,
    // 8) is the only place with ink in both.
    for (int y = 32; y < 48; ++y)
        for (int x = 128; x < 160; ++x) graphic_.sheet().Row(y)[x] = x < 144 ? 0 : 1;
    graphic_.sheet().Row(40)[130] = 2;
    // Both inks are made black, so the blend depends only on opacity and number of layers. The
    // colour table has to be recomputed afterwards for the board to see it.
    graphic_.sheet().SetPaletteEntry(1, 0, 0, 0);
    graphic_.sheet().SetPaletteEntry(2, 0, 0, 0);
    graphic_.sheet().RecomputeColors();
    for (int strength : {0, 128, 256}) {
        board_.Clear(0xFFFF);
        graphic_.DrawAirshipShadow(board_, 0, 0, strength);
        // Black over white: each channel keeps (257 - (opacity + 1)) / 256 of its value.
        const int f = 257 - (strength / 4 + 1);
        const auto blend = [f](int times) {
            int r = 31, g = 63, b = 31;
            // Rounding down happens after each layer, so two layers cannot be worked out in one
            // step: 31 becomes 23 and then 17.
            for (int k = 0; k < times; ++k) r = r * f >> 8, g = g * f >> 8, b = b * f >> 8;
            return static_cast<std::uint16_t>(r * 2048 + g * 32 + b);
        };
        EXPECT_EQ(board_.Row(0)[0], blend(1)) << strength;
        EXPECT_EQ(board_.Row(8)[2], blend(2)) << strength;  // ink in both layers
        // Drawing lowers the sheet's opacity for the blend, and it must be back at 255 or whatever
        // is drawn from the sheet next would be translucent.
        EXPECT_EQ(graphic_.sheet().opacity, 255);
    }
}

// Repeats the drawing with real fonts for a Latin, a full-width and a half-width katakana
// character. It needs the default font packages installed.
TEST(TLcfSystemGraphicFontTest, DrawsWithTheInstalledFonts) {
    auto glyphs = MakeFreeTypeGlyphSource(TFontConfig{});
    TCodePage page(932);
    TLcfSystemGraphic graphic(*glyphs, page);
    FillPattern(graphic.sheet(), 0);
    for (const char* text : {"A", "\x82\xa0", "\xb1"}) {
        TVeloraSheet target(40, 20);
        graphic.DrawText(target, 0, 0, 0, text);
        EXPECT_FALSE(target.AllTransparent(target.Bounds())) << text;
        EXPECT_TRUE(target.AllTransparent(RectOfSize(0, 0, 40, 2)))
            << text;  // glyphs start at y + 2
    }
}

TEST(TLcfSystemGraphicLoadTest, LoadKeepsTheLayoutSize) {
    TDotGlyphs glyphs;
    TCodePage page;
    TLcfSystemGraphic graphic(glyphs, page);
    std::filesystem::create_directories(ZAN_TEST_SCRATCH);
    // The exact size, a smaller and a larger picture go through one graphic in this order. The
    // first leaves 238 at (159, 79), so the small picture passes only if loading clears what was
    // there before.
    for (auto [width, height] : {std::pair{160, 80}, std::pair{20, 10}, std::pair{200, 100}}) {
        TBitmap picture;
        picture.Resize(width, height, 8);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) picture.Row(y)[x] = static_cast<std::uint8_t>(x + y);
        picture.palette[7] = {1, 2, 3, 0};
        const std::string path = ZAN_TEST_SCRATCH "/zan-system.png";
        WritePng(picture, path);
        graphic.Load(path);
        EXPECT_EQ(graphic.sheet().width(), TLcfSystemGraphic::kWidth);
        EXPECT_EQ(graphic.sheet().height(), TLcfSystemGraphic::kHeight);
        EXPECT_EQ(graphic.sheet().Row(3)[4], 7);
        EXPECT_EQ(graphic.sheet().palette()[7], picture.palette[7]);
        // What a small picture does not cover stays index 0.
        EXPECT_EQ(graphic.sheet().Row(79)[159], width >= 160 ? (159 + 79) % 256 : 0);
    }
    const std::string missing = ZAN_TEST_SCRATCH "/zan-no-such-system.png";
    // With false as second argument a missing file is no error: the sheet keeps the layout size
    // and is emptied of the picture loaded before. By default the same path throws.
    graphic.Load(missing, false);
    EXPECT_EQ(graphic.sheet().width(), TLcfSystemGraphic::kWidth);
    EXPECT_TRUE(graphic.sheet().AllTransparent(graphic.sheet().Bounds()));
    EXPECT_ANY_THROW(graphic.Load(missing));
}

}  // namespace
}  // namespace zan
