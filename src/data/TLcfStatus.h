// The database's conditions: duration, restrictions, stat effects, texts and damage over time.
#pragma once

#include <cstdint>
#include <string>

#include "data/TCatalog.h"

namespace zan {

class TLcfStatusItem : public TCatalogItem {
public:
    // Condition 1 is being unable to fight; it resets differently.
    static constexpr int32_t kFallenId = 1;

    std::string name;
    uint8_t persists = 0;
    int32_t color = 6;
    int32_t priority = 50;
    uint8_t restriction = 0;  // 0 none, 1 cannot act, 2/3 attacks enemies/allies at random
    int32_t chanceA = 100;    // infliction chance in percent for targets of rank A to E
    int32_t chanceB = 80;
    int32_t chanceC = 60;
    int32_t chanceD = 30;
    int32_t chanceE = 0;
    int32_t minTurns = 0;
    int32_t recoveryChance = 0;
    int32_t damageReleaseChance = 0;
    uint8_t halvesAttack = 0;
    uint8_t halvesDefense = 0;
    uint8_t halvesSpirit = 0;
    uint8_t halvesAgility = 0;
    int32_t hitRate = 100;
    uint8_t sealsPhysical = 0;
    int32_t physicalThreshold = 0;
    uint8_t sealsMagical = 0;
    int32_t magicalThreshold = 0;
    std::string actorText;
    std::string monsterText;
    std::string alreadyText;
    std::string stillText;
    std::string recoveryText;
    int32_t hpPercentPerTurn = 0;
    int32_t hpPerTurn = 0;
    int32_t hpStepInterval = 0;
    int32_t hpPerSteps = 0;
    int32_t spPercentPerTurn = 0;
    int32_t spPerTurn = 0;
    int32_t spStepInterval = 0;
    int32_t spPerSteps = 0;

    void DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool forReading) override;
    void Reset() override;
    // Condition 1 has reset values of its own.
    void Created() override {
        if (id == kFallenId) Reset();
    }
    void Loaded() override;

    // Chance for rank 0 to 4 (A to E); 0 for any other rank.
    int32_t Chance(int32_t rank) const;
};

class TLcfStatus : public TCatalogOf<TLcfStatusItem> {
public:
    TLcfStatus() : TCatalogOf("Invalid Condition") {}
};

}  // namespace zan
