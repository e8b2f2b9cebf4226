// The battler base of actors and monsters: hit and skill points, battle bonuses, conditions,
// resistance shifts, and the stat, damage and condition rules both sides share.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/TCatalogBaseItem.h"
#include "party/TLcfgUnitActItem.h"
#include "party/TUsePlace.h"

namespace zan {

class TGameContext;
class TLcfSkillItem;
class TLcfStatusItem;

// The four stats a battle bonus changes.
enum TBattleStat : std::uint8_t { bsAttack, bsDefense, bsSpirit, bsAgility };

class TLcfgUnitItem : public TCatalogItem {
public:
    static constexpr int32_t kDeath = 1;  // the condition of a fallen battler
    static constexpr int32_t kStatCap = 9999;

    // The chunks of the base: none (actors describe their own).
    void DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool forReading) override;
    void Reset() override;

    // The battler reaches the database, the system state and the party through the game; a list
    // binds its entries as it makes them.
    void Bind(TGameContext& game) { game_ = &game; }
    bool Bound() const { return game_ != nullptr; }

    // --- What each side answers.
    virtual std::string name() const = 0;
    virtual int32_t maxHp() const = 0;
    virtual int32_t maxSp() const = 0;
    virtual int32_t baseAttack() const = 0;
    virtual int32_t baseDefense() const = 0;
    virtual int32_t baseSpirit() const = 0;
    virtual int32_t baseAgility() const = 0;
    virtual int32_t attributeRank(int32_t attributeId) const = 0;  // 0..4
    virtual int32_t conditionRank(int32_t conditionId) const = 0;  // 0..4
    virtual bool weaponHasAttribute(int32_t) const { return false; }
    virtual int32_t weaponConditionChance(int32_t) const { return 0; }
    virtual int32_t armorConditionResist(int32_t) const { return 0; }
    virtual double criticalChance() const = 0;
    virtual int32_t hitRate() const = 0;
    virtual bool hasStrongDefense() const { return false; }
    virtual bool strikesFirst() const { return false; }
    virtual bool attacksTwice() const { return false; }
    virtual bool attacksAll() const { return false; }
    virtual bool ignoresEvasion() const { return false; }
    virtual bool preventsCriticals() const { return false; }
    virtual bool raisesEvasion() const { return false; }
    virtual bool halvesSpCost() const { return false; }
    virtual bool ignoresTerrainDamage() const { return false; }
    virtual int32_t weaponSpCost() const { return 0; }
    virtual bool isSameSide(const TLcfgUnitItem& other) const = 0;
    virtual bool isActor() const = 0;
    virtual bool isMonster() const = 0;
    // Only actors use items; a monster never does.
    virtual bool canUseItem(int32_t, TUsePlace) const { return false; }
    virtual bool canUseSkill(int32_t skillId, TUsePlace place) const;
    virtual void chooseAutomaticAction() = 0;

    // --- Effective stats: base + bonus within 1..9999, halved by a halving condition.
    int32_t attack() const { return EffectiveStat(bsAttack); }
    int32_t defense() const { return EffectiveStat(bsDefense); }
    int32_t spirit() const { return EffectiveStat(bsSpirit); }
    int32_t agility() const { return EffectiveStat(bsAgility); }
    int32_t baseStat(TBattleStat stat) const;
    int32_t& bonus(TBattleStat stat);

    // --- Hit and skill points; each returns the change (gains) or the loss.
    int32_t healHp(int32_t n);
    // A lethal fall adds death, which in a battle also drops the fallen one's action.
    int32_t damageHp(int32_t n, bool lethal, TUsePlace place);
    int32_t gainSp(int32_t n);
    int32_t loseSp(int32_t n);
    int32_t changeBonus(TBattleStat stat, int32_t n);
    void fullRecovery();
    int32_t hpColor() const;
    int32_t spColor() const;

    // --- Conditions.
    int32_t conditionValue(int32_t conditionId) const;
    bool hasCondition(int32_t conditionId) const { return conditionValue(conditionId) > 0; }
    void setConditionValue(int32_t conditionId, int32_t value);
    // In a battle a change also drops or rechooses an action it makes impossible; on the map
    // actions are left alone.
    void addCondition(int32_t conditionId, TUsePlace place);
    void removeCondition(int32_t conditionId, TUsePlace place);
    int32_t topCondition() const;
    std::string topConditionName() const;
    int32_t topConditionColor() const;
    int32_t hitRateFactor() const;
    bool canAct() const { return !HasRestriction(1); }
    bool attacksEnemiesRandomly() const { return HasRestriction(2); }
    bool attacksAlliesRandomly() const { return HasRestriction(3); }
    bool isUnrestricted() const {
        return canAct() && !attacksEnemiesRandomly() && !attacksAlliesRandomly();
    }
    bool isDownForGood() const;
    bool isAlive() const { return present && hp > 0; }

    // --- Attribute resistance: the rank shifted by at most one step either way.
    int32_t attributeShift(int32_t attributeId) const;
    int32_t effectiveAttributeRank(int32_t attributeId) const {
        return attributeRank(attributeId) + attributeShift(attributeId);
    }
    bool lowerResistance(int32_t attributeId);
    bool raiseResistance(int32_t attributeId);

    // --- Battle support.
    void rollTurnOrder();
    void endOfBattle();
    int32_t physicalDamage(const TLcfgUnitItem& target) const;
    int32_t skillValue(int32_t skillId, const TLcfgUnitItem& target) const;
    bool skillWouldAffect(int32_t skillId) const;
    // The skill's SP cost for this battler.
    int32_t skillCost(int32_t skillId) const;

    bool present = true;
    TLcfgUnitActItem action;
    int32_t hp = 0;
    int32_t sp = 0;
    int32_t attackBonus = 0;
    int32_t defenseBonus = 0;
    int32_t spiritBonus = 0;
    int32_t agilityBonus = 0;
    std::vector<uint16_t> attributeShifts;  // shift + 1 per attribute id
    std::vector<uint16_t> conditions;       // turn counters per condition id, 0 not afflicted
    int32_t turnOrder = 0;
    bool charged = false;

protected:
    TGameContext& game() const { return *game_; }
    // The records of the afflicted conditions the database holds, by ascending id.
    std::vector<const TLcfStatusItem*> AfflictedConditions() const;
    // Physical, then magical: d scaled by the largest damage rate of the target among the given
    // attributes of that kind, where there is one.
    int32_t ApplyAttributeRates(int32_t d, const TLcfgUnitItem& target,
                                const std::vector<int32_t>& attributeIds) const;
    void CutToMaxima();

private:
    int32_t EffectiveStat(TBattleStat stat) const;
    bool HasRestriction(int32_t restriction) const;
    int32_t ConditionCount() const;
    int32_t AttributeCount() const;

    TGameContext* game_ = nullptr;
};

}  // namespace zan
