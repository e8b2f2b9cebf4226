// The battle animation player: the picture of the "Battle" folder, the flash tables built from the
// timings, the cells of one frame and the sounds of one frame.
#include "state/TLcfAnimationGraphic.h"

#include <algorithm>

#include "context/TGameContext.h"
#include "core/TResourceLookup.h"
#include "data/TLcfAnimation.h"
#include "graphics/TVeloraBoard.h"
#include "state/TLcfgSaveData.h"
#include "state/TLcfgSystem.h"

namespace zan {

namespace {

constexpr int kCellSize = 96;
constexpr int kCellColumns = 5;
// A flash lasts six frames from its own: 7/6 of its strength there, 2/6 on the last.
constexpr int32_t kFlashFrames = 6;
constexpr int32_t kMaxFlash = 31;
// The tables run past the last frame, so a late timing's fade still has entries to go to.
constexpr int32_t kFlashTail = 10;

enum TFlashScope : uint8_t { fsNone = 0, fsTarget = 1, fsScreen = 2 };

}  // namespace

void TLcfAnimationGraphic::clear() {
    pictureName_.clear();
    picture_ = TVeloraSheet();
}

int32_t TLcfAnimationGraphic::frameCount() const {
    return animation_ ? animation_->frames.Count() : 0;
}

void TLcfAnimationGraphic::load(const TLcfAnimationItem& animation, bool withoutFlashes) {
    // The picture first: an animation whose picture fails does not become current.
    if (animation.fileName != pictureName_) {
        clear();
        picture_.autoSize = true;
        picture_.LoadFromFile(
            game_.lookup().FindResourceFile(animation.fileName, "Battle", kPictureExtensions),
            true);
        picture_.transparent = true;
        pictureName_ = animation.fileName;
    }
    animation_ = &animation;

    const size_t size = static_cast<size_t>(frameCount() + kFlashTail);
    targetFlashes_.assign(size, TAnimationFlash());
    screenFlashes_.assign(size, TAnimationFlash());
    if (withoutFlashes) return;
    for (int32_t i = 0; i < animation.timings.Count(); ++i) {
        const TLcfAnimationTimingItem& t = *animation.timings.ItemAt(i);
        std::vector<TAnimationFlash>* table = t.flashScope == fsTarget   ? &targetFlashes_
                                              : t.flashScope == fsScreen ? &screenFlashes_
                                                                         : nullptr;
        if (!table) continue;
        const int64_t f = t.frame;
        for (int64_t j = f - 1; j < f - 1 + kFlashFrames; ++j) {
            if (j < 0 || j >= static_cast<int64_t>(size)) continue;
            const int64_t strength =
                int64_t{t.flashStrength} * (f - j + kFlashFrames) / kFlashFrames;
            (*table)[static_cast<size_t>(j)] = {
                t.flashRed, t.flashGreen, t.flashBlue,
                static_cast<int32_t>(std::min<int64_t>(kMaxFlash, strength))};
        }
    }
}

int32_t TLcfAnimationGraphic::timingLength() const {
    if (!animation_ || animation_->timings.Count() == 0) return 0;
    const int32_t last = animation_->timings.ItemAt(animation_->timings.Count() - 1)->frame;
    return std::min(last, TLcfAnimationItem::kResetFrames);
}

void TLcfAnimationGraphic::drawFrame(TVeloraBoard& board, int64_t x, int32_t n, int64_t y) {
    if (!animation_ || n < 0 || n >= frameCount()) return;
    const TAnimationFlash flash = screenFlash(n);
    const TLcfAnimationCell& cells = animation_->frames.ItemAt(n)->cells;
    for (int32_t i = 0; i < cells.Count(); ++i) {
        const TLcfAnimationCellItem& cell = *cells.ItemAt(i);
        if (!cell.visible || cell.pattern < 0) continue;
        const TRect source =
            RectOfSize(cell.pattern % kCellColumns * kCellSize,
                       cell.pattern / kCellColumns * kCellSize, kCellSize, kCellSize);
        picture_.toneA.SetAll(cell.red, cell.green, cell.blue, cell.saturation, flash.red,
                              flash.green, flash.blue, flash.strength, true);
        picture_.opacity = std::clamp((100 - cell.transparency) * 255 / 100, 0, 255);
        board.DrawSheetZoomed(static_cast<double>(x + cell.offsetX),
                              static_cast<double>(y + cell.offsetY), picture_, source,
                              kCellSize / 2.0, kCellSize / 2.0, cell.zoom / 100.0);
    }
}

void TLcfAnimationGraphic::playSounds(int32_t n) {
    if (!animation_) return;
    for (int32_t i = 0; i < animation_->timings.Count(); ++i) {
        const TLcfAnimationTimingItem& t = *animation_->timings.ItemAt(i);
        // The system state skips "(OFF)" and finds the file in the "Sound" folder.
        if (int64_t{t.frame} == int64_t{n} + 1) game_.state().system.PlaySound(t.sound);
    }
}

TAnimationFlash TLcfAnimationGraphic::targetFlash(int32_t n) const {
    if (n < 0 || static_cast<size_t>(n) >= targetFlashes_.size()) return {};
    return targetFlashes_[static_cast<size_t>(n)];
}

TAnimationFlash TLcfAnimationGraphic::screenFlash(int32_t n) const {
    if (n < 0 || static_cast<size_t>(n) >= screenFlashes_.size()) return {};
    return screenFlashes_[static_cast<size_t>(n)];
}

}  // namespace zan
