// The 5-6-5 board: storage, fills, board copies and the sheet blits with brightness matching.
#include "graphics/TVeloraBoard.h"

#include <algorithm>
#include <cstring>

#include "graphics/TVeloraSheet.h"
#include "graphics/VeloraBlit.h"

namespace zan {

// Pixels sit in one unpadded, row-by-row vector that clears, fills, copies and blits all write to.
// Each sheet draw first has the sheet match this board's brightness, then hands views of both to
// the blit functions, which clip and write. FillRect adjusts its own colour, while Clear and
// CopyFromBoard store 16-bit values unchanged. An attached work log only records; it never alters
// drawing.
TVeloraBoard::TVeloraBoard(int width, int height) {
    SetSize(width, height);
}

void TVeloraBoard::SetSize(int w, int h) {
    w = std::max(w, 0);
    h = std::max(h, 0);
    if (w != width_ || h != height_) {
        pixels_.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
        width_ = w;
        height_ = h;
    }
    // Needed when the size is unchanged; after a resize the pixels are already zero, but the call
    // still adds them to the work log.
    Clear();
}

void TVeloraBoard::Clear(std::uint16_t color) {
    if (work_) work_->filledPixels += static_cast<std::int64_t>(pixels_.size());
    std::fill(pixels_.begin(), pixels_.end(), color);
}

void TVeloraBoard::FillRect(const TRect& rect, std::uint32_t color) {
    // SetBrightness stores its value unchecked, so the range is enforced here and each adjusted
    // channel stays within 0 to 255.
    const int p = std::clamp(brightness_, 0, 200);
    // Below 100 a channel scales towards 0, above it moves towards 255: 100 becomes 50 at
    // brightness 50 and 177 at 150.
    const auto adjust = [p](int c) {
        if (p < 100) return c * p / 100;
        if (p > 100) return c + (p - 100) * (255 - c) / 100;
        return c;
    };
    const int r = adjust((color >> 16) & 255), g = adjust((color >> 8) & 255);
    const int b = adjust(color & 255);
    // Packs 5-6-5 by multiplying instead of shifting: 0xFF8000 at brightness 100 gives 31 * 2048 +
    // 32 * 32 + 0 = 64512.
    const auto value = static_cast<std::uint16_t>((r >> 3) * 2048 + (g >> 2) * 32 + (b >> 3));
    const int x0 = std::max(rect.left, 0), x1 = std::min(rect.right, width_);
    const int y0 = std::max(rect.top, 0), y1 = std::min(rect.bottom, height_);
    // std::fill must not get a reversed range; an empty row span needs no such exit, as the loop
    // then never runs.
    if (x0 >= x1) return;
    if (work_ && y0 < y1) work_->filledPixels += static_cast<std::int64_t>(x1 - x0) * (y1 - y0);
    for (int y = y0; y < y1; ++y) std::fill(Row(y) + x0, Row(y) + x1, value);
}

void TVeloraBoard::CopyFromBoard(int x, int y, const TRect& sourceRect,
                                 const TVeloraBoard& source) {
    TBlitArea a;
    if (!ClipBlit(source.width_, source.height_, width_, height_, sourceRect, x, y, a)) return;
    // Rows go bottom-up when copying downwards within one board, so none is overwritten early.
    const bool backwards = &source == this && a.dy > a.sy;
    for (int k = 0; k < a.h; ++k) {
        const int j = backwards ? a.h - 1 - k : k;
        // memmove, because source and destination overlap when a row is shifted sideways within
        // itself.
        std::memmove(Row(a.dy + j) + a.dx, source.Row(a.sy + j) + a.sx,
                     static_cast<std::size_t>(a.w) * sizeof(std::uint16_t));
    }
}

void TVeloraBoard::DrawSheet(int x, int y, TVeloraSheet& sheet, const TRect& sourceRect) {
    sheet.MatchBrightness(brightness_);
    BlitSheet(View(), sheet.View(), x, y, sourceRect);
    TBlitArea a;
    // BlitSheet does not report what it clipped, so the same clip is repeated for the log.
    if (work_ && ClipBlit(sheet.width(), sheet.height(), width_, height_, sourceRect, x, y, a)) {
        work_->blits.push_back(RectOfSize(a.dx, a.dy, a.w, a.h));
    }
}

void TVeloraBoard::DrawSheetStretched(const TRect& destRect, TVeloraSheet& sheet,
                                      const TRect& sourceRect) {
    sheet.MatchBrightness(brightness_);
    BlitSheetStretched(View(), sheet.View(), destRect, sourceRect);
    if (work_) {
        const TRect d{std::max(destRect.left, 0), std::max(destRect.top, 0),
                      std::min(destRect.right, width_), std::min(destRect.bottom, height_)};
        if (d.left < d.right && d.top < d.bottom) work_->blits.push_back(d);
    }
}

void TVeloraBoard::DrawSheetZoomed(double centerX, double centerY, TVeloraSheet& sheet,
                                   const TRect& sourceRect, double halfWidth, double halfHeight,
                                   double zoom) {
    // Here the size comes from sourceRect alone; the half sizes only place the top-left corner.
    if (zoom == 1) {
        DrawSheet(RoundInt(centerX - halfWidth), RoundInt(centerY - halfHeight), sheet, sourceRect);
        return;
    }
    // Each edge is rounded separately: centre 100, half width 16 and zoom 1.5 span 76 to 124.
    const TRect dest{RoundInt(centerX - halfWidth * zoom), RoundInt(centerY - halfHeight * zoom),
                     RoundInt(centerX + halfWidth * zoom), RoundInt(centerY + halfHeight * zoom)};
    DrawSheetStretched(dest, sheet, sourceRect);
}

void TVeloraBoard::DrawSheetRotated(double centerX, double centerY, TVeloraSheet& sheet,
                                    const TRect& sourceRect, double pivotX, double pivotY,
                                    int angle, double zoom) {
    sheet.MatchBrightness(brightness_);
    // The blit logs its own rows, since only it knows each row's written run.
    BlitSheetRotated(View(), sheet.View(), centerX, centerY, sourceRect, pivotX, pivotY, angle,
                     zoom, work_ ? &work_->blits : nullptr);
}

void TVeloraBoard::DrawSheetWaved(int centerX, int centerY, TVeloraSheet& sheet,
                                  const TRect& sourceRect, int halfWidth, int halfHeight,
                                  int amplitude, int period, int phase, double zoom) {
    sheet.MatchBrightness(brightness_);
    // Rows shift sideways along a sine; a period of 0 or less draws nothing, and this blit is not
    // logged.
    BlitSheetWaved(View(), sheet.View(), centerX, centerY, sourceRect, halfWidth, halfHeight,
                   amplitude, period, phase, zoom);
}

}  // namespace zan
