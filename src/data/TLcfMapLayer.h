// One grid of 16-bit tile ids of a map, with its wrapping.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zan {

class TLcfMapLayer {
public:
    explicit TLcfMapLayer(uint16_t fill) : fillValue(fill) { Init(); }

    int32_t width = 0;
    int32_t height = 0;
    bool wrapX = false;
    bool wrapY = false;
    std::vector<uint16_t> cells;  // row by row from the top-left cell
    uint16_t fillValue;

    // The tile id at (x, y), wrapping where the layer wraps; -1 outside the grid.
    int32_t CellAt(int32_t x, int32_t y) const;
    void SetCell(int32_t x, int32_t y, uint16_t tile);
    // Keeps the top-left part; new cells get fillValue. Negative sizes count as 0.
    void Resize(int32_t w, int32_t h);
    void Fill();
    void Init();  // 20 by 15, filled
    size_t ByteSize() const { return cells.size() * 2; }
};

}  // namespace zan
