// Pictures of solid blocks for drawing tests: block i of a grid is filled with colour index
// first + i, and every index has a colour that survives the board's 5-6-5 format unchanged.
#pragma once

#include <cstdint>
#include <string>

#include "data/StreamUtils.h"
#include "graphics/TBitmap.h"
#include "graphics/VeloraWriters.h"

namespace zan::test {

inline TPaletteEntry BlockPaletteEntry(int index) {
    return {static_cast<std::uint8_t>(8 * (index % 32)),
            static_cast<std::uint8_t>(252 - 4 * (index % 64)),
            static_cast<std::uint8_t>(8 * ((index * 7) % 32)), 0};
}

// The board pixel of an index drawn with no tone, flash or blend.
inline std::uint16_t BlockColor(int index) {
    const TPaletteEntry e = BlockPaletteEntry(index);
    return static_cast<std::uint16_t>((e.red >> 3) << 11 | (e.green >> 2) << 5 | (e.blue >> 3));
}

inline TBitmap BlockPicture(int columns, int rows, int cellWidth, int cellHeight, int first) {
    TBitmap bitmap;
    bitmap.Resize(columns * cellWidth, rows * cellHeight, 8);
    for (int i = 1; i < 256; ++i) bitmap.palette[i] = BlockPaletteEntry(i);
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x)
            bitmap.Row(y)[x] =
                static_cast<std::uint8_t>(first + (y / cellHeight) * columns + x / cellWidth);
    return bitmap;
}

inline void WriteBlockPicture(const std::string& path, const TBitmap& bitmap) {
    WriteWholeFile(path, EncodeBmp(bitmap));
}

}  // namespace zan::test
