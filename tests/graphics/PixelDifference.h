// Whether two pictures show the same thing: goldens are held to the colours they show, not to
// the bytes of their files, so a change of compressor or writer alone does not break them.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "graphics/TBitmap.h"

namespace zan {

// The colour (0xRRGGBB) at (x, y), through the palette when the picture has one.
inline std::uint32_t PixelColor(const TBitmap& bitmap, int x, int y) {
    const std::uint8_t* p = bitmap.Row(y) + static_cast<std::size_t>(x) * bitmap.BytesPerPixel();
    if (bitmap.Paletted()) {
        const TPaletteEntry& e = bitmap.palette[*p];
        return std::uint32_t{e.red} << 16 | std::uint32_t{e.green} << 8 | e.blue;
    }
    return std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
}

// Empty when both show the same size and colour at every pixel; else what differs, the first
// differing pixel in reading order and how many differ.
inline std::string PixelDifference(const TBitmap& got, const TBitmap& want) {
    char text[160];
    if (got.width != want.width || got.height != want.height) {
        std::snprintf(text, sizeof text, "%d by %d pixels, not %d by %d", got.width, got.height,
                      want.width, want.height);
        return text;
    }
    long count = 0;
    int firstX = 0, firstY = 0;
    std::uint32_t firstGot = 0, firstWant = 0;
    for (int y = 0; y < got.height; ++y)
        for (int x = 0; x < got.width; ++x) {
            const std::uint32_t a = PixelColor(got, x, y), b = PixelColor(want, x, y);
            if (a == b) continue;
            if (count++ == 0) {
                firstX = x;
                firstY = y;
                firstGot = a;
                firstWant = b;
            }
        }
    if (count == 0) return {};
    std::snprintf(text, sizeof text, "%ld pixels differ; the first, (%d, %d), is #%06X, not #%06X",
                  count, firstX, firstY, static_cast<unsigned>(firstGot),
                  static_cast<unsigned>(firstWant));
    return text;
}

}  // namespace zan
