// Non-owning views of sheets and boards, which the blits take.
#pragma once

#include <cstdint>

namespace zan {

// A 5-6-5 surface; pitch counts pixels from one row to the next.
struct TBoardView {
    std::uint16_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
    std::uint16_t* Row(int y) const { return pixels + static_cast<long>(y) * pitch; }
};

// A paletted picture with its colour table and drawing settings.
struct TSheetView {
    const std::uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
    const std::uint16_t* colorTable = nullptr;
    bool transparent = false;
    int opacity = 255;
    const std::uint8_t* Row(int y) const { return pixels + static_cast<long>(y) * pitch; }
};

}  // namespace zan
