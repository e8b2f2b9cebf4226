// A rectangle of pixels: left and top inclusive, right and bottom exclusive.
#pragma once

namespace zan {

struct TRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool Empty() const { return right <= left || bottom <= top; }
    bool operator==(const TRect&) const = default;
};

// The rectangle at (x, y) with the given size.
inline TRect RectOfSize(int x, int y, int width, int height) {
    return {x, y, x + width, y + height};
}

}  // namespace zan
