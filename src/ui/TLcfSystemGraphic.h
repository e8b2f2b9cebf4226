// The system graphic: windows, cursors, arrows, text colours, timer digits and small icons drawn
// from one 160 by 80 paletted picture, and the text drawing built on it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "graphics/TRect.h"
#include "graphics/TVeloraBoard.h"
#include "graphics/TVeloraSheet.h"
#include "platform/font/TGlyphSource.h"
#include "ui/TCodePage.h"

namespace zan {

class TLcfSystemGraphic {
public:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 80;
    static constexpr int kColors = 20;

    // glyphs and codePage are held by reference and must outlive this object.
    TLcfSystemGraphic(TGlyphSource& glyphs, const TCodePage& codePage);

    // Loads the picture file (already found in folder "System") into the system-graphic sheet.
    void Load(const std::string& path, bool raiseErrors = true);
    // The system-graphic sheet itself (tests and palette sharing use it).
    TVeloraSheet& sheet() { return sheet_; }
    const TVeloraSheet& sheet() const { return sheet_; }
    const TVeloraSheet& symbolSheet() const { return symbols_; }

    void SetFontChoice(int value) { fontChoice_ = value; }
    int fontChoice() const { return fontChoice_; }
    // 0 stretches the wallpaper over the window, anything else tiles it.
    void SetWallpaperMode(int value) { wallpaperMode_ = value; }
    int wallpaperMode() const { return wallpaperMode_; }

    // The palette colour of pixel (0, 32) as 0xRRGGBB, for the board's FillRect.
    std::uint32_t BackdropColor() const;
    // The shadow index of text (pixel (16, 32)); 0 means no shadow.
    int ShadowIndex() const { return PixelAt(16, 32); }

    // Into an 8-bit target that carries the system graphic's palette.
    void DrawWindow(TVeloraSheet& target, int x, int y, int width, int height) const;
    void DrawCursor(TVeloraSheet& target, const TRect& rect, int frame) const;
    // Draws text in colour 0 to 19; returns x after the last character.
    int DrawText(TVeloraSheet& target, int x, int y, int color, std::string_view text);
    // Width in pixels that DrawText advances over text.
    int TextWidth(std::string_view text) const;

    // To the screen, colour index 0 transparent.
    void DrawMoreAboveArrow(TVeloraBoard& board, int x, int y);
    void DrawMoreBelowArrow(TVeloraBoard& board, int x, int y);
    void DrawTimer(TVeloraBoard& board, int x, int y, int frames);
    void DrawShopIcon(TVeloraBoard& board, int x, int y, int frame, int kind);
    // strength 0 to 256; the shadow's opacity is strength div 4.
    void DrawAirshipShadow(TVeloraBoard& board, int x, int y, int strength);

private:
    int PixelAt(int x, int y) const;
    // Copies a w by h block of the system graphic to the target, clipped to both; index 0 is
    // skipped when skipZero is set.
    void CopyBlock(TVeloraSheet& target, int tx, int ty, int sx, int sy, int w, int h,
                   bool skipZero) const;
    void BlitToBoard(TVeloraBoard& board, int x, int y, const TRect& source, int opacity = 255);
    // Paints the ink of a 12 by 12 mask at (x, y) in colour c with the system graphic's shadow.
    template <typename InkFn>
    void PaintGlyph(TVeloraSheet& target, int x, int y, int color, InkFn ink) const;

    TGlyphSource& glyphs_;
    const TCodePage& codePage_;
    TVeloraSheet sheet_;
    TVeloraSheet symbols_;
    int fontChoice_ = 0;
    int wallpaperMode_ = 0;
};

}  // namespace zan
