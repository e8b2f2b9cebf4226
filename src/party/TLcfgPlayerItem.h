// The run-time actors: one record per actor of the database with level, experience, skills,
// equipment and the overrides of name, title and graphics; and the table that holds them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/TCatalog.h"
#include "party/TLcfgUnitItem.h"

namespace zan {

class TLcfPlayerItem;
class TLcfItemItem;

// The stats an item or event changes for good.
enum TGainStat : std::uint8_t { gsMaxHp, gsMaxSp, gsAttack, gsDefense, gsSpirit, gsAgility };

enum TEquipSlot : std::uint8_t { esWeapon, esShield, esArmor, esHelmet, esAccessory };
inline constexpr int32_t kEquipSlots = 5;

struct TGraphicRef {
    std::string name;
    int32_t index = 0;
    bool translucent = false;
};

class TLcfgPlayerItem : public TLcfgUnitItem {
public:
    static constexpr const char* kDatabaseText = "\x01";  // "use the database's text"
    static constexpr int32_t kMaxExp = 999999;
    static constexpr int32_t kStatLimit = 999;
    static constexpr int32_t kGainLimit = 999;

    void DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool forReading) override;
    // The new-game record; without a bound game only the fields that need no database.
    void Reset() override;

    // The actor's database record ("Invalid Hero" when the database lacks it).
    const TLcfPlayerItem& record() const;

    // --- Battler answers.
    std::string name() const override;
    int32_t maxHp() const override;
    int32_t maxSp() const override;
    int32_t baseAttack() const override { return BaseStat(2, attackGain, bsAttack); }
    int32_t baseDefense() const override { return BaseStat(3, defenseGain, bsDefense); }
    int32_t baseSpirit() const override { return BaseStat(4, spiritGain, bsSpirit); }
    int32_t baseAgility() const override { return BaseStat(5, agilityGain, bsAgility); }
    int32_t attributeRank(int32_t attributeId) const override;
    int32_t conditionRank(int32_t conditionId) const override;
    bool weaponHasAttribute(int32_t attributeId) const override;
    int32_t weaponConditionChance(int32_t conditionId) const override;
    int32_t armorConditionResist(int32_t conditionId) const override;
    double criticalChance() const override;
    int32_t hitRate() const override;
    bool hasStrongDefense() const override;
    bool strikesFirst() const override;
    bool attacksTwice() const override;
    bool attacksAll() const override;
    bool ignoresEvasion() const override;
    bool preventsCriticals() const override;
    bool raisesEvasion() const override;
    bool halvesSpCost() const override;
    bool ignoresTerrainDamage() const override;
    int32_t weaponSpCost() const override;
    bool isSameSide(const TLcfgUnitItem& other) const override { return other.isActor(); }
    bool isActor() const override { return true; }
    bool isMonster() const override { return false; }
    bool canUseItem(int32_t itemId, TUsePlace place) const override;
    void chooseAutomaticAction() override;

    // --- Identity and graphics.
    void setName(const std::string& text);
    std::string title() const;
    void setTitle(const std::string& text);
    TGraphicRef charset() const;
    void setCharset(const std::string& file, int32_t index, bool translucent);
    TGraphicRef face() const;
    void setFace(const std::string& file, int32_t index);
    std::string skillCommandName() const;

    // --- Experience and level.
    int32_t expForLevel(int32_t level) const;
    int32_t expForNextLevel() const { return expForLevel(level + 1); }
    int32_t maxReachableLevel() const;
    void gainExp(int32_t n, bool announce);
    void loseExp(int32_t n);
    void gainLevels(int32_t k, bool announce);
    void loseLevels(int32_t k);
    void changeGain(TGainStat stat, int32_t n);
    // A record read from a save, brought within the actor's limits.
    void KeepWithinLimits();

    // --- Skills, ascending by id.
    int32_t skillAt(int32_t index) const;
    int32_t skillCount() const { return static_cast<int32_t>(skills.size()); }
    void learnSkill(int32_t skillId);
    void forgetSkill(int32_t skillId);
    bool knowsSkill(int32_t skillId) const;

    // --- Equipment, slots 0 to 4.
    int32_t equippedItem(int32_t slot) const;
    bool hasEquipped(int32_t itemId) const;
    bool canEquip(int32_t slot, int32_t itemId) const;
    void equip(int32_t slot, int32_t itemId);
    void unequip(int32_t slot) { equip(slot, 0); }
    void setEquipmentDirect(int32_t slot, int32_t itemId);
    int32_t equipChoiceCount(int32_t slot) const;
    int32_t equipChoiceAt(int32_t slot, int32_t n) const;
    bool hasTwoWeapons() const;

    // --- Battle and field support.
    bool fightsAutomatically() const;
    bool equipmentLocked() const;
    bool isCommandable() const;
    int32_t weaponAnimation() const;
    int32_t secondWeaponAnimation() const;
    // The HP and SP losses of the afflicted conditions as the hero takes a step.
    void stepDamage();

    std::string nameOverride = kDatabaseText;
    std::string titleOverride = kDatabaseText;
    std::string charsetOverride;
    int32_t charsetIndex = 0;
    int32_t charsetTranslucency = 0;  // 3 translucent, 0 opaque
    std::string faceOverride;
    int32_t faceIndex = 0;
    int32_t level = 1;
    int32_t exp = 0;
    int32_t maxHpBonus = 0;
    int32_t maxSpBonus = 0;
    int32_t attackGain = 0;
    int32_t defenseGain = 0;
    int32_t spiritGain = 0;
    int32_t agilityGain = 0;
    int32_t skillsLength = 0;  // chunk 51, from `skills`
    std::vector<uint16_t> skills;
    std::array<uint16_t, kEquipSlots> equipment{};
    int32_t conditionsLength = 0;  // chunk 81, from `conditions`

private:
    int32_t BaseStat(int32_t kind, int32_t gain, TBattleStat stat) const;
    int32_t TableStat(int32_t kind) const;
    const TLcfItemItem* ItemIn(int32_t slot) const;
    // The one or two weapons, and the equipped shields, armours, helmets and accessories.
    std::vector<const TLcfItemItem*> Weapons() const;
    std::vector<const TLcfItemItem*> Armours() const;
    bool FitsSlot(int32_t slot, const TLcfItemItem& item) const;
    void ApplyTwoHandedRule(int32_t slot, bool throughStock);
};

class TLcfgPlayer : public TCatalogOf<TLcfgPlayerItem> {
public:
    TLcfgPlayer() : TCatalogOf("Invalid Hero") {}

    // One reset record per database actor.
    void ResetAll(TGameContext& game);
    // A saved table: the records read, then a fresh one for every database actor it lacks.
    void LoadFromStream(TReadStream& stream) override;

    TLcfgPlayerItem& actorAt(int32_t index) const { return ByIndex(index); }
    TLcfgPlayerItem& actorById(int32_t id) const { return ById(id); }

private:
    TGameContext* game_ = nullptr;
};

}  // namespace zan
