// The battle's arithmetic: integer rules truncate toward zero; the chances of evasion and
// critical hits are reckoned in floating point and drawn to a hundredth of a percent.
#include "battle/BattleFormulas.h"

#include <algorithm>

#include "core/TRandom.h"

namespace zan {

double ScaleByEvasion(double missChance, const TEvasion& evasion) {
    double m = missChance;
    if (!evasion.ignoresEvasion) {
        // An attacker whose agility a halving condition took to 0 counts as having 1, so the
        // ratio stays defined.
        const double ratio =
            static_cast<double>(evasion.targetAgility) / std::max(1, evasion.attackerAgility);
        // Half of the ratio's distance from 1 counts: 20 percent becomes 30 against a target twice
        // as agile, and 15 against one half as agile.
        m *= (ratio - 1) / 2 + 1;
        // Added after the scaling, so the 25 points do not grow with the ratio.
        if (evasion.raisesEvasion) m += 25;
    }
    return evasion.targetCanAct ? m : 0;
}

double AttackMissChance(int32_t hitRate, int32_t hitRateFactor, const TEvasion& evasion) {
    // Multiplied in 64 bits and truncated before the subtraction: 90 at a factor of 75 gives 67, a
    // miss chance of 33.
    const int64_t hitting = int64_t{hitRate} * hitRateFactor / 100;
    return ScaleByEvasion(static_cast<double>(100 - hitting), evasion);
}

int32_t EvadedSkillHitChance(int32_t skillHitRate, int32_t hitRateFactor, const TEvasion& evasion) {
    const int64_t hitting = int64_t{hitRateFactor} * skillHitRate / 100;
    const double m = ScaleByEvasion(static_cast<double>(100 - hitting), evasion);
    // Truncating the miss favours the user: a miss of 37.5 becomes 37, so the hit chance is 63.
    return 100 - static_cast<int32_t>(m);
}

bool DrawBelowPercent(TRandom& random, double percent) {
    // 12.5 percent succeeds on draws 0 to 1249; a chance of 0 or less never does.
    return random.Next(10000) < percent * 100;
}

double CriticalChance(double attackerChance, bool targetPreventsCriticals, bool sameSide) {
    return targetPreventsCriticals || sameSide ? 0 : attackerChance;
}

int32_t HitDamage(int32_t physicalDamage, bool critical, bool charged) {
    // A critical hit takes precedence over a charge; the two do not multiply.
    if (critical) return physicalDamage * 3;
    return charged ? physicalDamage * 2 : physicalDamage;
}

int32_t VarianceSpread(int32_t damage) {
    // At least 1, so even a damage of 0 may come out as 1.
    return std::max<int32_t>(1, static_cast<int32_t>(int64_t{damage} * 4 / 10));
}

int32_t WithVariance(int32_t damage, TRandom& random) {
    const int32_t spread = VarianceSpread(damage);
    // 50 has a spread of 20 and gives 40 to 60; an odd spread leans upward, as 8 with spread 3
    // gives 7 to 10.
    return damage + random.Next(spread + 1) - spread / 2;
}

int32_t DefendedDamage(int32_t damage, bool defending, bool strongDefense) {
    if (defending) {
        // Two truncating halvings, then the cap: 7 becomes 3, then 1. A strong defence counts only
        // while defending.
        damage /= 2;
        if (strongDefense) damage /= 2;
    }
    return CappedAmount(damage);
}

int32_t CappedAmount(int32_t amount) {
    return std::min(kMaxBattleAmount, amount);
}

int32_t DrainAmount(int32_t amount, int32_t targetHas, bool defending, bool strongDefense) {
    return std::min(targetHas, DefendedDamage(amount, defending, strongDefense));
}

int32_t SelfDestructDamage(int32_t attack, int32_t defense) {
    return std::max(0, attack - defense / 2);
}

int32_t HalvedCost(int32_t cost, bool halves) {
    // A cost of 5 becomes 3, and 1 stays 1.
    return halves ? (cost + 1) / 2 : cost;
}

bool ConditionMayWearOff(int32_t counter, int32_t minTurns) {
    return counter > minTurns;
}

bool ConditionWearsOff(int32_t counter, int32_t minTurns, int32_t recoveryChance, TRandom& random) {
    // The draw is made only once the condition has lasted long enough.
    return ConditionMayWearOff(counter, minTurns) && random.Next(100) < recoveryChance;
}

int32_t PercentPlusAmount(int32_t maximum, int32_t percent, int32_t amount) {
    return static_cast<int32_t>(int64_t{maximum} * percent / 100 + amount);
}

int32_t InflictionChance(int32_t chance, int32_t rankRate, int32_t armorResist) {
    // Truncated at both steps: 50 at rate 75 is 37, and a resistance of 20 leaves 29.
    const int64_t x = int64_t{chance} * rankRate / 100;
    return static_cast<int32_t>(x * (100 - armorResist) / 100);
}

int32_t SkillRevivalHp(bool changesHp, int32_t effectValue, int32_t maxHp) {
    if (changesHp) return effectValue - 1;
    return static_cast<int32_t>(int64_t{maxHp} * effectValue / 100 - 1);
}

int32_t MedicineRevivalHp(int32_t maxHp, int32_t percent, int32_t amount) {
    // The floor keeps a medicine that restores no HP from taking away the one HP of the revival.
    return std::max(0, PercentPlusAmount(maxHp, percent, amount) - 1);
}

}  // namespace zan
