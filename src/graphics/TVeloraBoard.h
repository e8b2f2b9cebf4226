// A 16-bit 5-6-5 drawing surface (the screen board and off-screen boards) with the sheet blits.
#pragma once

#include <cstdint>
#include <vector>

#include "graphics/TRect.h"
#include "graphics/VeloraViews.h"

namespace zan {

class TVeloraSheet;

// What a board's drawing wrote while it was logged: the destination of each plain or stretched
// sheet blit after clipping, each row a turned blit wrote, and the pixels cleared or filled.
struct TBoardWork {
    std::vector<TRect> blits;
    std::int64_t filledPixels = 0;
};

class TVeloraBoard {
public:
    TVeloraBoard() = default;
    TVeloraBoard(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    // Pixels from one row to the next (rows are not padded, so this is the width).
    int pitch() const { return width_; }
    int brightness() const { return brightness_; }
    // 0 to 200; sheets drawn afterwards rebuild their colour tables for it.
    void SetBrightness(int value) { brightness_ = value; }

    // Unchanged size only clears; otherwise the board is resized and cleared.
    void SetSize(int w, int h);
    // All pixels to color (black unless told).
    void Clear(std::uint16_t color = 0);
    std::uint16_t* Row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    const std::uint16_t* Row(int y) const {
        return pixels_.data() + static_cast<std::size_t>(y) * width_;
    }
    std::uint16_t* Pixels() { return pixels_.data(); }
    const std::uint16_t* Pixels() const { return pixels_.data(); }
    TBoardView View() { return {pixels_.data(), width_, height_, width_}; }

    // color is 0xRRGGBB; each channel is adjusted by the brightness, then its low bits dropped.
    void FillRect(const TRect& rect, std::uint32_t color);
    // 16-bit copy of a rectangle of another board (or this one), clipped.
    void CopyFromBoard(int x, int y, const TRect& sourceRect, const TVeloraBoard& source);

    void DrawSheet(int x, int y, TVeloraSheet& sheet, const TRect& sourceRect);
    void DrawSheetStretched(const TRect& destRect, TVeloraSheet& sheet, const TRect& sourceRect);
    void DrawSheetZoomed(double centerX, double centerY, TVeloraSheet& sheet,
                         const TRect& sourceRect, double halfWidth, double halfHeight, double zoom);
    // angle is a step of 256 per full turn; the pivot (relative to the source rectangle's
    // top-left) lands on the centre.
    void DrawSheetRotated(double centerX, double centerY, TVeloraSheet& sheet,
                          const TRect& sourceRect, double pivotX, double pivotY, int angle,
                          double zoom);
    void DrawSheetWaved(int centerX, int centerY, TVeloraSheet& sheet, const TRect& sourceRect,
                        int halfWidth, int halfHeight, int amplitude, int period, int phase,
                        double zoom);

    // While set, plain and stretched sheet blits, clears and fills add what they wrote to work:
    // the benchmarks count a frame's real drawing with it. nullptr stops the logging.
    void LogWorkTo(TBoardWork* work) { work_ = work; }

private:
    TBoardWork* work_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    int brightness_ = 100;
    std::vector<std::uint16_t> pixels_;
};

}  // namespace zan
