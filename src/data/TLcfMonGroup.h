// The database's troops: the monsters on the battle screen, the terrains where the troop may
// be met, and its battle event pages.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/TCatalog.h"
#include "data/TLcfBattleEventPage.h"
#include "data/TLcfIdSets.h"

namespace zan {

// One troop place: which monster stands where.
class TLcfMonGroupMonsterItem : public TCatalogItem {
public:
    int32_t monsterId = 1;
    int32_t x = 0;  // screen position of the monster's centre
    int32_t y = 0;
    uint8_t hidden = 0;

    void DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool forReading) override;
};

class TLcfMonGroupMonster : public TCatalogOf<TLcfMonGroupMonsterItem> {};

class TLcfMonGroupItem : public TCatalogItem {
public:
    std::string name;
    TLcfMonGroupMonster members;
    int32_t terrainCount = 0;
    std::vector<uint8_t> terrains;
    TLcfBattleEventPage battlePages;

    TLcfMonGroupItem() { battlePages.ResetEntries(1); }
    void DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool forReading) override;

    // Terrains beyond the stored set allow the troop.
    uint8_t TerrainAllowed(int32_t terrainId) const { return SetEntry(terrains, terrainId, 1); }
    void SetTerrainCount(int32_t count) { ResizeSet(terrains, count, 1); }
};

class TLcfMonGroup : public TCatalogOf<TLcfMonGroupItem> {
public:
    TLcfMonGroup() : TCatalogOf("Invalid Monsters Group") {}
};

}  // namespace zan
