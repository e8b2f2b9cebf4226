// The database's monsters: stats, rewards, condition/attribute ranks and action patterns.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/TCatalog.h"
#include "data/TLcfIdSets.h"

namespace zan {

// The basic actions of a monster's pattern; a battler's chosen basic action uses the same numbers.
enum TBasicAction : uint8_t {
    baAttack = 0,
    baDoubleAttack = 1,
    baDefend = 2,
    baObserve = 3,
    baCharge = 4,
    baSelfDestruct = 5,
    baEscape = 6,
    baNothing = 7,
};

// One action pattern of a monster and the condition under which it may be chosen.
class TLcfMonsterActItem : public TCatalogItem {
public:
    uint8_t actionKind = 0;          // 0 basic action, 1 skill, 2 transform
    uint8_t basicAction = baAttack;  // a TBasicAction
    int32_t skillId = 1;
    int32_t transformInto = 1;
    uint8_t conditionType = 0;
    int32_t conditionA = 0;
    int32_t conditionB = 0;
    int32_t conditionSwitchId = 1;
    uint8_t switchOnAfter = 0;
    int32_t switchOnId = 1;
    uint8_t switchOffAfter = 0;
    int32_t switchOffId = 1;
    int32_t rating = 50;

    void DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool forReading) override;
};

class TLcfMonsterAct : public TCatalogOf<TLcfMonsterActItem> {};

class TLcfMonsterItem : public TCatalogItem {
public:
    static constexpr uint8_t kDefaultConditionRank = 1;  // rank B
    static constexpr uint8_t kDefaultAttributeRank = 2;  // rank C

    std::string name;
    std::string graphicName;
    int32_t hue = 0;
    int32_t maxHp = 10;
    int32_t maxSp = 10;
    int32_t attack = 10;
    int32_t defense = 10;
    int32_t spirit = 10;
    int32_t agility = 10;
    uint8_t transparent = 0;
    int32_t exp = 0;
    int32_t gold = 0;
    int32_t dropItemId = 0;
    int32_t dropChance = 100;
    uint8_t criticalAllowed = 0;
    int32_t criticalFigure = 30;
    uint8_t missesOften = 0;
    uint8_t chunk28 = 0;  // an editor value the player does not use
    int32_t conditionRankCount = 0;
    std::vector<uint8_t> conditionRanks;
    int32_t attributeRankCount = 0;
    std::vector<uint8_t> attributeRanks;
    TLcfMonsterAct actions;

    TLcfMonsterItem() { actions.ResetEntries(1); }
    void DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool forReading) override;
    void SaveToStream(TWriteStream& stream) override { SaveWithLimits(stream, -1, -1); }
    // Shortens the sets (a negative limit: no cap), then writes the record.
    void SaveWithLimits(TWriteStream& stream, int32_t conditionLimit, int32_t attributeLimit);

    uint8_t ConditionRank(int32_t conditionId) const {
        return SetEntry(conditionRanks, conditionId, kDefaultConditionRank);
    }
    uint8_t AttributeRank(int32_t attributeId) const {
        return SetEntry(attributeRanks, attributeId, kDefaultAttributeRank);
    }
    void SetConditionRankCount(int32_t count) {
        ResizeSet(conditionRanks, count, kDefaultConditionRank);
    }
    void SetAttributeRankCount(int32_t count) {
        ResizeSet(attributeRanks, count, kDefaultAttributeRank);
    }
    void ShortenSets(int32_t conditionLimit, int32_t attributeLimit);
};

class TLcfMonster : public TLcfSetLimitedList<TLcfMonsterItem> {
public:
    TLcfMonster() : TLcfSetLimitedList("Invalid Monster Chara") {}
};

}  // namespace zan
