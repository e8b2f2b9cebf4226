// The pixel work of the screen transitions.
#include "scene/TScreenTransition.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "core/TRandom.h"

namespace zan {

namespace {

// Computes the pixels of each transition step from the step number i, which runs from 0 to 40.
// PaintPieces copies parts of the new picture in place and relies on the screen keeping what
// earlier steps painted, while Compose derives its result from i and the two pictures, so its
// steps can be skipped. The constructor prepares the block order that PaintPieces consumes. The
// helpers at the end blend or stretch whole boards and keep no state.
constexpr int kBlocks = 4800;  // 80 by 60 blocks of 4 by 4

const std::array<double, 256>& SineTable() {
    // One full turn is split into 256 entries, so entry 64 is the peak and callers wrap their
    // index with % 256. The table is built on the first call.
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t{};
        for (int k = 0; k < 256; ++k) t[k] = std::sin(k * std::numbers::pi / 128.0);
        return t;
    }();
    return table;
}

}  // namespace

// The boards and the random source are held by reference and must outlive this object. Types
// without blocks return early, drawing nothing from random and leaving order_ empty.
TScreenTransition::TScreenTransition(bool show, int type, const TVeloraBoard& oldPicture,
                                     const TVeloraBoard& newPicture, TRandom& random)
    : show_(show), type_(type), old_(oldPicture), new_(newPicture), random_(random) {
    if (type_ < ttRandomBlocks || type_ > ttBlocksUp) return;
    order_.resize(kBlocks);
    // order_[p] is the block painted at position p, numbered row by row; ttBlocksUp starts with
    // block 4799 at the bottom right. Only swaps follow, so each block stays in the list exactly
    // once.
    for (int p = 0; p < kBlocks; ++p) order_[p] = type_ == ttBlocksUp ? kBlocks - 1 - p : p;
    if (type_ == ttRandomBlocks) {
        for (int p = 0; p < kBlocks; ++p) std::swap(order_[p], order_[random_.Next(kBlocks)]);
    } else {
        // Each swap reaches from 800 positions back to 799 ahead, about ten block rows, which
        // roughens the moving edge. The bounds of p keep the partner between 0 and 4798, inside
        // the list.
        for (int p = 800; p < 4000; ++p) std::swap(order_[p], order_[p - 800 + random_.Next(1600)]);
    }
}

void TScreenTransition::CopyRows(TVeloraBoard& screen, int first, int count) const {
    screen.CopyFromBoard(0, first, {0, first, new_.width(), first + count}, new_);
}

void TScreenTransition::CopyColumns(TVeloraBoard& screen, int first, int count) const {
    screen.CopyFromBoard(first, 0, {first, 0, first + count, new_.height()}, new_);
}

void TScreenTransition::PaintPieces(int i, TVeloraBoard& screen) const {
    switch (type_) {
        case ttRandomBlocks:
        case ttBlocksDown:
        case ttBlocksUp:
            // Steps 0 to 39 use up all 4800 blocks at 120 a step; step 40 would read past the end
            // of order_.
            if (i >= 40) return;
            for (int p = 120 * i; p < 120 * i + 120; ++p) {
                // Block 85 lies in column 5 of row 1, so its corner is at (20, 4).
                const int bx = (order_[p] % 80) * 4, by = (order_[p] / 80) * 4;
                screen.CopyFromBoard(bx, by, {bx, by, bx + 4, by + 4}, new_);
            }
            return;
        case ttBlinds:
            // Each band of 8 rows gains one row every 5 steps, upwards on show and downwards on
            // erase. At i = 12 a show paints row 5 of each band and an erase row 2.
            for (int k = 0; k < 60; ++k) CopyRows(screen, 8 * k + (show_ ? 7 - i / 5 : i / 5), 1);
            return;
        case ttStripesHorizontal:
            // The two sets interlock: the one from the top takes the first 3 rows of every 6, the
            // one from the bottom the other 3. They cross, and step 39 completes the picture with
            // rows 234 to 236 and 3 to 5.
            CopyRows(screen, 6 * i, 3);
            CopyRows(screen, 237 - 6 * i, 3);
            return;
        case ttStripesVertical:
            CopyColumns(screen, 8 * i, 4);
            CopyColumns(screen, 316 - 8 * i, 4);
            return;
        case ttBorderToCentre:
            // The bars close in from all four sides. After step 39 a hole of 4 by 3 pixels is left
            // at (160, 120), which step 40 fills.
            CopyRows(screen, 3 * i, 3);
            CopyRows(screen, 240 - 3 * i, 3);
            CopyColumns(screen, 4 * i, 4);
            CopyColumns(screen, 320 - 4 * i, 4);
            return;
        case ttCentreToBorder: {
            const int left = 160 - 4 * i, top = 120 - 3 * i;
            screen.CopyFromBoard(left, top, RectOfSize(left, top, 8 * i, 6 * i), new_);
            return;
        }
        default:
            return;
    }
}

void TScreenTransition::Compose(int i, TVeloraBoard& screen, int focusX, int focusY) {
    const TRect all = {0, 0, 320, 240};
    const TRect top = {0, 0, 320, 120}, bottom = {0, 120, 320, 240};
    const TRect left = {0, 0, 160, 240}, right = {160, 0, 320, 240};
    switch (type_) {
        case ttScrollUp:
            // The pictures move as one sheet, 6 rows or 8 columns a step, so step 40 has travelled
            // the full 240 or 320. The parts beyond the edge rely on CopyFromBoard clipping them.
            screen.CopyFromBoard(0, -6 * i, all, old_);
            screen.CopyFromBoard(0, 240 - 6 * i, all, new_);
            return;
        case ttScrollDown:
            screen.CopyFromBoard(0, 6 * i - 240, all, new_);
            screen.CopyFromBoard(0, 6 * i, all, old_);
            return;
        case ttScrollLeft:
            screen.CopyFromBoard(-8 * i, 0, all, old_);
            screen.CopyFromBoard(320 - 8 * i, 0, all, new_);
            return;
        case ttScrollRight:
            screen.CopyFromBoard(8 * i - 320, 0, all, new_);
            screen.CopyFromBoard(8 * i, 0, all, old_);
            return;
        case ttSplitVertical:
            if (show_) {
                // On show the new halves close in over a shrinking strip of the old picture; on
                // erase the old halves part around a growing strip of the new one. At i = 10 an
                // erase shows new rows 90 to 149.
                screen.CopyFromBoard(0, 3 * i - 120, top, new_);
                screen.CopyFromBoard(0, 240 - 3 * i, bottom, new_);
                screen.CopyFromBoard(0, 3 * i, {0, 3 * i, 320, 240 - 3 * i}, old_);
            } else {
                screen.CopyFromBoard(0, -3 * i, top, old_);
                screen.CopyFromBoard(0, 120 + 3 * i, bottom, old_);
                screen.CopyFromBoard(0, 120 - 3 * i, {0, 120 - 3 * i, 320, 120 + 3 * i}, new_);
            }
            return;
        case ttSplitHorizontal:
            if (show_) {
                screen.CopyFromBoard(4 * i - 160, 0, left, new_);
                screen.CopyFromBoard(320 - 4 * i, 0, right, new_);
                screen.CopyFromBoard(4 * i, 0, {4 * i, 0, 320 - 4 * i, 240}, old_);
            } else {
                screen.CopyFromBoard(-4 * i, 0, left, old_);
                screen.CopyFromBoard(160 + 4 * i, 0, right, old_);
                screen.CopyFromBoard(160 - 4 * i, 0, {160 - 4 * i, 0, 160 + 4 * i, 240}, new_);
            }
            return;
        case ttQuarters: {
            const TRect tl = {0, 0, 160, 120}, tr = {160, 0, 320, 120};
            const TRect bl = {0, 120, 160, 240}, br = {160, 120, 320, 240};
            if (show_) {
                // The full picture goes down first because the quarters are laid over it.
                screen.CopyFromBoard(0, 0, all, old_);
                screen.CopyFromBoard(4 * i - 160, 3 * i - 120, tl, new_);
                screen.CopyFromBoard(320 - 4 * i, 3 * i - 120, tr, new_);
                screen.CopyFromBoard(4 * i - 160, 240 - 3 * i, bl, new_);
                screen.CopyFromBoard(320 - 4 * i, 240 - 3 * i, br, new_);
            } else {
                screen.CopyFromBoard(0, 0, all, new_);
                screen.CopyFromBoard(-4 * i, -3 * i, tl, old_);
                screen.CopyFromBoard(160 + 4 * i, -3 * i, tr, old_);
                screen.CopyFromBoard(-4 * i, 120 + 3 * i, bl, old_);
                screen.CopyFromBoard(160 + 4 * i, 120 + 3 * i, br, old_);
            }
            return;
        }
        case ttZoom: {
            const int m = 40 - i;
            const int fy = focusY - 8;
            if (!show_) {
                // The centre is a weighted mean whose weights 2i and 40 - i add up to i + 40, so
                // it glides from the screen's middle to the focus. With focusX 200 and i = 20, cx
                // is 11200 / 60 = 186 and the window starts at 106, 160 wide. The clamp keeps the
                // window inside the picture.
                const int cx = (i * 2 * focusX + m * 160) / (i + 40);
                const int cy = (i * 2 * fy + m * 120) / (i + 40);
                const int l = std::clamp(cx + 4 * i - 160, 0, 8 * i);
                const int t = std::clamp(cy - (120 - 3 * i), 0, 6 * i);
                StretchBoard(screen, old_, RectOfSize(l, t, 320 - 8 * i, 240 - 6 * i));
            } else {
                // The same path backwards, from the focus to the middle. At i = 0 the window is
                // empty and StretchBoard leaves the old screen standing; at i = 40 it is the whole
                // new picture.
                const int cx = (m * 2 * focusX + i * 160) / (80 - i);
                const int cy = (i * 120 + m * 2 * fy) / (80 - i);
                const int l = std::clamp(cx - 4 * i, 0, 320 - 8 * i);
                const int t = std::clamp(cy - 3 * i, 0, 240 - 6 * i);
                StretchBoard(screen, new_, RectOfSize(l, t, 8 * i, 6 * i));
            }
            return;
        }
        case ttMosaic: {
            // The cell size a shrinks from 41 to 1 on show and grows from 1 to 41 on erase. At a =
            // 1 the phase is 0 and each pixel maps to itself.
            const int a = show_ ? 41 - i : i + 1;
            const TVeloraBoard& source = show_ ? new_ : old_;
            const int r = random_.Next(a);
            const int h = a / 2;
            std::array<int, 320> columns{};
            // Pixels of one cell share a source column: with a = 8, r = 3 and h = 4, columns 1 to
            // 8 all read column 4. The clamp catches cells cut by the border.
            for (int x = 0; x < 320; ++x)
                columns[x] = std::clamp(a * ((r + h + x) / a) - h, 0, 319);
            for (int y = 0; y < 240; ++y) {
                const std::uint16_t* from =
                    source.Row(std::clamp(a * ((r + h + y) / a) - h, 0, 239));
                std::uint16_t* to = screen.Row(y);
                for (int x = 0; x < 320; ++x) to[x] = from[columns[x]];
            }
            return;
        }
        case ttRasterWave: {
            const int a = show_ ? 41 - i : i + 1;
            const TVeloraBoard& source = show_ ? new_ : old_;
            for (int y = 0; y < 240; ++y) {
                // Row y is shifted by up to 2a pixels, and the wave repeats every 32 rows. With a
                // = 4 and y = 0 the index is 64 and the shift 8, so the last 8 pixels have no
                // source and turn black.
                const int s = static_cast<int>(SineTable()[(16 * a + 8 * y) % 256] * 2 * a);
                const std::uint16_t* from = source.Row(y);
                std::uint16_t* to = screen.Row(y);
                for (int x = 0; x < 320; ++x) {
                    const int sx = x + s;
                    to[x] = sx >= 0 && sx < 320 ? from[sx] : 0;
                }
            }
            return;
        }
        default:
            return;
    }
}

void CrossFadeBoards(TVeloraBoard& screen, const TVeloraBoard& a, const TVeloraBoard& b, int w) {
    // The weights add up to 257, so the truncating division still gives exactly b at w = 0 and
    // exactly a at w = 256. A full channel stays in its bits: 257 * 31 / 256 is 31.
    const int v = 257 - w;
    const int rows = std::min({screen.height(), a.height(), b.height()});
    const int cols = std::min({screen.width(), a.width(), b.width()});
    for (int y = 0; y < rows; ++y) {
        const std::uint16_t* pa = a.Row(y);
        const std::uint16_t* pb = b.Row(y);
        std::uint16_t* out = screen.Row(y);
        for (int x = 0; x < cols; ++x) {
            const int red = (w * (pa[x] >> 11) + v * (pb[x] >> 11)) / 256;
            const int green = (w * ((pa[x] >> 5) & 63) + v * ((pb[x] >> 5) & 63)) / 256;
            const int blue = (w * (pa[x] & 31) + v * (pb[x] & 31)) / 256;
            out[x] = static_cast<std::uint16_t>(red << 11 | green << 5 | blue);
        }
    }
}

void StretchBoard(TVeloraBoard& screen, const TVeloraBoard& source, const TRect& rect) {
    // An empty rectangle leaves the screen untouched, which the zoom meets at its smallest step.
    if (rect.Empty()) return;
    const int w = screen.width(), h = screen.height();
    std::vector<int> columns(static_cast<std::size_t>(w));
    for (int x = 0; x < w; ++x) {
        // With left 80, width 160 and a 320 wide screen, x = 100 reads column 130. The source must
        // be another board than the screen, as rows are overwritten while later ones are still to
        // be read.
        columns[x] = std::clamp(rect.left + x * rect.Width() / w, 0, source.width() - 1);
    }
    for (int y = 0; y < h; ++y) {
        const int sy = std::clamp(rect.top + y * rect.Height() / h, 0, source.height() - 1);
        const std::uint16_t* from = source.Row(sy);
        std::uint16_t* to = screen.Row(y);
        for (int x = 0; x < w; ++x) to[x] = from[columns[x]];
    }
}

}  // namespace zan
