// Where the board goes in an output of some size, centred: in a window the largest whole
// multiple that fits, so that pixels stay square and even; full screen the largest rectangle of
// the board's proportions, so that it fills as much of the screen as it can.
#pragma once

namespace zan {

struct TBoardPlace {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const TBoardPlace&) const = default;
};

// An output of no size (a minimised window) gets an empty place; an output smaller than the
// board gets the board shrunk to fit.
constexpr TBoardPlace BoardPlace(int outputWidth, int outputHeight, int boardWidth, int boardHeight,
                                 bool wholeMultiple) {
    if (outputWidth <= 0 || outputHeight <= 0 || boardWidth <= 0 || boardHeight <= 0) return {};
    // In 64 bits: the products of two sizes must not overflow.
    long long width = outputWidth;
    long long height = width * boardHeight / boardWidth;
    if (height > outputHeight) {
        height = outputHeight;
        width = height * boardWidth / boardHeight;
    }
    const long long multiple = width / boardWidth;
    if (wholeMultiple && multiple >= 1) {
        width = multiple * boardWidth;
        height = multiple * boardHeight;
    }
    return {static_cast<int>((outputWidth - width) / 2),
            static_cast<int>((outputHeight - height) / 2), static_cast<int>(width),
            static_cast<int>(height)};
}

}  // namespace zan
