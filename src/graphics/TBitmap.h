// An in-memory picture as the readers deliver it: paletted (one index byte per pixel) or
// truecolour (red, green, blue bytes per pixel), rows from the top without padding.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zan {

struct TPaletteEntry {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t reserved = 0;
    bool operator==(const TPaletteEntry&) const = default;
};

using TPalette = std::array<TPaletteEntry, 256>;

struct TBitmap {
    int width = 0;
    int height = 0;
    // Depth of the picture as stored in its file: 1, 4 or 8 (paletted, one index byte per
    // pixel here) or 24 (truecolour, three bytes per pixel here).
    int bitsPerPixel = 8;
    std::vector<std::uint8_t> pixels;
    TPalette palette{};

    bool Empty() const { return width <= 0 || height <= 0; }
    bool Paletted() const { return bitsPerPixel <= 8; }
    std::size_t BytesPerPixel() const { return Paletted() ? 1 : 3; }
    std::size_t Pitch() const { return static_cast<std::size_t>(width) * BytesPerPixel(); }
    std::uint8_t* Row(int y) { return pixels.data() + Pitch() * static_cast<std::size_t>(y); }
    const std::uint8_t* Row(int y) const {
        return pixels.data() + Pitch() * static_cast<std::size_t>(y);
    }
    // Sets the size and depth; pixels become zero. The caller has checked the size.
    void Resize(int w, int h, int bits) {
        width = w;
        height = h;
        bitsPerPixel = bits;
        pixels.assign(Pitch() * static_cast<std::size_t>(h), 0);
    }
};

}  // namespace zan
