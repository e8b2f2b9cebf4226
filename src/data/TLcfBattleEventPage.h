// A troop's battle event pages: the start condition and the command list of each page.
#pragma once

#include <cstdint>

#include "data/TCatalog.h"
#include "data/TLcfBaseEventPageItem.h"

namespace zan {

// Which conditions start a battle page (one bit each in flags) and their bounds.
class TLcfBattleEventTrigger : public TCatalogBaseItem {
public:
    // Bits of flags.
    static constexpr uint8_t kSwitchA = 1, kSwitchB = 2, kVariable = 4, kTurn = 8, kFatigue = 16,
                             kMonsterHp = 32, kActorHp = 64;

    uint8_t flags = 0;  // 0: the page never starts
    int32_t switchA = 1;
    int32_t switchB = 1;
    int32_t variableId = 1;
    int32_t variableValue = 0;
    int32_t turnInterval = 0;
    int32_t turnStart = 0;
    int32_t fatigueMin = 0;
    int32_t fatigueMax = 100;
    int32_t monsterPlace = 0;
    int32_t monsterHpMin = 0;
    int32_t monsterHpMax = 100;
    int32_t actorId = 1;
    int32_t actorHpMin = 0;
    int32_t actorHpMax = 100;

    void DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool forReading) override;
};

class TLcfBattleEventPageItem : public TLcfBaseEventPageItem {
public:
    TLcfBattleEventTrigger condition;

    void DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool forReading) override;
};

class TLcfBattleEventPage : public TCatalogOf<TLcfBattleEventPageItem> {};

}  // namespace zan
