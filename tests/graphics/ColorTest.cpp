// Colour-table entries under tone, saturation, flashes and brightness; hue turns.
#include <gtest/gtest.h>

#include "graphics/TVeloraBoard.h"
#include "graphics/TVeloraSheet.h"
#include "graphics/VeloraColor.h"

namespace zan {
namespace {

// Checks how a sheet turns a palette colour into a 16-bit board colour, and how its palette is
// turned by hue. A table of cases feeds one colour through two tone controls and a brightness,
// then compares a single entry of the computed table. Separate tests cover when that table is
// rebuilt: on request, on a real change, in a copied sheet and while drawing. Tone setters whose
// last argument is false only store their values, so those cases must call RecomputeColors before
// reading the table.
struct TControl {
    int red = 100, green = 100, blue = 100, gray = 100;
    int flashRed = 0, flashGreen = 0, flashBlue = 0, flashLevel = 0;
};

struct TColorCase {
    const char* name;
    TControl a, b;
    int brightness;
    std::uint16_t expected;  // for the palette colour (200, 100, 50): 5-6-5 (25, 25, 6)
};

// Expected values can be traced in 5-6-5 units from (25, 25, 6). Brightness 150 goes halfway to
// the maximum: 25 + 6/2 = 28, 25 + 38/2 = 44, 6 + 25/2 = 18. Gray 50 averages with (15, 30, 15),
// giving (20, 27, 10); above 100 the distance is added on top, so green is 25 + (25 - 30) = 20 at
// 150 and 15 at 200. A full white flash ends at 0xFFDF because the green part is 31 doubled, 62
// rather than 63.
const TColorCase kColorCases[] = {
    {"neutral drops the low bits", {}, {}, 100, 25 * 2048 + 25 * 32 + 6},
    {"brightness 0 is black", {}, {}, 0, 0},
    {"brightness 200 is white", {}, {}, 200, 0xFFFF},
    {"brightness 50", {}, {}, 50, 12 * 2048 + 12 * 32 + 3},
    {"brightness 150", {}, {}, 150, 28 * 2048 + 44 * 32 + 18},
    {"full white flash", {100, 100, 100, 100, 31, 31, 31, 32}, {}, 100, 0xFFDF},
    {"half red flash", {100, 100, 100, 100, 31, 0, 0, 16}, {}, 100, 28 * 2048 + 12 * 32 + 3},
    {"gray 0 is grey L, 2L, L", {100, 100, 100, 0}, {}, 100, 15 * 2048 + 30 * 32 + 15},
    {"gray 50", {100, 100, 100, 50}, {}, 100, 20 * 2048 + 27 * 32 + 10},
    {"gray 150 clamps", {100, 100, 100, 150}, {}, 100, 31 * 2048 + 20 * 32 + 0},
    {"gray 200 doubles the distance", {100, 100, 100, 200}, {}, 100, 31 * 2048 + 15 * 32 + 0},
    {"channel tones", {150, 50, 100, 100}, {}, 100, 28 * 2048 + 12 * 32 + 6},
    {"tones add up", {150, 100, 100, 100}, {150, 100, 100, 100}, 100, 31 * 2048 + 25 * 32 + 6},
    {"tones cancel", {150, 100, 100, 100}, {50, 100, 100, 100}, 100, 25 * 2048 + 25 * 32 + 6},
    {"tone sum is held to 200",
     {200, 100, 100, 100},
     {200, 100, 100, 100},
     100,
     31 * 2048 + 25 * 32 + 6},
    {"extreme tones are held to their range",
     {2147483647, -2147483647 - 1, 100, 100},
     {2147483647, -2147483647 - 1, 100, 100},
     100,
     31 * 2048 + 0 * 32 + 6},
    {"gray on A, flash on B",
     {100, 100, 100, 50},
     {100, 100, 100, 100, 31, 0, 0, 16},
     100,
     25 * 2048 + 13 * 32 + 5},
    {"flash A then flash B",
     {100, 100, 100, 100, 31, 0, 0, 16},
     {100, 100, 100, 100, 0, 0, 31, 16},
     100,
     14 * 2048 + 6 * 32 + 17},
    {"out-of-range flash stays in its channel",
     {100, 100, 100, 100, 99, 0, 0, 40},
     {},
     100,
     31 * 2048},
};

class ColorTable : public testing::TestWithParam<TColorCase> {};

// The two tones are summed, but the flashes follow one another, A before B. Half red then half
// blue takes (25, 25, 6) to (28, 12, 3) and then to (14, 6, 17).
TEST_P(ColorTable, Entry) {
    const TColorCase& c = GetParam();
    TVeloraSheet sheet(1, 1);
    sheet.SetPaletteEntry(5, 200, 100, 50);
    sheet.toneA.SetAll(c.a.red, c.a.green, c.a.blue, c.a.gray, c.a.flashRed, c.a.flashGreen,
                       c.a.flashBlue, c.a.flashLevel, false);
    sheet.toneB.SetAll(c.b.red, c.b.green, c.b.blue, c.b.gray, c.b.flashRed, c.b.flashGreen,
                       c.b.flashBlue, c.b.flashLevel, false);
    sheet.MatchBrightness(c.brightness);
    sheet.RecomputeColors();
    EXPECT_EQ(sheet.colorTable()[5], c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ColorTable, testing::ValuesIn(kColorCases),
                         [](const testing::TestParamInfo<TColorCase>& param) {
                             // Test names may hold only letters, digits and underscores, so other
                             // characters become underscores. Case names must still differ after
                             // that replacement, or the registration fails.
                             std::string name = param.param.name;
                             // The cast in the loop matters because isalnum is undefined for a
                             // negative char.
                             for (char& ch : name)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

TEST(ColorControl, SettersRecomputeOnlyWhenAskedAndChanged) {
    TVeloraSheet sheet(1, 1);
    sheet.SetPaletteEntry(1, 255, 255, 255);
    sheet.RecomputeColors();
    // A level of 32 replaces the colour completely, so this flash would make white black once the
    // table is rebuilt.
    sheet.toneA.SetFlash(0, 0, 0, 32, false);
    EXPECT_EQ(sheet.colorTable()[1], 0xFFFF);  // stored, table untouched
    sheet.toneA.SetFlash(0, 0, 0, 32, true);   // same values: nothing happens
    EXPECT_EQ(sheet.colorTable()[1], 0xFFFF);
    // The flash values must differ from the stored ones before a setter rebuilds the table.
    // Resetting first makes the next call a real change.
    sheet.toneA.Reset(true);
    sheet.toneA.SetFlash(0, 0, 0, 32, true);
    EXPECT_EQ(sheet.colorTable()[1], 0);
}

// Guards against a copied tone control still updating the sheet it was copied from. In that case
// the original's entry would turn black and the copy's would stay white.
TEST(ColorControl, CopiedSheetRecomputesItself) {
    TVeloraSheet original(1, 1);
    original.SetPaletteEntry(1, 255, 255, 255);
    original.RecomputeColors();
    TVeloraSheet copy = original;
    copy.toneA.SetTone(0, 0, 0, 100, true);
    EXPECT_EQ(copy.colorTable()[1], 0);
    EXPECT_EQ(original.colorTable()[1], 0xFFFF);
}

TEST(ColorTable, DrawingTakesTheBoardBrightness) {
    TVeloraSheet sheet(1, 1);
    sheet.Row(0)[0] = 5;
    sheet.SetPaletteEntry(5, 200, 100, 50);
    sheet.RecomputeColors();
    TVeloraBoard board(4, 4);
    board.SetBrightness(50);
    // The sheet was computed at its own brightness, yet the pixel comes out halved as (12, 12, 3).
    // Drawing therefore brings the sheet to the board's brightness and leaves it there, as the
    // last check shows.
    board.DrawSheet(0, 0, sheet, sheet.Bounds());
    EXPECT_EQ(board.Row(0)[0], 12 * 2048 + 12 * 32 + 3);
    EXPECT_EQ(sheet.brightness(), 50);
}

struct THueCase {
    TPaletteEntry color;
    int degrees;
    TPaletteEntry expected;
};

// In the last case the starting hue is 60 * 3 / 120 = 1.5 degrees; the rounded hue 2 gives green
// 120 * 2 / 60 = 4.
const THueCase kHueCases[] = {
    {{255, 0, 0, 0}, 120, {0, 255, 0, 0}},
    {{255, 0, 0, 0}, 240, {0, 0, 255, 0}},
    {{0, 0, 255, 0}, 120, {255, 0, 0, 0}},
    {{255, 0, 0, 0}, 60, {255, 255, 0, 0}},
    {{128, 128, 128, 0}, 200, {128, 128, 128, 0}},  // grey has no hue
    {{0, 0, 0, 0}, 90, {0, 0, 0, 0}},
    // hue 1.5 + 1 = 2.5 rounds to the even 2, giving green 4 (half-up would give 6).
    {{120, 3, 0, 0}, 1, {120, 4, 0, 0}},
};

TEST(ShiftHue, Cases) {
    for (const THueCase& c : kHueCases) {
        SCOPED_TRACE(c.degrees);
        EXPECT_EQ(ShiftHueOf(c.color, c.degrees), c.expected);
    }
}

TEST(ShiftHue, RoundTripsAndKeepsEntryZero) {
    TVeloraSheet sheet(1, 1);
    sheet.SetPaletteEntry(0, 255, 0, 0);
    sheet.SetPaletteEntry(1, 255, 0, 0);
    sheet.SetPaletteEntry(2, 0, 255, 0);
    // This colour has a hue of 30 degrees, a whole number, so its turns lose nothing to rounding.
    sheet.SetPaletteEntry(3, 200, 100, 0);
    const TPalette before = sheet.palette();
    // Three turns of 120 make a full circle, so entries 1 and 2 must return exactly.
    for (int step = 0; step < 3; ++step) sheet.ShiftHue(120);
    EXPECT_EQ(sheet.palette()[0], before[0]);
    EXPECT_EQ(sheet.palette()[1], before[1]);
    EXPECT_EQ(sheet.palette()[2], before[2]);
    sheet.ShiftHue(180);
    sheet.ShiftHue(180);
    EXPECT_EQ(sheet.palette()[3], before[3]);
    // Entries 0 and 1 started as the same red. One unfinished turn tells them apart: entry 1
    // becomes green while entry 0 stays red.
    sheet.ShiftHue(120);
    EXPECT_EQ(sheet.palette()[0], before[0]);
    EXPECT_EQ(sheet.palette()[1], (TPaletteEntry{0, 255, 0, 0}));
}

}  // namespace
}  // namespace zan
