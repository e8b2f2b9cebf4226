// The pixel work of one screen transition, step by step: the piece types paint parts of the new
// picture onto the screen, the composing types build the whole screen from both pictures.
#pragma once

#include <vector>

#include "graphics/TVeloraBoard.h"

namespace zan {

class TRandom;

enum TTransitionType {
    ttFade = 0,
    ttRandomBlocks = 1,
    ttBlocksDown = 2,
    ttBlocksUp = 3,
    ttBlinds = 4,
    ttStripesHorizontal = 5,
    ttStripesVertical = 6,
    ttBorderToCentre = 7,
    ttCentreToBorder = 8,
    ttScrollUp = 9,
    ttScrollDown = 10,
    ttScrollLeft = 11,
    ttScrollRight = 12,
    ttSplitVertical = 13,
    ttSplitHorizontal = 14,
    ttQuarters = 15,
    ttZoom = 16,
    ttMosaic = 17,
    ttRasterWave = 18,
    ttInstant = 19,
    ttNone = 20,
};

class TScreenTransition {
public:
    static constexpr int kSteps = 41;

    // Block orders are drawn from `random` here; the mosaic draws its phase per composed step.
    TScreenTransition(bool show, int type, const TVeloraBoard& oldPicture,
                      const TVeloraBoard& newPicture, TRandom& random);

    // Types 1 to 8: the pieces of step i, whether the frame is drawn or not.
    bool PaintsPieces() const { return type_ >= 1 && type_ <= 8; }
    void PaintPieces(int step, TVeloraBoard& screen) const;
    // Types 9 to 18: the whole screen for step i. (focusX, focusY) is where the zoom aims.
    bool Composes() const { return type_ >= 9 && type_ <= 18; }
    void Compose(int step, TVeloraBoard& screen, int focusX, int focusY);

    const std::vector<int>& blockOrder() const { return order_; }

private:
    void CopyRows(TVeloraBoard& screen, int first, int count) const;
    void CopyColumns(TVeloraBoard& screen, int first, int count) const;

    bool show_;
    int type_;
    const TVeloraBoard& old_;
    const TVeloraBoard& new_;
    TRandom& random_;
    std::vector<int> order_;
};

// Per 5-6-5 channel (w·a + (257 − w)·b) div 256 of every pixel, onto the screen.
void CrossFadeBoards(TVeloraBoard& screen, const TVeloraBoard& a, const TVeloraBoard& b, int w);
// Nearest-neighbour stretch of a rectangle of `source` over the whole screen.
void StretchBoard(TVeloraBoard& screen, const TVeloraBoard& source, const TRect& rect);

}  // namespace zan
