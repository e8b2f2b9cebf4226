// The battle's arithmetic, case by case: miss and critical chances, damage with variance and the
// defenders' halving, the cap, the length of conditions, drains, the rank rule and the amounts
// of medicine and revival.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "battle/BattleFormulas.h"
#include "core/TRandom.h"

namespace zan {
namespace {

// Checks the battle's arithmetic formula by formula, setting tabled inputs against results worked
// out by hand. The tests share no state. Those about evasion build their input with this helper,
// which sets the two agilities and leaves the other fields of TEvasion at their defaults for a
// test to change. Where a formula draws, the test either repeats it thousands of times and looks
// at the bounds, or compares two generators of the same seed.
TEvasion Agilities(int32_t attacker, int32_t target) {
    TEvasion e;
    e.attackerAgility = attacker;
    e.targetAgility = target;
    return e;
}

TEST(BattleFormulasTest, AttackMissChanceFollowsTheAgilitiesAndTheTargetsState) {
    struct Case {
        const char* what;
        int32_t hitRate, factor;
        TEvasion evasion;
        double miss;
    };
    // Agility alone would make this miss 15, and the raised evasion would add 25 more; the
    // expected 10 shows that ignoring evasion cancels both.
    TEvasion ignoring = Agilities(10, 20);
    ignoring.ignoresEvasion = true;
    ignoring.raisesEvasion = true;
    TEvasion raising = Agilities(20, 20);
    raising.raisesEvasion = true;
    TEvasion helpless = Agilities(10, 20);
    helpless.raisesEvasion = true;
    helpless.targetCanAct = false;
    // A hit rate of 90 leaves a miss of 10, scaled by (target / attacker - 1) / 2 + 1: 20 against
    // 10 gives 10 x 1.5 = 15, and 10 against 20 gives 10 x 0.75 = 7.5. The factor works on the hit
    // rate first: 90 x 50% = 45, so 55 miss. Raised evasion adds 25.
    const Case cases[] = {
        {"a target twice as quick", 90, 100, Agilities(10, 20), 15.0},
        {"equal agilities", 90, 100, Agilities(20, 20), 10.0},
        {"a target half as quick", 90, 100, Agilities(20, 10), 7.5},
        {"an attacker who misses often", 70, 100, Agilities(20, 20), 30.0},
        {"a hit-rate factor of 50", 90, 50, Agilities(20, 20), 55.0},
        {"evasion ignored, raised evasion too", 90, 100, ignoring, 10.0},
        {"raised evasion", 90, 100, raising, 35.0},
        {"a target that cannot act", 90, 100, helpless, 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(AttackMissChance(c.hitRate, c.factor, c.evasion), c.miss) << c.what;
    }
}

TEST(BattleFormulasTest, AnEvadedSkillHitsWithWhatTheMissChanceLeaves) {
    TEvasion helpless = Agilities(10, 20);
    helpless.targetCanAct = false;
    struct Case {
        int32_t skillHitRate, factor;
        TEvasion evasion;
        int32_t hit;
    };
    // The miss is truncated before it is taken from 100. Truncating the hit chance instead would
    // turn 92.5 into 92, not 93.
    const Case cases[] = {
        {80, 100, Agilities(10, 20), 70},  // miss 20 x 1.5
        {90, 100, Agilities(20, 10), 93},  // miss 7.5, truncated to 7
        {80, 50, Agilities(20, 20), 40},   // miss 100 - 40
        {80, 100, helpless, 100},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EvadedSkillHitChance(c.skillHitRate, c.factor, c.evasion), c.hit)
            << c.skillHitRate << " " << c.factor;
    }
}

// The attacker's agility is the divisor of the ratio, so 0 has to be raised to 1 before dividing.
TEST(BattleFormulasTest, AnAttackerWithoutAgilityCountsAsHavingOne) {
    EXPECT_DOUBLE_EQ(AttackMissChance(90, 100, Agilities(0, 3)), 20.0);  // 10 x ((3 - 1) / 2 + 1)
}

TEST(BattleFormulasTest, PercentDrawsAreMadeToAHundredth) {
    TRandom random;
    int below = 0;
    for (int i = 0; i < 2000; ++i) {
        EXPECT_FALSE(DrawBelowPercent(random, 0));
        EXPECT_TRUE(DrawBelowPercent(random, 100));
        // About 10 of the 2000 draws should succeed, so the bounds below leave wide room for
        // chance.
        below += DrawBelowPercent(random, 0.5) ? 1 : 0;
    }
    EXPECT_GT(below, 0);  // half a percent comes up now and then
    EXPECT_LT(below, 40);
}

TEST(BattleFormulasTest, CriticalHitsAreNotDealtToTheProtectedOrToOnesOwnSide) {
    EXPECT_DOUBLE_EQ(CriticalChance(12.5, false, false), 12.5);
    EXPECT_DOUBLE_EQ(CriticalChance(12.5, true, false), 0.0);
    EXPECT_DOUBLE_EQ(CriticalChance(12.5, false, true), 0.0);
}

// With both flags set the critical hit alone counts: 50 x 3 = 150, not 50 x 6 = 300.
TEST(BattleFormulasTest, ACriticalHitTriplesAndAChargeDoublesButTheyDoNotMultiply) {
    EXPECT_EQ(HitDamage(50, false, false), 50);
    EXPECT_EQ(HitDamage(50, false, true), 100);
    EXPECT_EQ(HitDamage(50, true, false), 150);
    EXPECT_EQ(HitDamage(50, true, true), 150);
}

TEST(BattleFormulasTest, VarianceMovesDamageWithinItsSpread) {
    struct Case {
        int32_t damage, lowest, highest;
    };
    // The spread is damage x 4 div 10, at least 1, and the range starts half a spread, in whole
    // numbers, below the damage. For 3 that half is 0, so the result only goes up.
    const Case cases[] = {
        {0, 0, 1},     // spread at least 1: no damage can still come out as 1
        {3, 3, 4},     // 12 div 10 is 1
        {10, 8, 12},   // spread 4
        {50, 40, 60},  // spread 20
        {51, 41, 61},  // 204 div 10 is 20
    };
    TRandom random;
    for (const Case& c : cases) {
        // The limits start reversed so that the first draw sets both. No case has more than 21
        // possible results, so 2000 draws can be relied on to meet both ends.
        int32_t low = INT32_MAX;
        int32_t high = INT32_MIN;
        for (int i = 0; i < 2000; ++i) {
            const int32_t d = WithVariance(c.damage, random);
            low = std::min(low, d);
            high = std::max(high, d);
        }
        EXPECT_EQ(low, c.lowest) << c.damage;
        EXPECT_EQ(high, c.highest) << c.damage;
    }
}

TEST(BattleFormulasTest, DefendersHalveDamageAndEveryAmountStopsAt999) {
    struct Case {
        int32_t damage;
        bool defending, strong;
        int32_t taken;
    };
    // Halving comes before the cap: 3000 becomes 1500 and then 999, where the other order would
    // give 499. A strong defence quarters, dropping the fraction (7 gives 1), and counts only
    // while defending.
    const Case cases[] = {
        {100, false, false, 100},  {100, true, false, 50},   {100, true, true, 25},
        {101, true, true, 25},     {7, true, true, 1},       {100, false, true, 100},
        {1500, false, false, 999}, {3000, true, false, 999}, {999, false, false, 999},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DefendedDamage(c.damage, c.defending, c.strong), c.taken)
            << c.damage << " " << c.defending << " " << c.strong;
    }
    EXPECT_EQ(CappedAmount(1500), 999);
    EXPECT_EQ(CappedAmount(998), 998);
}

TEST(BattleFormulasTest, ADrainTakesNoMoreThanTheTargetHas) {
    struct Case {
        int32_t amount, has;
        bool defending, strong;
        int32_t drained;
    };
    const Case cases[] = {
        {40, 100, false, false, 40}, {40, 25, false, false, 25}, {40, 100, true, false, 20},
        {40, 100, true, true, 10},   {40, 0, false, false, 0},   {2000, 5000, false, false, 999},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DrainAmount(c.amount, c.has, c.defending, c.strong), c.drained)
            << c.amount << " of " << c.has;
    }
}

TEST(BattleFormulasTest, SelfDestructionAndHalvedCosts) {
    // Half the second figure is taken from the first, 50 - 15 = 35, and the result stops at 0.
    // Halved costs round up, so 5 becomes 3.
    EXPECT_EQ(SelfDestructDamage(50, 30), 35);
    EXPECT_EQ(SelfDestructDamage(10, 40), 0);
    EXPECT_EQ(HalvedCost(5, true), 3);
    EXPECT_EQ(HalvedCost(4, true), 2);
    EXPECT_EQ(HalvedCost(5, false), 5);
}

TEST(BattleFormulasTest, AConditionOfTwoMinimumTurnsFirstWearsOffAtTheThirdAction) {
    // Inflicted: the counter is 1; every action that does not end it adds one.
    TRandom random;
    int32_t counter = 1;
    int action = 0;
    bool ended = false;
    while (!ended && action < 10) {
        ++action;
        ended = ConditionWearsOff(counter, 2, 100, random);
        if (!ended) ++counter;
    }
    EXPECT_EQ(action, 3);

    // The counter must be above the minimum; being equal is not enough.
    EXPECT_FALSE(ConditionMayWearOff(2, 2));
    EXPECT_TRUE(ConditionMayWearOff(3, 2));
    for (int i = 0; i < 200; ++i) EXPECT_FALSE(ConditionWearsOff(50, 2, 0, random));
}

TEST(BattleFormulasTest, AConditionTooYoungToEndDrawsNothing) {
    TRandom random;
    TRandom twin;
    random.Seed(7);
    twin.Seed(7);
    // Equal seeds give equal sequences, so a single draw made here would put the two generators
    // out of step in the next check.
    EXPECT_FALSE(ConditionWearsOff(2, 2, 100, random));
    EXPECT_EQ(random.Next(1000), twin.Next(1000));
}

TEST(BattleFormulasTest, ShareOfTheMaximumPlusAnAmount) {
    EXPECT_EQ(PercentPlusAmount(200, 10, 5), 25);
    EXPECT_EQ(PercentPlusAmount(95, 10, 0), 9);
    EXPECT_EQ(PercentPlusAmount(100, 0, 7), 7);
    EXPECT_EQ(PercentPlusAmount(250, 20, 30), 80);
}

TEST(BattleFormulasTest, TheRankRuleScalesTheChanceThenArmourResistsIt) {
    struct Case {
        int32_t chance, rate, resist, result;
    };
    // The fraction is dropped after each step: 75 x 30% is 22, then 90% of that is 19. Multiplying
    // everything first would give 20.
    const Case cases[] = {
        {100, 80, 0, 80}, {50, 60, 50, 15}, {100, 100, 100, 0}, {75, 30, 10, 19},  // 22 x 0.9
        {100, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InflictionChance(c.chance, c.rate, c.resist), c.result)
            << c.chance << " " << c.rate << " " << c.resist;
    }
}

TEST(BattleFormulasTest, RevivalGivesTheValueOrItsShareOfTheMaximum) {
    // Beyond the 1 HP that ending the fall gives: 30% of 200 is 60 in all.
    EXPECT_EQ(SkillRevivalHp(false, 30, 200), 59);
    EXPECT_EQ(SkillRevivalHp(false, 30, 99), 28);
    // With true the value counts as hit points, not as a percentage: 45 less the 1 already given.
    EXPECT_EQ(SkillRevivalHp(true, 45, 200), 44);
    EXPECT_EQ(MedicineRevivalHp(250, 20, 30), 79);
    EXPECT_EQ(MedicineRevivalHp(250, 0, 0), 0);
    // 5% of 10 truncates to 0, and taking off the 1 must not make the result negative.
    EXPECT_EQ(MedicineRevivalHp(10, 5, 0), 0);
}

}  // namespace
}  // namespace zan
