// The database's actors: their stats by level, learning lists and condition/attribute ranks.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/TCatalog.h"
#include "data/TLcfIdSets.h"

namespace zan {

// A skill an actor learns on reaching a level.
class TLcfPlayerLearningItem : public TCatalogItem {
public:
    int32_t level = 1;
    int32_t skillId = 1;

    void DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool forReading) override;
};

class TLcfPlayerLearning : public TCatalogOf<TLcfPlayerLearningItem> {};

class TLcfPlayerItem : public TCatalogItem {
public:
    static constexpr int32_t kStatKinds = 6;  // max HP, max SP, attack, defense, spirit, agility
    static constexpr int32_t kLevels = 50;
    static constexpr uint8_t kDefaultRank = 2;  // rank C

    std::string name;
    std::string title;
    std::string charsetName;
    int32_t charsetIndex = 0;
    uint8_t charsetTransparent = 0;
    int32_t initialLevel = 1;
    int32_t finalLevel = 50;
    uint8_t criticalAllowed = 1;
    int32_t criticalFigure = 30;
    std::string faceName;
    int32_t faceIndex = 0;
    uint8_t twoWeapons = 0;
    uint8_t equipmentLocked = 0;
    uint8_t autoBattle = 0;
    uint8_t strongDefense = 0;
    std::array<uint16_t, kStatKinds * kLevels> stats{};  // kind-major, levels 1 to 50
    int32_t expBase = 30;
    int32_t expInflation = 30;
    int32_t expCorrection = 0;
    std::array<uint16_t, 5> initialEquipment{};  // weapon, shield, armour, helmet, accessory
    int32_t unarmedAnimation = 1;
    TLcfPlayerLearning learning;
    uint8_t ownSkillCommand = 0;
    std::string skillCommandName;
    int32_t conditionRankCount = 0;
    std::vector<uint8_t> conditionRanks;
    int32_t attributeRankCount = 0;
    std::vector<uint8_t> attributeRanks;

    TLcfPlayerItem();
    void DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool forReading) override;
    void Reset() override;
    void SaveToStream(TWriteStream& stream) override { SaveWithLimits(stream, -1, -1); }
    // Shortens the sets (a negative limit: no cap), then writes the record.
    void SaveWithLimits(TWriteStream& stream, int32_t conditionLimit, int32_t attributeLimit);

    // Stat kind 0 to 5 at level 1 to 50; 0 for anything else.
    int32_t Stat(int32_t kind, int32_t level) const;
    // Ignores other arguments; the value is clamped to 0..65535.
    void SetStat(int32_t kind, int32_t level, int32_t value);
    // Item id in slot 0 to 4; 0 for any other slot.
    int32_t InitialEquipment(int32_t slot) const;
    uint8_t ConditionRank(int32_t conditionId) const {
        return SetEntry(conditionRanks, conditionId, kDefaultRank);
    }
    uint8_t AttributeRank(int32_t attributeId) const {
        return SetEntry(attributeRanks, attributeId, kDefaultRank);
    }
    void SetConditionRankCount(int32_t count) { ResizeSet(conditionRanks, count, kDefaultRank); }
    void SetAttributeRankCount(int32_t count) { ResizeSet(attributeRanks, count, kDefaultRank); }
    // Caps each set (a negative limit: no cap), then drops trailing default ranks.
    void ShortenSets(int32_t conditionLimit, int32_t attributeLimit);

private:
    void ResetStats();  // the built-in curves
};

class TLcfPlayer : public TLcfSetLimitedList<TLcfPlayerItem> {
public:
    TLcfPlayer() : TLcfSetLimitedList("Invalid Hero") {}
};

}  // namespace zan
