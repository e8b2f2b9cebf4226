// The chipset picture and tile drawing.
#include "field/TLcfChipSetGraphic.h"

#include <algorithm>

#include "core/TResourceLookup.h"
#include "data/TLcfChipSet.h"
#include "graphics/TVeloraBoard.h"

namespace zan {

namespace {

using TShapeTable = std::array<TLcfChipSetGraphic::TQuarters, 47>;

// Shapes 0 to 46 of water A; 47 and 48 draw as shape 0, 49 is the full block.
constexpr TShapeTable kWaterA = {{
    {{{0, 64}, {8, 64}, {0, 72}, {8, 72}}},  // 0
    {{{0, 48}, {8, 64}, {0, 72}, {8, 72}}},  // 1
    {{{0, 64}, {8, 48}, {0, 72}, {8, 72}}},  // 2
    {{{0, 48}, {8, 48}, {0, 72}, {8, 72}}},  // 3
    {{{0, 64}, {8, 64}, {0, 72}, {8, 56}}},  // 4
    {{{0, 48}, {8, 64}, {0, 72}, {8, 56}}},  // 5
    {{{0, 64}, {8, 48}, {0, 72}, {8, 56}}},  // 6
    {{{0, 48}, {8, 48}, {0, 72}, {8, 56}}},  // 7
    {{{0, 64}, {8, 64}, {0, 56}, {8, 72}}},  // 8
    {{{0, 48}, {8, 64}, {0, 56}, {8, 72}}},  // 9
    {{{0, 64}, {8, 48}, {0, 56}, {8, 72}}},  // 10
    {{{0, 48}, {8, 48}, {0, 56}, {8, 72}}},  // 11
    {{{0, 64}, {8, 64}, {0, 56}, {8, 56}}},  // 12
    {{{0, 48}, {8, 64}, {0, 56}, {8, 56}}},  // 13
    {{{0, 64}, {8, 48}, {0, 56}, {8, 56}}},  // 14
    {{{0, 48}, {8, 48}, {0, 56}, {8, 56}}},  // 15
    {{{0, 16}, {8, 64}, {0, 24}, {8, 72}}},  // 16
    {{{0, 16}, {8, 48}, {0, 24}, {8, 72}}},  // 17
    {{{0, 16}, {8, 64}, {0, 24}, {8, 56}}},  // 18
    {{{0, 16}, {8, 48}, {0, 24}, {8, 56}}},  // 19
    {{{0, 32}, {8, 32}, {0, 72}, {8, 72}}},  // 20
    {{{0, 32}, {8, 32}, {0, 72}, {8, 56}}},  // 21
    {{{0, 32}, {8, 32}, {0, 56}, {8, 72}}},  // 22
    {{{0, 32}, {8, 32}, {0, 56}, {8, 56}}},  // 23
    {{{0, 64}, {8, 16}, {0, 72}, {8, 24}}},  // 24
    {{{0, 64}, {8, 16}, {0, 56}, {8, 24}}},  // 25
    {{{0, 48}, {8, 16}, {0, 72}, {8, 24}}},  // 26
    {{{0, 48}, {8, 16}, {0, 56}, {8, 24}}},  // 27
    {{{0, 64}, {8, 64}, {0, 40}, {8, 40}}},  // 28
    {{{0, 48}, {8, 64}, {0, 40}, {8, 40}}},  // 29
    {{{0, 64}, {8, 48}, {0, 40}, {8, 40}}},  // 30
    {{{0, 48}, {8, 48}, {0, 40}, {8, 40}}},  // 31
    {{{0, 16}, {8, 16}, {0, 24}, {8, 24}}},  // 32
    {{{0, 32}, {8, 32}, {0, 40}, {8, 40}}},  // 33
    {{{0, 0}, {8, 32}, {0, 24}, {8, 72}}},   // 34
    {{{0, 0}, {8, 32}, {0, 24}, {8, 56}}},   // 35
    {{{0, 32}, {8, 0}, {0, 72}, {8, 24}}},   // 36
    {{{0, 32}, {8, 0}, {0, 56}, {8, 24}}},   // 37
    {{{0, 64}, {8, 16}, {0, 40}, {8, 8}}},   // 38
    {{{0, 48}, {8, 16}, {0, 40}, {8, 8}}},   // 39
    {{{0, 16}, {8, 64}, {0, 8}, {8, 40}}},   // 40
    {{{0, 16}, {8, 48}, {0, 8}, {8, 40}}},   // 41
    {{{0, 0}, {8, 0}, {0, 24}, {8, 24}}},    // 42
    {{{0, 0}, {8, 32}, {0, 8}, {8, 40}}},    // 43
    {{{0, 16}, {8, 16}, {0, 8}, {8, 8}}},    // 44
    {{{0, 32}, {8, 0}, {0, 40}, {8, 8}}},    // 45
    {{{0, 0}, {8, 0}, {0, 8}, {8, 8}}},      // 46
}};

// Rows give the source corners of the top-left, top-right, bottom-left and bottom-right quarters
// within a 48 by 64 terrain block. Shapes 0 to 15 work as four bits on shape 0: bit 0 replaces the
// top-left quarter, bit 1 the top-right, bit 2 the bottom-right and bit 3 the bottom-left. Shape 5
// (1 + 4) thus takes (32, 0) at the top left and (40, 8) at the bottom right.
constexpr TShapeTable kTerrain = {{
    {{{16, 32}, {24, 32}, {16, 40}, {24, 40}}},  // 0
    {{{32, 0}, {24, 32}, {16, 40}, {24, 40}}},   // 1
    {{{16, 32}, {40, 0}, {16, 40}, {24, 40}}},   // 2
    {{{32, 0}, {40, 0}, {16, 40}, {24, 40}}},    // 3
    {{{16, 32}, {24, 32}, {16, 40}, {40, 8}}},   // 4
    {{{32, 0}, {24, 32}, {16, 40}, {40, 8}}},    // 5
    {{{16, 32}, {40, 0}, {16, 40}, {40, 8}}},    // 6
    {{{32, 0}, {40, 0}, {16, 40}, {40, 8}}},     // 7
    {{{16, 32}, {24, 32}, {32, 8}, {24, 40}}},   // 8
    {{{32, 0}, {24, 32}, {32, 8}, {24, 40}}},    // 9
    {{{16, 32}, {40, 0}, {32, 8}, {24, 40}}},    // 10
    {{{32, 0}, {40, 0}, {32, 8}, {24, 40}}},     // 11
    {{{16, 32}, {24, 32}, {32, 8}, {40, 8}}},    // 12
    {{{32, 0}, {24, 32}, {32, 8}, {40, 8}}},     // 13
    {{{16, 32}, {40, 0}, {32, 8}, {40, 8}}},     // 14
    {{{32, 0}, {40, 0}, {32, 8}, {40, 8}}},      // 15
    {{{0, 32}, {8, 32}, {0, 40}, {8, 40}}},      // 16
    {{{0, 32}, {40, 0}, {0, 40}, {8, 40}}},      // 17
    {{{0, 32}, {8, 32}, {0, 40}, {40, 8}}},      // 18
    {{{0, 32}, {40, 0}, {0, 40}, {40, 8}}},      // 19
    {{{16, 16}, {24, 16}, {16, 24}, {24, 24}}},  // 20
    {{{16, 16}, {24, 16}, {16, 24}, {40, 8}}},   // 21
    {{{16, 16}, {24, 16}, {32, 8}, {24, 24}}},   // 22
    {{{16, 16}, {24, 16}, {32, 8}, {40, 8}}},    // 23
    {{{32, 32}, {40, 32}, {32, 40}, {40, 40}}},  // 24
    {{{32, 32}, {40, 32}, {32, 8}, {40, 40}}},   // 25
    {{{32, 0}, {40, 32}, {32, 40}, {40, 40}}},   // 26
    {{{32, 0}, {40, 32}, {32, 8}, {40, 40}}},    // 27
    {{{16, 48}, {24, 48}, {16, 56}, {24, 56}}},  // 28
    {{{32, 0}, {24, 48}, {16, 56}, {24, 56}}},   // 29
    {{{16, 48}, {40, 0}, {16, 56}, {24, 56}}},   // 30
    {{{32, 0}, {40, 0}, {16, 56}, {24, 56}}},    // 31
    {{{0, 32}, {40, 32}, {0, 40}, {40, 40}}},    // 32
    {{{16, 16}, {24, 16}, {16, 56}, {24, 56}}},  // 33
    {{{0, 16}, {8, 16}, {0, 24}, {8, 24}}},      // 34
    {{{0, 16}, {8, 16}, {0, 24}, {40, 8}}},      // 35
    {{{32, 16}, {40, 16}, {32, 24}, {40, 24}}},  // 36
    {{{32, 16}, {40, 16}, {32, 8}, {40, 24}}},   // 37
    {{{32, 48}, {40, 48}, {32, 56}, {40, 56}}},  // 38
    {{{32, 0}, {40, 48}, {32, 56}, {40, 56}}},   // 39
    {{{0, 48}, {8, 48}, {0, 56}, {8, 56}}},      // 40
    {{{0, 48}, {40, 0}, {0, 56}, {8, 56}}},      // 41
    {{{0, 16}, {40, 16}, {0, 24}, {40, 24}}},    // 42
    {{{0, 16}, {8, 16}, {0, 56}, {8, 56}}},      // 43
    {{{0, 48}, {40, 48}, {0, 56}, {40, 56}}},    // 44
    {{{32, 16}, {40, 16}, {32, 56}, {40, 56}}},  // 45
    {{{0, 16}, {40, 16}, {0, 56}, {40, 56}}},    // 46
}};

// The first 16 by 16 cell of a block, uncut. WaterQuarters still moves it for kinds 1 and 2.
constexpr TLcfChipSetGraphic::TQuarters kFullBlock = {{{0, 0}, {8, 0}, {0, 8}, {8, 8}}};

constexpr int kCacheColumns = 64;
constexpr int kCacheRows = 64;
// 4096 slots for 15000 possible keys, so the cache can fill up; BuiltTile then returns -1 and
// DrawTile puts the quarters on the board itself.
constexpr int kCacheSlots = kCacheColumns * kCacheRows;
// Keys: water (kind, shape, edges, animation column), then terrain (autotile, shape).
constexpr int kWaterKeys = 3 * 50 * 32 * 3;
// These 600 keys follow the 14400 water keys, so terrain uses 14400 to 14999 and the two ranges
// never meet.
constexpr int kTerrainKeys = 12 * 50;

// Top-left corners of the 48 by 64 blocks, in tile number order. ComputeFlags and DrawTile both
// index this table, so the opaque flags follow the same order.
constexpr std::array<std::array<int, 2>, 12> kTerrainOrigins = {{{0, 128},
                                                                 {48, 128},
                                                                 {0, 192},
                                                                 {48, 192},
                                                                 {96, 0},
                                                                 {144, 0},
                                                                 {96, 64},
                                                                 {144, 64},
                                                                 {96, 128},
                                                                 {144, 128},
                                                                 {96, 192},
                                                                 {144, 192}}};

// Tiles 0 to 95 fill six columns from x 192 over the full height, and 96 to 143 go on at x 288
// from the top. The column needs no subtraction in the second part because 96 is a multiple of 6:
// k = 100 gives column 4, x 352, y 0.
TRect PlainLowerRect(int k) {
    if (k < 96) return RectOfSize(192 + 16 * (k % 6), 16 * (k / 6), 16, 16);
    return RectOfSize(288 + 16 * (k % 6), 16 * ((k - 96) / 6), 16, 16);
}

// The first 48 upper tiles lie under the last plain lower ones, from y 128, and the rest start at
// x 384. The last one, k = 143, gives x 464 and y 240, the bottom right cell of the 480 by 256
// picture.
TRect UpperRect(int k) {
    if (k < 48) return RectOfSize(288 + 16 * (k % 6), 128 + 16 * (k / 6), 16, 16);
    return RectOfSize(384 + 16 * (k % 6), 16 * ((k - 48) / 6), 16, 16);
}

}  // namespace

// The key table gets its full size here and keeps it; -1 marks a key whose tile is not built yet.
TLcfChipSetGraphic::TLcfChipSetGraphic() : slotOfKey_(kWaterKeys + kTerrainKeys, -1) {
    sheet_.transparent = true;
    cache_.transparent = true;
}

// Starts from the water A table, moves the quarters for the other kinds, then lets the edge flags
// replace single quarters. The edge step must come last, since it overwrites the position whatever
// the shape or kind chose. The shape must be 0 to 49, as it indexes the table directly.
TLcfChipSetGraphic::TQuarters TLcfChipSetGraphic::WaterQuarters(int kind, int shape, int edges) {
    TQuarters q = shape == 49 ? kFullBlock : kWaterA[shape >= 47 ? 0 : shape];
    if (kind == 1) {
        // Kind 1 has its own pixels above y 64, 48 to the right, and shares the rows from 64 down
        // with kind 0. In shape 1 only the top-left quarter moves, from (0, 48) to (48, 48).
        for (auto& at : q.at)
            if (at[1] < 64) at[0] += 48;
    } else if (kind == 2) {
        if (shape == 49) {
            q = {{{0, 96}, {8, 96}, {0, 104}, {8, 104}}};
        } else {
            // Only the quarters at y 64 and 72 differ for kind 2; they come from y 112 and 120,
            // while the others stay shared with kind 0.
            for (auto& at : q.at)
                if (at[1] == 64 || at[1] == 72) at[1] += 48;
        }
    }
    const int edgeTop = kind == 2 ? 96 : 80;
    // Bits 0 to 3 stand for top-left, top-right, bottom-left and bottom-right, unlike the order in
    // the terrain shapes. Edges 5 on kind 0 replaces the left half with (0, 80) and (0, 88).
    // Setting x afresh also drops the 48 added for kind 1.
    for (int b = 0; b < 4; ++b) {
        if (!(edges & (1 << b))) continue;
        q.at[b][0] = 8 * (b % 2);
        q.at[b][1] = edgeTop + 8 * (b / 2);
    }
    return q;
}

TLcfChipSetGraphic::TQuarters TLcfChipSetGraphic::TerrainQuarters(int shape) {
    // The table ends at shape 46, so 47 and 48 must be turned into 0 before indexing.
    return shape == 49 ? kFullBlock : kTerrain[shape >= 47 ? 0 : shape];
}

// A null record gives pattern 0, speed 0 and an empty name, which leads to a blank picture. The
// pattern and speed are set even when the name is unchanged and the load is skipped.
void TLcfChipSetGraphic::SetChipset(const TLcfChipSetItem* record, TResourceLookup& lookup) {
    waterPattern = record ? record->waterPattern : 0;
    waterSpeed = record ? record->waterSpeed : 0;
    LoadChipsetPicture(record ? record->fileName : std::string(), lookup);
}

void TLcfChipSetGraphic::LoadChipsetPicture(const std::string& name, TResourceLookup& lookup) {
    // loaded_ is needed beside the name: name_ starts out empty, so a first call with an empty
    // name would otherwise return without setting up any picture.
    if (loaded_ && name == name_) return;
    TVeloraSheet picture(480, 256);
    if (!name.empty()) {
        picture.LoadFromFile(lookup.FindResourceFile(name, "ChipSet", kPictureExtensions), false);
    }
    SetPicture(picture, name);
}

void TLcfChipSetGraphic::SetPicture(const TVeloraSheet& picture, const std::string& name) {
    // The assignment below replaces the whole sheet, so transparency and opacity are saved first
    // and put back after it.
    const bool transparent = sheet_.transparent;
    const int opacity = sheet_.opacity;
    sheet_ = picture;
    // Every region stays addressable whatever the picture's size.
    if (sheet_.width() != 480 || sheet_.height() != 256) {
        TVeloraSheet sized(480, 256);
        // The palette is copied entry by entry because the new sheet starts without the picture's
        // colours; RecomputeColors follows once palette and pixels are in place.
        const TPalette& palette = picture.palette();
        for (int i = 0; i < 256; ++i)
            sized.SetPaletteEntry(i, palette[i].red, palette[i].green, palette[i].blue);
        sized.CopyFrom(0, 0, picture.Bounds(), picture);
        sized.RecomputeColors();
        sheet_ = sized;
    }
    sheet_.transparent = transparent;
    sheet_.opacity = opacity;
    name_ = name;
    loaded_ = true;
    ComputeFlags();
    // Built tiles hold pixels of the former picture and have to go whenever sheet_ changes.
    ClearCache();
}

// Fills opaque_ in the order IsOpaque reads it: 0 to 2 water, 3 to 5 animated tiles, 6 to 17
// terrain, 18 to 161 plain lower tiles. Autotiles are judged by whole regions, so one transparent
// pixel clears the flag for every shape taken from that region.
void TLcfChipSetGraphic::ComputeFlags() {
    const bool water =
        sheet_.NoneTransparent({0, 0, 96, 64}) && sheet_.NoneTransparent({0, 64, 48, 128});
    for (int i = 0; i < 3; ++i) opaque_[i] = water;
    // The 64 rows hold the four animation frames, so a column counts as opaque only when all four
    // are.
    for (int a = 0; a < 3; ++a)
        opaque_[3 + a] = sheet_.NoneTransparent(RectOfSize(48 + 16 * a, 64, 16, 64));
    for (int t = 0; t < 12; ++t) {
        opaque_[6 + t] = sheet_.NoneTransparent(
            RectOfSize(kTerrainOrigins[t][0], kTerrainOrigins[t][1], 48, 64));
    }
    for (int k = 0; k < kPlainTiles; ++k) {
        opaque_[18 + k] = sheet_.NoneTransparent(PlainLowerRect(k));
        lowerEmpty_[k] = sheet_.AllTransparent(PlainLowerRect(k));
        upperEmpty_[k] = sheet_.AllTransparent(UpperRect(k));
    }
}

// A new sheet has none of the chipset's settings, so palette and tone are copied over again;
// otherwise built tiles would differ in colour from tiles drawn straight from the picture.
void TLcfChipSetGraphic::ClearCache() {
    cache_ = TVeloraSheet(16 * kCacheColumns, 16 * kCacheRows);
    const TPalette& palette = sheet_.palette();
    for (int i = 0; i < 256; ++i)
        cache_.SetPaletteEntry(i, palette[i].red, palette[i].green, palette[i].blue);
    cache_.transparent = true;
    cache_.toneA.SetTone(sheet_.toneA.toneRed(), sheet_.toneA.toneGreen(), sheet_.toneA.toneBlue(),
                         sheet_.toneA.toneGray(), false);
    cache_.RecomputeColors();
    // Old slot numbers would point at blank cells of the new sheet, so each key goes back to -1
    // together with the restart of nextSlot_.
    std::fill(slotOfKey_.begin(), slotOfKey_.end(), -1);
    nextSlot_ = 0;
}

void TLcfChipSetGraphic::SetTransparency(bool flag) {
    sheet_.transparent = flag;
    cache_.transparent = flag;
}

void TLcfChipSetGraphic::SetSpriteTransparency(int n) {
    // 0 gives 255 and 7 gives 45, so the sprite never vanishes fully. Only sheet_ is set;
    // DrawBuilt passes the value on to the cache.
    sheet_.opacity = 255 - 30 * std::clamp(n, 0, 7);
}

void TLcfChipSetGraphic::SetTone(int red, int green, int blue, int gray) {
    sheet_.toneA.SetTone(red, green, blue, gray, true);
    cache_.toneA.SetTone(red, green, blue, gray, true);
}

bool TLcfChipSetGraphic::IsOpaque(int tile) const {
    if (tile < 0) return false;
    // One entry answers for the three water kinds, as ComputeFlags stores the same value in all of
    // them.
    if (tile < 3000) return opaque_[0];
    if (tile < 4000) return opaque_[3 + std::min((tile - 3000) / 50, 2)];
    // Tile 4123 gives 123 / 50 = 2 and so opaque_[8]. Numbers from 4600 count as the last terrain,
    // the same cap as in DrawTile.
    if (tile < 5000) return opaque_[6 + std::min((tile - 4000) / 50, 11)];
    if (tile < 5000 + kPlainTiles) return opaque_[18 + tile - 5000];
    return false;
}

int TLcfChipSetGraphic::BuiltTile(int key, int originX, int originY, const TQuarters& quarters,
                                  int shiftX) {
    // A reference into the table, so assigning the slot below also records it for the key.
    int& slot = slotOfKey_[key];
    if (slot >= 0) return slot;
    // The key stays at -1 when the cache is full, and the caller has to handle the -1.
    if (nextSlot_ >= kCacheSlots) return -1;
    slot = nextSlot_++;
    // Slot 70 lies in column 6 of row 1, at (96, 16). DrawBuilt must use the same formula.
    const int cx = 16 * (slot % kCacheColumns), cy = 16 * (slot / kCacheColumns);
    // The built cell keeps index 0 where the picture has it, so transparency still applies.
    const bool keep = sheet_.transparent;
    sheet_.transparent = false;
    for (int q = 0; q < 4; ++q) {
        const int sx = originX + quarters.at[q][0] + shiftX, sy = originY + quarters.at[q][1];
        cache_.CopyFrom(cx + 8 * (q % 2), cy + 8 * (q / 2), RectOfSize(sx, sy, 8, 8), sheet_);
    }
    sheet_.transparent = keep;
    return slot;
}

void TLcfChipSetGraphic::DrawBuilt(TVeloraBoard& board, int x, int y, int slot) {
    const int cx = 16 * (slot % kCacheColumns), cy = 16 * (slot / kCacheColumns);
    // Copied at each draw because SetSpriteTransparency may have changed the sheet since the tile
    // was built.
    cache_.opacity = sheet_.opacity;
    board.DrawSheet(x, y, cache_, RectOfSize(cx, cy, 16, 16));
}

// The ranges are tested in rising order, each test relying on the ones before it. Negative
// numbers, 5144 to 9999 and 20000 upwards draw nothing.
void TLcfChipSetGraphic::DrawTile(TVeloraBoard& board, int x, int y, int tile,
                                  std::uint32_t frame) {
    if (tile < 0) return;
    if (tile < 3000) {
        // Tile 2137 is kind 2, shape 37, edges 2. Edges can reach 19 here, so only the low four
        // bits are used below.
        const int kind = tile / 1000, shape = tile % 50, edges = (tile % 1000) / 50;
        // The picture changes every 12 frames at a nonzero speed, else every 24. Back and forth
        // takes four steps a round, the plain cycle three.
        const std::uint32_t n = waterSpeed != 0 ? frame / 12 : frame / 24;
        static constexpr int kBackAndForth[4] = {0, 1, 2, 1};
        const int column = waterPattern != 0 ? static_cast<int>(n % 3) : kBackAndForth[n % 4];
        const TQuarters quarters = WaterQuarters(kind, shape, edges & 15);
        // Each factor exceeds the largest value of the part it makes room for, so no two
        // combinations share a key. Kind 2, shape 37, edges 2, column 1 give ((100 + 37) * 32 + 2)
        // * 3 + 1 = 13159.
        const int key = ((kind * 50 + shape) * 32 + (edges & 15)) * 3 + column;
        const int slot = BuiltTile(key, 0, 0, quarters, 16 * column);
        if (slot >= 0) {
            DrawBuilt(board, x, y, slot);
        } else {
            for (int q = 0; q < 4; ++q) {
                board.DrawSheet(
                    x + 8 * (q % 2), y + 8 * (q / 2), sheet_,
                    RectOfSize(quarters.at[q][0] + 16 * column, quarters.at[q][1], 8, 8));
            }
        }
        return;
    }
    if (tile < 4000) {
        const int a = std::min((tile - 3000) / 50, 2);
        // Each of the four frames lasts 6 ticks; at frame 20 the step is 3 and the source row is y
        // 112.
        board.DrawSheet(
            x, y, sheet_,
            RectOfSize(48 + 16 * a, 64 + 16 * static_cast<int>((frame / 6) % 4), 16, 16));
        return;
    }
    if (tile < 5000) {
        const int t = std::min((tile - 4000) / 50, 11), shape = tile % 50;
        const TQuarters quarters = TerrainQuarters(shape);
        const int ox = kTerrainOrigins[t][0], oy = kTerrainOrigins[t][1];
        // Terrain has no animation, so the key needs only block and shape: tile 4123 is block 2,
        // shape 23, key 14523.
        const int slot = BuiltTile(kWaterKeys + t * 50 + shape, ox, oy, quarters, 0);
        if (slot >= 0) {
            DrawBuilt(board, x, y, slot);
        } else {
            for (int q = 0; q < 4; ++q) {
                board.DrawSheet(x + 8 * (q % 2), y + 8 * (q / 2), sheet_,
                                RectOfSize(ox + quarters.at[q][0], oy + quarters.at[q][1], 8, 8));
            }
        }
        return;
    }
    if (tile < 5000 + kPlainTiles) {
        const int k = tile - 5000;
        // With transparency off even an all-transparent cell has to be drawn, so the shortcut
        // holds only while it is on.
        if (lowerEmpty_[k] && sheet_.transparent) return;
        board.DrawSheet(x, y, sheet_, PlainLowerRect(k));
        return;
    }
    if (tile >= 10000 && tile < 20000) {
        // Numbers 10144 to 19999 draw upper tile 143; PlainTileDrawsNothing applies the same limit
        // and must stay in step.
        const int k = std::clamp(tile - 10000, 0, kPlainTiles - 1);
        if (upperEmpty_[k] && sheet_.transparent) return;
        board.DrawSheet(x, y, sheet_, UpperRect(k));
    }
}

}  // namespace zan
