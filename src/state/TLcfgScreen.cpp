// The whole-screen effects and the weather.
#include "state/TLcfgScreen.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "context/TGameContext.h"
#include "core/TRandom.h"
#include "data/TLcfAnimation.h"
#include "data/TLcfDataBase.h"
#include "graphics/TVeloraBoard.h"
#include "graphics/VeloraBlit.h"
#include "state/TLcfAnimationGraphic.h"
#include "state/TLcfgSaveData.h"
#include "state/TLcfgScreenLinks.h"
#include "state/TLcfgSystem.h"

namespace zan {

namespace {

// The colour control's range of a tone channel, and the strongest weather.
constexpr int32_t kMaxTint = 200;
// At 2 DrawWeather asks for 20 + 40 * 2 = 100 particles, the whole of the particle array.
constexpr int32_t kMaxWeatherStrength = 2;

constexpr int32_t kLayerWidth = 5120;   // 320 pixels in 1/16
constexpr int32_t kLayerHeight = 2560;  // 160 pixels in 1/16

// A map animation on the screen as a whole stands at its middle; one over the whole screen is
// tiled like the weather, each copy at the middle of its 320 x 160 tile.
constexpr int32_t kScreenMiddleX = 160;
constexpr int32_t kScreenMiddleY = 120;
constexpr int32_t kTileMiddleX = 160;
constexpr int32_t kTileMiddleY = 80;
// How far an animation on a character stands above its feet: top, middle, bottom alignment.
constexpr int32_t kAlignmentRaise[] = {24, 12, 0};

}  // namespace

TLcfgScreen::TLcfgScreen() : particleSheet_(6, 26) {
    particleSheet_.transparent = true;
    particleSheet_.SetPaletteEntry(1, 255, 255, 255);
    // The streak slants from column 5 in rows 0 to 3 down to column 0 in rows 20 to 23: one pixel
    // left for four down, the same slope as a raindrop's step in StepWeather.
    for (int row = 0; row < 24; ++row) particleSheet_.Row(row)[5 - row / 4] = 1;
    particleSheet_.FillRect({0, 24, 2, 26}, 1);
    particleSheet_.RecomputeColors();
}

TLcfgScreen::~TLcfgScreen() = default;

void TLcfgScreen::Attach(TGameContext& game) {
    // Until this runs game_ is null: Random and MapAnimationFrames then give 0 and
    // LoadMapAnimation does nothing.
    game_ = &game;
    mapAnimation_ = std::make_unique<TLcfAnimationGraphic>(game);
}

void TLcfgScreen::Loaded() {
    // Only the animation's id, target, counter and flags have chunks, so its graphic must be
    // loaded again from the id.
    if (animationPlaying) LoadMapAnimation();
}

void TLcfgScreen::LoadMapAnimation() {
    if (!mapAnimation_) return;
    // An unknown id leaves the graphic loaded before in place; DrawMapAnimation compares ids so
    // that the old one is not shown for it.
    if (const TLcfAnimationItem* item = game_->database().battleAnimations.FindById(animationId)) {
        mapAnimation_->load(*item, false);
    }
}

// clang-format off
void TLcfgScreen::DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool) {
    // The last argument of each call equals the field's initial value in the class: 100 for the
    // tint channels, 0 for the rest. Keep the two in step.
    switch (chunkId) {
        case 1: d.SetInteger("tintTargetRed", tintTargetRed, 100); break;
        case 2: d.SetInteger("tintTargetGreen", tintTargetGreen, 100); break;
        case 3: d.SetInteger("tintTargetBlue", tintTargetBlue, 100); break;
        case 4: d.SetInteger("tintTargetSaturation", tintTargetSaturation, 100); break;
        case 11: d.SetReal("tintRed", tintRed, 100.0); break;
        case 12: d.SetReal("tintGreen", tintGreen, 100.0); break;
        case 13: d.SetReal("tintBlue", tintBlue, 100.0); break;
        case 14: d.SetReal("tintSaturation", tintSaturation, 100.0); break;
        case 15: d.SetInteger("tintFramesLeft", tintFramesLeft, 0); break;
        case 21: d.SetInteger("flashRed", flashRed, 0); break;
        case 22: d.SetInteger("flashGreen", flashGreen, 0); break;
        case 23: d.SetInteger("flashBlue", flashBlue, 0); break;
        case 24: d.SetReal("flashStrength", flashStrength, 0.0); break;
        case 25: d.SetInteger("flashFramesLeft", flashFramesLeft, 0); break;
        case 31: d.SetInteger("shakeStrength", shakeStrength, 0); break;
        case 32: d.SetInteger("shakeSpeed", shakeSpeed, 0); break;
        case 33: d.SetInteger("shakeOffset", shakeOffset, 0); break;
        case 34: d.SetInteger("shakeOffsetY", shakeOffsetY, 0); break;
        case 35: d.SetInteger("shakeFramesLeft", shakeFramesLeft, 0); break;
        case 41: d.SetInteger("layerX", layerX, 0); break;
        case 42: d.SetInteger("layerY", layerY, 0); break;
        case 43: d.SetInteger("animationId", animationId, 0); break;
        case 44: d.SetInteger("animationTarget", animationTarget, 0); break;
        case 45: d.SetInteger("animationCounter", animationCounter, 0); break;
        case 46: d.SetByte("animationPlaying", animationPlaying, 0); break;
        case 47: d.SetByte("animationWholeScreen", animationWholeScreen, 0); break;
        case 48: d.SetInteger("weather", weather, 0); break;
        case 49: d.SetInteger("weatherStrength", weatherStrength, 0); break;
    }
}
// clang-format on

void TLcfgScreen::Reset() {
    TCatalogBaseItem::Reset();
    // The particles have no chunks, so they are scattered here. A life drawn above the current
    // weather's maximum keeps a particle hidden until it has counted down.
    RandomizeParticles();
}

int32_t TLcfgScreen::Random(int32_t n) {
    return game_ ? game_->random().Next(n) : 0;
}

void TLcfgScreen::RandomizeParticles() {
    for (TParticle& p : particles) {
        p.life = Random(40);
        p.x = Random(320);
        p.y = Random(160);
    }
}

void TLcfgScreen::Tint(int32_t red, int32_t green, int32_t blue, int32_t saturation,
                       int32_t frames) {
    red = std::clamp(red, 0, kMaxTint);
    green = std::clamp(green, 0, kMaxTint);
    blue = std::clamp(blue, 0, kMaxTint);
    saturation = std::clamp(saturation, 0, kMaxTint);
    tintTargetRed = red;
    tintTargetGreen = green;
    tintTargetBlue = blue;
    tintTargetSaturation = saturation;
    tintFramesLeft = std::max(frames, 0);
    // With no frames the tint holds at once, without waiting for an Update. Otherwise the current
    // values stay as they are and Update walks them to the targets.
    if (tintFramesLeft == 0) {
        tintRed = red;
        tintGreen = green;
        tintBlue = blue;
        tintSaturation = saturation;
    }
}

void TLcfgScreen::Flash(int32_t red, int32_t green, int32_t blue, int32_t strength,
                        int32_t frames) {
    flashRed = red;
    flashGreen = green;
    flashBlue = blue;
    // A new flash replaces one still fading. With 0 frames it keeps its full strength until the
    // next Update, which divides by 1 and so clears it.
    flashStrength = strength;
    flashFramesLeft = std::max(frames, 0);
}

void TLcfgScreen::Shake(int32_t strength, int32_t speed, int32_t frames) {
    // shakeOffset is left alone, so a new shake goes on from where the picture stands instead of
    // jumping.
    shakeStrength = strength;
    shakeSpeed = speed;
    shakeFramesLeft = std::max(frames, 0);
}

void TLcfgScreen::ShowMapAnimation(int32_t animation, int32_t target, bool wholeScreen) {
    animationId = animation;
    animationTarget = target;
    animationWholeScreen = wholeScreen ? 1 : 0;
    // StepAnimation counts before it tests, so the first Update sees 1, the value at which the
    // timings of frame 1 fire.
    animationCounter = 0;
    animationPlaying = 1;
    LoadMapAnimation();
}

void TLcfgScreen::SetWeather(int32_t kind, int32_t strength) {
    weather = kind;
    weatherStrength = std::clamp(strength, 0, kMaxWeatherStrength);
}

namespace {

// Moves a layer position n forward or back inside [0, size), returning how many times it
// wrapped.
int32_t WrapForward(int32_t& position, int32_t n, int32_t size) {
    // Expects n of 0 or more, since % would keep a negative sign. From 5100 by 40 in a size of
    // 5120: v is 5140, the position becomes 20 and 1 is returned. The sum is 64-bit so that it
    // cannot overflow.
    const int64_t v = int64_t{position} + n;
    position = static_cast<int32_t>(v % size);
    return static_cast<int32_t>(v / size);
}

int32_t WrapBack(int32_t& position, int32_t n, int32_t size) {
    const int64_t v = int64_t{position} - n;
    // Rounds up to the whole sizes needed to get back to 0 or above. From 10 back by 30 in 5120: v
    // is -20, crossed is (20 + 5119) / 5120 = 1 and the position is 5100. Landing exactly on -5120
    // also counts 1 and gives 0.
    const int64_t crossed = v < 0 ? (-v + size - 1) / size : 0;
    position = static_cast<int32_t>(v + crossed * size);
    return static_cast<int32_t>(crossed);
}

}  // namespace

int32_t TLcfgScreen::ShiftDown(int32_t n) {
    return WrapForward(layerY, n, kLayerHeight);
}
int32_t TLcfgScreen::ShiftUp(int32_t n) {
    return WrapBack(layerY, n, kLayerHeight);
}
int32_t TLcfgScreen::ShiftRight(int32_t n) {
    return WrapForward(layerX, n, kLayerWidth);
}
int32_t TLcfgScreen::ShiftLeft(int32_t n) {
    return WrapBack(layerX, n, kLayerWidth);
}

int32_t TLcfgScreen::TintRed() const {
    // The fade keeps its fractions in the double; only the value handed out is rounded, so
    // rounding errors do not add up over the frames.
    return RoundInt(tintRed);
}
int32_t TLcfgScreen::TintGreen() const {
    return RoundInt(tintGreen);
}
int32_t TLcfgScreen::TintBlue() const {
    return RoundInt(tintBlue);
}
int32_t TLcfgScreen::TintSaturation() const {
    return RoundInt(tintSaturation);
}
int32_t TLcfgScreen::FlashStrength() const {
    return RoundInt(flashStrength);
}
// A saved offset is held like one the shake moved.
int32_t TLcfgScreen::ShakeX() const {
    return std::clamp(shakeOffset, -kMaxShakeOffset, kMaxShakeOffset);
}
int32_t TLcfgScreen::ShakeY() const {
    return std::clamp(shakeOffsetY, -kMaxShakeOffset, kMaxShakeOffset);
}

int32_t TLcfgScreen::MapAnimationFrames(int32_t animation) const {
    if (!game_) return 0;
    const TLcfAnimationItem* item = game_->database().battleAnimations.FindById(animation);
    return item ? 2 * item->frames.Count() : 0;
}

void TLcfgScreen::ApplyColors(TVeloraSheet& sheet) const {
    sheet.toneA.SetAll(TintRed(), TintGreen(), TintBlue(), TintSaturation(), flashRed, flashGreen,
                       flashBlue, FlashStrength(), true);
}

void TLcfgScreen::Update() {
    if (tintFramesLeft > 0) --tintFramesLeft;
    // The counter drops first, so b counts the steps left including this one and the last lands on
    // the target. From 100 to 200 in 4 frames: 100 / 4 gives 125, then 75 / 3 gives 150, then 175
    // and 200. Afterwards b is 1 and the tint stays on its target.
    const double b = tintFramesLeft + 1;
    tintRed += (tintTargetRed - tintRed) / b;
    tintGreen += (tintTargetGreen - tintGreen) / b;
    tintBlue += (tintTargetBlue - tintBlue) / b;
    tintSaturation += (tintTargetSaturation - tintSaturation) / b;

    if (flashFramesLeft > 0) --flashFramesLeft;
    // The same even fade, towards 0: strength 20 over 4 frames goes 15, 10, 5, 0.
    flashStrength -= flashStrength / (flashFramesLeft + 1);

    if (shakeFramesLeft > 0) --shakeFramesLeft;
    if (shakeFramesLeft == 0) {
        // The last frame puts the picture straight back, however far out it was.
        shakeOffset = 0;
    } else {
        // 64-bit and reduced modulo 256 first, so no strength or speed overflows; a negative
        // product would turn the step's bounds around, so the step is at least 0.
        const int64_t speed = shakeSpeed, strength = shakeStrength;
        // k is an angle in 1/256 of a turn. With strength 4, speed 4 and 10 frames left it is 10 *
        // 6 * 4 % 256 = 240; the sine, about -0.38, times 9 is cut to d = -3.
        const int64_t k = (shakeFramesLeft % 256) * ((speed + 2) % 256) * 4 % 256;
        const int64_t d = TruncInt(std::sin(static_cast<double>(k) * std::numbers::pi / 128) *
                                   (2.0 * static_cast<double>(strength) + 1));
        // The offset follows d by at most this much per Update: strength 4 and speed 4 give 16 / 4
        // + 1 = 5, so from 0 it reaches -3 at once.
        const int64_t step = std::max<int64_t>(strength * speed / 4 + 1, 0);
        // Read through ShakeX so that a loaded offset outside the range is held before it enters
        // the sum.
        const int64_t offset = ShakeX();
        shakeOffset = static_cast<int32_t>(std::clamp<int64_t>(
            offset + std::clamp(d - offset, -step, step), -kMaxShakeOffset, kMaxShakeOffset));
    }
    shakeOffsetY = 0;

    // Must come after the flash fade above: timings start flashes of 0 frames, which a later fade
    // in the same Update would clear before they were drawn.
    StepAnimation();
    StepWeather();
}

void TLcfgScreen::StepAnimation() {
    if (!animationPlaying) return;
    ++animationCounter;
    // An unknown animation counts as 0 frames, so playing it ends here and the lookup below is not
    // reached with an id that has no item.
    if (animationCounter >= MapAnimationFrames(animationId)) {
        animationPlaying = 0;
        return;
    }
    // The animation player draws the cells and plays the timed sounds; the screen applies the
    // frame's flashes here so they follow the map's own flash rules.
    const TLcfAnimationItem* item = game_->database().battleAnimations.FindById(animationId);
    // Frames last two counts and timings number them from 1. Only odd counts fire, so each timing
    // fires once: count 1 is frame 1, count 3 is frame 2, count 5 is frame 3.
    const int32_t frame = animationCounter / 2 + 1;
    for (int32_t i = 0; i < item->timings.Count(); ++i) {
        const TLcfAnimationTimingItem& t = *item->timings.ItemAt(i);
        if (t.frame != frame || animationCounter % 2 != 1) continue;
        // Scope 2 flashes the screen and scope 1 the target character; any other value flashes
        // nothing.
        if (t.flashScope == 2) Flash(t.flashRed, t.flashGreen, t.flashBlue, t.flashStrength, 0);
        if (t.flashScope == 1) {
            game_->state().screenLinks().FlashCharacter(animationTarget, t.flashRed, t.flashGreen,
                                                        t.flashBlue, t.flashStrength, 0);
        }
        game_->state().system.PlaySound(t.sound);
    }
}

void TLcfgScreen::StepWeather() {
    if (weather != wkRain && weather != wkSnow) return;
    // Rain falls straight and fast; snow drifts and wavers, so it draws on the random source.
    const bool rain = weather == wkRain;
    // All particles are stepped, even those beyond the number the strength lets DrawWeather show.
    for (TParticle& p : particles) {
        if (p.life > 0) {
            --p.life;
            p.x -= rain ? 1 : Random(2);
            p.y += rain ? 4 : 2 + Random(2);
        } else if (Random(rain ? 10 : 20) == 0) {
            p.life = rain ? 12 : 30;
            p.x = Random(320);
            p.y = Random(160);
        }
    }
}

void TLcfgScreen::DrawWeather(TVeloraBoard& board) {
    if (weather != wkRain && weather != wkSnow) return;
    ApplyColors(particleSheet_);
    const bool rain = weather == wkRain;
    // These must match the lives StepWeather gives. After a change from snow to rain a life can
    // still be 30; such a particle is skipped below until it has counted down to 12.
    const int32_t maxLife = rain ? 12 : 30;
    const int32_t strength = std::clamp(weatherStrength, 0, kMaxWeatherStrength);
    const int32_t fade = strength + (rain ? 5 : 7);
    const TRect source = rain ? TRect{0, 0, 6, 24} : TRect{0, 24, 2, 26};
    const int32_t count = std::clamp(20 + 40 * strength, 0, kParticles);
    for (int32_t i = 0; i < count; ++i) {
        const TParticle& p = particles[static_cast<size_t>(i)];
        if (p.life < 1 || p.life > maxLife) continue;
        // Particles fade out as their life runs down. Rain of strength 2 starts at 12 * 7 = 84;
        // snow of strength 2 would start at 30 * 9 = 270 and is held to 255.
        particleSheet_.opacity = std::clamp(p.life * fade, 0, 255);
        // The layer offset is 0 to 319 across and 0 to 159 down, so copies from -1 on cover the
        // screen at any offset, and a particle that drifts out of its tile is still seen from the
        // neighbouring copy.
        for (int k = -1; k <= 1; ++k) {
            for (int j = -1; j <= 2; ++j) {
                board.DrawSheet(layerX / 16 + 320 * k + p.x + ShakeX(),
                                layerY / 16 + 160 * j + p.y + ShakeY(), particleSheet_, source);
            }
        }
    }
    particleSheet_.opacity = 255;
}

void TLcfgScreen::DrawMapAnimation(TVeloraBoard& board, bool targetShown, int32_t targetX,
                                   int32_t targetY) {
    if (!animationPlaying || !mapAnimation_) return;
    const TLcfAnimationItem* item = mapAnimation_->animation();
    // The graphic may still hold an earlier animation when the current id was not found; nothing
    // is drawn then.
    if (!item || item->id != animationId) return;
    // Counted from 0, unlike the frame number of the timings: counts 2 and 3 draw frame 1, while
    // the timing at count 3 is numbered 2.
    const int32_t n = animationCounter / 2;
    if (animationWholeScreen) {
        for (int k = -1; k <= 1; ++k) {
            for (int j = -1; j <= 2; ++j) {
                mapAnimation_->drawFrame(board, layerX / 16 + 320 * k + kTileMiddleX + ShakeX(), n,
                                         layerY / 16 + 160 * j + kTileMiddleY + ShakeY());
            }
        }
    } else if (item->placement == 1) {
        mapAnimation_->drawFrame(board, kScreenMiddleX + ShakeX(), n, kScreenMiddleY + ShakeY());
    } else if (targetShown) {
        // An alignment above 2 is taken as 2, which keeps the index inside the table and raises
        // the animation by 0.
        const int32_t raise = kAlignmentRaise[std::min<uint8_t>(item->alignment, 2)];
        mapAnimation_->drawFrame(board, targetX + ShakeX(), n, targetY - raise + ShakeY());
    }
}

}  // namespace zan
