// The five sheet blits: clipping, transparency, the opacity blend and spot pixels of the
// geometric variants.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <limits>

#include "PictureFixtures.h"
#include "graphics/TVeloraBoard.h"
#include "graphics/VeloraBlit.h"

namespace zan {
namespace {

using test::IndexAt;
using test::IndexSheet;

// The board is cleared to this value before each case, so a spot that still holds it was not drawn
// on. It works only while no expected sheet colour is 0xFFFF itself.
constexpr int kUntouched = 0xFFFF;

struct TSpot {
    int x, y;
    int expected;  // source index, or kUntouched
};

struct TBlitCase {
    const char* name;
    // Takes board and sheet as arguments, so one case can be run on surfaces made afresh for it.
    std::function<void(TVeloraBoard&, TVeloraSheet&)> draw;
    std::vector<TSpot> spots;
};

// The lambdas outlive this function inside the returned table, so they copy `whole` with [=]; a
// reference to it would dangle by the time a case is drawn.
std::vector<TBlitCase> BlitCases() {
    // Right and bottom are exclusive: drawn at (3, 4), the last sheet pixel (9, 9) lands on (12,
    // 13), and (13, 13) stays untouched.
    const TRect whole{0, 0, 10, 10};
    // In the zoomed cases the edges are rounded after the pivot is taken off: 10.5 - 5 = 5.5
    // becomes 6. At zoom 0.5 the edges 7.5 and 12.5 become 8 and 12, so four columns share ten
    // source columns, 2.5 each, and column 9 shows source 2 and column 11 source 7. Angles count
    // 256 to the full turn, so 128 is half of one. In the wave, phase 64 puts the first row at the
    // peak, 3 to the right at x 8, while the next row is shifted by only 2.
    return {
        {"inside",
         [=](auto& b, auto& s) { b.DrawSheet(3, 4, s, whole); },
         {{3, 4, IndexAt(0, 0)},
          {12, 13, IndexAt(9, 9)},
          {2, 4, kUntouched},
          {13, 13, kUntouched}}},
        {"off the top left",
         [=](auto& b, auto& s) { b.DrawSheet(-5, -5, s, whole); },
         {{0, 0, IndexAt(5, 5)}, {4, 4, IndexAt(9, 9)}, {5, 5, kUntouched}}},
        {"off the bottom right",
         [=](auto& b, auto& s) { b.DrawSheet(15, 15, s, whole); },
         {{15, 15, IndexAt(0, 0)}, {19, 19, IndexAt(4, 4)}, {14, 15, kUntouched}}},
        {"off the left",
         [=](auto& b, auto& s) { b.DrawSheet(-3, 2, s, whole); },
         {{0, 2, IndexAt(3, 0)}, {6, 11, IndexAt(9, 9)}, {7, 2, kUntouched}}},
        {"off the top right",
         [=](auto& b, auto& s) { b.DrawSheet(12, -4, s, whole); },
         {{12, 0, IndexAt(0, 4)}, {19, 5, IndexAt(7, 9)}, {12, 6, kUntouched}}},
        {"source off the sheet's top left",
         [](auto& b, auto& s) {
             // The missing source columns and rows still take up room: source -2 belongs to board
             // 0, so sheet pixel (0, 0) appears at (2, 2) and is not pulled into the corner.
             b.DrawSheet(0, 0, s, TRect{-2, -2, 8, 8});
         },
         {{2, 2, IndexAt(0, 0)}, {9, 9, IndexAt(7, 7)}, {1, 1, kUntouched}, {10, 10, kUntouched}}},
        {"source off the sheet's bottom right",
         [](auto& b, auto& s) {
             // Only source 5 to 9 exists, so the drawing ends at board 4 although the rectangle
             // asks for ten pixels.
             b.DrawSheet(0, 0, s, TRect{5, 5, 15, 15});
         },
         {{0, 0, IndexAt(5, 5)}, {4, 4, IndexAt(9, 9)}, {5, 5, kUntouched}}},
        {"entirely off the board",
         [=](auto& b, auto& s) { b.DrawSheet(20, 0, s, whole); },
         {{19, 0, kUntouched}, {0, 0, kUntouched}}},
        {"stretched twice as wide",
         [=](auto& b, auto& s) {
             // Two board columns share each source column, so x 3 shows column 1 and x 19 column
             // 9, while the rows stay one to one.
             b.DrawSheetStretched(TRect{0, 0, 20, 10}, s, whole);
         },
         {{0, 0, IndexAt(0, 0)},
          {3, 4, IndexAt(1, 4)},
          {19, 9, IndexAt(9, 9)},
          {0, 10, kUntouched}}},
        {"stretched and clipped",
         [=](auto& b, auto& s) {
             // The scale comes from the whole target, 20 by 5, and not from its visible part:
             // board x 0 is 10 pixels in and shows source 10 / 2 = 5, and row 4 shows source row 4
             // * 10 / 5 = 8.
             b.DrawSheetStretched(TRect{-10, 0, 10, 5}, s, whole);
         },
         {{0, 0, IndexAt(5, 0)}, {9, 4, IndexAt(9, 8)}, {10, 0, kUntouched}}},
        {"zoom 1 rounds halves to even",
         [=](auto& b, auto& s) { b.DrawSheetZoomed(10.5, 10, s, whole, 5, 5, 1); },
         {{6, 5, IndexAt(0, 0)}, {5, 5, kUntouched}}},
        {"zoom 2",
         [=](auto& b, auto& s) { b.DrawSheetZoomed(10, 10, s, whole, 5, 5, 2); },
         {{0, 0, IndexAt(0, 0)},
          {1, 1, IndexAt(0, 0)},
          {2, 3, IndexAt(1, 1)},
          {19, 19, IndexAt(9, 9)}}},
        {"zoom 0.5",
         [=](auto& b, auto& s) { b.DrawSheetZoomed(10, 10, s, whole, 5, 5, 0.5); },
         {{8, 8, IndexAt(0, 0)},
          {9, 8, IndexAt(2, 0)},
          {11, 11, IndexAt(7, 7)},
          {12, 12, kUntouched},
          {7, 8, kUntouched}}},
        {"rotated by 0 puts the top left at the centre",
         [=](auto& b, auto& s) { b.DrawSheetRotated(3, 4, s, whole, 0, 0, 0, 1); },
         {{3, 4, IndexAt(0, 0)},
          {12, 13, IndexAt(9, 9)},
          {13, 14, kUntouched},
          {2, 4, kUntouched}}},
        {"rotated by 0 with a pivot",
         [=](auto& b, auto& s) { b.DrawSheetRotated(10, 10, s, whole, 5, 5, 0, 1); },
         {{10, 10, IndexAt(5, 5)}, {5, 5, IndexAt(0, 0)}, {4, 5, kUntouched}}},
        {"rotated by half a turn",
         [=](auto& b, auto& s) { b.DrawSheetRotated(10, 10, s, whole, 0, 0, 128, 1); },
         {{0, 1, IndexAt(9, 9)}, {5, 5, IndexAt(5, 5)}, {9, 9, IndexAt(1, 1)}, {0, 0, kUntouched}}},
        {"rotated by 0 and zoomed twice",
         [=](auto& b, auto& s) { b.DrawSheetRotated(0, 0, s, whole, 0, 0, 0, 2); },
         {{1, 1, IndexAt(0, 0)}, {3, 2, IndexAt(1, 1)}, {19, 19, IndexAt(9, 9)}}},
        {"rotated with zoom 0 draws nothing",
         [=](auto& b, auto& s) { b.DrawSheetRotated(5, 5, s, whole, 0, 0, 0, 0); },
         {{5, 5, kUntouched}}},
        {"waved without amplitude",
         [=](auto& b, auto& s) { b.DrawSheetWaved(10, 10, s, whole, 5, 5, 0, 10, 0, 1); },
         {{5, 5, IndexAt(0, 0)}, {14, 14, IndexAt(9, 9)}, {4, 5, kUntouched}}},
        {"waved rows shift along the sine",
         [=](auto& b, auto& s) { b.DrawSheetWaved(10, 10, s, whole, 5, 5, 3, 10, 64, 1); },
         {{8, 5, IndexAt(0, 0)}, {7, 5, kUntouched}, {7, 6, IndexAt(0, 1)}, {6, 6, kUntouched}}},
        {"waved and zoomed twice",
         [=](auto& b, auto& s) { b.DrawSheetWaved(10, 10, s, whole, 5, 5, 0, 10, 0, 2); },
         {{0, 0, IndexAt(0, 0)}, {3, 2, IndexAt(1, 1)}, {19, 19, IndexAt(9, 9)}}},
        {"waved with period 0 draws nothing",
         [=](auto& b, auto& s) { b.DrawSheetWaved(10, 10, s, whole, 5, 5, 0, 0, 0, 1); },
         {{10, 10, kUntouched}}},
    };
}

TEST(Blit, SpotPixels) {
    for (const TBlitCase& c : BlitCases()) {
        SCOPED_TRACE(c.name);
        // Board and sheet are new for each case, so nothing drawn or changed by one case reaches
        // the next.
        TVeloraBoard board(20, 20);
        board.Clear(kUntouched);
        TVeloraSheet sheet = IndexSheet(10, 10);
        c.draw(board, sheet);
        for (const TSpot& spot : c.spots)
            EXPECT_EQ(board.Row(spot.y)[spot.x], spot.expected) << spot.x << "," << spot.y;
    }
}

TEST(Blit, TransparentIndexZeroIsSkipped) {
    TVeloraSheet sheet = IndexSheet(2, 1);
    // Only the index changes and not the palette, so the colours need no recomputing.
    sheet.Row(0)[0] = 0;
    TVeloraBoard board(2, 1);
    board.Clear(kUntouched);
    sheet.transparent = true;
    board.DrawSheet(0, 0, sheet, sheet.Bounds());
    EXPECT_EQ(board.Row(0)[0], kUntouched);
    EXPECT_EQ(board.Row(0)[1], IndexAt(1, 0));
    // With the flag off, index 0 is a colour like the others, and its 0 replaces the 0xFFFF that
    // the first draw left standing.
    sheet.transparent = false;
    board.DrawSheet(0, 0, sheet, sheet.Bounds());
    EXPECT_EQ(board.Row(0)[0], 0);
}

struct TBlendCase {
    int opacity;
    std::uint16_t source, board, expected;
};

// The source weighs opacity + 1 and the board 256 - opacity, and the sum is cut by 8 bits in each
// channel. For opacity 100, red is 31 * 101 >> 8 = 12 and green 63 * 156 >> 8 = 38. The weights
// add up to 257, yet no channel overflows: 31 * 257 >> 8 is still 31 and 63 * 257 >> 8 still 63.
TEST(Blit, OpacityRounding) {
    const TBlendCase cases[] = {
        {255, 0xF800, 0x07E0, 0xF800},
        {254, 0x0000, 0xFFFF, 0x0000},  // (2 * 31) shr 8 is 0 in every channel
        {100, 0xF800, 0x07E0, 12 * 2048 + 38 * 32},
        {128, 0xFFFF, 0x0000, 15 * 2048 + 31 * 32 + 15},
        {0, 0xFFFF, 0x0000, 0x0000},
        {0, 0x0000, 0xFFFF, 0xFFFF},  // (S + 256 D) shr 8 is D again
        {0, 0xFFFF, 0x0841, 0x0841},
        {0, 0xFFFF, 0xFFFF, 0xFFFF},
    };
    for (const TBlendCase& c : cases) {
        SCOPED_TRACE(c.opacity);
        TVeloraSheet sheet(1, 1);
        sheet.Row(0)[0] = 1;
        // Palette entries have 8 bits a channel, so the 5-6-5 parts are shifted up to the top
        // bits; the low bits are zero and nothing is lost on the way back.
        sheet.SetPaletteEntry(1, (c.source >> 11) << 3, ((c.source >> 5) & 63) << 2,
                              (c.source & 31) << 3);
        // The 16-bit colours that the blits use are derived from the palette, so this has to
        // follow the change of an entry and come before the draw.
        sheet.RecomputeColors();
        sheet.opacity = c.opacity;
        TVeloraBoard board(1, 1);
        board.Clear(c.board);
        board.DrawSheet(0, 0, sheet, sheet.Bounds());
        EXPECT_EQ(board.Row(0)[0], c.expected);
    }
}

TEST(Board, FillRectAdjustsBrightnessAndClips) {
    TVeloraBoard board(4, 4);
    // The colour is 0xRRGGBB, 8 bits a channel: 255, 128 and 64 become 31, 32 and 8. The rectangle
    // ends before 2, so pixel (2, 2) keeps the 0 of a new board.
    board.FillRect(TRect{-2, -2, 2, 2}, 0xFF8040);
    EXPECT_EQ(board.Row(1)[1], 31 * 2048 + 32 * 32 + 8);
    EXPECT_EQ(board.Row(2)[2], 0);
    board.SetBrightness(50);
    board.FillRect(TRect{0, 0, 4, 4}, 0xFF8040);  // 127, 64, 32
    EXPECT_EQ(board.Row(3)[3], 15 * 2048 + 16 * 32 + 4);
    // Above 100 the brightness moves colours towards white, and at 200 even black comes out as
    // full white.
    board.SetBrightness(200);
    board.FillRect(TRect{0, 0, 4, 4}, 0x000000);
    EXPECT_EQ(board.Row(0)[0], 0xFFFF);
}

TEST(Board, SetSizeClearsEvenWhenUnchanged) {
    TVeloraBoard board(3, 2);
    board.Clear(7);
    board.SetSize(3, 2);
    EXPECT_EQ(board.Row(1)[2], 0);
    board.SetSize(5, 1);
    EXPECT_EQ(board.width(), 5);
    // The pitch counts pixels and not bytes: 5 for five 16-bit pixels.
    EXPECT_EQ(board.pitch(), 5);
}

TEST(Board, CopyFromBoardOverlapping) {
    TVeloraBoard board(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) board.Row(y)[x] = static_cast<std::uint16_t>(10 * y + x);
    TVeloraBoard other(2, 2);
    // Clipping at the top left must move the source along: target (0, 0) belongs to source (1, 1),
    // which holds 10 * 1 + 1 = 11.
    other.CopyFromBoard(-1, -1, TRect{0, 0, 4, 4}, board);
    EXPECT_EQ(other.Row(0)[0], 11);
    EXPECT_EQ(other.Row(1)[1], 22);
    // Source and target are the same board and overlap. Copied forwards, pixel (1, 1) would
    // already hold the 0 from (0, 0) when it is read for (2, 2), which must get the old 11.
    board.CopyFromBoard(1, 1, TRect{0, 0, 3, 3}, board);
    EXPECT_EQ(board.Row(1)[1], 0);
    EXPECT_EQ(board.Row(3)[3], 22);
    EXPECT_EQ(board.Row(2)[2], 11);
}

}  // namespace
}  // namespace zan

namespace zan {
namespace {

// Long rows go through the grouped kernels; every mode must still follow the pixel rule.
TEST(Blit, LongRowsFollowThePixelRule) {
    // 37 is prime, so no group of 2 to 36 pixels divides the row evenly and a remainder has to be
    // handled too.
    TVeloraSheet sheet = test::IndexSheet(37, 2);
    // The zeros sit at both ends of the row, on both sides of 8 and 16, and singly in between, so
    // groups with and without transparent pixels occur.
    for (int x : {0, 3, 8, 9, 15, 16, 30, 36}) sheet.Row(1)[x] = 0;
    for (bool transparent : {false, true}) {
        for (int opacity : {255, 254, 77, 0}) {
            SCOPED_TRACE(testing::Message() << transparent << " " << opacity);
            sheet.transparent = transparent;
            sheet.opacity = opacity;
            TVeloraBoard board(40, 3);
            // The largest value, 39 * 1637 = 63843, still fits in 16 bits, so each column has its
            // own background and a pixel blended with the wrong neighbour shows up.
            for (int x = 0; x < 40; ++x) board.Row(2)[x] = static_cast<std::uint16_t>(x * 1637);
            board.DrawSheet(1, 1, sheet, sheet.Bounds());
            for (int x = 0; x < 37; ++x) {
                const std::uint8_t index = sheet.Row(1)[x];
                // Computed again because the draw has overwritten the board. The sheet lies at (1,
                // 1), so its column x covers board column x + 1, and its row 1 covers board row 2.
                const auto before = static_cast<std::uint16_t>((x + 1) * 1637);
                const std::uint16_t color = sheet.colorTable()[index];
                // Opacity 255 copies the colour without blending; below that, BlendPixel for a
                // single pixel is the reference for the grouped code.
                std::uint16_t expected = opacity > 254 ? color : BlendPixel(color, before, opacity);
                if (transparent && index == 0) expected = before;
                EXPECT_EQ(board.Row(2)[x + 1], expected) << x;
            }
        }
    }
}

}  // namespace
}  // namespace zan

namespace zan {
namespace {

// Extreme arguments from scripts must neither crash nor touch memory outside the surfaces
// (the sanitizer build checks the second).
TEST(Blit, ExtremeArgumentsStayInside) {
    // Ordered comparisons with NaN are false, so it can slip past a range check, and converting it
    // to an integer is undefined behaviour in C++.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The width of `huge` is 2^32 - 1, which an int cannot hold, so sizes and offsets taken from
    // it need a wider type.
    const TRect whole{0, 0, 10, 10}, huge{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
    // No pixels are compared for these draws; returning without a crash or a sanitizer report is
    // the result. Capturing by reference is enough here because the lambdas do not leave this
    // test.
    const std::vector<std::function<void(TVeloraBoard&, TVeloraSheet&)>> draws = {
        [&](auto& b, auto& s) { b.DrawSheet(INT_MIN, INT_MAX, s, huge); },
        [&](auto& b, auto& s) { b.DrawSheet(-3, -3, s, huge); },
        [&](auto& b, auto& s) { b.DrawSheetStretched(huge, s, whole); },
        [&](auto& b, auto& s) {
            b.DrawSheetStretched(TRect{-5, -5, 30, 30}, s, huge);
        },
        [&](auto& b, auto& s) {
            b.DrawSheetStretched(TRect{0, 0, 30, 30}, s, TRect{-4, 3, 5, 40});
        },
        [&](auto& b, auto& s) { b.DrawSheetZoomed(5, 5, s, whole, 5, 5, 1e12); },
        [&](auto& b, auto& s) { b.DrawSheetZoomed(5, 5, s, whole, 5, 5, nan); },
        [&](auto& b, auto& s) { b.DrawSheetZoomed(1e300, -1e300, s, whole, 5, 5, 3); },
        [&](auto& b, auto& s) { b.DrawSheetRotated(5, 5, s, whole, 5, 5, 300, 1e-9); },
        [&](auto& b, auto& s) { b.DrawSheetRotated(5, 5, s, huge, 5, 5, -7, 1e9); },
        [&](auto& b, auto& s) { b.DrawSheetRotated(nan, 5, s, whole, nan, 5, 3, nan); },
        [&](auto& b, auto& s) {
            // Unlike the huge values, this source overhangs the sheet by only a few pixels, and
            // the uneven zoom makes samples fall close to its edges, where an error of one would
            // read outside.
            b.DrawSheetRotated(5, 5, s, TRect{-8, -8, 20, 20}, 0, 0, 33, 0.7);
        },
        [&](auto& b, auto& s) { b.DrawSheetWaved(5, 5, s, whole, 5, 5, INT_MAX, 1, INT_MIN, 1e9); },
        [&](auto& b, auto& s) {
            b.DrawSheetWaved(5, 5, s, huge, INT_MAX, INT_MAX, -9, 3, 7, 1e-9);
        },
        [&](auto& b, auto& s) {
            b.DrawSheetWaved(INT_MIN, INT_MAX, s, huge, INT_MAX, 1, 9, 1, 0, 1e18);
        },
        [&](auto& b, auto& s) {
            b.DrawSheetWaved(8, 8, s, TRect{-4, -4, 30, 30}, 9, 9, 4, 2, 5, 1.3);
        },
    };
    for (std::size_t i = 0; i < draws.size(); ++i) {
        SCOPED_TRACE(i);
        TVeloraBoard board(20, 20);
        TVeloraSheet sheet = test::IndexSheet(10, 10);
        // The 16 draws spread the opacity evenly from 0 to 15 * 17 = 255, and transparency
        // alternates with them, so blended and plain copies both meet extreme arguments.
        sheet.opacity = static_cast<int>(i * 17 % 256);
        sheet.transparent = i % 2 == 0;
        draws[i](board, sheet);
        TVeloraSheet target(5, 5);
        target.CopyFrom(INT_MIN, INT_MAX, huge, sheet);
        // Rectangles of different size never count as the same content, and this one reaches far
        // outside the sheet.
        EXPECT_FALSE(sheet.SameContent(huge, TRect{0, 0, 1, 1}));
    }
}

}  // namespace
}  // namespace zan
