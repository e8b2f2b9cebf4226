// One battler's turn in a small battle: two actors against a troop of one monster. What an
// action does to the numbers and which texts it leaves in the battle's message window.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "TBattleWorld.h"
#include "battle/TLcfBattleMessageWindow.h"
#include "battle/TLcfBattleRules.h"
#include "battle/TLcfBattleScene.h"
#include "data/TLcfMonGroup.h"
#include "data/TLcfMonster.h"
#include "data/TLcfVocabulary.h"
#include "party/TLcfgMonster.h"
#include "party/TLcfgMonsterItem.h"
#include "party/TLcfgPartyInfo.h"
#include "party/TLcfgUnitActItem.h"
#include "state/TLcfgSaveData.h"

namespace zan {
namespace {

// Plays single turns through the battle rules and reads the outcome from the battlers' numbers,
// the party's items and the lines of the message window. SetUp writes the database records, then
// starts a game with two members and one monster, and last builds the scene and the rules on it. A
// test adjusts records, fills in a battler's action and calls RunTurn, or hands an amount straight
// to ApplyDamage. Tests that run several turns clear the window before each further one, so that
// the lines they read belong to that turn.
constexpr int32_t kSleep = 2;  // inflicted by skills in these tests
constexpr int32_t kStun = 3;   // the monster cannot act, so every attack hits
constexpr int32_t kDaze = 4;   // wears off after two turns

// The rules are built on the scene and declared after it, so they are destroyed first.
struct BattleRulesTest : ::testing::Test, TBattleWorld {
    std::unique_ptr<TLcfBattleScene> scene;
    std::unique_ptr<TLcfBattleRules> rules;
    // A reference into the database, so a text that a test sets later reaches the record itself.
    TLcfVocabulary& words = db.vocabulary;

    void SetUp() override {
        // Round figures keep the expected amounts easy to work out: attack 40 against the slime's
        // defense 0 has a base damage of 20.
        for (int32_t actorId : {1, 2}) {
            FlatStat(actorId, 0, 100);  // max HP
            FlatStat(actorId, 1, 20);   // max SP
            FlatStat(actorId, 2, 40);   // attack
            FlatStat(actorId, 3, 10);   // defense
            ActorRecord(actorId).unarmedAnimation = 0;
        }
        ActorRecord(1).name = "Ann";
        ActorRecord(2).name = "Bo";
        db.monsters.ResetEntries(1);
        TLcfMonsterItem& slime = db.monsters.ById(1);
        slime.name = "Slime";
        slime.maxHp = 500;
        slime.defense = 0;
        db.troops.ResetEntries(1);
        db.troops.ById(1).members.ResetEntries(1);

        Condition(kSleep).name = "Sleep";
        Condition(kSleep).monsterText = " falls asleep.";
        // With 100 at each of the five ranks, the target's rank cannot stop the condition.
        for (int32_t rank = 0; rank < 5; ++rank) SetChance(kSleep, rank, 100);
        Condition(kStun).restriction = 1;
        // At a recovery chance of 100 only the minimum number of turns delays the end, so the test
        // of it needs no luck.
        Condition(kDaze).minTurns = 2;
        Condition(kDaze).recoveryChance = 100;
        Condition(kDaze).recoveryText = " comes to.";

        words.attacks = " attacks!";
        words.actorCritical = "A critical hit!";
        words.enemyCritical = "A painful blow!";
        words.enemyDamaged = " damage to it.";
        words.skillFailureA = " is not affected.";
        words.usesItem = " is used.";
        words.hitPoints = "HP";
        words.hpRecovered = " regained.";

        // The records above have to be complete before this point, because the party and the troop
        // are set up from them.
        NewGame();
        state.partyInfo.addMember(1);
        state.partyInfo.addMember(2);
        state.troop.setupTroop(1);
        scene = std::make_unique<TLcfBattleScene>(game);
        rules = std::make_unique<TLcfBattleRules>(game, *scene);
        // The tests call the rules directly without starting a battle through the scene, so the
        // window is opened here.
        scene->messages().Open();
    }

    // Picks the chance field by rank, 0 for chanceA up to 4 for chanceE. The index is not checked,
    // so rank must stay within 0..4.
    void SetChance(int32_t conditionId, int32_t rank, int32_t chance) {
        TLcfStatusItem& c = Condition(conditionId);
        int32_t* chances[] = {&c.chanceA, &c.chanceB, &c.chanceC, &c.chanceD, &c.chanceE};
        *chances[rank] = chance;
    }
    // Looks the monster up on each call, so it gives the current one even after setupTroop has run
    // again.
    TLcfgMonsterItem& Slime() { return state.troop.monsterAt(0); }
    const std::string& Line(int line) {
        return scene->messages().lines()[static_cast<std::size_t>(line)];
    }
    // Resets the whole action first, so nothing of an earlier choice remains. The skill, item or
    // basic type must therefore be set after this call, not before.
    static void Choose(TLcfgUnitItem& battler, uint8_t kind, uint8_t targetKind,
                       int32_t targetIndex) {
        battler.action.Reset();
        battler.action.kind = kind;
        battler.action.targetKind = targetKind;
        battler.action.targetIndex = targetIndex;
    }
};

TEST_F(BattleRulesTest, ASkillWhoseDamageMissesInflictsNoneOfItsConditions) {
    TLcfSkillItem& skill = Skill(1);
    skill.useText1 = " casts a spell.";
    skill.scope = ssOneEnemy;
    skill.baseValue = 30;
    skill.variance = 0;
    skill.spCost = 0;
    skill.animationId = 0;
    skill.SetConditionCount(kSleep);
    // Conditions are numbered from 1 but the list starts at 0.
    skill.conditions[kSleep - 1] = 1;
    TLcfgPlayerItem& ann = Actor(1);
    // Setting the troop up again gives each cast a slime with full HP and no sleep, so what is
    // found afterwards comes from that cast alone.
    auto cast = [&] {
        state.troop.setupTroop(1);
        Choose(ann, akSkill, tgOneMonster, 0);
        ann.action.skillId = 1;
        scene->messages().ClearAll();
        rules->RunTurn(ann);
    };

    // Half the casts hurt; only those may bring sleep.
    skill.affectsHp = 1;
    skill.hitRate = 50;
    int missed = 0;
    int slept = 0;
    // Forty casts at a hit rate of 50 make it all but certain that both counts end above 0.
    for (int i = 0; i < 40; ++i) {
        cast();
        const bool hurt = Slime().hp < 500;
        if (!hurt) {
            ++missed;
            EXPECT_FALSE(Slime().hasCondition(kSleep)) << i;
            EXPECT_EQ(Line(1), "Slime is not affected.") << i;
        }
        slept += Slime().hasCondition(kSleep) ? 1 : 0;
    }
    EXPECT_GT(missed, 0);
    EXPECT_GT(slept, 0);

    // Without any damage the conditions are always tried.
    skill.affectsHp = 0;
    skill.hitRate = 100;
    cast();
    EXPECT_TRUE(Slime().hasCondition(kSleep));
    EXPECT_EQ(Slime().hp, 500);
    EXPECT_EQ(Line(0), "Ann casts a spell.");
    EXPECT_EQ(Line(1), "Slime falls asleep.");
}

TEST_F(BattleRulesTest, ADrainTakesFromTheTargetWhatItGivesTheUser) {
    TLcfSkillItem& skill = Skill(1);
    skill.scope = ssOneEnemy;
    skill.affectsHp = skill.absorbs = 1;
    skill.baseValue = 40;
    // Without rates and variance the amount is exactly the base value: 500 - 40 = 460 for the
    // slime and 50 + 40 = 90 for Ann.
    skill.physicalRate = skill.magicalRate = skill.variance = 0;
    skill.spCost = 0;
    skill.animationId = 0;
    words.enemyHpAbsorbed = " drained.";
    TLcfgPlayerItem& ann = Actor(1);
    // Leaves room for the whole 40 below her maximum of 100; at full HP the gain could not be
    // seen.
    ann.hp = 50;
    Choose(ann, akSkill, tgOneMonster, 0);
    ann.action.skillId = 1;

    rules->RunTurn(ann);

    EXPECT_EQ(Slime().hp, 460);
    EXPECT_EQ(ann.hp, 90);
    // The amount stands between two \x01 characters. The literal is split because a hex escape
    // takes in all hex digits that follow, so the 40 would otherwise become part of it.
    EXPECT_EQ(Line(1),
              "Slime  HP ?\x01"
              "40\x01 drained.");
}

TEST_F(BattleRulesTest, ARevivalWithoutHitPointsGivesItsValueAsAShareOfTheMaximum) {
    TLcfSkillItem& skill = Skill(1);
    skill.scope = ssOneAlly;
    skill.baseValue = 30;
    skill.physicalRate = skill.magicalRate = skill.variance = 0;
    skill.spCost = 0;
    skill.animationId = 0;
    skill.SetConditionCount(1);
    // The first entry marks the fall, which a skill on an ally ends instead of inflicting.
    skill.conditions[0] = 1;
    // A maximum of 200 tells the share from the plain value: 30% is 60, while 30 taken as hit
    // points would give 30.
    FlatStat(2, 0, 200);  // max HP
    TLcfgPlayerItem& bo = Actor(2);
    bo.addCondition(TLcfgUnitItem::kDeath, upBattle);
    TLcfgPlayerItem& ann = Actor(1);
    Choose(ann, akSkill, tgOneMember, 1);
    ann.action.skillId = 1;

    rules->RunTurn(ann);

    EXPECT_FALSE(bo.hasCondition(TLcfgUnitItem::kDeath));
    EXPECT_EQ(bo.hp, 60);  // 1 as the fall ends, then 30% of 200 less that 1
}

TEST_F(BattleRulesTest, AnItemChosenByTwoActorsIsSkippedForTheSecondOnceItIsGone) {
    TLcfItemItem& potion = Item(1);
    potion.name = "Potion";
    potion.itemType = ikMedicine;
    potion.hpAmount = 30;
    // One use and a single potion: Ann's turn uses up the stock.
    potion.uses = 1;
    state.partyInfo.addItems(1, 1);
    TLcfgPlayerItem& ann = Actor(1);
    TLcfgPlayerItem& bo = Actor(2);
    ann.hp = bo.hp = 50;
    Choose(ann, akItem, tgOneMember, 0);
    ann.action.itemId = 1;
    // Bo chooses while the potion is still owned, so its absence can only be noticed when his turn
    // runs.
    Choose(bo, akItem, tgOneMember, 1);
    bo.action.itemId = 1;

    rules->RunTurn(ann);
    EXPECT_EQ(ann.hp, 80);
    EXPECT_EQ(Line(0), "Ann  Potion is used.");
    EXPECT_EQ(Line(1),
              "Ann  HP- \x01"
              "30\x01 regained.");
    EXPECT_FALSE(state.partyInfo.isOwned(1));

    // Ann's lines must go first, or they would be taken for Bo's; his skipped turn has to leave
    // every line empty.
    scene->messages().ClearAll();
    rules->RunTurn(bo);
    EXPECT_EQ(bo.hp, 50);
    for (int line = 0; line < TLcfBattleMessageWindow::kLines; ++line) {
        EXPECT_EQ(Line(line), "") << line;
    }
}

TEST_F(BattleRulesTest, ACriticalHitOfAChargedAttackerTriplesItsDamageAndSpendsTheCharge) {
    ActorRecord(1).criticalAllowed = 1;
    ActorRecord(1).criticalFigure = 1;  // every hit
    // A target that cannot act has a miss chance of 0, so the blow is sure to land.
    Slime().addCondition(kStun, upBattle);
    TLcfgPlayerItem& ann = Actor(1);
    ann.charged = true;
    Choose(ann, akBasic, tgOneMonster, 0);
    ann.action.basicType = baAttack;

    rules->RunTurn(ann);

    // 40 div 2 - 0 div 4 = 20, tripled 60; variance 24 puts it within 48..72 (doubled it would
    // be 32..48, sextupled 96..144).
    const int32_t lost = 500 - Slime().hp;
    EXPECT_GE(lost, 48);
    EXPECT_LE(lost, 72);
    EXPECT_FALSE(ann.charged);
    EXPECT_EQ(Line(0), "Ann attacks!");
    EXPECT_EQ(Line(1), "A critical hit!");  // the vocabulary's text for a monster hit
    // The figure comes from the HP really lost, so the text must show the damage after variance.
    EXPECT_EQ(Line(2), "Slime  \x01" + std::to_string(lost) + "\x01 damage to it.");
}

TEST_F(BattleRulesTest, DamageIsHalvedForDefendersCappedAndShownAsTaken) {
    struct Case {
        const char* what;
        bool defending, strong;
        int32_t amount, taken;
    };
    const Case cases[] = {
        {"plain", false, false, 60, 60},
        {"defending", true, false, 60, 30},
        {"defending strongly", true, true, 60, 15},
        {"past the cap", false, false, 1500, 999},
    };
    // Enough HP for the slime to survive 999 and show the full loss. It takes effect when
    // setupTroop runs in the loop.
    db.monsters.ById(1).maxHp = 5000;
    for (const Case& c : cases) {
        state.troop.setupTroop(1);
        TLcfgMonsterItem& slime = Slime();
        // Both battlers get baDefend in every case, but with akNone as the kind it must not count:
        // the plain case expects the full 60.
        Choose(slime, c.defending ? akBasic : akNone, tgNone, 0);
        slime.action.basicType = baDefend;
        // A monster has no strong defence of its own; the actors' rule is the same.
        TLcfgPlayerItem& bo = Actor(2);
        ActorRecord(2).strongDefense = c.strong ? 1 : 0;
        Choose(bo, c.defending ? akBasic : akNone, tgNone, 0);
        bo.action.basicType = baDefend;
        bo.hp = 100;
        scene->messages().nextLine = 1;

        EXPECT_TRUE(rules->ApplyDamage(bo, c.amount, 0, 100)) << c.what;
        // Bo has only 100 HP to lose, so the capped 999 shows as 100.
        EXPECT_EQ(100 - bo.hp, std::min(100, c.taken)) << c.what;
        if (!c.strong) {
            EXPECT_TRUE(rules->ApplyDamage(slime, c.amount, 0, 100)) << c.what;
            EXPECT_EQ(5000 - slime.hp, c.taken) << c.what;
            EXPECT_EQ(Line(1), "Slime  \x01" + std::to_string(c.taken) + "\x01 damage to it.")
                << c.what;
        }
    }
}

// The counter starts at 1 and grows with each action that does not end the condition: 1 and 2 are
// not above the minimum of 2, but 3 at the third action is, and the chance of 100 then ends it.
TEST_F(BattleRulesTest, AConditionOfTwoMinimumTurnsWearsOffAtTheThirdAction) {
    TLcfgPlayerItem& ann = Actor(1);
    ann.addCondition(kDaze, upBattle);
    for (int action = 1; action <= 3; ++action) {
        Choose(ann, akBasic, tgNone, 0);
        ann.action.basicType = baObserve;
        scene->messages().ClearAll();
        rules->RunTurn(ann);
        EXPECT_EQ(ann.hasCondition(kDaze), action < 3) << action;
    }
}

}  // namespace
}  // namespace zan
