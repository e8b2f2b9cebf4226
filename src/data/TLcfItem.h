// The database's items: equipment, medicine, materials, books, special and switch items.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/TCatalog.h"
#include "data/TLcfIdSets.h"

namespace zan {

// What an item is: the five equipment kinds in slot order, then the kinds that are used.
enum TItemKind : uint8_t {
    ikCommon = 0,
    ikWeapon = 1,
    ikShield = 2,
    ikArmour = 3,
    ikHelmet = 4,
    ikAccessory = 5,
    ikMedicine = 6,
    ikBook = 7,
    ikSeed = 8,
    ikSkill = 9,  // invokes a skill
    ikSwitch = 10,
};

class TLcfItemItem : public TCatalogItem {
public:
    std::string name;
    std::string description;
    uint8_t itemType = ikCommon;  // a TItemKind
    int32_t price = 0;
    int32_t uses = 1;
    int32_t attackBonus = 0;
    int32_t defenseBonus = 0;
    int32_t spiritBonus = 0;
    int32_t agilityBonus = 0;
    uint8_t twoHanded = 0;
    int32_t spCost = 0;
    int32_t hitRate = 90;
    int32_t criticalBonus = 0;
    int32_t animationId = 1;
    uint8_t firstStrike = 0;
    uint8_t attacksTwice = 0;
    uint8_t attacksAll = 0;
    uint8_t ignoresEvasion = 0;
    uint8_t preventsCriticals = 0;
    uint8_t raisesEvasion = 0;
    uint8_t halvesSpCost = 0;
    uint8_t noTerrainDamage = 0;
    uint8_t entireParty = 0;
    int32_t hpPercent = 0;
    int32_t hpAmount = 0;
    int32_t spPercent = 0;
    int32_t spAmount = 0;
    uint8_t mapOnly = 0;
    uint8_t fallenOnly = 0;
    int32_t maxHpGain = 0;
    int32_t maxSpGain = 0;
    int32_t attackGain = 0;
    int32_t defenseGain = 0;
    int32_t spiritGain = 0;
    int32_t agilityGain = 0;
    uint8_t showSkillTexts = 0;
    int32_t skillId = 1;
    int32_t switchId = 1;
    uint8_t usableOnMap = 1;
    uint8_t usableInBattle = 0;
    int32_t actorCount = 0;
    std::vector<uint8_t> actors;
    int32_t conditionCount = 0;
    std::vector<uint8_t> conditions;
    int32_t attributeCount = 0;
    std::vector<uint8_t> attributes;
    int32_t conditionChance = 0;

    void DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool forReading) override;
    void SaveToStream(TWriteStream& stream) override { SaveWithLimits(stream, -1, -1); }
    // Shortens the sets (a negative limit: no cap), then writes the record.
    void SaveWithLimits(TWriteStream& stream, int32_t conditionLimit, int32_t attributeLimit);

    // Actors beyond the stored set may use the item.
    uint8_t ActorAllowed(int32_t actorId) const { return SetEntry(actors, actorId, 1); }
    uint8_t HasCondition(int32_t conditionId) const { return SetEntry(conditions, conditionId, 0); }
    uint8_t HasAttribute(int32_t attributeId) const { return SetEntry(attributes, attributeId, 0); }
    void SetActorCount(int32_t count) { ResizeSet(actors, count, 1); }
    void SetConditionCount(int32_t count) { ResizeSet(conditions, count, 0); }
    void SetAttributeCount(int32_t count) { ResizeSet(attributes, count, 0); }
    // The actor set is written as it is; only conditions and attributes are shortened.
    void ShortenSets(int32_t conditionLimit, int32_t attributeLimit);

    // Equipment slot 0 to 4 for the equipment kinds, otherwise -1.
    int32_t EquipSlot() const {
        return itemType >= ikWeapon && itemType <= ikAccessory ? itemType - ikWeapon : -1;
    }
    bool IsWeapon() const { return itemType == ikWeapon; }
    bool IsArmour() const { return itemType >= ikShield && itemType <= ikAccessory; }
    bool IsTwoHandedWeapon() const { return IsWeapon() && twoHanded == 1; }
};

class TLcfItem : public TLcfSetLimitedList<TLcfItemItem> {
public:
    TLcfItem() : TLcfSetLimitedList("Invalid Item") {}
};

}  // namespace zan
