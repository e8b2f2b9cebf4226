// The database's skills: costs, effect weights, targets and the conditions and attributes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/TCatalog.h"
#include "data/TLcfIdSets.h"
#include "data/TLcfMusic.h"

namespace zan {

// What a skill does: an effect on its targets, or one of the three skills of the field.
enum TSkillKind : uint8_t {
    stNormal = 0,
    stTeleport = 1,
    stEscape = 2,
    stSwitch = 3,
};

// Whom a skill aims at: the first two are the other side.
enum TSkillScope : uint8_t {
    ssOneEnemy = 0,
    ssAllEnemies = 1,
    ssUser = 2,
    ssOneAlly = 3,
    ssAllAllies = 4,
};

class TLcfSkillItem : public TCatalogItem {
public:
    std::string name;
    std::string description;
    std::string useText1;
    std::string useText2;
    int32_t failureMessage = 0;
    uint8_t skillType = stNormal;  // a TSkillKind
    int32_t spCost = 0;
    uint8_t scope = ssOneEnemy;  // a TSkillScope
    int32_t switchId = 1;
    int32_t animationId = 1;
    TLcfSound sound;
    uint8_t usableOnMap = 1;
    uint8_t usableInBattle = 0;
    int32_t physicalRate = 0;
    int32_t magicalRate = 3;
    int32_t variance = 4;
    int32_t baseValue = 0;
    int32_t hitRate = 100;
    uint8_t affectsHp = 0;
    uint8_t affectsSp = 0;
    uint8_t affectsAttack = 0;
    uint8_t affectsDefense = 0;
    uint8_t affectsSpirit = 0;
    uint8_t affectsAgility = 0;
    uint8_t absorbs = 0;
    uint8_t ignoresDefense = 0;
    int32_t conditionCount = 0;
    std::vector<uint8_t> conditions;
    int32_t attributeCount = 0;
    std::vector<uint8_t> attributes;
    uint8_t shiftsResistance = 0;

    void DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool forReading) override;
    void SaveToStream(TWriteStream& stream) override { SaveWithLimits(stream, -1, -1); }
    // Shortens the sets (a negative limit: no cap), then writes the record.
    void SaveWithLimits(TWriteStream& stream, int32_t conditionLimit, int32_t attributeLimit);

    uint8_t HasCondition(int32_t conditionId) const { return SetEntry(conditions, conditionId, 0); }
    uint8_t HasAttribute(int32_t attributeId) const { return SetEntry(attributes, attributeId, 0); }
    void SetConditionCount(int32_t count) { ResizeSet(conditions, count, 0); }
    void SetAttributeCount(int32_t count) { ResizeSet(attributes, count, 0); }
    void ShortenSets(int32_t conditionLimit, int32_t attributeLimit);

    // One enemy or all of them; any other stored scope counts as the user's side.
    bool TargetsEnemies() const { return scope <= ssAllEnemies; }
};

class TLcfSkill : public TLcfSetLimitedList<TLcfSkillItem> {
public:
    TLcfSkill() : TLcfSetLimitedList("Invalid Skill") {}
};

}  // namespace zan
