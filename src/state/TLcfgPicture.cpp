// The picture slots: show, move over time, the wind-down of a rotation, and drawing.
#include "state/TLcfgPicture.h"

#include <cmath>

#include "context/TGameContext.h"
#include "core/TResourceLookup.h"
#include "graphics/TVeloraBoard.h"
#include "graphics/VeloraBlit.h"
#include "state/TLcfgScreen.h"

namespace zan {

// clang-format off
void TLcfgPictureItem::DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool) {
    // The chunk numbers are what a save knows the fields by, so renumbering one breaks existing
    // saves. The image has no chunk and is rebuilt from fileName after loading.
    switch (chunkId) {
        case 1: d.SetString("fileName", fileName, true); break;
        case 2: d.SetReal("startX", startX, 0.0); break;
        case 3: d.SetReal("startY", startY, 0.0); break;
        case 4: d.SetReal("x", x, 0.0); break;
        case 5: d.SetReal("y", y, 0.0); break;
        case 6: d.SetByte("movesWithMap", movesWithMap, 0); break;
        case 7: d.SetReal("magnification", magnification, 100.0); break;
        case 8: d.SetReal("transparency", transparency, 0.0); break;
        case 9: d.SetByte("useTransparent", useTransparent, 0); break;
        case 11: d.SetReal("red", red, 100.0); break;
        case 12: d.SetReal("green", green, 100.0); break;
        case 13: d.SetReal("blue", blue, 100.0); break;
        case 14: d.SetReal("saturation", saturation, 100.0); break;
        case 15: d.SetInteger("effect", effect, 0); break;
        case 16: d.SetReal("effectStrength", effectStrength, 0.0); break;
        case 31: d.SetReal("targetX", targetX, 0.0); break;
        case 32: d.SetReal("targetY", targetY, 0.0); break;
        case 33: d.SetInteger("targetMagnification", targetMagnification, 100); break;
        case 34: d.SetInteger("targetTransparency", targetTransparency, 0); break;
        case 41: d.SetInteger("targetRed", targetRed, 100); break;
        case 42: d.SetInteger("targetGreen", targetGreen, 100); break;
        case 43: d.SetInteger("targetBlue", targetBlue, 100); break;
        case 44: d.SetInteger("targetSaturation", targetSaturation, 100); break;
        case 46: d.SetInteger("targetEffectStrength", targetEffectStrength, 0); break;
        case 51: d.SetInteger("framesLeft", framesLeft, 0); break;
        case 52: d.SetReal("angle", angle, 0.0); break;
        case 53: d.SetInteger("wavePhase", wavePhase, 0); break;
    }
}
// clang-format on

void TLcfgPictureItem::Reset() {
    TCatalogItem::Reset();
    image = TVeloraSheet();
}

void TLcfgPictureItem::LoadFromStream(TReadStream& stream) {
    TCatalogItem::LoadFromStream(stream);
    // The stream brings back the file name but no pixels, so the image is loaded anew, or dropped
    // when the slot shows nothing.
    if (Shown()) {
        LoadImage();
    } else {
        image = TVeloraSheet();
    }
}

void TLcfgPictureItem::LoadImage() {
    image = TVeloraSheet();
    // A slot not yet attached has no lookup to find the file with and keeps an empty image;
    // TLcfgPicture::LoadFromStream loads it later, once it has attached the slot.
    if (!game_ || fileName.empty()) return;
    image.autoSize = true;
    image.LoadFromFile(game_->lookup().FindResourceFile(fileName, "Picture", kPictureExtensions),
                       true);
    image.transparent = useTransparent != 0;
}

void TLcfgPictureItem::Show(const std::string& file, const TPictureValues& v, bool withMap,
                            bool useTransparentColor) {
    // The same picture shown again keeps its image: an event that shows it in a loop would
    // read the file thousands of times a frame.
    const bool sameImage = game_ && !file.empty() && file == fileName && image.width() > 0;
    // The comparison with the old name must come before this line, or every file would seem to be
    // the one already loaded.
    fileName = file;
    // Current values and targets start equal, so Update leaves the picture where it is until Move
    // sets new targets.
    startX = x = targetX = v.x;
    startY = y = targetY = v.y;
    movesWithMap = withMap ? 1 : 0;
    magnification = targetMagnification = v.magnification;
    transparency = targetTransparency = v.transparency;
    useTransparent = useTransparentColor ? 1 : 0;
    red = targetRed = v.red;
    green = targetGreen = v.green;
    blue = targetBlue = v.blue;
    saturation = targetSaturation = v.saturation;
    effect = v.effect;
    effectStrength = targetEffectStrength = v.effectStrength;
    // A strength left above zero without an effect would be taken by Update for a rotation winding
    // down.
    if (effect == peNone) effectStrength = 0;
    framesLeft = 0;
    angle = 0;
    wavePhase = 0;
    if (sameImage) {
        // The same file may be shown again with another transparency choice, so the flag is set
        // even when the image is kept.
        image.transparent = useTransparent != 0;
    } else {
        LoadImage();
    }
}

void TLcfgPictureItem::Move(const TPictureValues& v, int32_t frames) {
    if (movesWithMap) {
        targetX = v.x + (targetX - startX);
        targetY = v.y + (targetY - startY);
    } else {
        targetX = v.x;
        targetY = v.y;
    }
    targetMagnification = v.magnification;
    targetTransparency = v.transparency;
    targetRed = v.red;
    targetGreen = v.green;
    targetBlue = v.blue;
    targetSaturation = v.saturation;
    // The old and the new effect together decide what happens. A pair not handled below, such as
    // none to wave, leaves the effect and its strength as they were.
    const int32_t g = effect;
    const int32_t k = v.effect;
    if (k == g && k != peNone) {
        targetEffectStrength = v.effectStrength;
    } else if (g == peWave && k == peNone) {
        // The effect stays a wave while its strength eases to zero, so the waving fades out
        // instead of stopping at once.
        targetEffectStrength = 0;
    } else if (g == peRotation && k == peNone) {
        // Only the effect is cleared. The strength stays, and Update uses it to wind the rotation
        // down.
        effect = peNone;
    } else if ((g == peRotation && k == peWave) || (g == peWave && k == peRotation)) {
        effect = k;
        // The old strength belongs to the other effect, so the new one applies at once instead of
        // being eased in.
        effectStrength = targetEffectStrength = v.effectStrength;
    }
    // With 0 frames, or a negative count, the next Update lands on the targets at once.
    framesLeft = std::max(frames, 0);
}

void TLcfgPictureItem::Erase() {
    // The other values stay until the next Show overwrites them. With the name gone, showing the
    // same file again loads it afresh.
    fileName.clear();
    image = TVeloraSheet();
}

void TLcfgPictureItem::Update() {
    if (framesLeft > 0) --framesLeft;
    // Dividing the remaining distance by the remaining steps gives an even pace. From 0 to 100 in
    // 4 frames, b runs 4, 3, 2, 1 and x becomes 25, 50, 75, 100. At rest b is 1, so the values
    // hold their targets.
    const double b = framesLeft + 1;
    x += (targetX - x) / b;
    y += (targetY - y) / b;
    magnification += (targetMagnification - magnification) / b;
    transparency += (targetTransparency - transparency) / b;
    red += (targetRed - red) / b;
    green += (targetGreen - green) / b;
    blue += (targetBlue - blue) / b;
    saturation += (targetSaturation - saturation) / b;
    if (effect == peRotation) {
        effectStrength += (targetEffectStrength - effectStrength) / b;
        // A full turn is 256 units. The angle may grow past that here, as Draw reduces it.
        angle += effectStrength;
    } else if (effect == peWave) {
        effectStrength += (targetEffectStrength - effectStrength) / b;
        wavePhase += 8;
    } else if (TruncInt(effectStrength) > 0) {
        // A rotation winding down: it keeps turning while a whole turn still fits into the
        // move, then comes to rest upright.
        const int32_t h = 256 / TruncInt(effectStrength);
        if (h < framesLeft || angle > 0) {
            // The old angle is brought below 256 before the step, so a result of 256 or more means
            // a turn was just completed. At strength 10, 250 becomes 260: with 40 frames left it
            // turns on to 14, with 25 or fewer it is set to 0.
            angle = std::fmod(angle, 256.0) + effectStrength;
            if (h >= framesLeft && angle >= 256) angle = 0;
        }
    }
}

void TLcfgPictureItem::Draw(TVeloraBoard& board, const TLcfgScreen& screen) {
    if (!Shown() || image.width() < 1 || image.height() < 1) return;
    image.toneA.SetAll(RoundInt(red), RoundInt(green), RoundInt(blue), RoundInt(saturation),
                       screen.flashRed, screen.flashGreen, screen.flashBlue, screen.FlashStrength(),
                       true);
    // Transparency is a percentage, opacity runs to 255: 0 gives 255, 20 gives 204 and 100 gives
    // 0.
    image.opacity = std::clamp(RoundInt(255 - transparency * 255 / 100), 0, 255);
    const double cx = RoundInt(x) + screen.ShakeX();
    const double cy = RoundInt(y) + screen.ShakeY();
    const double zoom = magnification / 100;
    const int w = image.width();
    const int h = image.height();
    // The remainder of a negative angle is negative in C++, so 256 is added and the remainder
    // taken again: -10 becomes 246.
    const int turn = ((RoundInt(angle) % 256) + 256) % 256;
    if (effect == peWave) {
        board.DrawSheetWaved(static_cast<int>(cx), static_cast<int>(cy), image, image.Bounds(),
                             w / 2, h / 2, RoundInt(effectStrength * 4), 32, wavePhase, zoom);
    } else if (effect == peRotation || turn != 0) {
        // This also draws a rotation winding down, whose effect is already none while its angle is
        // not yet 0.
        board.DrawSheetRotated(cx, cy, image, image.Bounds(), w / 2.0, h / 2.0, turn, zoom);
    } else {
        board.DrawSheetZoomed(cx, cy, image, image.Bounds(), w / 2.0, h / 2.0, zoom);
    }
}

void TLcfgPicture::Attach(TGameContext& game) {
    game_ = &game;
    for (int32_t i = 0; i < Count(); ++i) ItemAt(i)->Attach(game);
}

void TLcfgPicture::ResetSlots() {
    ResetEntries(kSlots);
    // Slots need the game to load their images, so it is handed out again after the entries are
    // reset.
    if (game_) Attach(*game_);
}

void TLcfgPicture::LoadFromStream(TReadStream& stream) {
    // Only slots 1 to 20 exist; a saved list never adds or drops one.
    TCatalogOf::LoadFromStream(stream);
    for (int32_t n = 1; n <= kSlots; ++n) FindOrCreate(n);
    // Going backwards keeps the indexes still to be visited valid when an entry is erased.
    for (int32_t i = Count() - 1; i >= 0; --i) {
        const int32_t id = ItemAt(i)->id;
        if (id < 1 || id > kSlots) items.erase(items.begin() + i);
    }
    if (game_) {
        for (int32_t i = 0; i < Count(); ++i) {
            TLcfgPictureItem& p = *ItemAt(i);
            p.Attach(*game_);
            // An image already loaded with its slot has a width and is not read from disk twice.
            if (p.Shown() && p.image.width() == 0) p.LoadImage();
        }
    }
}

void TLcfgPicture::EraseAll() {
    for (int32_t i = 0; i < Count(); ++i) ItemAt(i)->Erase();
}

void TLcfgPicture::UpdateAll() {
    for (int32_t i = 0; i < Count(); ++i) ItemAt(i)->Update();
}

void TLcfgPicture::DrawAll(TVeloraBoard& board, const TLcfgScreen& screen) {
    // Later entries are drawn over earlier ones.
    for (int32_t i = 0; i < Count(); ++i) ItemAt(i)->Draw(board, screen);
}

void TLcfgPicture::ShiftBy(double dx, double dy) {
    for (int32_t i = 0; i < Count(); ++i) {
        TLcfgPictureItem& p = *ItemAt(i);
        if (!p.movesWithMap) continue;
        p.x += dx;
        p.y += dy;
        // The target shifts with the position, so a move under way keeps its remaining distance
        // and pace.
        p.targetX += dx;
        p.targetY += dy;
    }
}

}  // namespace zan
