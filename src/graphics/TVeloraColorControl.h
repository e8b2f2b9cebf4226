// One set of tone and flash values of a sheet; a change makes the owning sheet rebuild its
// colour table when asked to.
#pragma once

namespace zan {

class TVeloraSheet;

class TVeloraColorControl {
public:
    TVeloraColorControl() = default;
    explicit TVeloraColorControl(TVeloraSheet* owner) : owner_(owner) {}

    void SetTone(int red, int green, int blue, int gray, bool recompute);
    void SetFlash(int red, int green, int blue, int level, bool recompute);
    void SetAll(int red, int green, int blue, int gray, int flashRedValue, int flashGreenValue,
                int flashBlueValue, int flashLevelValue, bool recompute);
    // Back to neutral: tone 100 on every channel and no flash.
    void Reset(bool recompute);

    int toneRed() const { return toneRed_; }
    int toneGreen() const { return toneGreen_; }
    int toneBlue() const { return toneBlue_; }
    int toneGray() const { return toneGray_; }
    int flashRed() const { return flashRed_; }
    int flashGreen() const { return flashGreen_; }
    int flashBlue() const { return flashBlue_; }
    int flashLevel() const { return flashLevel_; }

private:
    friend class TVeloraSheet;
    void Changed(bool recompute);

    TVeloraSheet* owner_ = nullptr;
    int toneRed_ = 100;
    int toneGreen_ = 100;
    int toneBlue_ = 100;
    int toneGray_ = 100;
    int flashRed_ = 0;
    int flashGreen_ = 0;
    int flashBlue_ = 0;
    int flashLevel_ = 0;
};

}  // namespace zan
