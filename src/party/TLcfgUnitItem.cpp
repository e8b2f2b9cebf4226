// The shared battler rules: stats, hit and skill points, conditions, resistances and the
// damage and skill values.
#include "party/TLcfgUnitItem.h"

#include <algorithm>

#include "context/TGameContext.h"
#include "core/TRandom.h"
#include "data/TLcfAttrib.h"
#include "data/TLcfDataBase.h"
#include "data/TLcfSkill.h"
#include "data/TLcfStatus.h"
#include "party/TLcfgBattlerLinks.h"
#include "state/TLcfgSaveData.h"
#include "state/TLcfgSystem.h"

namespace zan {

// Works out what a battler can do and suffers from the state kept in its public fields, the base
// numbers its derived class supplies and the database records reached through game(), which needs
// Bind to have been called. AfflictedConditions turns the stored counters into records, and stats,
// restrictions, skill seals and hit rates are read from those on demand, so nothing derived is
// cached. Hit points and the death condition move together: a lethal damageHp calls addCondition,
// which holds hp at 0, and removeCondition brings it back to at least 1. In battle, those two also
// revise the pending action.
void TLcfgUnitItem::DescribeChunk(int32_t, TCatalogVarData&, bool) {}

void TLcfgUnitItem::Reset() {
    TCatalogItem::Reset();
    present = true;
    action.Reset();
    // Leaves hp at 0 without the death condition, so isAlive is false until hp is filled in. The
    // two vectors end up empty, which reads as no afflictions and no shifts.
    hp = sp = 0;
    attackBonus = defenseBonus = spiritBonus = agilityBonus = 0;
    attributeShifts.clear();
    conditions.clear();
    turnOrder = 0;
    charged = false;
}

// Ids start at 1, so this count also serves as the highest id the range checks accept.
int32_t TLcfgUnitItem::ConditionCount() const {
    return game().database().conditions.Count();
}

int32_t TLcfgUnitItem::AttributeCount() const {
    return game().database().attributes.Count();
}

// Builds a fresh list on each call, with pointers to database records rather than to the counters.
// Callers can therefore remove conditions while looping over the result.
std::vector<const TLcfStatusItem*> TLcfgUnitItem::AfflictedConditions() const {
    std::vector<const TLcfStatusItem*> out;
    const TLcfStatus& list = game().database().conditions;
    for (size_t i = 0; i < conditions.size(); ++i) {
        if (conditions[i] == 0) continue;
        // Slot i belongs to id i + 1. A counter whose id has no record is passed over, so callers
        // need no null test.
        if (const TLcfStatusItem* c = list.FindById(static_cast<int32_t>(i + 1))) out.push_back(c);
    }
    return out;
}

int32_t TLcfgUnitItem::baseStat(TBattleStat stat) const {
    switch (stat) {
        case bsAttack:
            return baseAttack();
        case bsDefense:
            return baseDefense();
        case bsSpirit:
            return baseSpirit();
        case bsAgility:
            return baseAgility();
    }
    return 0;
}

// Hands out the field itself so that changeBonus can write through it. Attack doubles as the
// fallback, because a reference has to refer to something.
int32_t& TLcfgUnitItem::bonus(TBattleStat stat) {
    switch (stat) {
        case bsDefense:
            return defenseBonus;
        case bsSpirit:
            return spiritBonus;
        case bsAgility:
            return agilityBonus;
        case bsAttack:
            break;
    }
    return attackBonus;
}

int32_t TLcfgUnitItem::EffectiveStat(TBattleStat stat) const {
    // Indexed by the stat, so the order here and in the halves table below must follow
    // TBattleStat.
    const int32_t bonuses[] = {attackBonus, defenseBonus, spiritBonus, agilityBonus};
    // The clamp comes before the halving: base 100 with bonus 50 gives 150, then 75, while a
    // clamped 1 halves to 0.
    int32_t value = std::clamp(baseStat(stat) + bonuses[stat], 1, kStatCap);
    for (const TLcfStatusItem* c : AfflictedConditions()) {
        const uint8_t halves[] = {c->halvesAttack, c->halvesDefense, c->halvesSpirit,
                                  c->halvesAgility};
        // Returns at the first match, so several halving conditions still halve only once.
        if (halves[stat]) return value / 2;
    }
    return value;
}

int32_t TLcfgUnitItem::healHp(int32_t n) {
    // Healing does not revive. The death condition has to be removed first, which lifts hp to 1.
    if (hp == 0) return 0;
    const int32_t old = hp;
    // The sum is taken in 64 bits so a large n cannot overflow. The lower bound of 1 means a
    // negative n cannot fell the battler, and max(1, maxHp()) keeps the bounds in order.
    hp = static_cast<int32_t>(std::clamp<int64_t>(int64_t{hp} + n, 1, std::max(1, maxHp())));
    return hp - old;
}

// Returns the loss that really happened. With hp 20 and n 50, a lethal hit returns 20 and adds
// death, while a non-lethal one stops at hp 1 and returns 19.
int32_t TLcfgUnitItem::damageHp(int32_t n, bool lethal, TUsePlace place) {
    if (hp == 0) return 0;
    const int32_t old = hp;
    hp = static_cast<int32_t>(std::clamp<int64_t>(int64_t{hp} - n, 0, std::max(0, maxHp())));
    if (hp == 0) {
        if (lethal) {
            addCondition(kDeath, place);
        } else {
            hp = 1;
        }
    }
    return old - hp;
}

// Unlike healHp, this also works on a fallen battler. At 45 of 50, a gain of 10 returns 5.
int32_t TLcfgUnitItem::gainSp(int32_t n) {
    const int32_t old = sp;
    sp = static_cast<int32_t>(std::clamp<int64_t>(int64_t{sp} + n, 0, std::max(0, maxSp())));
    return sp - old;
}

int32_t TLcfgUnitItem::loseSp(int32_t n) {
    const int32_t old = sp;
    sp = static_cast<int32_t>(std::clamp<int64_t>(int64_t{sp} - n, 0, std::max(0, maxSp())));
    return old - sp;
}

// Keeps the bonus between minus half the base and the whole base. For base 80 the range is -40 to
// 80, so a bonus of 60 raised by 50 stops at 80 and 20 is returned.
int32_t TLcfgUnitItem::changeBonus(TBattleStat stat, int32_t n) {
    const int32_t base = baseStat(stat);
    int32_t& field = bonus(stat);
    const int32_t old = field;
    const int64_t wanted = int64_t{field} + n;
    // The lower bound first, so a base below zero cannot make the bounds cross.
    field = static_cast<int32_t>(std::max<int64_t>(std::min<int64_t>(wanted, base), -(base / 2)));
    return field - old;
}

// Clearing the counters directly drops death as well, and hp is then set outright because healHp
// would refuse a battler at 0. Bonuses, shifts and the action stay as they are.
void TLcfgUnitItem::fullRecovery() {
    conditions.clear();
    hp = maxHp();
    sp = maxSp();
}

int32_t TLcfgUnitItem::hpColor() const {
    if (hp == 0) return 5;
    // The quarter is inclusive: with a maximum of 100, hp 25 gives 4 and hp 26 gives 0.
    return hp <= maxHp() / 4 ? 4 : 0;
}

int32_t TLcfgUnitItem::spColor() const {
    const int32_t most = maxSp();
    // Without the test for a positive maximum, a battler that has no SP at all would count as
    // running low.
    return most > 0 && sp <= most / 4 ? 4 : 0;
}

int32_t TLcfgUnitItem::conditionValue(int32_t conditionId) const {
    // The vector may be shorter than the database list, since it grows only when a value is set.
    // An id past its end counts as not afflicted.
    if (conditionId < 1 || static_cast<size_t>(conditionId) > conditions.size()) return 0;
    return conditions[static_cast<size_t>(conditionId - 1)];
}

void TLcfgUnitItem::setConditionValue(int32_t conditionId, int32_t value) {
    if (conditionId < 1 || conditionId > ConditionCount()) return;
    if (static_cast<size_t>(conditionId) > conditions.size()) {
        // Grows to the full count in one go. The id was checked against that count above, so the
        // write below stays in range.
        conditions.resize(static_cast<size_t>(ConditionCount()), 0);
    }
    conditions[static_cast<size_t>(conditionId - 1)] = static_cast<uint16_t>(value);
}

void TLcfgUnitItem::addCondition(int32_t conditionId, TUsePlace place) {
    if (conditionId < 1 || conditionId > ConditionCount()) return;
    // Adding a condition that is already present puts its counter back to 1.
    setConditionValue(conditionId, 1);
    if (conditionId == kDeath) hp = 0;

    int32_t highest = INT32_MIN;
    for (const TLcfStatusItem* c : AfflictedConditions()) highest = std::max(highest, c->priority);
    for (const TLcfStatusItem* c : AfflictedConditions()) {
        // Conditions 10 or more below the highest priority are dropped: beside a 100, a 90 goes
        // and a 91 stays. The new condition can itself be the one that goes. The subtraction is
        // 64-bit because the priority may be near the lowest int32 value.
        if (int64_t{c->priority} <= int64_t{highest} - 10) removeCondition(c->id, place);
    }

    if (place != upBattle) return;
    // This runs before the canAct test, so a battler who both attacks at random and cannot act
    // still ends with no action.
    if ((attacksEnemiesRandomly() || attacksAlliesRandomly()) && action.kind != akAutomatic) {
        charged = false;
        chooseAutomaticAction();
    }
    if (!canAct()) {
        charged = false;
        action.kind = akNone;
    }
    // A new condition may seal the skill already chosen, so it is checked again by the same rules
    // as when choosing.
    if (action.kind == akSkill && !canUseSkill(action.skillId, upBattle)) {
        charged = false;
        action.kind = akNone;
    }
    if (hp == 0) {
        attackBonus = defenseBonus = spiritBonus = agilityBonus = 0;
        attributeShifts.clear();
        charged = false;
    }
}

void TLcfgUnitItem::removeCondition(int32_t conditionId, TUsePlace place) {
    // Both restrictions are read before the counter is cleared, as the end of one can only be seen
    // by comparing before and after.
    const bool enemiesBefore = attacksEnemiesRandomly();
    const bool alliesBefore = attacksAlliesRandomly();
    if (conditionId >= 1 && static_cast<size_t>(conditionId) <= conditions.size()) {
        conditions[static_cast<size_t>(conditionId - 1)] = 0;
    }
    // Lifts a fallen battler to 1 and leaves a higher hp untouched.
    if (conditionId == kDeath) hp = std::max(hp, 1);
    if (place != upBattle) return;
    // The action is dropped only when the last condition with that restriction ends. If two
    // conditions share it, removing one changes nothing here.
    if ((enemiesBefore && !attacksEnemiesRandomly()) ||
        (alliesBefore && !attacksAlliesRandomly())) {
        action.kind = akNone;
    }
}

int32_t TLcfgUnitItem::topCondition() const {
    const TLcfStatusItem* top = nullptr;
    for (const TLcfStatusItem* c : AfflictedConditions()) {
        if (!top || c->priority >= top->priority) top = c;  // ascending ids: a tie goes higher
    }
    return top ? top->id : 0;
}

std::string TLcfgUnitItem::topConditionName() const {
    const int32_t top = topCondition();
    if (top == 0) return game().database().vocabulary.normalCondition;
    // A nonzero id came from a record AfflictedConditions found, so it exists in the database.
    return game().database().conditions.ById(top).name;
}

int32_t TLcfgUnitItem::topConditionColor() const {
    const int32_t top = topCondition();
    return top == 0 ? 0 : game().database().conditions.ById(top).color;
}

int32_t TLcfgUnitItem::hitRateFactor() const {
    int32_t factor = 100;
    bool any = false;
    for (const TLcfStatusItem* c : AfflictedConditions()) {
        // The first condition replaces the starting 100 instead of being compared with it. A lone
        // rate of 120 gives 120, while 120 and 50 together give 50.
        factor = any ? std::min(factor, c->hitRate) : c->hitRate;
        any = true;
    }
    return factor;
}

bool TLcfgUnitItem::HasRestriction(int32_t restriction) const {
    for (const TLcfStatusItem* c : AfflictedConditions()) {
        if (c->restriction == restriction) return true;
    }
    return false;
}

bool TLcfgUnitItem::isDownForGood() const {
    for (const TLcfStatusItem* c : AfflictedConditions()) {
        // One such condition is enough, even if others could wear off.
        if (c->restriction == 1 && c->recoveryChance == 0) return true;
    }
    return false;
}

int32_t TLcfgUnitItem::attributeShift(int32_t attributeId) const {
    if (attributeId < 1 || static_cast<size_t>(attributeId) > attributeShifts.size()) return 0;
    // Entries are unsigned and hold the shift plus 1, so 0, 1 and 2 mean -1, 0 and +1.
    return attributeShifts[static_cast<size_t>(attributeId - 1)] - 1;
}

bool TLcfgUnitItem::lowerResistance(int32_t attributeId) {
    if (attributeId < 1 || attributeId > AttributeCount()) return false;
    // Refusing at shift -1 also keeps the unsigned entry from wrapping below 0. The rank test
    // keeps the shifted rank from falling under 0.
    if (attributeRank(attributeId) < 1 || attributeShift(attributeId) == -1) return false;
    if (static_cast<size_t>(attributeId) > attributeShifts.size()) {
        // New entries start at 1, which stands for no shift.
        attributeShifts.resize(static_cast<size_t>(AttributeCount()), 1);
    }
    --attributeShifts[static_cast<size_t>(attributeId - 1)];
    return true;
}

bool TLcfgUnitItem::raiseResistance(int32_t attributeId) {
    if (attributeId < 1 || attributeId > AttributeCount()) return false;
    // The mirror of lowerResistance: rank 3 may rise to 4, but rank 4 is refused.
    if (attributeRank(attributeId) > 3 || attributeShift(attributeId) == 1) return false;
    if (static_cast<size_t>(attributeId) > attributeShifts.size()) {
        attributeShifts.resize(static_cast<size_t>(AttributeCount()), 1);
    }
    ++attributeShifts[static_cast<size_t>(attributeId - 1)];
    return true;
}

int32_t TLcfgUnitItem::skillCost(int32_t skillId) const {
    const int32_t cost = game().database().skills.ById(skillId).spCost;
    // Halving rounds up, so a cost of 7 becomes 4 and a cost of 1 stays 1.
    return halvesSpCost() ? (cost + 1) / 2 : cost;
}

bool TLcfgUnitItem::canUseSkill(int32_t skillId, TUsePlace place) const {
    if (skillId == 0) return false;
    const TLcfSkillItem& skill = game().database().skills.ById(skillId);
    if (sp < skillCost(skillId)) return false;

    // The lowest threshold among the sealing conditions wins, and a rate equal to it is sealed:
    // threshold 3 stops rate 3 but not rate 2. With no seal, rates up to 10 pass.
    int32_t physicalSeal = 11;
    int32_t magicalSeal = 11;
    for (const TLcfStatusItem* c : AfflictedConditions()) {
        if (c->sealsPhysical) physicalSeal = std::min(physicalSeal, c->physicalThreshold);
        if (c->sealsMagical) magicalSeal = std::min(magicalSeal, c->magicalThreshold);
    }
    if (skill.physicalRate >= physicalSeal || skill.magicalRate >= magicalSeal) return false;

    if (isActor() && !skill.shiftsResistance) {
        const TLcfAttrib& attributes = game().database().attributes;
        for (size_t i = 0; i < skill.attributes.size(); ++i) {
            if (!skill.attributes[i]) continue;
            const int32_t attributeId = static_cast<int32_t>(i + 1);
            const TLcfAttribItem* a = attributes.FindById(attributeId);
            // Every kind 0 attribute of the skill must be on the weapon; one missing is enough to
            // refuse. Monsters and resistance-shifting skills skip this test.
            if (a && a->attributeKind == 0 && !weaponHasAttribute(attributeId)) return false;
        }
    }

    TLcfgSaveData& state = game().state();
    const TLcfgSystem& system = state.system;
    TLcfgBattlerLinks& links = state.battlerLinks();
    if (place == upMap) {
        switch (skill.skillType) {
            case stTeleport:
                return system.teleportAllowed && links.TeleportDestinationCount() > 1 &&
                       !links.HeroAboard();
            case stEscape:
                return system.escapeAllowed && links.EscapeDestinationSet() && !links.HeroAboard();
            case stSwitch:
                return skill.usableOnMap != 0;
            case stNormal: {
                // Relies on the scopes from ssUser to ssAllAllies being consecutive enumerators.
                if (skill.scope < ssUser || skill.scope > ssAllAllies) return false;
                if (skill.affectsHp || skill.affectsSp) return true;
                const TLcfStatus& list = game().database().conditions;
                for (size_t i = 0; i < skill.conditions.size(); ++i) {
                    const TLcfStatusItem* c = list.FindById(static_cast<int32_t>(i + 1));
                    // On the map, a skill that only handles conditions is usable if at least one
                    // of them persists beyond battle.
                    if (skill.conditions[i] && c && c->persists) return true;
                }
                return false;
            }
        }
        return false;
    }
    // Any place other than the map follows the battle rule, which refuses teleport and escape
    // skills.
    return skill.skillType == stNormal || (skill.skillType == stSwitch && skill.usableInBattle);
}

int32_t TLcfgUnitItem::ApplyAttributeRates(int32_t d, const TLcfgUnitItem& target,
                                           const std::vector<int32_t>& attributeIds) const {
    const TLcfAttrib& attributes = game().database().attributes;
    for (uint8_t kind : {uint8_t{0}, uint8_t{1}}) {
        bool found = false;
        int32_t best = 0;
        for (int32_t attributeId : attributeIds) {
            const TLcfAttribItem* a = attributes.FindById(attributeId);
            if (!a || a->attributeKind != kind) continue;
            const int32_t rate = a->Rate(target.effectiveAttributeRank(attributeId));
            // The first rate is taken as it is, so the initial 0 never competes with it.
            best = found ? std::max(best, rate) : rate;
            found = true;
        }
        // The two kinds multiply, each step truncating: 100 at rates 150 and 50 becomes 150, then
        // 75. A kind with no matching attribute leaves d alone.
        if (found) d = static_cast<int32_t>(int64_t{d} * best / 100);
    }
    return d;
}

int32_t TLcfgUnitItem::physicalDamage(const TLcfgUnitItem& target) const {
    // Attack 100 against defense 80 gives 50 - 20 = 30. The floor of 0 is applied before the
    // attribute rates.
    const int32_t d = std::max(0, attack() / 2 - target.defense() / 4);
    std::vector<int32_t> weaponAttributes;
    for (int32_t attributeId = 1; attributeId <= AttributeCount(); ++attributeId) {
        if (weaponHasAttribute(attributeId)) weaponAttributes.push_back(attributeId);
    }
    return ApplyAttributeRates(d, target, weaponAttributes);
}

int32_t TLcfgUnitItem::skillValue(int32_t skillId, const TLcfgUnitItem& target) const {
    const TLcfSkillItem& skill = game().database().skills.ById(skillId);
    // With base value 20, attack 100 at physical rate 10 and spirit 80 at magical rate 5, this is
    // 20 + 50 + 10 = 80. A target with defense 40 and spirit 80 then takes off 10 + 5, leaving 65.
    int64_t v = int64_t{skill.baseValue} + int64_t{attack()} * skill.physicalRate / 20 +
                int64_t{spirit()} * skill.magicalRate / 40;
    if (skill.TargetsEnemies() && !skill.ignoresDefense) {
        v -= int64_t{target.defense()} * skill.physicalRate / 40 +
             int64_t{target.spirit()} * skill.magicalRate / 80;
    }
    // Limits the 64-bit result before the cast to int32 below.
    v = std::clamp<int64_t>(v, 0, INT32_MAX);
    std::vector<int32_t> skillAttributes;
    for (size_t i = 0; i < skill.attributes.size(); ++i) {
        if (skill.attributes[i]) skillAttributes.push_back(static_cast<int32_t>(i + 1));
    }
    int32_t value = ApplyAttributeRates(static_cast<int32_t>(v), target, skillAttributes);
    if (skill.variance >= 1) {
        // For value 65 and variance 4, h is 26, so the result is 52 plus a draw of Next(27). As h
        // is at least 1, a value of 0 still gets a draw, and repeated calls may differ.
        const int32_t h =
            static_cast<int32_t>(std::max<int64_t>(1, int64_t{value} * skill.variance / 10));
        value = value - h / 2 + game().random().Next(h + 1);
    }
    return value;
}

// Asked of the target, not of the user of the skill.
bool TLcfgUnitItem::skillWouldAffect(int32_t skillId) const {
    const TLcfSkillItem& skill = game().database().skills.ById(skillId);
    if (skill.skillType == stSwitch) return true;
    if (skill.skillType != stNormal) return false;
    if (skill.TargetsEnemies()) return isAlive();
    // On a fallen target, a skill aimed at allies counts only if it carries the death condition.
    if (!isAlive()) return skill.HasCondition(kDeath) != 0;
    // Current amounts are not compared, so a healing skill counts even at full hp.
    if (skill.affectsHp || skill.affectsSp || skill.affectsAttack || skill.affectsDefense ||
        skill.affectsSpirit || skill.affectsAgility) {
        return true;
    }
    for (size_t i = 0; i < skill.conditions.size(); ++i) {
        // Only a condition the target already has counts here.
        if (skill.conditions[i] && hasCondition(static_cast<int32_t>(i + 1))) return true;
    }
    if (skill.shiftsResistance) {
        for (uint8_t a : skill.attributes) {
            if (a) return true;
        }
    }
    return false;
}

void TLcfgUnitItem::rollTurnOrder() {
    const int32_t a = agility();
    // The + 3 keeps the argument positive at agility 0. Agility 100 gives 100 plus a draw of
    // Next(28).
    turnOrder = a + game().random().Next(a / 4 + 3);
    // Reads the chosen action, so the roll has to come after the choice.
    if (strikesFirst() && action.kind == akBasic && action.basicType == baAttack) {
        turnOrder += 9999;
    }
}

void TLcfgUnitItem::endOfBattle() {
    action.Reset();
    attackBonus = defenseBonus = spiritBonus = agilityBonus = 0;
    for (const TLcfStatusItem* c : AfflictedConditions()) {
        // The action was just reset, so what the battle's rule would drop is dropped already.
        if (!c->persists || c->recoveryChance > 0) removeCondition(c->id, upBattle);
    }
    attributeShifts.clear();
    charged = false;
}

// Only ever lowers the points, for a derived class whose maxima have shrunk.
void TLcfgUnitItem::CutToMaxima() {
    hp = std::min(hp, maxHp());
    sp = std::min(sp, maxSp());
}

}  // namespace zan
