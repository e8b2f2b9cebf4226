// Drawing arbitrary text bytes at arbitrary places: no read or write outside the surfaces.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ui/TLcfSystemGraphic.h"

namespace {

// Glyphs whose ink covers the whole cell, so every drawn character touches all its pixels.
class TSolidGlyphs : public zan::TGlyphSource {
public:
    bool RenderGlyph(char32_t codePoint, zan::TGlyphWidth width, int, zan::TGlyph& glyph) override {
        glyph = zan::TGlyph{};
        if (codePoint % 7 == 0) return false;
        for (auto& row : glyph.rows) row = width == zan::TGlyphWidth::gwFull ? 0xFFF : 0x3F;
        return true;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    static TSolidGlyphs glyphs;
    static const zan::TCodePage pages[] = {zan::TCodePage(932), zan::TCodePage(936),
                                           zan::TCodePage(1252)};
    const zan::TCodePage& page = pages[data[0] % 3];
    zan::TLcfSystemGraphic graphic(glyphs, page);
    for (int y = 0; y < zan::TLcfSystemGraphic::kHeight; ++y)
        for (int x = 0; x < zan::TLcfSystemGraphic::kWidth; ++x)
            graphic.sheet().Row(y)[x] = static_cast<std::uint8_t>(x ^ y);
    zan::TVeloraSheet target(48, 24);
    const int x = static_cast<std::int8_t>(data[1]);
    const int y = static_cast<std::int8_t>(data[2]) / 4;
    const int color = static_cast<std::int8_t>(data[3]) / 4;
    const std::string_view text(reinterpret_cast<const char*>(data + 4), size - 4);
    const int end = graphic.DrawText(target, x, y, color, text);
    if (end - x != graphic.TextWidth(text)) __builtin_trap();
    return 0;
}
