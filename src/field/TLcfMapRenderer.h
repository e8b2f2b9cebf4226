// Draws the field: the panorama under cells that need it, the lower and upper tile layers, the
// characters by layer and depth, and the star tiles over them. Owns the chipset picture and the
// character-set cache of the current map.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "field/TLcfCharSetGraphic.h"
#include "field/TLcfChipSetGraphic.h"

namespace zan {

class TGameContext;
class TLcfgCharacter;

class TLcfMapRenderer {
public:
    explicit TLcfMapRenderer(TGameContext& game);

    // The whole map frame on the screen board (which it clears first).
    void Draw();
    // One character's sprite at its screen position (nothing for inactive or hidden ones).
    void DrawSprite(TLcfgCharacter& character);
    // Forgets the loaded pictures (a reset of the game).
    void Reset();

    // The screen tone (red, green, blue, gray), shake offsets in pixels: screen effects set them.
    int toneRed = 100, toneGreen = 100, toneBlue = 100, toneGray = 100;
    int shakeX = 0, shakeY = 0;
    // Whether the map row at screen y lies under the fully open message window.
    std::function<bool(int)> rowHidden;

    TLcfChipSetGraphic& chipset() { return chipset_; }
    TLcfCharSetGraphic& charsets() { return charsets_; }

private:
    // Follows the map state: its chipset, and the cache upkeep when another map was loaded.
    void SyncToMap();
    void DrawCharacterList(const std::vector<TLcfgCharacter*>& list);

    TGameContext& game_;
    TLcfChipSetGraphic chipset_;
    TLcfCharSetGraphic charsets_;
    std::int32_t mapIdSeen_ = -1;
    std::int32_t mapSaveSeen_ = -1;
    std::vector<TLcfgCharacter*> layers_[3];

    // A frame's working lists, kept to spare their allocations.
    struct TDepth {
        int y, x;
        bool hero;
        int order;  // the place in the list, which decides the rest
        TLcfgCharacter* character;
    };
    std::vector<TDepth> depths_;
    std::vector<int> middleY_;
    std::vector<bool> drawn_;
    // The cells the screen shows, rows -1 to 15 and columns -1 to 20 of it.
    static constexpr int kCellColumns = 22;
    static constexpr int kCellRows = 17;
    struct TCellTiles {
        bool onMap = false;
        bool lowerStar = false, upperStar = false;
        int lower = 0, upper = 0;
    };
    std::array<TCellTiles, kCellColumns * kCellRows> cells_{};
};

}  // namespace zan
