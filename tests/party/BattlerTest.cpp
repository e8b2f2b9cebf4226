// The shared battler rules, seen through an actor: conditions and their priority, restriction
// and release, hit and skill points, bonus caps, resistance shifts, damage and skill values.
#include <gtest/gtest.h>

#include <array>

#include "TBattleWorld.h"
#include "data/TLcfPlayer.h"
#include "data/TLcfSkill.h"
#include "field/TLcfgParty.h"
#include "field/TLcfgTeleport.h"
#include "party/TLcfgPlayerItem.h"
#include "party/TLcfgUnitActItem.h"
#include "party/TLcfgUnitItem.h"
#include "state/TLcfgSystem.h"
#include "ui/window/TLcfSkillWindow.h"

namespace zan {
namespace {

// Checks the rules for conditions, hit and skill points, bonuses, resistances, damage and skill
// use on one actor. SetUp gives actor 1 fixed maximums before NewGame, so the hero starts with 100
// hit points and 20 skill points. Tests then adjust the database's conditions, skills and items
// and read the outcome from the hero, which sees those edits without a new game. Changes carry a
// place, map or battle, because a battle also clears the chosen action when it becomes impossible.
// Table-driven tests restore the hero between cases with Reset or by clearing the field they
// change.
struct BattlerTest : ::testing::Test, TBattleWorld {
    TLcfgPlayerItem* hero = nullptr;
    void SetUp() override {
        FlatStat(1, 0, 100);  // max HP
        FlatStat(1, 1, 20);   // max SP
        NewGame();
        hero = &Actor(1);
    }
};

// A gap of ten or more in priority drops the weaker condition, whichever came first. 90 then 100
// removes the older and 100 then 90 keeps the newer out, while a gap of nine, 90 and 99, lets both
// stay.
TEST_F(BattlerTest, AConditionTenPointsAboveAnotherRemovesIt) {
    struct Case {
        int32_t older, newer;
        bool olderStays, newerStays;
    };
    const Case cases[] = {
        {90, 100, false, true}, {90, 95, true, true},   {100, 90, true, false},
        {90, 99, true, true},   {91, 101, false, true},
    };
    for (const Case& c : cases) {
        Condition(2).priority = c.older;
        Condition(3).priority = c.newer;
        // Reset clears the conditions of the previous case, which would otherwise take part in the
        // comparison.
        hero->Reset();
        hero->addCondition(2, upMap);
        hero->addCondition(3, upMap);
        EXPECT_EQ(hero->hasCondition(2), c.olderStays) << c.older << " then " << c.newer;
        EXPECT_EQ(hero->hasCondition(3), c.newerStays) << c.older << " then " << c.newer;
    }
}

// Zero hit points and the death condition go together: adding it empties the hit points, and
// removing it gives back exactly one.
TEST_F(BattlerTest, DeathTakesAllHitPointsAndItsRemovalGivesOneBack) {
    hero->addCondition(TLcfgUnitItem::kDeath, upMap);
    EXPECT_EQ(hero->hp, 0);
    EXPECT_FALSE(hero->isAlive());
    EXPECT_EQ(hero->healHp(50), 0);  // the fallen are not healed
    EXPECT_EQ(hero->hp, 0);
    hero->removeCondition(TLcfgUnitItem::kDeath, upMap);
    EXPECT_EQ(hero->hp, 1);
}

TEST_F(BattlerTest, HitAndSkillPointChangesStayInTheirBounds) {
    struct Case {
        const char* what;
        int32_t hp;
        // The case lambdas capture nothing, so they convert to this plain function pointer.
        int32_t (*change)(TLcfgPlayerItem&);
        int32_t hpAfter, result;
        bool dead;
    };
    // The result is the change that really happened, not the amount asked for. From 3 hit points,
    // 5 non-lethal damage leaves 1 and returns 2, while lethal damage leaves 0 and returns 3.
    // Healing 500 from 90 returns 10.
    const Case cases[] = {
        {"non-lethal damage past zero", 3,
         [](TLcfgPlayerItem& a) { return a.damageHp(5, false, upMap); }, 1, 2, false},
        {"lethal damage past zero", 3,
         [](TLcfgPlayerItem& a) { return a.damageHp(5, true, upMap); }, 0, 3, true},
        {"damage to the fallen", 0, [](TLcfgPlayerItem& a) { return a.damageHp(5, true, upMap); },
         0, 0, false},
        {"healing past the maximum", 90, [](TLcfgPlayerItem& a) { return a.healHp(500); }, 100, 10,
         false},
        {"healing the fallen", 0, [](TLcfgPlayerItem& a) { return a.healHp(5); }, 0, 0, false},
    };
    for (const Case& c : cases) {
        hero->Reset();
        // Writing the field directly does not add the death condition. The cases that start at 0
        // therefore end without it, because damage to someone already at zero does nothing.
        hero->hp = c.hp;
        EXPECT_EQ(c.change(*hero), c.result) << c.what;
        EXPECT_EQ(hero->hp, c.hpAfter) << c.what;
        EXPECT_EQ(hero->hasCondition(TLcfgUnitItem::kDeath), c.dead) << c.what;
    }
    // Skill points follow the same rule: 15 + 10 stops at 20 and returns 5, then a loss of 30
    // takes the 20 there are.
    hero->sp = 15;
    EXPECT_EQ(hero->gainSp(10), 5);
    EXPECT_EQ(hero->loseSp(30), 20);
    EXPECT_EQ(hero->sp, 0);
}

TEST_F(BattlerTest, BonusesStayBetweenHalfAndDoubleAndHalvingConditionsHalve) {
    FlatStat(1, 2, 50);  // attack
    // With a base of 50 the bonus may run from -25 to +50, which keeps attack between 25 and 100.
    // The returned value is the applied change, so going from -25 to +50 gives 75.
    EXPECT_EQ(hero->changeBonus(bsAttack, -100), -25);
    EXPECT_EQ(hero->attack(), 25);
    EXPECT_EQ(hero->changeBonus(bsAttack, 200), 75);
    EXPECT_EQ(hero->attackBonus, 50);
    EXPECT_EQ(hero->attack(), 100);
    Condition(4).halvesAttack = 1;
    hero->addCondition(4, upMap);
    // The halving applies to the base and bonus together: (50 + 50) / 2 = 50. Defense has no such
    // condition and stays at its base.
    EXPECT_EQ(hero->attack(), 50);
    EXPECT_EQ(hero->defense(), hero->baseDefense());
}

TEST_F(BattlerTest, RestrictionsDecideWhoActsAndTheTopConditionWinsTiesByHigherId) {
    EXPECT_EQ(hero->topCondition(), 0);
    EXPECT_EQ(hero->topConditionColor(), 0);
    // Equal priorities keep both conditions in place, since neither is ten points above the other,
    // and leave only the id to decide which one is on top.
    Condition(2).priority = 60;
    Condition(2).restriction = 2;
    Condition(3).priority = 60;
    Condition(3).restriction = 1;
    Condition(3).recoveryChance = 0;
    Condition(3).hitRate = 40;
    hero->addCondition(2, upMap);
    // Restriction 2 forces random attacks but still counts as being able to act; restriction 1
    // does not.
    EXPECT_TRUE(hero->canAct());
    EXPECT_TRUE(hero->attacksEnemiesRandomly());
    EXPECT_FALSE(hero->isUnrestricted());
    hero->addCondition(3, upMap);
    EXPECT_EQ(hero->topCondition(), 3);
    EXPECT_FALSE(hero->canAct());
    // Being down for good needs a condition that stops the hero and has no chance of recovery, so
    // raising the chance to 10 below ends it.
    EXPECT_TRUE(hero->isDownForGood());
    EXPECT_EQ(hero->hitRateFactor(), 40);
    Condition(3).recoveryChance = 10;
    EXPECT_FALSE(hero->isDownForGood());
    hero->removeCondition(3, upMap);
    hero->removeCondition(2, upMap);
    EXPECT_TRUE(hero->isUnrestricted());
    // With no conditions left the factor returns to 100 from the 40 of condition 3.
    EXPECT_EQ(hero->hitRateFactor(), 100);
}

// The action and the charge are chosen first, so the condition has something to cancel when it
// arrives.
TEST_F(BattlerTest, TheBattleDropsAnUnusableActionWhenAConditionArrives) {
    Condition(2).restriction = 1;
    hero->action.kind = akSkill;
    hero->charged = true;
    hero->addCondition(2, upBattle);
    EXPECT_EQ(hero->action.kind, akNone);
    EXPECT_FALSE(hero->charged);
}

// The same change on the map and in a battle: only the battle drops what the change makes
// impossible. Condition 1, the fallen condition, stops acting as well.
TEST_F(BattlerTest, ConditionChangesTouchTheChosenActionOnlyInABattle) {
    Condition(2).restriction = 1;  // cannot act
    Condition(3).restriction = 2;  // attacks enemies at random
    struct Case {
        const char* what;
        TUsePlace place;
        bool randomBefore;
        void (*change)(TLcfgPlayerItem&, TUsePlace);
        uint8_t kindAfter;
        bool chargedAfter;
        int32_t bonusAfter;
    };
    const auto stop = [](TLcfgPlayerItem& a, TUsePlace p) { a.addCondition(2, p); };
    const auto calm = [](TLcfgPlayerItem& a, TUsePlace p) { a.removeCondition(3, p); };
    const auto fell = [](TLcfgPlayerItem& a, TUsePlace p) { a.damageHp(500, true, p); };
    // Calming a random attacker in a battle drops the action but keeps the charge, while being
    // stopped loses both. Falling in a battle also clears the attack bonus of 7. On the map each
    // of these changes leaves the three values alone.
    const Case cases[] = {
        {"stopped in a battle", upBattle, false, stop, akNone, false, 7},
        {"stopped on the map", upMap, false, stop, akSkill, true, 7},
        {"no longer attacking at random in a battle", upBattle, true, calm, akNone, true, 7},
        {"no longer attacking at random on the map", upMap, true, calm, akSkill, true, 7},
        {"fallen in a battle", upBattle, false, fell, akNone, false, 0},
        {"fallen on the map", upMap, false, fell, akSkill, true, 7},
    };
    for (const Case& c : cases) {
        hero->Reset();
        hero->hp = 50;
        // The condition is added as on the map and before the action is set, so this preparation
        // cannot cancel anything itself.
        if (c.randomBefore) hero->addCondition(3, upMap);
        hero->action.kind = akSkill;
        hero->charged = true;
        hero->attackBonus = 7;
        c.change(*hero, c.place);
        EXPECT_EQ(hero->action.kind, c.kindAfter) << c.what;
        EXPECT_EQ(hero->charged, c.chargedAfter) << c.what;
        EXPECT_EQ(hero->attackBonus, c.bonusAfter) << c.what;
    }
}

TEST_F(BattlerTest, ResistanceShiftsOneStepAndOnlyWithinTheRanks) {
    TLcfPlayerItem& r = ActorRecord(1);
    r.SetAttributeRankCount(2);
    struct Case {
        uint8_t rank;
        bool lowers, raises;
    };
    // Ranks run from 0 to 4, so rank 0 cannot be lowered and rank 4 cannot be raised. Rank 2 can
    // move either way, but only one step from its starting point.
    for (const Case& c : {Case{0, false, true}, Case{4, true, false}, Case{2, true, true}}) {
        // Attribute numbers start at 1 and the list at 0, so this is the rank of attribute 1.
        r.attributeRanks[0] = c.rank;
        hero->attributeShifts.clear();
        EXPECT_EQ(hero->lowerResistance(1), c.lowers) << int{c.rank};
        if (c.lowers) {
            EXPECT_FALSE(hero->lowerResistance(1)) << "a second step down";
            EXPECT_EQ(hero->effectiveAttributeRank(1), c.rank - 1);
        }
        // The shift from lowering is dropped, so raising is judged from the original rank rather
        // than from one step down.
        hero->attributeShifts.clear();
        EXPECT_EQ(hero->raiseResistance(1), c.raises) << int{c.rank};
    }
}

TEST_F(BattlerTest, DamageAndSkillValuesUseIntegerStepsAndAttributeRates) {
    FlatStat(1, 2, 100);  // attack
    FlatStat(1, 3, 40);   // defense
    FlatStat(1, 4, 80);   // spirit
    TLcfgPlayerItem& target = Actor(2);
    FlatStat(2, 3, 40);
    FlatStat(2, 4, 40);
    // Half of attack less a quarter of defense: 50 - 10 = 40. The weapon below brings in rate 200
    // and doubles this to 80.
    EXPECT_EQ(hero->physicalDamage(target), 100 / 2 - 40 / 4);

    // A weapon of attribute 1 (physical); the target's rank A doubles it.
    Item(1).itemType = ikWeapon;
    Item(1).SetAttributeCount(1);
    Item(1).attributes[0] = 1;
    hero->setEquipmentDirect(esWeapon, 1);
    ActorRecord(2).SetAttributeRankCount(1);
    ActorRecord(2).attributeRanks[0] = 1;  // rank B: rate 200
    EXPECT_EQ(hero->physicalDamage(target), 80);

    // The skill has no attributes set, so the target's rate of 200, which doubled the weapon's
    // damage, does not change its value.
    TLcfSkillItem& s = Skill(1);
    s.baseValue = 10;
    s.physicalRate = 10;
    s.magicalRate = 20;
    s.variance = 0;
    s.scope = ssOneEnemy;
    // 10 + 100*10/20 + 80*20/40 - (40*10/40 + 40*20/80) = 10 + 50 + 40 - 20
    EXPECT_EQ(hero->skillValue(1, target), 80);
    // Without the defense part, 10 + 50 + 40 = 100 remains.
    s.ignoresDefense = 1;
    EXPECT_EQ(hero->skillValue(1, target), 100);
    // The base of -500 outweighs the 50 and 40 from attack and spirit, so the sum is negative and
    // is held to 0.
    s.scope = ssOneAlly;  // on an ally, never less than nothing
    s.baseValue = -500;
    EXPECT_EQ(hero->skillValue(1, target), 0);
}

TEST_F(BattlerTest, SkillCostsAndSealsDecideWhatCanBeUsed) {
    TLcfSkillItem& s = Skill(1);
    s.spCost = 5;
    s.physicalRate = 5;
    s.magicalRate = 0;
    // One point short of the full cost of 5, but enough once armour has halved it.
    hero->sp = 4;
    EXPECT_FALSE(hero->canUseSkill(1, upBattle));
    Item(2).itemType = ikArmour;
    Item(2).halvesSpCost = 1;
    hero->setEquipmentDirect(esArmor, 2);
    // Half of 5 is rounded up, so the skill costs 3 and the 4 points suffice.
    EXPECT_EQ(hero->skillCost(1), 3);
    EXPECT_TRUE(hero->canUseSkill(1, upBattle));
    EXPECT_FALSE(hero->canUseSkill(0, upBattle));

    Condition(2).sealsPhysical = 1;
    // The seal takes in the threshold itself: a physical rate of 5 is blocked and 4 is not.
    Condition(2).physicalThreshold = 5;
    hero->addCondition(2, upBattle);
    EXPECT_FALSE(hero->canUseSkill(1, upBattle));
    s.physicalRate = 4;
    EXPECT_TRUE(hero->canUseSkill(1, upBattle));
}

// Each skill is usable in exactly one of the two places.
TEST_F(BattlerTest, SkillsAreUsableByPlace) {
    // The normal attack skill works only in battle, the switch skills follow their two flags, and
    // the escape skill works only on the map.
    Skill(1).scope = ssOneEnemy;  // a normal skill against the other side
    Skill(2).skillType = stSwitch;
    Skill(2).usableOnMap = 1;
    Skill(2).usableInBattle = 0;
    Skill(3).skillType = stSwitch;
    Skill(3).usableOnMap = 0;
    Skill(3).usableInBattle = 1;
    Skill(4).skillType = stEscape;
    // Without a destination the escape skill would be refused on the map too, and the table below
    // would not hold.
    state.teleports.SetTarget(0, 2, 1, 1, false, 0);  // somewhere to escape to
    struct Case {
        TUsePlace place;
        std::array<bool, 4> usable;
    };
    for (const Case& c :
         {Case{upMap, {false, true, false, true}}, Case{upBattle, {true, false, true, false}}}) {
        for (int32_t id = 1; id <= 4; ++id) {
            EXPECT_EQ(hero->canUseSkill(id, c.place), c.usable[static_cast<size_t>(id - 1)])
                << "place " << int{c.place} << " skill " << id;
        }
    }
}

// A condition survives the battle only if it persists and cannot wear off. Condition 2 fails the
// first test and condition 4, with a recovery chance of 20, fails the second. Bonus, charge and
// chosen action are cleared as well.
TEST_F(BattlerTest, EndOfBattleKeepsOnlyConditionsThatPersistWithoutRecovery) {
    Condition(2).persists = 0;
    Condition(3).persists = 1;
    Condition(3).recoveryChance = 0;
    Condition(4).persists = 1;
    Condition(4).recoveryChance = 20;
    for (int c : {2, 3, 4}) hero->addCondition(c, upMap);
    hero->attackBonus = 7;
    hero->charged = true;
    hero->endOfBattle();
    EXPECT_FALSE(hero->hasCondition(2));
    EXPECT_TRUE(hero->hasCondition(3));
    EXPECT_FALSE(hero->hasCondition(4));
    EXPECT_EQ(hero->attackBonus, 0);
    EXPECT_FALSE(hero->charged);
    EXPECT_EQ(hero->action.kind, akNone);
}

// Full recovery cures whatever is afflicted: death, the last condition of the database, one in
// its fifth turn, and the counters a save file kept for conditions beyond the database's six.
TEST_F(BattlerTest, FullRecoveryRemovesEveryConditionAndFillsHitAndSkillPoints) {
    Condition(2).restriction = 1;
    // Within ten of death's priority (100), so that death does not remove them.
    for (int32_t c : {2, 3, 6}) Condition(c).priority = 95;
    for (int32_t c : {2, 3, 6}) hero->addCondition(c, upMap);
    // A condition's value starts at 1 when it is added; 5 stands for one that has lasted longer,
    // so recovery is seen to clear any count and not just fresh ones.
    hero->setConditionValue(3, 5);
    hero->addCondition(TLcfgUnitItem::kDeath, upMap);
    // The list is indexed by id - 1, so it needs eight entries before the value for condition 8
    // can be written at index 7.
    hero->conditions.resize(8, 0);
    hero->conditions[7] = 2;  // condition 8
    hero->sp = 3;
    // These checks stop the test if the preparation failed, since a recovery from nothing would
    // pass without proving anything.
    ASSERT_EQ(hero->hp, 0);
    for (int32_t c : {1, 2, 6}) ASSERT_EQ(hero->conditionValue(c), 1) << "condition " << c;
    ASSERT_EQ(hero->conditionValue(3), 5);
    ASSERT_EQ(hero->conditionValue(8), 2);
    hero->fullRecovery();
    for (int32_t c = 1; c <= 8; ++c) EXPECT_EQ(hero->conditionValue(c), 0) << "condition " << c;
    EXPECT_EQ(hero->topCondition(), 0);
    EXPECT_TRUE(hero->isUnrestricted());
    // Removing death alone would leave 1 hit point, so 100 shows that the points are filled after
    // the cure.
    EXPECT_EQ(hero->hp, 100);
    EXPECT_EQ(hero->sp, 20);
}

TEST_F(BattlerTest, HitPointColoursMarkTheFallenAndTheWeak) {
    struct Case {
        int32_t hp, sp, hpColor, spColor;
    };
    // A quarter of the maximum still counts as weak: 25 of 100 and 5 of 20 give colour 4, while 26
    // and 6 give 0. Only hit points have the separate colour 5 at zero; skill points at zero stay
    // at 4.
    for (const Case& c : {Case{0, 0, 5, 4}, Case{25, 5, 4, 4}, Case{26, 6, 0, 0}}) {
        hero->hp = c.hp;
        hero->sp = c.sp;
        EXPECT_EQ(hero->hpColor(), c.hpColor) << c.hp;
        EXPECT_EQ(hero->spColor(), c.spColor) << c.sp;
    }
}

TEST_F(BattlerTest, TeleportAndEscapeSkillsNeedADestinationPermissionAndFeetOnTheGround) {
    Skill(1).skillType = stTeleport;
    Skill(2).skillType = stEscape;
    // Both are refused at first because no destination has been set yet.
    EXPECT_FALSE(hero->canUseSkill(1, upMap));
    EXPECT_FALSE(hero->canUseSkill(2, upMap));
    state.teleports.SetTarget(1, 3, 4, 5, false, 0);
    state.teleports.SetTarget(0, 2, 1, 1, false, 0);
    EXPECT_TRUE(hero->canUseSkill(1, upMap));
    EXPECT_TRUE(hero->canUseSkill(2, upMap));
    // Being aboard blocks both skills although the destinations remain.
    state.party.aboard = 1;
    EXPECT_FALSE(hero->canUseSkill(1, upMap));
    EXPECT_FALSE(hero->canUseSkill(2, upMap));
    // Putting the party back on foot leaves the permissions as the only reason for the refusals
    // that follow.
    state.party.aboard = 0;
    state.system.teleportAllowed = 0;
    state.system.escapeAllowed = 0;
    EXPECT_FALSE(hero->canUseSkill(1, upMap));
    EXPECT_FALSE(hero->canUseSkill(2, upMap));
}

}  // namespace
}  // namespace zan
