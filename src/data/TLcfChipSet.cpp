// Chunks of the chipset records and their tables by tile id.
#include "data/TLcfChipSet.h"

#include <algorithm>

namespace zan {

namespace {

constexpr uint16_t kResetTerrain = 1;
constexpr uint8_t kResetLowerPassage = 15;
constexpr uint8_t kResetUpperPassage = 15;
// 31 is 15, the four direction bits, plus 16, the star bit.
constexpr uint8_t kResetUpperPassageFirst = 31;  // the empty upper tile: star, all directions

}  // namespace

// clang-format off
void TLcfChipSetItem::DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool) {
    switch (chunkId) {
        case 1: d.SetString("name", name, true); break;
        case 2: d.SetString("fileName", fileName, true); break;
        // ResetTo takes one value for the whole table, and OmitIf keeps a table that still has its
        // reset content out of the file.
        case 3: d.SetFixed("terrainIds", terrainIds).ResetTo(kResetTerrain).OmitIf(TerrainIdsAreReset()); break;
        case 4: d.SetFixed("lowerPassage", lowerPassage).ResetTo(kResetLowerPassage).OmitIf(LowerPassageIsReset()); break;
        case 5: d.SetFixed("upperPassage", upperPassage).ResetTo(kResetUpperPassage).OmitIf(UpperPassageIsReset()); break;
        case 11: d.SetInteger("waterPattern", waterPattern, 0); break;
        case 12: d.SetInteger("waterSpeed", waterSpeed, 0); break;
    }
}
// clang-format on

TLcfChipSetItem::TLcfChipSetItem() {
    terrainIds.fill(kResetTerrain);
    lowerPassage.fill(kResetLowerPassage);
    upperPassage.fill(kResetUpperPassage);
    upperPassage[0] = kResetUpperPassageFirst;
}

// Chunk 5 names a single reset value, 15, for the whole upper table. Entry 0 therefore gets its 31
// after the base call; set earlier, it would be overwritten.
void TLcfChipSetItem::Reset() {
    TCatalogItem::Reset();
    upperPassage[0] = kResetUpperPassageFirst;
}

bool TLcfChipSetItem::TerrainIdsAreReset() const {
    return std::all_of(terrainIds.begin(), terrainIds.end(),
                       [](uint16_t v) { return v == kResetTerrain; });
}

bool TLcfChipSetItem::LowerPassageIsReset() const {
    return std::all_of(lowerPassage.begin(), lowerPassage.end(),
                       [](uint8_t v) { return v == kResetLowerPassage; });
}

bool TLcfChipSetItem::UpperPassageIsReset() const {
    // Index 0 counts too: a changed first entry left out would come back as 31 on reading.
    return upperPassage[0] == kResetUpperPassageFirst &&
           std::all_of(upperPassage.begin() + 1, upperPassage.end(),
                       [](uint8_t v) { return v == kResetUpperPassage; });
}

// Blocks of ids share one entry below 5000, and from there each id has its own. Tile 2500 gives 2,
// 3120 gives 120 / 50 + 3 = 5, 4250 gives 250 / 50 + 6 = 11, and 5000 gives 18. The result does
// not say which table is meant: 3000 and 10003 both give 3, so the caller must pick the lookup
// that suits the id.
int32_t TLcfChipSetItem::TableIndex(int32_t tile) {
    if (tile < 0) return -1;
    if (tile < 3000) return tile / 1000;
    if (tile < 4000) return (tile - 3000) / 50 + 3;
    if (tile < 5000) return (tile - 4000) / 50 + 6;
    if (tile < 10000) return tile - 4982;
    // Ids above 10143 all share the last upper entry, 143.
    return std::clamp(tile - 10000, 0, kUpperEntries - 1);
}

int32_t TLcfChipSetItem::TerrainOf(int32_t tile) const {
    int32_t index = TableIndex(tile);
    // The upper check matters for ids 5144 to 9999, whose index is 162 or more: 5143 still reads
    // entry 161, while 5144 yields 0.
    return index >= 0 && index < kLowerEntries ? terrainIds[static_cast<size_t>(index)] : 0;
}

uint8_t TLcfChipSetItem::LowerPassageOf(int32_t tile) const {
    int32_t index = TableIndex(tile);
    return index >= 0 && index < kLowerEntries ? lowerPassage[static_cast<size_t>(index)] : 0;
}

uint8_t TLcfChipSetItem::UpperPassageOf(int32_t tile) const {
    int32_t index = TableIndex(tile);
    return index >= 0 && index < kUpperEntries ? upperPassage[static_cast<size_t>(index)] : 0;
}

}  // namespace zan
