// The sheet-to-board blits: clipping, the per-pixel write and the four geometric variants.
#include "graphics/VeloraBlit.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

namespace zan {

namespace {

// Writes palette index i onto d; the template flags pick transparency and blending so the
// plain cases stay a look-up and a store.
template <bool Keyed, bool Blend>
inline void Put(std::uint16_t& d, std::uint8_t i, const std::uint16_t* table, int opacity) {
    if constexpr (Keyed) {
        if (i == 0) return;
    }
    if constexpr (Blend) {
        d = BlendPixel(table[i], d, opacity);
    } else {
        d = table[i];
    }
}

// Row kernels of the plain blit, written so the compiler can keep them tight: the blend
// gathers the row's colours first and then mixes whole rows in 16-bit lanes.
// Eight plain look-ups; a fixed count keeps this scalar and unrolled, which beats what the
// compiler makes of an open-ended loop here.
inline void Copy8(std::uint16_t* __restrict dst, const std::uint8_t* __restrict src,
                  const std::uint16_t* __restrict table) {
    for (int k = 0; k < 8; ++k) dst[k] = table[src[k]];
}

void RowOpaque(std::uint16_t* __restrict dst, const std::uint8_t* __restrict src,
               const std::uint16_t* __restrict table, int n) {
    int i = 0;
    for (; i + 8 <= n; i += 8) Copy8(dst + i, src + i, table);
    for (; i < n; ++i) dst[i] = table[src[i]];
}

// Eight pixels at a time: a group without index 0 is copied as in the opaque kernel.
void RowKeyed(std::uint16_t* __restrict dst, const std::uint8_t* __restrict src,
              const std::uint16_t* __restrict table, int n) {
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t group;
        std::memcpy(&group, src + i, 8);
        // Tests eight bytes at once. Taking 1 from a zero byte borrows and gives 0xFF, whose top
        // bit survives the mask, while ~group rules out bytes that already had that bit, such as
        // 0x90. The borrow can also mark a 0x01 byte above a zero, but only when a zero is there,
        // so the yes or no answer stays exact.
        const bool hasZero =
            ((group - 0x0101010101010101ULL) & ~group & 0x8080808080808080ULL) != 0;
        if (!hasZero) {
            Copy8(dst + i, src + i, table);
            continue;
        }
        for (int k = i; k < i + 8; ++k)
            if (src[k] != 0) dst[k] = table[src[k]];
    }
    for (; i < n; ++i)
        if (src[i] != 0) dst[i] = table[src[i]];
}

// Mixes each field as (e * S + f * D) >> 8. The factors add up to 257, so a colour mixed with
// itself comes out unchanged, and opacity 0 (e = 1, f = 256) returns the board's pixel. With
// opacity 127, a red of 31 over 0 gives 128 * 31 >> 8 = 15. colors must have room for n entries.
template <bool Keyed>
void RowBlend(std::uint16_t* __restrict dst, const std::uint8_t* __restrict src,
              const std::uint16_t* __restrict table, int n, int opacity,
              std::uint16_t* __restrict colors) {
    for (int i = 0; i < n; ++i) colors[i] = table[src[i]];
    // e S + f D is at most 257 * 63 per field, so every step fits in 16 bits.
    const auto e = static_cast<std::uint16_t>(opacity + 1);
    const auto f = static_cast<std::uint16_t>(256 - opacity);
    for (int i = 0; i < n; ++i) {
        const std::uint16_t s = colors[i], d = dst[i];
        const auto red = static_cast<std::uint16_t>(e * (s >> 11) + f * (d >> 11)) >> 8;
        const auto green =
            static_cast<std::uint16_t>(e * ((s >> 5) & 63) + f * ((d >> 5) & 63)) >> 8;
        const auto blue = static_cast<std::uint16_t>(e * (s & 31) + f * (d & 31)) >> 8;
        const auto mixed = static_cast<std::uint16_t>(red << 11 | green << 5 | blue);
        if constexpr (Keyed) {
            dst[i] = src[i] != 0 ? mixed : d;
        } else {
            dst[i] = mixed;
        }
    }
}

// Expects an area that ClipBlit has accepted and does no bounds checks of its own.
template <bool Keyed, bool Blend>
void CopyRows(const TBoardView& board, const TSheetView& sheet, const TBlitArea& a) {
    const std::uint16_t* table = sheet.colorTable;
    std::vector<std::uint16_t> colors(Blend ? static_cast<std::size_t>(a.w) : 0);
    for (int j = 0; j < a.h; ++j) {
        const std::uint8_t* src = sheet.Row(a.sy + j) + a.sx;
        std::uint16_t* dst = board.Row(a.dy + j) + a.dx;
        if constexpr (Blend) {
            RowBlend<Keyed>(dst, src, table, a.w, sheet.opacity, colors.data());
        } else if constexpr (Keyed) {
            RowKeyed(dst, src, table, a.w);
        } else {
            RowOpaque(dst, src, table, a.w);
        }
    }
}

// Calls fn.template operator()<Keyed, Blend>() with the sheet's drawing mode.
template <typename Fn>
void WithMode(const TSheetView& sheet, Fn&& fn) {
    // Opacity 255 counts as solid. The mode is chosen once per blit, so the pixel loops carry no
    // mode tests.
    const bool blend = sheet.opacity <= 254;
    if (sheet.transparent) {
        if (blend) {
            fn.template operator()<true, true>();
        } else {
            fn.template operator()<true, false>();
        }
    } else if (blend) {
        fn.template operator()<false, true>();
    } else {
        fn.template operator()<false, false>();
    }
}

struct TTrigTables {
    std::array<double, 256> sin{};
    std::array<double, 256> cos{};
    TTrigTables() {
        // A full turn is 256 steps, so step k is k * pi / 128 radians; step 64 is a quarter turn.
        for (int k = 0; k < 256; ++k) {
            sin[k] = std::sin(k * std::numbers::pi / 128);
            cos[k] = std::cos(k * std::numbers::pi / 128);
        }
    }
};

const TTrigTables& Trig() {
    static const TTrigTables tables;
    return tables;
}

// a * b / c in 128 bits: the scaled blits multiply distances that may each be near the
// 64-bit range when a zoom is extreme.
long long MulDiv(long long a, long long b, long long c) {
    // c must not be zero, and the division drops the fraction towards zero. The callers return
    // early on empty spans before they divide.
    return static_cast<long long>(static_cast<__int128>(a) * b / c);
}

// The part of a source rectangle that lies on the sheet.
TRect OnSheet(const TSheetView& sheet, const TRect& r) {
    return {std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, sheet.width),
            std::min(r.bottom, sheet.height)};
}

// The steps k of a row, first <= k < last, at which a 16.16 coordinate a + k * step (in 32 bits
// that wrap) lies in [low, high) << 16.
struct TStepRun {
    long long first;
    long long last;
};

// One coordinate's step along a row, the same on every row of a blit: its reciprocal is taken
// once, so that a row's run costs multiplications rather than divisions.
struct TStepAxis {
    TStepAxis(std::uint32_t step, unsigned low, unsigned high)
        : d(static_cast<std::int32_t>(step)),
          inverse(d != 0 ? 1.0 / static_cast<double>(d) : 0.0),
          lo(static_cast<long long>(low) << 16),
          hi(static_cast<long long>(high) << 16) {}
    long long d;
    double inverse;
    long long lo, hi;
};

// The first step of [0, n] at which start + k d has passed the bound: >= bound going up, < bound
// going down. The estimate by the reciprocal is off by a step at most; the exact test settles it.
long long FirstPast(long long start, const TStepAxis& axis, long long n, long long bound) {
    const bool up = axis.d > 0;
    const auto past = [&](long long k) {
        const long long value = start + k * axis.d;
        return up ? value >= bound : value < bound;
    };
    const double estimate =
        std::ceil(static_cast<double>((up ? bound : bound - 1) - start) * axis.inverse);
    long long k = estimate <= 0                        ? 0
                  : estimate >= static_cast<double>(n) ? n
                                                       : static_cast<long long>(estimate);
    while (k > 0 && past(k - 1)) --k;
    while (k < n && !past(k)) ++k;
    return k;
}

// Narrows run to the steps of [0, n) at which the coordinate is inside. False when the coordinate
// wraps within the row, where the steps inside need not be one run: run is then left as it was.
bool StepRun(std::uint32_t a, const TStepAxis& axis, long long n, TStepRun& run) {
    // The coordinate read as unsigned, or else as signed (which holds where it starts left of
    // the sheet): either is exact while the row's steps do not cross its wrapping point.
    long long start = a;
    const long long d = axis.d;
    if (const long long end = start + (n - 1) * d; end < 0 || end > 0xFFFFFFFFLL) {
        start = static_cast<std::int32_t>(a);
        const long long signedEnd = start + (n - 1) * d;
        if (axis.hi > 0x80000000LL || signedEnd < INT32_MIN || signedEnd > INT32_MAX) return false;
    }
    long long first = 0, last = n;  // lo <= start + k d < hi
    if (d == 0) {
        if (start < axis.lo || start >= axis.hi) last = 0;
    } else if (d > 0) {
        first = FirstPast(start, axis, n, axis.lo);
        last = FirstPast(start, axis, n, axis.hi);
    } else {
        first = FirstPast(start, axis, n, axis.hi);
        last = FirstPast(start, axis, n, axis.lo);
    }
    run.first = std::max(run.first, first);
    run.last = std::min(run.last, last);
    if (run.last < run.first) run.last = run.first;
    return true;
}

}  // namespace

double SinStep(int k) {
    // The mask wraps a step into one turn, negative ones too: -64 becomes 192.
    return Trig().sin[static_cast<unsigned>(k) & 255];
}
double CosStep(int k) {
    return Trig().cos[static_cast<unsigned>(k) & 255];
}

long long TruncLong(double value) {
    // NaN must be caught first, as it fails both comparisons and would reach the cast. The limits
    // sit just inside the 64-bit range, because casting a double beyond it is undefined.
    if (std::isnan(value)) return 0;
    if (value >= 9.2e18) return 9200000000000000000LL;
    if (value <= -9.2e18) return -9200000000000000000LL;
    return static_cast<long long>(value);
}

int TruncInt(double value) {
    return static_cast<int>(std::clamp<long long>(TruncLong(value), INT_MIN, INT_MAX));
}

int RoundInt(double value) {
    // With the default rounding mode, halves go to the even neighbour: 2.5 gives 2 and 3.5 gives
    // 4.
    return TruncInt(std::nearbyint(value));
}

bool ClipBlit(int srcWidth, int srcHeight, int dstWidth, int dstHeight, const TRect& sourceRect,
              int dx, int dy, TBlitArea& area) {
    // 64-bit so that extreme rectangles cannot overflow on the way.
    long long sx = sourceRect.left, sy = sourceRect.top;
    long long w = static_cast<long long>(sourceRect.right) - sourceRect.left;
    long long h = static_cast<long long>(sourceRect.bottom) - sourceRect.top;
    long long x = dx, y = dy;
    // Cutting the left or top side of one rectangle moves the other by the same amount, so pixels
    // keep their pairing; right and bottom cuts only shrink. Example: source columns -4 to 12
    // drawn at x = -10 start with w = 16. The source cut gives w = 12, x = -6, sx = 0, and the
    // board cut then gives w = 6, sx = 6, x = 0.
    if (sx < 0) w += sx, x -= sx, sx = 0;
    if (sx + w > srcWidth) w = srcWidth - sx;
    if (sy < 0) h += sy, y -= sy, sy = 0;
    if (sy + h > srcHeight) h = srcHeight - sy;
    if (x < 0) w += x, sx -= x, x = 0;
    if (x + w > dstWidth) w = dstWidth - x;
    if (y < 0) h += y, sy -= y, y = 0;
    if (y + h > dstHeight) h = dstHeight - y;
    // Nothing overlaps, and area is left unset. Otherwise all six values now lie within the two
    // surfaces, so the casts to int lose nothing.
    if (w <= 0 || h <= 0) return false;
    area = {static_cast<int>(sx), static_cast<int>(sy), static_cast<int>(x),
            static_cast<int>(y),  static_cast<int>(w),  static_cast<int>(h)};
    return true;
}

void BlitSheet(const TBoardView& board, const TSheetView& sheet, int x, int y,
               const TRect& sourceRect) {
    TBlitArea a;
    if (!ClipBlit(sheet.width, sheet.height, board.width, board.height, sourceRect, x, y, a))
        return;
    WithMode(sheet, [&]<bool Keyed, bool Blend>() { CopyRows<Keyed, Blend>(board, sheet, a); });
}

void BlitSheetStretched(const TBoardView& board, const TSheetView& sheet, const TRect& destRect,
                        const TRect& sourceRect) {
    if (destRect.Empty() || sourceRect.Empty()) return;
    const long long dw = static_cast<long long>(destRect.right) - destRect.left;
    const long long dh = static_cast<long long>(destRect.bottom) - destRect.top;
    const long long sw = static_cast<long long>(sourceRect.right) - sourceRect.left;
    const long long sh = static_cast<long long>(sourceRect.bottom) - sourceRect.top;
    if (dw == sw && dh == sh) {
        BlitSheet(board, sheet, destRect.left, destRect.top, sourceRect);
        return;
    }
    // One source column per visible destination column, -1 where it falls off the sheet.
    const int x0 = std::max(destRect.left, 0), x1 = std::min(destRect.right, board.width);
    const int y0 = std::max(destRect.top, 0), y1 = std::min(destRect.bottom, board.height);
    if (x0 >= x1 || y0 >= y1) return;
    std::vector<int> columns(static_cast<std::size_t>(x1 - x0));
    // The column map is worked out once, since it is the same for each row. With 10 source columns
    // over 25, destination offset 7 reads source offset 7 * 10 / 25 = 2. Scaling uses the whole
    // rectangles, so cutting at the board's edge does not shift the picture.
    for (int x = x0; x < x1; ++x) {
        const long long sx =
            sourceRect.left + MulDiv(static_cast<long long>(x) - destRect.left, sw, dw);
        columns[x - x0] = (sx >= 0 && sx < sheet.width) ? static_cast<int>(sx) : -1;
    }
    WithMode(sheet, [&]<bool Keyed, bool Blend>() {
        for (int y = y0; y < y1; ++y) {
            const long long sy =
                sourceRect.top + MulDiv(static_cast<long long>(y) - destRect.top, sh, dh);
            if (sy < 0 || sy >= sheet.height) continue;
            const std::uint8_t* src = sheet.Row(static_cast<int>(sy));
            std::uint16_t* dst = board.Row(y) + x0;
            for (std::size_t i = 0; i < columns.size(); ++i) {
                if (columns[i] >= 0)
                    Put<Keyed, Blend>(dst[i], src[columns[i]], sheet.colorTable, sheet.opacity);
            }
        }
    });
}

void BlitSheetRotated(const TBoardView& board, const TSheetView& sheet, double centerX,
                      double centerY, const TRect& sourceRect, double pivotX, double pivotY,
                      int angle, double zoom, std::vector<TRect>* written) {
    if (!(zoom > 0)) return;  // also refuses NaN
    const TRect inside = OnSheet(sheet, sourceRect);
    if (inside.Empty()) return;
    const double s = SinStep(angle), c = CosStep(angle);
    const double w = static_cast<double>(sourceRect.right) - sourceRect.left;
    const double h = static_cast<double>(sourceRect.bottom) - sourceRect.top;
    const long long x0 = TruncLong(centerX - zoom * (pivotX * c - pivotY * s));
    const long long y0 = TruncLong(centerY - zoom * (pivotX * s + pivotY * c));
    const long long x1 = TruncLong(zoom * w * c + x0), y1 = TruncLong(zoom * w * s + y0);
    const long long x2 = TruncLong(x0 - zoom * h * s), y2 = TruncLong(zoom * h * c + y0);
    const long long x3 = TruncLong(zoom * w * c + x2), y3 = TruncLong(zoom * w * s + y2);
    const long long left = std::max(0LL, std::min({x0, x1, x2, x3}));
    const long long top = std::max(0LL, std::min({y0, y1, y2, y3}));
    const long long right = std::min<long long>(board.width, std::max({x0, x1, x2, x3}));
    const long long bottom = std::min<long long>(board.height, std::max({y0, y1, y2, y3}));
    if (left >= right || top >= bottom) return;
    // 16.16 fixed point in 32 bits that wrap, so a step far off the sheet stays defined.
    const auto fixed = [](double v) { return static_cast<std::uint32_t>(TruncLong(v * 65536)); };
    const std::uint32_t du = fixed(c / zoom), dv = fixed(-s / zoom);
    const auto ul = static_cast<unsigned>(inside.left), ur = static_cast<unsigned>(inside.right);
    const auto vt = static_cast<unsigned>(inside.top), vb = static_cast<unsigned>(inside.bottom);
    const long long n = right - left;
    const TStepAxis across(du, ul, ur), down(dv, vt, vb);
    std::vector<std::uint8_t> indices(static_cast<std::size_t>(n));
    std::vector<std::uint16_t> colors(static_cast<std::size_t>(n));
    WithMode(sheet, [&]<bool Keyed, bool Blend>() {
        for (long long y = top; y < bottom; ++y) {
            const double rx = static_cast<double>(left) - centerX;
            const double ry = static_cast<double>(y) - centerY;
            std::uint32_t u = fixed((rx * c + ry * s) / zoom + pivotX + sourceRect.left);
            std::uint32_t v = fixed((-s * rx + ry * c) / zoom + pivotY + sourceRect.top);
            std::uint16_t* dst = board.Row(static_cast<int>(y));
            TStepRun run{0, n};
            if (StepRun(u, across, n, run) && StepRun(v, down, n, run)) {
                // The row's pixels on the sheet are one run: read them, then write them with
                // the row kernels of the plain blit.
                const auto first = static_cast<std::uint32_t>(run.first);
                u += first * du;
                v += first * dv;
                const long long count = run.last - run.first;
                for (long long k = 0; k < count; ++k, u += du, v += dv)
                    indices[k] = sheet.Row(static_cast<int>(v >> 16))[u >> 16];
                std::uint16_t* out = dst + left + run.first;
                const int m = static_cast<int>(count);
                if (written && m > 0) {
                    const int x = static_cast<int>(left + run.first);
                    written->push_back(RectOfSize(x, static_cast<int>(y), m, 1));
                }
                if constexpr (Blend) {
                    RowBlend<Keyed>(out, indices.data(), sheet.colorTable, m, sheet.opacity,
                                    colors.data());
                } else if constexpr (Keyed) {
                    RowKeyed(out, indices.data(), sheet.colorTable, m);
                } else {
                    RowOpaque(out, indices.data(), sheet.colorTable, m);
                }
                continue;
            }
            if (run.first >= run.last) continue;
            // A coordinate that wraps within the row (an extreme zoom): pixel by pixel.
            long long firstX = right, lastX = left;
            for (long long x = left; x < right; ++x, u += du, v += dv) {
                const unsigned su = u >> 16, sv = v >> 16;
                if (su < ul || su >= ur || sv < vt || sv >= vb) continue;
                Put<Keyed, Blend>(dst[x], sheet.Row(static_cast<int>(sv))[su], sheet.colorTable,
                                  sheet.opacity);
                firstX = std::min(firstX, x);
                lastX = x + 1;
            }
            if (written && firstX < lastX) {
                written->push_back(RectOfSize(static_cast<int>(firstX), static_cast<int>(y),
                                              static_cast<int>(lastX - firstX), 1));
            }
        }
    });
}

void BlitSheetWaved(const TBoardView& board, const TSheetView& sheet, int centerX, int centerY,
                    const TRect& sourceRect, int halfWidth, int halfHeight, int amplitude,
                    int period, int phase, double zoom) {
    const long long w = static_cast<long long>(sourceRect.right) - sourceRect.left;
    const long long h = static_cast<long long>(sourceRect.bottom) - sourceRect.top;
    if (w <= 0 || h <= 0 || period <= 0) return;
    const long long hw = TruncLong(halfWidth * zoom), hh = TruncLong(halfHeight * zoom);
    const long long left = centerX - hw, right = centerX + hw;
    const long long top = centerY - hh, bottom = centerY + hh;
    const long long dw = TruncLong(zoom * static_cast<double>(w));
    const long long dh = TruncLong(zoom * static_cast<double>(h));
    if (dw <= 0 || dh <= 0 || right <= left || bottom <= top) return;

    // Rows on the board whose source row lies on the sheet; the row map only grows, so the
    // visible rows are one run.
    const auto sourceRow = [&](long long y) {
        return sourceRect.top + std::min(h - 1, MulDiv(h, y - top, bottom - top));
    };
    long long first = std::max<long long>(top, 0), last = std::min<long long>(bottom, board.height);
    while (first < last && sourceRow(first) < 0) ++first;
    while (first < last && sourceRow(last - 1) >= sheet.height) --last;
    if (first >= last) return;
    const long long dstVisible = last - first;
    // Source rows spanned by the visible part. The wave's length is measured in these, so it
    // scales with the picture.
    const long long srcVisible = sourceRow(last - 1) - sourceRow(first) + 1;

    WithMode(sheet, [&]<bool Keyed, bool Blend>() {
        for (long long j = 0; j < dstVisible; ++j) {
            // Position in the wave, one turn per period source rows, with a negative phase folded
            // into 0 to 255. With 64 source rows over 128 board rows, period 32 and phase 0, row j
            // = 16 gives 64 * 256 * 16 / 128 / 32 = 64, the sine's peak. j counts from the first
            // visible row.
            const long long k =
                ((phase + MulDiv(srcVisible * 256, j, dstVisible) / period) % 256 + 256) % 256;
            // Held far beyond the board but short of overflowing the column sums.
            const long long shift =
                std::clamp(TruncLong(zoom * (amplitude * SinStep(static_cast<int>(k)))),
                           -(1LL << 40), 1LL << 40);
            const std::uint8_t* src = sheet.Row(static_cast<int>(sourceRow(first + j)));
            std::uint16_t* dst = board.Row(static_cast<int>(first + j));
            // Limits the loop to columns on the board: with left + shift = -5 it starts at i = 5.
            // A row pushed wholly off the board gives i0 >= i1 and draws nothing.
            const long long i0 = std::max(0LL, -(left + shift));
            const long long i1 = std::min(dw, board.width - (left + shift));
            for (long long i = i0; i < i1; ++i) {
                // dw can exceed right - left, so the result is held to the last column: with w =
                // 33, halfWidth = 16 and zoom 1, i = 32 maps to 33 and is cut back to 32.
                const long long sx = sourceRect.left + std::min(w - 1, MulDiv(w, i, right - left));
                if (sx < 0 || sx >= sheet.width) continue;
                Put<Keyed, Blend>(dst[left + shift + i], src[sx], sheet.colorTable, sheet.opacity);
            }
        }
    });
}

}  // namespace zan
