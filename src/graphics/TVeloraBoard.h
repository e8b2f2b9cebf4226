// Interim screen board (5-6-5), until the drawing library lands.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/IPlatform.h"

namespace zan {

class TVeloraBoard {
public:
    TVeloraBoard(int width, int height)
        : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height)) {}
    void Clear(std::uint16_t color) { pixels_.assign(pixels_.size(), color); }
    void SetBrightness(int brightness) { brightness_ = brightness; }
    int brightness() const { return brightness_; }
    int width() const { return width_; }
    int height() const { return height_; }
    std::uint16_t* Pixels() { return pixels_.data(); }
    TPixelView View() const { return {pixels_.data(), width_, height_, width_}; }

private:
    int width_, height_;
    int brightness_ = 100;
    std::vector<std::uint16_t> pixels_;
};

}  // namespace zan
