// The five sheet blits: clipping, transparency, the opacity blend and spot pixels of the
// geometric variants.
#include <gtest/gtest.h>

#include <algorithm>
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

// Lies above the range of an 8-bit sheet index, so a pixel that a blit wrote with an index colour
// cannot be mistaken for one it left alone.
constexpr int kUntouched = 0xFFFF;

struct TSpot {
    int x, y;
    int expected;  // source index, or kUntouched
};

// One blit and the board pixels that pin it down. The spots mostly sit on the first and last pixel
// drawn and just outside them, where an error of one in clipping or rounding shows.
struct TBlitCase {
    const char* name;
    std::function<void(TVeloraBoard&, TVeloraSheet&)> draw;
    std::vector<TSpot> spots;
};

// The lambdas that use `whole` capture it by value, since they are called after this function has
// returned. Angles count 256 steps to a turn, so 128 is half a turn: about (10, 10) with pivot 0,
// board pixel (9, 9) then shows source (1, 1). Phase 64 puts the wave at the top of its sine,
// which moves the first row by the full amplitude, from column 5 to 8; the next row is moved by 2
// only, to column 7.
std::vector<TBlitCase> BlitCases() {
    const TRect whole{0, 0, 10, 10};
    // Zoomed edges are rounded first, halves to even, and the source is then spread over the
    // rounded width. With zoom 0.5 about 10 and pivot 5, the edges 7.5 and 12.5 become 8 and 12.
    // Ten source columns thus fall on four board columns: column 9 shows 1 * 10 / 4 = 2 and column
    // 11 shows 3 * 10 / 4 = 7.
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
             // Cutting the source at the sheet's edge must move the target by the same amount:
             // columns -2 and -1 do not exist, so sheet pixel (0, 0) lands on board pixel (2, 2),
             // not on (0, 0).
             b.DrawSheet(0, 0, s, TRect{-2, -2, 8, 8});
         },
         {{2, 2, IndexAt(0, 0)}, {9, 9, IndexAt(7, 7)}, {1, 1, kUntouched}, {10, 10, kUntouched}}},
        {"source off the sheet's bottom right",
         [](auto& b, auto& s) {
             // Only source columns 5 to 9 exist, so five columns are drawn and the target's start
             // stays where it was.
             b.DrawSheet(0, 0, s, TRect{5, 5, 15, 15});
         },
         {{0, 0, IndexAt(5, 5)}, {4, 4, IndexAt(9, 9)}, {5, 5, kUntouched}}},
        {"entirely off the board",
         [=](auto& b, auto& s) { b.DrawSheet(20, 0, s, whole); },
         {{19, 0, kUntouched}, {0, 0, kUntouched}}},
        {"stretched twice as wide",
         [=](auto& b, auto& s) {
             // Board column x shows source column x * 10 / 20 rounded down, so column 3 shows
             // column 1.
             b.DrawSheetStretched(TRect{0, 0, 20, 10}, s, whole);
         },
         {{0, 0, IndexAt(0, 0)},
          {3, 4, IndexAt(1, 4)},
          {19, 9, IndexAt(9, 9)},
          {0, 10, kUntouched}}},
        {"stretched and clipped",
         [=](auto& b, auto& s) {
             // Clipping must not change the scale. Board column 0 is 10 columns into a target 20
             // wide, so it shows 10 * 10 / 20 = 5. Down the board, ten rows are squeezed into
             // five, and row 4 shows row 8.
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
        // Each case gets a board and sheet of its own, so no pixel or sheet setting carries over
        // from the case before.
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
    sheet.Row(0)[0] = 0;
    TVeloraBoard board(2, 1);
    board.Clear(kUntouched);
    sheet.transparent = true;
    board.DrawSheet(0, 0, sheet, sheet.Bounds());
    EXPECT_EQ(board.Row(0)[0], kUntouched);
    EXPECT_EQ(board.Row(0)[1], IndexAt(1, 0));
    sheet.transparent = false;
    // The board is not cleared in between: pixel 0 still holds kUntouched from the transparent
    // draw, so finding 0 there proves that this draw wrote it.
    board.DrawSheet(0, 0, sheet, sheet.Bounds());
    EXPECT_EQ(board.Row(0)[0], 0);
}

struct TBlendCase {
    int opacity;
    std::uint16_t source, board, expected;
};

// Each channel is (S * (opacity + 1) + D * (256 - opacity)) shr 8. At opacity 100, red gives 31 *
// 101 shr 8 = 12 and green 63 * 156 shr 8 = 38. The weights add up to 257, yet no channel
// overflows: white over white gives 31 * 257 shr 8 = 31 and 63 * 257 shr 8 = 63.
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
        // Palette entries take 8 bits a channel, so the 5 and 6 bit values are shifted up to the
        // top of the byte. The conversion back drops the same low bits, and the sheet colour
        // equals `source` exactly.
        sheet.SetPaletteEntry(1, (c.source >> 11) << 3, ((c.source >> 5) & 63) << 2,
                              (c.source & 31) << 3);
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
    board.FillRect(TRect{-2, -2, 2, 2}, 0xFF8040);
    // The colour is 0xRRGGBB cut down to 5, 6 and 5 bits: 255 shr 3 = 31, 128 shr 2 = 32, 64 shr 3
    // = 8. The right and bottom edges are exclusive, so (1, 1) is painted and (2, 2) is not.
    EXPECT_EQ(board.Row(1)[1], 31 * 2048 + 32 * 32 + 8);
    EXPECT_EQ(board.Row(2)[2], 0);
    board.SetBrightness(50);
    board.FillRect(TRect{0, 0, 4, 4}, 0xFF8040);  // 127, 64, 32
    EXPECT_EQ(board.Row(3)[3], 15 * 2048 + 16 * 32 + 4);
    // Above 100 brightness pulls colours towards white and is no plain factor, which would leave
    // black at 0.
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
    // The pitch counts pixels, not bytes: a row of five 16-bit pixels has pitch 5.
    EXPECT_EQ(board.pitch(), 5);
}

TEST(Board, CopyFromBoardOverlapping) {
    TVeloraBoard board(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) board.Row(y)[x] = static_cast<std::uint16_t>(10 * y + x);
    TVeloraBoard other(2, 2);
    // The target starts one pixel off the board, so source row 0 and column 0 are lost and (0, 0)
    // receives source pixel (1, 1), which holds 11.
    other.CopyFromBoard(-1, -1, TRect{0, 0, 4, 4}, board);
    EXPECT_EQ(other.Row(0)[0], 11);
    EXPECT_EQ(other.Row(1)[1], 22);
    // Source and target overlap on one board, so the copy has to read pixels before it overwrites
    // them. Going plainly from the top left, (1, 1) would become 0 first, and (2, 2) would then
    // pick up that 0 in place of 11.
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
    TVeloraSheet sheet = test::IndexSheet(37, 2);
    // Index 0 stands at both ends of the row, alone, and in neighbouring pairs, so skipped pixels
    // fall at different places within a group and in the remainder of the 37.
    for (int x : {0, 3, 8, 9, 15, 16, 30, 36}) sheet.Row(1)[x] = 0;
    for (bool transparent : {false, true}) {
        for (int opacity : {255, 254, 77, 0}) {
            SCOPED_TRACE(testing::Message() << transparent << " " << opacity);
            sheet.transparent = transparent;
            sheet.opacity = opacity;
            TVeloraBoard board(40, 3);
            // Gives each board pixel its own value, as 39 * 1637 = 63843 still fits in 16 bits. A
            // blend with the wrong neighbour would therefore show.
            for (int x = 0; x < 40; ++x) board.Row(2)[x] = static_cast<std::uint16_t>(x * 1637);
            board.DrawSheet(1, 1, sheet, sheet.Bounds());
            for (int x = 0; x < 37; ++x) {
                const std::uint8_t index = sheet.Row(1)[x];
                // The sheet is drawn at x 1, so sheet pixel x covers board pixel x + 1.
                const auto before = static_cast<std::uint16_t>((x + 1) * 1637);
                const std::uint16_t color = sheet.colorTable()[index];
                std::uint16_t expected = opacity > 254 ? color : BlendPixel(color, before, opacity);
                // Comes last because transparency overrides the blend: a skipped pixel keeps its
                // old value exactly, whatever the opacity.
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
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // `huge` is 2^32 - 1 wide, which does not fit in an int, so a plain right - left on it would
    // overflow.
    const TRect whole{0, 0, 10, 10}, huge{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
    // NaN makes every ordered comparison false, so a test such as zoom <= 0 does not catch it.
    // Zooms near 0 make the source step enormous, and 1e300 lies beyond the range of a 64-bit
    // integer. The milder entries, whose rectangles only partly leave the sheet or board, still
    // have pixels to draw and so reach the inner loops.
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
        // The opacity climbs by 17 with each draw, from 0 to 255 at the sixteenth, and
        // transparency alternates, so the extreme arguments meet different pixel modes.
        sheet.opacity = static_cast<int>(i * 17 % 256);
        sheet.transparent = i % 2 == 0;
        draws[i](board, sheet);
        TVeloraSheet target(5, 5);
        target.CopyFrom(INT_MIN, INT_MAX, huge, sheet);
        // Rectangles of different size cannot hold the same content. The draws above have no
        // expected pixels; they only have to return.
        EXPECT_FALSE(sheet.SameContent(huge, TRect{0, 0, 1, 1}));
    }
}

// The rotated blit, pixel by pixel as its rule reads: the box around the turned rectangle, each
// row's 16.16 source position stepped across it, and each step on the source rectangle written.
void RotatedByRule(TVeloraBoard& board, const TVeloraSheet& sheet, double cx, double cy,
                   const TRect& source, double px, double py, int angle, double zoom) {
    // The arithmetic is kept in exactly this form, since another order of operations can round
    // differently and shift a pixel.
    const double s = SinStep(angle), c = CosStep(angle);
    const double w = source.right - source.left, h = source.bottom - source.top;
    // The other corners are built on the already truncated first one, so its rounding carries over
    // to them. With centre (32, 24), pivot (12, 8), a 24 by 16 source, angle 0 and zoom 1, the
    // first corner is (20, 16) and the box runs from there to (44, 32).
    const long long x0 = TruncLong(cx - zoom * (px * c - py * s));
    const long long y0 = TruncLong(cy - zoom * (px * s + py * c));
    const long long x1 = TruncLong(zoom * w * c + x0), y1 = TruncLong(zoom * w * s + y0);
    const long long x2 = TruncLong(x0 - zoom * h * s), y2 = TruncLong(zoom * h * c + y0);
    const long long x3 = TruncLong(zoom * w * c + x2), y3 = TruncLong(zoom * w * s + y2);
    const long long left = std::max(0LL, std::min({x0, x1, x2, x3}));
    const long long top = std::max(0LL, std::min({y0, y1, y2, y3}));
    const long long right = std::min<long long>(board.width(), std::max({x0, x1, x2, x3}));
    const long long bottom = std::min<long long>(board.height(), std::max({y0, y1, y2, y3}));
    // The cast wraps modulo 2^32, which is what lets positions run over within a row. A negative
    // position turns into a large one: -1.0 becomes 0xFFFF0000, whose upper half is 65535, so the
    // check against the right edge rejects it too.
    const auto fixed = [](double v) { return static_cast<std::uint32_t>(TruncLong(v * 65536)); };
    // Reads are limited to where the source rectangle and the sheet overlap: columns -6 to 30 of a
    // sheet 24 wide become 0 to 24.
    const unsigned ul = std::max(source.left, 0), ur = std::min(source.right, sheet.width());
    const unsigned vt = std::max(source.top, 0), vb = std::min(source.bottom, sheet.height());
    for (long long y = top; y < bottom; ++y) {
        // Turns the board position back by the angle to find its source, afresh for each row, so
        // the rounding of the fixed steps builds up along one row only. In the example above, the
        // row y = 16 starts at u = (20 - 32) + 12 = 0.
        std::uint32_t u = fixed(((left - cx) * c + (y - cy) * s) / zoom + px + source.left);
        std::uint32_t v = fixed((-s * (left - cx) + (y - cy) * c) / zoom + py + source.top);
        // The steps stand in the loop header so that a pixel skipped by `continue` still advances
        // the source position.
        for (long long x = left; x < right; ++x, u += fixed(c / zoom), v += fixed(-s / zoom)) {
            const unsigned su = u >> 16, sv = v >> 16;
            if (su < ul || su >= ur || sv < vt || sv >= vb) continue;
            const std::uint8_t i = sheet.Row(static_cast<int>(sv))[su];
            if (sheet.transparent && i == 0) continue;
            std::uint16_t& d = board.Row(static_cast<int>(y))[x];
            const std::uint16_t colour = sheet.colorTable()[i];
            d = sheet.opacity <= 254 ? BlendPixel(colour, d, sheet.opacity) : colour;
        }
    }
}

TEST(Blit, RotatedWritesWhatTheRuleWrites) {
    struct TTurn {
        double cx, cy, px, py, zoom;
        TRect source;
    };
    // With zoom 1e-4 a step is up to 10000 source pixels, or 655360000 in 16.16, so the 32-bit
    // position wraps after about seven board pixels.
    const TTurn turns[] = {
        {32, 24, 12, 8, 1, {0, 0, 24, 16}},        // about the middle
        {5, 40, 0, 0, 1.7, {0, 0, 24, 16}},        // out over the board's edges
        {60, 3, 20, 2, 0.45, {3, 2, 20, 14}},      // part of the sheet, shrunk
        {30, 20, 12, 8, 3.2, {-6, -4, 30, 20}},    // a source larger than the sheet
        {40, 30, 12, 8, 1e-4, {0, 0, 24, 16}},     // steps that wrap within a row
        {32, 24, 1e5, -1e5, 0.9, {0, 0, 24, 16}},  // a pivot far away
    };
    for (const TTurn& t : turns) {
        // Begins below 0 and ends at 256, a full turn, so angles outside 0 to 255 are drawn as
        // well.
        for (int angle = -3; angle < 260; angle += 7) {
            for (const auto& [transparent, opacity] :
                 {std::pair{false, 255}, std::pair{true, 255}, std::pair{false, 100},
                  std::pair{true, 31}}) {
                SCOPED_TRACE(testing::Message() << t.cx << "," << t.cy << " zoom " << t.zoom
                                                << " angle " << angle << " opacity " << opacity);
                TVeloraSheet sheet = IndexSheet(24, 16);
                // Punches a hole in every third column, starting at 0, 2, 1 and so on from row to
                // row, so the holes do not line up in columns.
                for (int y = 0; y < 16; ++y)
                    for (int x = (y * 5) % 3; x < 24; x += 3) sheet.Row(y)[x] = 0;
                sheet.transparent = transparent;
                sheet.opacity = opacity;
                TVeloraBoard drawn(64, 48), expected(64, 48);
                // Both boards need the same uneven background: blending reads it, and a pixel
                // written by only one of the two blits stands out.
                for (TVeloraBoard* b : {&drawn, &expected})
                    for (int y = 0; y < 48; ++y)
                        for (int x = 0; x < 64; ++x)
                            b->Row(y)[x] = static_cast<std::uint16_t>(x * 977 + y * 131);
                drawn.DrawSheetRotated(t.cx, t.cy, sheet, t.source, t.px, t.py, angle, t.zoom);
                RotatedByRule(expected, sheet, t.cx, t.cy, t.source, t.px, t.py, angle, t.zoom);
                // Counts the differences first, so a failing combination reports one number rather
                // than up to 3072 pixels.
                int differing = 0;
                for (int y = 0; y < 48; ++y)
                    for (int x = 0; x < 64; ++x) differing += drawn.Row(y)[x] != expected.Row(y)[x];
                EXPECT_EQ(differing, 0);
            }
        }
    }
}

}  // namespace
}  // namespace zan
