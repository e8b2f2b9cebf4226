// Map layers: resizing that keeps the top-left part, and cell look-up with wrapping.
#include "data/TLcfMapLayer.h"

#include <algorithm>

namespace zan {

int32_t TLcfMapLayer::CellAt(int32_t x, int32_t y) const {
    // Reduce with a remainder rather than by repeated steps, so far-off points cost nothing.
    if (wrapX && width > 0 && (x < 0 || x >= width)) x = ((x % width) + width) % width;
    if (wrapY && height > 0 && (y < 0 || y >= height)) y = ((y % height) + height) % height;
    if (x < 0 || y < 0 || x >= width || y >= height) return -1;
    return cells[static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(width)];
}

void TLcfMapLayer::SetCell(int32_t x, int32_t y, uint16_t tile) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    cells[static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(width)] = tile;
}

void TLcfMapLayer::Resize(int32_t w, int32_t h) {
    w = std::max(w, 0);
    h = std::max(h, 0);
    if (w == width && h == height) return;
    std::vector<uint16_t> grid(static_cast<size_t>(w) * static_cast<size_t>(h), fillValue);
    int32_t cw = std::min(w, width), ch = std::min(h, height);
    for (int32_t y = 0; y < ch; ++y) {
        std::copy_n(cells.begin() + static_cast<std::ptrdiff_t>(y) * width, cw,
                    grid.begin() + static_cast<std::ptrdiff_t>(y) * w);
    }
    cells = std::move(grid);
    width = w;
    height = h;
}

void TLcfMapLayer::Fill() {
    std::fill(cells.begin(), cells.end(), fillValue);
}

void TLcfMapLayer::Init() {
    Resize(20, 15);
    Fill();
}

}  // namespace zan
