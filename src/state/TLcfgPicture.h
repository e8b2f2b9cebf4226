// The 20 picture slots events show over the map or the battle, and one slot.
#pragma once

#include <cstdint>
#include <string>

#include "data/TCatalog.h"
#include "graphics/TVeloraSheet.h"

namespace zan {

class TGameContext;
class TVeloraBoard;
class TLcfgScreen;

enum TPictureEffect : int32_t { peNone = 0, peRotation = 1, peWave = 2 };

// What show and move are given, in the units of the commands.
struct TPictureValues {
    double x = 0;
    double y = 0;
    int32_t magnification = 100;
    int32_t transparency = 0;
    int32_t red = 100;
    int32_t green = 100;
    int32_t blue = 100;
    int32_t saturation = 100;
    int32_t effect = peNone;
    int32_t effectStrength = 0;
};

class TLcfgPictureItem : public TCatalogItem {
public:
    void DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool forReading) override;
    void Reset() override;
    void LoadFromStream(TReadStream& stream) override;

    void Attach(TGameContext& game) { game_ = &game; }
    void Show(const std::string& file, const TPictureValues& v, bool withMap, bool useTransparent);
    void Move(const TPictureValues& v, int32_t frames);
    void Erase();
    void Update();
    void Draw(TVeloraBoard& board, const TLcfgScreen& screen);
    bool Shown() const { return !fileName.empty(); }
    // Loads the image of the file name, with the transparent-colour setting.
    void LoadImage();

    std::string fileName;
    double startX = 0, startY = 0;
    double x = 0, y = 0;
    uint8_t movesWithMap = 0;
    double magnification = 100;
    double transparency = 0;
    uint8_t useTransparent = 0;
    double red = 100, green = 100, blue = 100, saturation = 100;
    int32_t effect = peNone;
    double effectStrength = 0;
    double targetX = 0, targetY = 0;
    int32_t targetMagnification = 100;
    int32_t targetTransparency = 0;
    int32_t targetRed = 100, targetGreen = 100, targetBlue = 100, targetSaturation = 100;
    int32_t targetEffectStrength = 0;
    int32_t framesLeft = 0;
    double angle = 0;  // 1/256 of a turn
    int32_t wavePhase = 0;

    TVeloraSheet image;

private:
    TGameContext* game_ = nullptr;
};

class TLcfgPicture : public TCatalogOf<TLcfgPictureItem> {
public:
    static constexpr int32_t kSlots = 20;

    TLcfgPicture() { ResetSlots(); }
    void Attach(TGameContext& game);
    // Slots 1 to 20, each empty.
    void ResetSlots();
    void LoadFromStream(TReadStream& stream) override;

    // Slot n (1 to 20), or null.
    TLcfgPictureItem* Slot(int32_t n) const {
        return n >= 1 && n <= kSlots ? FindById(n) : nullptr;
    }
    void EraseAll();
    void UpdateAll();
    void DrawAll(TVeloraBoard& board, const TLcfgScreen& screen);
    // The map's picture moved by n (1/16 pixel) in a direction: pictures that move with the
    // map follow.
    void ShiftUp(int32_t n) { ShiftBy(0, -n / 16.0); }
    void ShiftDown(int32_t n) { ShiftBy(0, n / 16.0); }
    void ShiftLeft(int32_t n) { ShiftBy(-n / 16.0, 0); }
    void ShiftRight(int32_t n) { ShiftBy(n / 16.0, 0); }

private:
    void ShiftBy(double dx, double dy);
    TGameContext* game_ = nullptr;
};

}  // namespace zan
