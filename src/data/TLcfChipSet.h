// The database's chipsets: the tile picture, terrain and passage tables, water animation.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "data/TCatalog.h"

namespace zan {

class TLcfChipSetItem : public TCatalogItem {
public:
    static constexpr int32_t kLowerEntries = 162;
    static constexpr int32_t kUpperEntries = 144;

    // Passage flags of one table entry.
    static constexpr uint8_t kPassDown = 1, kPassLeft = 2, kPassRight = 4, kPassUp = 8, kStar = 16,
                             kWall = 32;

    std::string name;
    std::string fileName;
    std::array<uint16_t, kLowerEntries> terrainIds{};
    std::array<uint8_t, kLowerEntries> lowerPassage{};
    std::array<uint8_t, kUpperEntries> upperPassage{};
    int32_t waterPattern = 0;
    int32_t waterSpeed = 0;

    TLcfChipSetItem();
    void DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool forReading) override;
    void Reset() override;

    // The table index a map cell's tile id selects (lower table 0 to 161 for ids below 10000,
    // upper table 0 to 143 from 10000 on); -1 for a negative id.
    static int32_t TableIndex(int32_t tile);
    // 0 when the index lies outside the table.
    int32_t TerrainOf(int32_t tile) const;
    uint8_t LowerPassageOf(int32_t tile) const;
    uint8_t UpperPassageOf(int32_t tile) const;

    // Whether each table still holds its reset content (such a table is not written).
    bool TerrainIdsAreReset() const;
    bool LowerPassageIsReset() const;
    bool UpperPassageIsReset() const;
};

class TLcfChipSet : public TCatalogOf<TLcfChipSetItem> {
public:
    TLcfChipSet() : TCatalogOf("Invalid ChipSet Name") {}
};

}  // namespace zan
