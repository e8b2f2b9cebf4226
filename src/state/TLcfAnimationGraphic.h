// Plays one battle animation of the database: its frames of cells cut from a picture of the
// "Battle" folder, its timed sounds and its flashes on the target and the screen. The owner
// counts the frames and places the drawing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/TVeloraSheet.h"

namespace zan {

class TGameContext;
class TLcfAnimationItem;
class TVeloraBoard;

struct TAnimationFlash {
    int32_t red = 0;
    int32_t green = 0;
    int32_t blue = 0;
    int32_t strength = 0;
};

class TLcfAnimationGraphic {
public:
    explicit TLcfAnimationGraphic(TGameContext& game) : game_(game) {}

    // Forgets the picture and its name.
    void clear();
    // The animation becomes current; its picture is loaded unless it is the one already loaded
    // (an error when it cannot be); the flash tables are rebuilt, all zero without flashes.
    void load(const TLcfAnimationItem& animation, bool withoutFlashes);
    const TLcfAnimationItem* animation() const { return animation_; }
    int32_t frameCount() const;
    // The frame of the last timing, at most 20; 0 without timings.
    int32_t timingLength() const;

    // Every visible cell of frame n around (x, y).
    void drawFrame(TVeloraBoard& board, int64_t x, int32_t n, int64_t y);
    // The sounds whose timing is frame n.
    void playSounds(int32_t n);
    TAnimationFlash targetFlash(int32_t n) const;
    TAnimationFlash screenFlash(int32_t n) const;

private:
    TGameContext& game_;
    const TLcfAnimationItem* animation_ = nullptr;
    std::string pictureName_;
    TVeloraSheet picture_;
    std::vector<TAnimationFlash> targetFlashes_;
    std::vector<TAnimationFlash> screenFlashes_;
};

}  // namespace zan
