// The whole-screen effects: tint with its fade, flash, shake, a battle animation on the map, and
// rain or snow.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "data/TCatalogBaseItem.h"
#include "graphics/TVeloraSheet.h"

namespace zan {

class TGameContext;
class TLcfAnimationGraphic;
class TVeloraBoard;

enum TWeatherKind : int32_t { wkNone = 0, wkRain = 1, wkSnow = 2 };

class TLcfgScreen : public TCatalogBaseItem {
public:
    static constexpr int kParticles = 100;
    // Beyond a screen's width a shake shows nothing more; holding the offset there keeps every
    // sum of it with a screen position well inside 32 bits.
    static constexpr int32_t kMaxShakeOffset = 320;

    TLcfgScreen();
    ~TLcfgScreen() override;
    void Attach(TGameContext& game);
    void DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool forReading) override;
    void Reset() override;
    // A map animation that was playing when the game was saved gets its picture back.
    void Loaded() override;

    // Each channel is held to 0..200, the colour control's range.
    void Tint(int32_t red, int32_t green, int32_t blue, int32_t saturation, int32_t frames);
    void Flash(int32_t red, int32_t green, int32_t blue, int32_t strength, int32_t frames);
    void Shake(int32_t strength, int32_t speed, int32_t frames);
    void ShowMapAnimation(int32_t animation, int32_t target, bool wholeScreen);
    void StopMapAnimation() { animationPlaying = 0; }
    // The strength is held to 0..2.
    void SetWeather(int32_t kind, int32_t strength);
    // The map's picture moved by n (1/16 pixel) in a direction (the camera the other way); each
    // returns how many whole screens were crossed.
    int32_t ShiftUp(int32_t n);
    int32_t ShiftDown(int32_t n);
    int32_t ShiftLeft(int32_t n);
    int32_t ShiftRight(int32_t n);

    int32_t TintRed() const;
    int32_t TintGreen() const;
    int32_t TintBlue() const;
    int32_t TintSaturation() const;
    int32_t FlashStrength() const;
    int32_t ShakeX() const;
    int32_t ShakeY() const;
    // Frames a map animation plays (2 per animation frame); 0 for an unknown animation.
    int32_t MapAnimationFrames(int32_t animation) const;

    // Applies the current tint and flash to a sheet's colour control.
    void ApplyColors(TVeloraSheet& sheet) const;

    void Update();
    void DrawWeather(TVeloraBoard& board);
    // The playing map animation's frame: over the whole screen, on the screen, or on its target
    // character, whose screen position the field gives (targetShown false: not on the map).
    void DrawMapAnimation(TVeloraBoard& board, bool targetShown, int32_t targetX, int32_t targetY);

    // Persisted.
    int32_t tintTargetRed = 100, tintTargetGreen = 100, tintTargetBlue = 100;
    int32_t tintTargetSaturation = 100;
    double tintRed = 100, tintGreen = 100, tintBlue = 100, tintSaturation = 100;
    int32_t tintFramesLeft = 0;
    int32_t flashRed = 0, flashGreen = 0, flashBlue = 0;
    double flashStrength = 0;
    int32_t flashFramesLeft = 0;
    int32_t shakeStrength = 0;
    int32_t shakeSpeed = 0;
    int32_t shakeOffset = 0;
    int32_t shakeOffsetY = 0;
    int32_t shakeFramesLeft = 0;
    int32_t layerX = 0;  // 1/16 pixel, 0 to 5119
    int32_t layerY = 0;  // 1/16 pixel, 0 to 2559
    int32_t animationId = 0;
    int32_t animationTarget = 0;
    int32_t animationCounter = 0;
    uint8_t animationPlaying = 0;
    uint8_t animationWholeScreen = 0;
    int32_t weather = wkNone;
    int32_t weatherStrength = 0;

    struct TParticle {
        int32_t life = 0;
        int32_t x = 0;
        int32_t y = 0;
    };
    std::array<TParticle, kParticles> particles{};

private:
    void RandomizeParticles();
    int32_t Random(int32_t n);
    void StepAnimation();
    void StepWeather();
    void LoadMapAnimation();

    TGameContext* game_ = nullptr;
    // Made with the game it loads its pictures and plays its sounds through.
    std::unique_ptr<TLcfAnimationGraphic> mapAnimation_;
    // Colour 1 white, 0 transparent: the raindrop in rows 0 to 23, the snowflake at (0, 24).
    TVeloraSheet particleSheet_;
};

}  // namespace zan
