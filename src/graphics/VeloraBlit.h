// The sheet-to-board blits on views: plain, stretched, rotated and waved, with clipping.
#pragma once

#include <cstdint>
#include <vector>

#include "graphics/TRect.h"
#include "graphics/VeloraViews.h"

namespace zan {

// A blit rectangle after clipping: source (sx, sy), destination (dx, dy), size w by h.
struct TBlitArea {
    int sx = 0, sy = 0, dx = 0, dy = 0, w = 0, h = 0;
};

// Clips sourceRect of a source of srcWidth by srcHeight drawn at (dx, dy) onto a destination
// of dstWidth by dstHeight: first against the source, then the destination. False when
// nothing is left to draw.
bool ClipBlit(int srcWidth, int srcHeight, int dstWidth, int dstHeight, const TRect& sourceRect,
              int dx, int dy, TBlitArea& area);

// One pixel of colour S blended onto D with opacity 0 to 254, each 5-6-5 field on its own.
inline std::uint16_t BlendPixel(std::uint16_t s, std::uint16_t d, int opacity) {
    const unsigned e = static_cast<unsigned>(opacity) + 1, f = 257 - e;
    const unsigned red = (e * (s >> 11) + f * (d >> 11)) >> 8;
    const unsigned green = (e * ((s >> 5) & 63) + f * ((d >> 5) & 63)) >> 8;
    const unsigned blue = (e * (s & 31) + f * (d & 31)) >> 8;
    return static_cast<std::uint16_t>(red * 2048 + green * 32 + blue);
}

void BlitSheet(const TBoardView& board, const TSheetView& sheet, int x, int y,
               const TRect& sourceRect);
void BlitSheetStretched(const TBoardView& board, const TSheetView& sheet, const TRect& destRect,
                        const TRect& sourceRect);
// With `written`, each row's run of board pixels that may have been written is added to it.
void BlitSheetRotated(const TBoardView& board, const TSheetView& sheet, double centerX,
                      double centerY, const TRect& sourceRect, double pivotX, double pivotY,
                      int angle, double zoom, std::vector<TRect>* written = nullptr);
void BlitSheetWaved(const TBoardView& board, const TSheetView& sheet, int centerX, int centerY,
                    const TRect& sourceRect, int halfWidth, int halfHeight, int amplitude,
                    int period, int phase, double zoom);

// sin and cos of k * pi / 128 for k = 0 to 255, made once.
double SinStep(int k);
double CosStep(int k);

// Real-to-integer conversions of the blits, safe for any value: toward zero, and to nearest
// with halves to even. Values beyond the int range are clamped; NaN gives 0.
long long TruncLong(double value);
int TruncInt(double value);
int RoundInt(double value);

}  // namespace zan
