// The database's attributes: physical or magical, and the damage rate per target rank.
#pragma once

#include <cstdint>
#include <string>

#include "data/TCatalog.h"

namespace zan {

class TLcfAttribItem : public TCatalogItem {
public:
    std::string name;
    uint8_t attributeKind = 0;  // 0 physical (weapon), 1 magical
    int32_t rateA = 300;        // damage rate in percent for targets of rank A to E
    int32_t rateB = 200;
    int32_t rateC = 100;
    int32_t rateD = 50;
    int32_t rateE = 0;

    void DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool forReading) override;

    // Rate for rank 0 to 4 (A to E); 0 for any other rank.
    int32_t Rate(int32_t rank) const;
};

class TLcfAttrib : public TCatalogOf<TLcfAttribItem> {
public:
    TLcfAttrib() : TCatalogOf("Invalid Attribute Name") {}
};

}  // namespace zan
