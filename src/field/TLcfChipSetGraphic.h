// The chipset picture of the current map and the drawing of one 16 by 16 map cell from it:
// water autotiles built from quarters and animated, animated tiles, terrain autotiles built
// from quarters, and plain lower and upper tiles; which tiles are opaque or empty.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/TVeloraSheet.h"

namespace zan {

class TLcfChipSetItem;
class TResourceLookup;
class TVeloraBoard;

class TLcfChipSetGraphic {
public:
    static constexpr int kLowerFlags = 162;
    static constexpr int kPlainTiles = 144;

    TLcfChipSetGraphic();

    // Remembers the record (which must outlive its use here) and loads its picture.
    void SetChipset(const TLcfChipSetItem* record, TResourceLookup& lookup);
    // Nothing when `name` is the loaded picture's name.
    void LoadChipsetPicture(const std::string& name, TResourceLookup& lookup);
    // Takes a picture already loaded (tests and tools draw their own).
    void SetPicture(const TVeloraSheet& picture, const std::string& name);
    const std::string& pictureName() const { return name_; }

    void SetTransparency(bool flag);
    // A character's transparency 0 to 7 for tile sprites; 0 restores the opaque picture.
    void SetSpriteTransparency(int n);
    // The screen tone, on the picture and on the built autotiles alike.
    void SetTone(int red, int green, int blue, int gray);

    // For lower-layer tile numbers: the cell shows no transparent pixel.
    bool IsOpaque(int tile) const;
    // Plain lower tile k (0 to 143) or upper tile k is all transparent.
    bool LowerEmpty(int k) const { return lowerEmpty_[k]; }
    bool UpperEmpty(int k) const { return upperEmpty_[k]; }

    // Draws tile number `tile` at (x, y), animated by the frame counter.
    void DrawTile(TVeloraBoard& board, int x, int y, int tile, std::uint32_t frame);
    // DrawTile would draw nothing for the plain tile: all transparent, on a transparent
    // picture. Read where a layer is drawn, to spare most cells' upper tile the call.
    bool PlainTileDrawsNothing(int tile) const {
        if (!sheet_.transparent) return false;
        if (tile >= 5000 && tile < 5000 + kPlainTiles) return lowerEmpty_[tile - 5000];
        if (tile >= 10000 && tile < 20000) {
            return upperEmpty_[tile - 10000 < kPlainTiles ? tile - 10000 : kPlainTiles - 1];
        }
        return false;
    }

    // Where the quarters of a shape come from (relative to the autotile's origin), for the
    // water kind 0 to 2 with edge flags, or for terrain (kind 3).
    struct TQuarters {
        int at[4][2];  // x, y of the top-left, top-right, bottom-left, bottom-right quarter
    };
    static TQuarters WaterQuarters(int kind, int shape, int edges);
    static TQuarters TerrainQuarters(int shape);

    TVeloraSheet& sheet() { return sheet_; }
    int waterPattern = 0;
    int waterSpeed = 0;

private:
    void ComputeFlags();
    // The cache slot holding the built tile of `key`, building it from the quarters when new.
    int BuiltTile(int key, int originX, int originY, const TQuarters& quarters, int shiftX);
    void DrawBuilt(TVeloraBoard& board, int x, int y, int slot);
    void ClearCache();

    TVeloraSheet sheet_;
    std::string name_;
    bool loaded_ = false;
    std::array<bool, kLowerFlags> opaque_{};
    std::array<bool, kPlainTiles> lowerEmpty_{};
    std::array<bool, kPlainTiles> upperEmpty_{};
    // Built autotiles: 16 by 16 cells of a cache picture that shares the chipset's colours.
    TVeloraSheet cache_;
    std::vector<int> slotOfKey_;
    int nextSlot_ = 0;
};

}  // namespace zan
