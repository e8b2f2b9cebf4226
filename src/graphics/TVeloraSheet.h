// An 8-bit paletted picture with a 5-6-5 colour table that folds in tone, flash and brightness.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/TBitmap.h"
#include "graphics/TRect.h"
#include "graphics/TVeloraColorControl.h"
#include "graphics/VeloraViews.h"

namespace zan {

class TVeloraSheet;

// Everything a sheet holds, so that the sheet's copy and move come whole from the compiler and
// only the colour controls' owner needs setting afterwards.
class TVeloraSheetState {
public:
    bool transparent = false;  // index 0 is not drawn
    int opacity = 255;         // below 255 the sheet is blended
    bool autoSize = false;     // loading a picture resizes the sheet to it
    TVeloraColorControl toneA;
    TVeloraColorControl toneB;

protected:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
    TPalette palette_{};
    std::array<std::uint16_t, 256> colorTable_{};
    int brightness_ = 100;
};

class TVeloraSheet : public TVeloraSheetState {
public:
    TVeloraSheet();
    TVeloraSheet(int width, int height);
    // Copies carry pixels, palette, table and settings; their controls belong to the copy.
    TVeloraSheet(const TVeloraSheet& other);
    TVeloraSheet& operator=(const TVeloraSheet& other);
    TVeloraSheet(TVeloraSheet&& other) noexcept;
    TVeloraSheet& operator=(TVeloraSheet&& other) noexcept;
    ~TVeloraSheet() = default;

    int width() const { return width_; }
    int height() const { return height_; }
    // Unchanged size keeps the content; otherwise the pixels become w by h zeros.
    void SetSize(int w, int h);
    // Pixels, palette and colour table to zero; the size stays.
    void Clear();
    // Releases the pixels; the size becomes 0 by 0.
    void FreePixels();
    TRect Bounds() const { return {0, 0, width_, height_}; }
    std::uint8_t* Row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    const std::uint8_t* Row(int y) const {
        return pixels_.data() + static_cast<std::size_t>(y) * width_;
    }
    std::uint8_t* Pixels() { return pixels_.data(); }
    const std::uint8_t* Pixels() const { return pixels_.data(); }

    const TPalette& palette() const { return palette_; }
    // Stores one entry; the colour table is rebuilt only by RecomputeColors.
    void SetPaletteEntry(int index, int red, int green, int blue);
    const std::array<std::uint16_t, 256>& colorTable() const { return colorTable_; }
    void RecomputeColors();
    // Turns the hue of entries 1 to 255 by degrees (0 to 359), then rebuilds the table.
    void ShiftHue(int degrees);

    int brightness() const { return brightness_; }
    // Takes a board's brightness, rebuilding the table when it differs.
    void MatchBrightness(int boardBrightness);

    // Only 8-bit pictures are accepted ("An image format is illegal").
    void LoadFromBitmap(const TBitmap& bitmap, int originX, int originY);
    void LoadFromFile(const std::string& path, int originX, int originY, bool raiseErrors);
    void LoadFromFile(const std::string& path, bool raiseErrors) {
        LoadFromFile(path, 0, 0, raiseErrors);
    }
    // Pictures built into the program (see VeloraResources.h).
    void LoadFromBitmapResource(const std::string& name, bool raiseErrors);
    void LoadFromXyzResource(const std::string& name, bool raiseErrors);

    void MirrorX();
    bool SameContent(const TRect& a, const TRect& b) const;
    bool AllTransparent(const TRect& rect) const;
    bool NoneTransparent(const TRect& rect) const;
    void FillRect(const TRect& rect, int index);
    // Copies sourceRect of source (which may be this sheet) to (x, y), clipped; index 0 is
    // skipped when the source is transparent.
    void CopyFrom(int x, int y, const TRect& sourceRect, const TVeloraSheet& source);

    // What the blits read: pixels, colour table, transparency and opacity.
    TSheetView View() const;

private:
    void Rebind();
    template <typename Load>
    void LoadGuarded(bool raiseErrors, Load load);
};

}  // namespace zan
