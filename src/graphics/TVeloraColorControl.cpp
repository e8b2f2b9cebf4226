// Tone and flash setters of a sheet's colour control.
#include "graphics/TVeloraColorControl.h"

#include "graphics/TVeloraSheet.h"

namespace zan {

// Holds the tone and flash values of a sheet and passes real changes on to the sheet that owns
// them. Each setter returns early when nothing differs; otherwise it stores all its values first
// and then calls Changed, because the rebuild reads them from this object. Without an owner, or
// with recompute false, the values are only stored and the table waits for a later rebuild.
void TVeloraColorControl::Changed(bool recompute) {
    if (recompute && owner_ != nullptr) owner_->RecomputeColors();
}

void TVeloraColorControl::SetTone(int red, int green, int blue, int gray, bool recompute) {
    if (red == toneRed_ && green == toneGreen_ && blue == toneBlue_ && gray == toneGray_) return;
    toneRed_ = red;
    toneGreen_ = green;
    toneBlue_ = blue;
    toneGray_ = gray;
    Changed(recompute);
}

void TVeloraColorControl::SetFlash(int red, int green, int blue, int level, bool recompute) {
    if (red == flashRed_ && green == flashGreen_ && blue == flashBlue_ && level == flashLevel_)
        return;
    flashRed_ = red;
    flashGreen_ = green;
    flashBlue_ = blue;
    flashLevel_ = level;
    Changed(recompute);
}

void TVeloraColorControl::SetAll(int red, int green, int blue, int gray, int flashRedValue,
                                 int flashGreenValue, int flashBlueValue, int flashLevelValue,
                                 bool recompute) {
    // One comparison and one Changed call cover all eight values, so setting tone and flash
    // together costs a single table rebuild.
    if (red == toneRed_ && green == toneGreen_ && blue == toneBlue_ && gray == toneGray_ &&
        flashRedValue == flashRed_ && flashGreenValue == flashGreen_ &&
        flashBlueValue == flashBlue_ && flashLevelValue == flashLevel_)
        return;
    toneRed_ = red;
    toneGreen_ = green;
    toneBlue_ = blue;
    toneGray_ = gray;
    flashRed_ = flashRedValue;
    flashGreen_ = flashGreenValue;
    flashBlue_ = flashBlueValue;
    flashLevel_ = flashLevelValue;
    Changed(recompute);
}

void TVeloraColorControl::Reset(bool recompute) {
    SetAll(100, 100, 100, 100, 0, 0, 0, 0, recompute);
}

}  // namespace zan
