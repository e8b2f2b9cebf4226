// The font interface: one-bit 12-pixel glyph bitmaps for Unicode code points.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace zan {

// A 12 by 12 one-bit glyph cell; bit j of a row is the pixel in column j (0 is the left edge).
struct TGlyph {
    static constexpr int kSize = 12;
    std::array<std::uint16_t, kSize> rows{};

    bool Ink(int row, int column) const { return ((rows[row] >> column) & 1u) != 0; }
    bool Empty() const {
        for (std::uint16_t r : rows)
            if (r != 0) return false;
        return true;
    }
};

// Half-width characters take a 6 by 12 cell, full-width ones the whole 12 by 12 cell.
enum class TGlyphWidth { gwHalf, gwFull };

class TGlyphSource {
public:
    virtual ~TGlyphSource() = default;
    // Fills glyph with the shape of codePoint (glyph is cleared first). fontChoice 0 selects the
    // gothic full-width face, any other value the mincho face. False when no font has the
    // character.
    virtual bool RenderGlyph(char32_t codePoint, TGlyphWidth width, int fontChoice,
                             TGlyph& glyph) = 0;
};

// Which font files to use; an empty name means the Debian default searched in fontFolders. A name
// with a "/" is a path, except for fallbacks, which are looked up in each folder unless they
// start with "/".
struct TFontConfig {
    std::string halfWidthFile;      // Latin and Cyrillic, 6 by 12
    std::string halfWidthKanaFile;  // half-width katakana, 6 by 12 (optional)
    std::string gothicFile;         // full-width Japanese for font choice 0
    std::string minchoFile;         // full-width Japanese for the other choices
    // Tried in order for characters the fonts above lack: 12-pixel bitmap fonts first, then
    // scalable ones drawn one bit per pixel at 12 pixels. A file that is not installed is skipped.
    std::vector<std::string> gothicFallbacks{"gulim12.pcf.gz",        "wenquanyi_9pt.pcf",
                                             "baekmuk/gulim.ttf",     "tlwg/TlwgMono.ttf",
                                             "freefont/FreeMono.ttf", "unifont/unifont.otf"};
    std::vector<std::string> minchoFallbacks{"batang12.pcf.gz",       "wenquanyi_9pt.pcf",
                                             "baekmuk/batang.ttf",    "tlwg/TlwgMono.ttf",
                                             "freefont/FreeMono.ttf", "unifont/unifont.otf"};
    std::vector<std::string> fontFolders{"/usr/share/fonts/X11/misc", "/usr/share/fonts/X11/75dpi",
                                         "/usr/share/fonts/truetype", "/usr/share/fonts/opentype"};
};

class EFontError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The FreeType implementation; raises EFontError naming the package to install when a font is
// missing.
std::unique_ptr<TGlyphSource> MakeFreeTypeGlyphSource(const TFontConfig& config);

}  // namespace zan
