// The arithmetic of a battle's actions: miss and critical chances, damage with its variance and
// the defenders' halving, condition chances and durations, and the amounts of healing and
// revival. Each takes the numbers it needs, and draws through the random source it is given.
#pragma once

#include <cstdint>

namespace zan {

class TRandom;

// No single change in a battle goes beyond this.
inline constexpr int32_t kMaxBattleAmount = 999;

// What the evasion of a target depends on.
struct TEvasion {
    int32_t attackerAgility = 1;
    int32_t targetAgility = 1;
    bool ignoresEvasion = false;  // the attacker's
    bool raisesEvasion = false;   // the target's
    bool targetCanAct = true;
};

// A miss chance in percent scaled by the ratio of the agilities, raised by 25 for a target that
// raises its evasion; 0 for a target that cannot act, which is always hit.
double ScaleByEvasion(double missChance, const TEvasion& evasion);
// The miss chance of an attack in percent.
double AttackMissChance(int32_t hitRate, int32_t hitRateFactor, const TEvasion& evasion);
// The hit chance in percent of a skill that the target evades as it evades an attack.
int32_t EvadedSkillHitChance(int32_t skillHitRate, int32_t hitRateFactor, const TEvasion& evasion);
// Whether a draw of random(10000) falls below a chance in percent (to a hundredth).
bool DrawBelowPercent(TRandom& random, double percent);

// The critical chance in percent of an attacker against a target.
double CriticalChance(double attackerChance, bool targetPreventsCriticals, bool sameSide);
// The physical damage of one hit before variance: tripled by a critical hit, else doubled by a
// charge.
int32_t HitDamage(int32_t physicalDamage, bool critical, bool charged);
// How far variance can move a damage: the damage comes out from d - spread div 2 to
// d - spread div 2 + spread.
int32_t VarianceSpread(int32_t damage);
int32_t WithVariance(int32_t damage, TRandom& random);
// Halved for a defending target, halved again with a strong defence; capped.
int32_t DefendedDamage(int32_t damage, bool defending, bool strongDefense);
// An amount of healing, drain or change, capped.
int32_t CappedAmount(int32_t amount);
// What a drain takes: halved as damage is for a defender, capped, and no more than the target
// has.
int32_t DrainAmount(int32_t amount, int32_t targetHas, bool defending, bool strongDefense);
// What self-destruction does to one member before variance.
int32_t SelfDestructDamage(int32_t attack, int32_t defense);
// An SP cost, halved rounding up for those who halve their costs.
int32_t HalvedCost(int32_t cost, bool halves);

// Whether a condition held for `counter` turns may wear off now, and the draw that decides it.
bool ConditionMayWearOff(int32_t counter, int32_t minTurns);
bool ConditionWearsOff(int32_t counter, int32_t minTurns, int32_t recoveryChance, TRandom& random);
// A share of a maximum plus a fixed amount: what a condition drains each turn and what a
// medicine restores.
int32_t PercentPlusAmount(int32_t maximum, int32_t percent, int32_t amount);
// The chance in percent that an infliction takes hold: the chance scaled by the rate of the
// target's rank, then by what its armour leaves of it.
int32_t InflictionChance(int32_t chance, int32_t rankRate, int32_t armorResist);

// HP a fallen ally revived by a skill gains beyond the one HP the revival gives: the effect
// value itself for a skill that changes HP, else that share of the maximum.
int32_t SkillRevivalHp(bool changesHp, int32_t effectValue, int32_t maxHp);
// HP a fallen member revived by a medicine gains beyond the one HP the revival gives.
int32_t MedicineRevivalHp(int32_t maxHp, int32_t percent, int32_t amount);

}  // namespace zan
