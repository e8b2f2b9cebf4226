// The database's terrains: step damage, encounter rate, vehicle passage and bush depth.
#pragma once

#include <cstdint>
#include <string>

#include "data/TCatalog.h"

namespace zan {

class TLcfGroundItem : public TCatalogItem {
public:
    std::string name;
    int32_t damage = 0;
    int32_t encounterRate = 100;
    std::string battleBackground;
    uint8_t boatPassable = 0;
    uint8_t shipPassable = 0;
    uint8_t airshipPassable = 1;
    uint8_t airshipLanding = 1;
    uint8_t bushDepth = 0;

    void DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool forReading) override;
};

class TLcfGround : public TCatalogOf<TLcfGroundItem> {
public:
    TLcfGround() : TCatalogOf("Invalid Terrain") {}
};

}  // namespace zan
