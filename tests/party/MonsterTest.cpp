// The monsters of a battle: their answers from the database, the troop's set-up, transform, the
// ageing of their effects, the action choice with its conditions, ratings, usefulness and draw,
// the battle animation's frames against the troop, and the drawing order and looks.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "../state/TAudioLog.h"
#include "TBattleWorld.h"
#include "TBlockPicture.h"
#include "TTempFolder.h"
#include "core/TRandom.h"
#include "data/TLcfAnimation.h"
#include "graphics/TVeloraBoard.h"
#include "party/TLcfgPartyInfo.h"
#include "state/TLcfgScreen.h"
#include "state/TLcfgSystem.h"

namespace zan {
namespace {

// Shared ground for the tests that need no pictures. The usual order is to edit the records, call
// SetUpTroop with the record numbers of the entries, then read Monster(i), where i counts from 0.
class MonsterTest : public testing::Test, public TBattleWorld {
protected:
    // The party has to be written before NewGame, because the new game starts with the members
    // listed there. Tests below count on two members: with Actor(1) at 0 HP, the one left standing
    // has index 1.
    MonsterTest() {
        db.system.startParty = {1, 2};
        NewGame();
    }

    // Monster 1's patterns, each set up by the caller.
    TLcfMonsterActItem& Pattern(int32_t index) { return *MonsterRecord(1).actions.ItemAt(index); }
    // Must come before Pattern(), whose index runs from 0 to count - 1.
    void Patterns(int32_t count) { MonsterRecord(1).actions.ResetEntries(count); }
};

// Entry 0 uses the edited record 2, while entry 1 uses record 1 as it stands and so shows the
// ordinary answers, such as a hit rate of 90 against 70 for a monster that misses often.
TEST_F(MonsterTest, TheBattlerAnswersComeFromTheRecord) {
    TLcfMonsterItem& r = MonsterRecord(2);
    r.name = "Slime";
    r.maxHp = 12000;  // monsters are not held to the actors' limits
    r.attack = 7;
    r.agility = 30;
    // Ranks are stored from index 0 but asked for by number from 1, so attributeRanks[0] answers
    // attributeRank(1). With one rank stored, number 2 falls back to a default: 2 for attributes
    // and 1 for conditions.
    r.SetAttributeRankCount(1);
    r.attributeRanks[0] = 4;
    r.SetConditionRankCount(1);
    r.conditionRanks[0] = 3;
    r.missesOften = 1;
    SetUpTroop({2, 1});
    const TLcfgMonsterItem& m = Monster(0);
    EXPECT_EQ(m.name(), "Slime");
    EXPECT_EQ(m.maxHp(), 12000);
    EXPECT_EQ(m.attack(), 7);
    EXPECT_EQ(m.agility(), 30);
    EXPECT_EQ(m.attributeRank(1), 4);
    EXPECT_EQ(m.attributeRank(2), 2);  // beyond the stored ranks
    EXPECT_EQ(m.conditionRank(1), 3);
    EXPECT_EQ(m.conditionRank(2), 1);
    EXPECT_EQ(m.hitRate(), 70);
    EXPECT_EQ(Monster(1).hitRate(), 90);
    EXPECT_EQ(m.criticalChance(), 0);
    // Changed after the troop was set up, and the same monster answers differently: the chance is
    // read from the record at each call, not copied at set-up. A figure of 8 means one in eight,
    // 100 / 8 = 12.5 percent.
    r.criticalAllowed = 1;
    r.criticalFigure = 8;
    EXPECT_DOUBLE_EQ(m.criticalChance(), 12.5);
    EXPECT_TRUE(m.isSameSide(Monster(1)));
    EXPECT_FALSE(m.isSameSide(Actor(1)));
    EXPECT_TRUE(m.isMonster());
    EXPECT_FALSE(m.isActor());
}

TEST_F(MonsterTest, ATroopIsSetUpMemberByMemberAndHiddenMembersStayOutOfReach) {
    MonsterRecord(3).maxHp = 40;
    MonsterRecord(3).maxSp = 6;
    MonsterRecord(3).agility = 7;
    SetUpTroop({3, 1, 3});
    // Troops are found by number from 1, members by index from 0, so this is the second entry, the
    // one with record 1.
    TLcfMonGroupMonsterItem& hidden = *db.troops.ById(1).members.ItemAt(1);
    hidden.x = 120;
    hidden.y = 64;
    hidden.hidden = 1;
    // SetUpTroop has already set the troop up once. The member's place and hidden mark were
    // changed after that, so the troop must be set up again to take them over.
    state.troop.setupTroop(1);
    ASSERT_EQ(state.troop.monsterCount(), 3);
    EXPECT_EQ(state.troop.troopId, 1);
    // A monster's id is its index plus one.
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(Monster(i).id, i + 1);
    EXPECT_EQ(Monster(0).hp, 40);
    EXPECT_EQ(Monster(0).sp, 6);
    EXPECT_EQ(Monster(1).x, 120);
    EXPECT_EQ(Monster(1).y, 64);
    EXPECT_FALSE(Monster(1).present);
    EXPECT_TRUE(Monster(2).present);
    EXPECT_EQ(state.troop.aliveCount(), 2);  // the hidden one is not counted
    // Every entry counts for the agility: (7 + 10 + 7) / 3.
    EXPECT_EQ(state.troop.averageAgility(), 8);

    // Three entries have the indices 0 to 2, so 3 is the first one out of range. ADD_FAILURE is
    // reached only if the call returns instead of throwing.
    try {
        state.troop.monsterAt(3);
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Invalid Monster Chara");
    }
    try {
        state.troop.setupTroop(2);
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Invalid Monsters Group");
    }

    // A full reset leaves the troop with no entries at all, so no monster reference obtained
    // before it may be used afterwards.
    state.ResetAll();
    EXPECT_EQ(state.troop.monsterCount(), 0);
}

// HP becomes the smaller of its old value and the new maximum, SP the larger of the two. HP 30
// against a maximum of 20 gives 20; SP 30 against a maximum of 50 gives 50, but against 10 it
// stays 30, above the maximum.
TEST_F(MonsterTest, TransformCutsHpToTheNewMaximumAndTopsSpUpToIt) {
    const struct {
        int32_t hp, sp, newMaxHp, newMaxSp, wantHp, wantSp;
    } cases[] = {
        {30, 30, 100, 50, 30, 50},
        {30, 30, 100, 10, 30, 30},
        {30, 0, 20, 0, 20, 0},
    };
    for (const auto& c : cases) {
        MonsterRecord(1).maxHp = MonsterRecord(1).maxSp = 100;
        MonsterRecord(2).maxHp = c.newMaxHp;
        MonsterRecord(2).maxSp = c.newMaxSp;
        // Sets the troop up afresh in each round, since the transform of the round before left the
        // entry as monster 2.
        SetUpTroop({1});
        TLcfgMonsterItem& m = Monster(0);
        m.hp = c.hp;
        m.sp = c.sp;
        m.transform(2);
        EXPECT_EQ(m.monsterId, 2);
        EXPECT_EQ(m.hp, c.wantHp) << c.newMaxHp;
        EXPECT_EQ(m.sp, c.wantSp) << c.newMaxSp;
        // The three colour parts add up to 3 x 31 = 93: transforming starts a white flash of
        // strength 31 that lasts 20 frames.
        EXPECT_EQ(m.flashRed + m.flashGreen + m.flashBlue, 93);
        EXPECT_EQ(m.flashStrength, 31);
        EXPECT_EQ(m.flashFrames, 20);
    }
}

TEST_F(MonsterTest, EffectsAgeOneFrameAtATime) {
    SetUpTroop({1});
    TLcfgMonsterItem& m = Monster(0);
    EXPECT_EQ(m.flashRed, 100);  // the reset colour
    // The last two arguments are the length in frames and the strength. Strength 20 over 4 frames
    // loses 20 / 4 = 5 with each ageing, which gives 15, 10, 5 and 0.
    m.flash(31, 0, 0, 4, 20);
    std::vector<double> strengths;
    // One round more than the flash lasts, to show that the strength stays at 0 and does not turn
    // negative.
    for (int i = 0; i < 5; ++i) {
        m.AgeEffects();
        strengths.push_back(m.flashStrength);
    }
    EXPECT_EQ(strengths, (std::vector<double>{15, 10, 5, 0, 0}));

    m.flash(31, 31, 31, 0, 31);  // lasts the one frame it is set in
    m.AgeEffects();
    EXPECT_EQ(m.flashStrength, 0);

    m.startBlink();
    m.startFade();
    m.startBurst();
    EXPECT_EQ(m.blinkFrames, 20);
    EXPECT_EQ(m.fadeFrames, 36);
    EXPECT_EQ(m.burstFrames, 20);
    // 21 steps are one more than the 20 frames of blink and burst, so both must stop at 0, while
    // the fade goes from 36 to 15. The three counters run down side by side, independently of each
    // other.
    for (int i = 0; i < 21; ++i) m.AgeEffects();
    EXPECT_EQ(m.blinkFrames, 0);
    EXPECT_EQ(m.fadeFrames, 15);
    EXPECT_EQ(m.burstFrames, 0);
    for (int i = 0; i < 20; ++i) m.AgeEffects();
    EXPECT_EQ(m.fadeFrames, 0);
}

// A pattern's weight is its rating less the best rating plus 10, and never below 0. With a best of
// 50, a rating of 45 weighs 5, 41 would still weigh 1, and 40 weighs nothing and is never drawn.
TEST_F(MonsterTest, PatternsRatedWithinNineOfTheBestShareTheDraw) {
    Patterns(3);
    const uint8_t kinds[] = {baDefend, baObserve, baCharge};
    const int32_t ratings[] = {50, 45, 40};
    for (int32_t i = 0; i < 3; ++i) {
        Pattern(i).basicAction = kinds[i];
        Pattern(i).rating = ratings[i];
    }
    SetUpTroop({1});
    // Weights 10, 5 and 0: one draw of random(15), below 10 the first pattern.
    int seen[2] = {0, 0};
    for (int i = 0; i < 40; ++i) {
        // Copying the generator foretells the next number without using it up. The copy must be
        // taken before the choice, and the forecast holds only while the pattern draw is the first
        // number the choice takes from the game's generator.
        TRandom copy = game.random();
        const bool first = copy.Next(15) < 10;
        Monster(0).chooseAutomaticAction();
        EXPECT_EQ(Monster(0).action.kind, akBasic);
        EXPECT_EQ(Monster(0).action.basicType, first ? baDefend : baObserve) << i;
        EXPECT_EQ(Monster(0).action.targetKind, tgNone);
        ++seen[first ? 0 : 1];
    }
    // Both patterns must have come up within the 40 rounds, otherwise the loop would have tested
    // only one side of the threshold.
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
}

TEST_F(MonsterTest, AChargedOrRampagingMonsterAttacksALivingMember) {
    Patterns(1);
    // Defending is the only pattern, so an attack chosen below cannot come from the pattern list:
    // the charge or the condition has overruled it.
    Pattern(0).basicAction = baDefend;
    SetUpTroop({1, 1, 1});
    // With the first actor down, the only valid target is index 1, whatever number is drawn. The
    // loop repeats the choice so that a draw that could hit the fallen member would show up.
    Actor(1).hp = 0;
    TLcfgMonsterItem& m = Monster(0);
    m.charged = true;
    for (int i = 0; i < 10; ++i) {
        m.chooseAutomaticAction();
        EXPECT_EQ(m.action.kind, akBasic);
        EXPECT_EQ(m.action.basicType, baAttack);
        EXPECT_EQ(m.action.targetKind, tgOneMember);
        EXPECT_EQ(m.action.targetIndex, 1);
    }

    // The charge is taken away first, so that the attacks that follow come from the condition
    // alone.
    m.charged = false;
    Condition(2).restriction = 3;  // attacks allies at random
    m.setConditionValue(2, 1);
    for (int i = 0; i < 10; ++i) {
        m.chooseAutomaticAction();
        EXPECT_EQ(m.action.basicType, baAttack);
        EXPECT_EQ(m.action.targetKind, tgOneMonster);
        // Target indices are those of the troop, so anything below 3 is accepted, including 0, the
        // monster itself.
        EXPECT_LT(m.action.targetIndex, 3);
    }

    // The monster still has condition 2 and only its record changes. The restriction is therefore
    // looked up at the moment of choosing, and it blocks the pattern as well.
    Condition(2).restriction = 1;  // cannot act
    m.chooseAutomaticAction();
    EXPECT_EQ(m.action.kind, akNone);
}

TEST_F(MonsterTest, EveryPatternConditionQualifiesAsItsTableSays) {
    // Level and fatigue are taken from the running game instead of being written as numbers, so
    // the ranges in the table fit whatever the starting party has. The new game in each round
    // starts with the same party and gives the same values.
    const int32_t level = state.partyInfo.averageLevel();
    const int32_t fatigue = state.partyInfo.fatigue();
    // In each row a and b are the two numbers of the condition. For turns, a is the step and b the
    // start: turn 5 qualifies because 5 - 2 = 3 is a multiple of 3, turn 4 does not because 4 - 2
    // = 2. Ranges include both ends, as 30 percent in 30..30 shows, and an unknown type qualifies.
    const struct {
        const char* name;
        uint8_t type;
        int32_t a, b;
        // Brings about the state the condition asks for; null when the fresh game will do.
        std::function<void(MonsterTest&)> setUp;
        bool qualifies;
    } cases[] = {
        {"always", 0, 0, 0, nullptr, true},
        {"switch off", 1, 0, 0, nullptr, false},
        {"switch on", 1, 0, 0, [](MonsterTest& t) { t.state.system.SetSwitch(3, 1); }, true},
        {"turn 5 of every 3rd from 2", 2, 3, 2,
         [](MonsterTest& t) { t.state.partyInfo.battleTurn = 5; }, true},
        {"turn 4 of every 3rd from 2", 2, 3, 2,
         [](MonsterTest& t) { t.state.partyInfo.battleTurn = 4; }, false},
        {"living 2 in 2..3", 3, 2, 3, nullptr, true},
        {"living 2 in 1..1", 3, 1, 1, nullptr, false},
        {"hp 50% in 0..50", 4, 0, 50, [](MonsterTest& t) { t.Monster(0).hp = 5; }, true},
        {"hp 50% in 51..100", 4, 51, 100, [](MonsterTest& t) { t.Monster(0).hp = 5; }, false},
        {"sp 30% in 30..30", 5, 30, 30, [](MonsterTest& t) { t.Monster(0).sp = 3; }, true},
        {"sp 30% in 31..100", 5, 31, 100, [](MonsterTest& t) { t.Monster(0).sp = 3; }, false},
        {"level in range", 6, level, level, nullptr, true},
        {"level below", 6, level + 1, 99, nullptr, false},
        {"fatigue in range", 7, fatigue, fatigue, nullptr, true},
        {"fatigue below", 7, fatigue + 1, 100, nullptr, false},
        {"unknown", 9, 0, 0, nullptr, true},
    };
    for (const auto& c : cases) {
        Patterns(1);
        Pattern(0).basicAction = baDefend;
        Pattern(0).conditionType = c.type;
        Pattern(0).conditionA = c.a;
        Pattern(0).conditionB = c.b;
        Pattern(0).conditionSwitchId = 3;
        // The order matters: the new game clears away what the case before had set, the troop is
        // built in that game, and only then does the case's own set-up change switches, turn, HP
        // or SP.
        NewGame();
        SetUpTroop({1, 1});
        if (c.setUp) c.setUp(*this);
        Monster(0).chooseAutomaticAction();
        // Defending needs no target, so the condition alone decides. When the only pattern does
        // not qualify, the action is left as none.
        EXPECT_EQ(Monster(0).action.kind, c.qualifies ? akBasic : akNone) << c.name;
    }

    // A skill pattern also needs the skill to be usable.
    Patterns(1);
    Pattern(0).actionKind = 1;
    Pattern(0).skillId = 1;
    // One point more than the monster has: its maximum SP is 10, as the case above with SP 3 at 30
    // percent shows.
    Skill(1).spCost = 11;
    SetUpTroop({1});
    Monster(0).chooseAutomaticAction();
    EXPECT_EQ(Monster(0).action.kind, akNone);
}

// A skill that changes HP passes without a look at anyone's HP, while one that only cures needs a
// target with a condition it cures. If the only pattern fails this test, the monster does nothing.
TEST_F(MonsterTest, SkillsOnAlliesOrTheUserMustBeOfUse) {
    Skill(1).scope = ssOneAlly;
    Skill(1).affectsHp = 1;
    Skill(2).scope = ssAllAllies;
    // Makes room for conditions 1 to 6; index 2 belongs to condition 3, since the list counts from
    // 0.
    Skill(2).SetConditionCount(6);
    Skill(2).conditions[2] = 1;  // cures condition 3 only
    Skill(3).scope = ssUser;
    Skill(3).SetConditionCount(6);
    Skill(3).conditions[2] = 1;
    const struct {
        int32_t skill;
        int32_t afflicted;  // troop index with condition 3, or -1
        uint8_t kind, targetKind;
    } cases[] = {
        {1, -1, akSkill, tgOneMonster},  // changes HP: of use though nobody is hurt
        {2, -1, akNone, tgNone},        {2, 1, akSkill, tgTroop},
        {3, 1, akNone, tgNone},  // on the user, who has nothing to cure
        {3, 0, akSkill, tgOneMonster},
    };
    for (const auto& c : cases) {
        Patterns(1);
        Pattern(0).actionKind = 1;
        Pattern(0).skillId = c.skill;
        // Gives each case monsters without conditions, so the affliction of the case before cannot
        // make a skill useful.
        SetUpTroop({1, 1});
        if (c.afflicted >= 0) Monster(c.afflicted).setConditionValue(3, 1);
        Monster(0).chooseAutomaticAction();
        EXPECT_EQ(Monster(0).action.kind, c.kind) << c.skill << " " << c.afflicted;
        EXPECT_EQ(Monster(0).action.targetKind, c.targetKind) << c.skill << " " << c.afflicted;
        // A skill on the user is aimed at one monster too, so the index has to show that it is the
        // user itself. For skill 1 the index is left open, as either ally may be drawn.
        if (c.skill == 3 && c.kind == akSkill) {
            EXPECT_EQ(Monster(0).action.targetIndex, 0);
        }
    }

    // One ally: the target is an entry the skill would affect.
    Patterns(1);
    Pattern(0).actionKind = 1;
    Pattern(0).skillId = 2;
    SetUpTroop({1, 1, 1});
    Monster(2).setConditionValue(3, 1);
    // The same cure now goes to one ally instead of all. Only entry 2 has the condition, so every
    // draw must end there.
    Skill(2).scope = ssOneAlly;
    for (int i = 0; i < 5; ++i) {
        Monster(0).chooseAutomaticAction();
        EXPECT_EQ(Monster(0).action.targetIndex, 2);
    }
}

// The target follows from the kind of action: attacks pick one living member, self-destruction and
// a skill on all enemies take the whole party, and escaping and transforming have no target.
TEST_F(MonsterTest, TheChosenPatternSetsTheActionItsTargetAndItsSwitches) {
    // Enemies are meant from the monster's side, so this skill is aimed at the party.
    Skill(1).scope = ssAllEnemies;
    const struct {
        uint8_t kind, basic;
        uint8_t wantKind, wantTarget;
    } cases[] = {
        {0, baAttack, akBasic, tgOneMember},
        {0, baDoubleAttack, akBasic, tgOneMember},
        {0, baSelfDestruct, akBasic, tgParty},
        {0, baEscape, akBasic, tgNone},
        {1, 0, akSkill, tgParty},
        {2, 0, akTransform, tgNone},
    };
    for (const auto& c : cases) {
        Patterns(1);
        TLcfMonsterActItem& p = Pattern(0);
        p.actionKind = c.kind;
        p.basicAction = c.basic;
        p.skillId = 1;
        p.transformInto = 3;
        p.switchOnAfter = 1;
        p.switchOnId = 7;
        // The number of the switch is filled in every round, but the mark is set only for the
        // transform. The action must then carry 8 in that round and 0 in the others, so the number
        // alone is not enough.
        p.switchOffAfter = c.kind == 2;
        p.switchOffId = 8;
        SetUpTroop({1});
        // Leaves index 1 as the only member an attack may choose, which makes the drawn target
        // predictable.
        Actor(1).hp = 0;
        const TLcfgMonsterItem& m = Monster(0);
        Monster(0).chooseAutomaticAction();
        // The braces widen the small integers to int, since a stream would print a uint8_t as a
        // character.
        EXPECT_EQ(m.action.kind, c.wantKind) << int{c.kind} << " " << int{c.basic};
        EXPECT_EQ(m.action.targetKind, c.wantTarget) << int{c.kind} << " " << int{c.basic};
        if (c.wantTarget == tgOneMember) {
            EXPECT_EQ(m.action.targetIndex, 1);
        }
        if (c.kind == 0) {
            EXPECT_EQ(m.action.basicType, c.basic);
        }
        if (c.kind == 1) {
            EXPECT_EQ(m.action.skillId, 1);
        }
        if (c.kind == 2) {
            EXPECT_EQ(m.action.transformInto, 3);
        }
        EXPECT_EQ(m.action.switchOn, 7);
        EXPECT_EQ(m.action.switchOff, c.kind == 2 ? 8 : 0);
    }
}

// Made before the game, which finds its pictures there.
struct TTroopFolder {
    // Kept in a base class because bases are built in the order they are listed, before any member
    // of the derived class. As a member of TroopTest the folder would come into being only after
    // the world that reads from it.
    test::TTempFolder folder{"zan-troop"};
};

// The troop table with pictures: monsters and an animation from a folder of the test's own.
class TroopTest : public testing::Test, protected TTroopFolder, public TBattleWorld {
protected:
    // Static, because it runs while the arguments for the TBattleWorld base are being prepared,
    // when there is no complete TroopTest to call it on.
    static TTestGameOptions Options(const test::TTempFolder& folder) {
        const std::filesystem::path& root = folder.path();
        std::filesystem::create_directories(root / "Monster");
        std::filesystem::create_directories(root / "Battle");
        std::filesystem::create_directories(root / "Sound");
        // Monster pictures 8 x 8 in colours 1..3; the battle picture's cell 0 in colour 20.
        for (int i = 1; i <= 3; ++i) {
            // Each picture has one colour equal to its number, so a pixel on the board tells which
            // monster was drawn there last.
            test::WriteBlockPicture(
                (root / "Monster" / ("M" + std::to_string(i) + ".bmp")).string(),
                test::BlockPicture(1, 1, 8, 8, i));
        }
        test::WriteBlockPicture((root / "Battle" / "Cells.bmp").string(),
                                test::BlockPicture(1, 1, 96, 96, 20));
        // A few bytes are enough, as the tests only look at the calls in the log and play nothing.
        WriteWholeFile((root / "Sound" / "Hit.wav").string(), "RIFF");
        return {.runtimePackageFolder = root.string()};
    }

    TroopTest() : TBattleWorld(Options(folder)) {
        db.system.startParty = {1, 2};
        for (int i = 1; i <= 3; ++i) MonsterRecord(i).graphicName = "M" + std::to_string(i);
        db.battleAnimations.ResetEntries(1);
        TLcfAnimationItem& a = db.battleAnimations.ById(1);
        a.fileName = "Cells";
        // Three frames, of which only the first gets a cell; the tests that look at the
        // animation's pixels therefore draw before the first Update.
        a.frames.ResetEntries(3);
        a.frames.ItemAt(0)->cells.ResetEntries(1);
        a.frames.ItemAt(0)->cells.ItemAt(0)->zoom = 25;  // 24 x 24 around its place
        NewGame();
        // The system gets a plain pointer to the log, which this object owns.
        state.system.SetAudio(&log);
        // Starts from a board of zeros, so a pixel of 0 means that nothing was drawn there.
        game.board().Clear();
    }
    // The log is a member and is destroyed before the TBattleWorld base that holds the state, so
    // the pointer has to be taken back first.
    ~TroopTest() override { state.system.SetAudio(nullptr); }

    TLcfAnimationItem& Animation() { return db.battleAnimations.ById(1); }
    // Each triple is a frame counted from 1, a flash scope (1 for the target, 2 for the screen)
    // and a strength. Every timing also gets the Hit sound; a test that wants silence must replace
    // it afterwards.
    void Timings(const std::vector<std::array<int32_t, 3>>& frameScopeStrength) {
        Animation().timings.ResetEntries(static_cast<int32_t>(frameScopeStrength.size()));
        for (size_t i = 0; i < frameScopeStrength.size(); ++i) {
            TLcfAnimationTimingItem& t = *Animation().timings.ItemAt(static_cast<int32_t>(i));
            t.frame = frameScopeStrength[i][0];
            t.flashScope = static_cast<uint8_t>(frameScopeStrength[i][1]);
            t.flashStrength = frameScopeStrength[i][2];
            t.sound.fileName = "Hit";
        }
    }
    void Place(int32_t index, int32_t x, int32_t y) {
        Monster(index).x = x;
        Monster(index).y = y;
    }
    uint16_t Pixel(int x, int y) { return game.board().Row(y)[x]; }
    // The log holds the full path of the file that was found, not the bare name from the record,
    // so the expected text is built from the folder.
    std::string HitSound() const {
        return "sound " + (folder / "Sound").string() + "/Hit.wav 100 100 50";
    }

    TAudioLog log;
};

TEST_F(TroopTest, ThePlainAttackPlaysItsSoundOnceAndLastsTwentyFrames) {
    db.system.enemyAttackSound.fileName = "Hit";
    SetUpTroop({1});
    // Animation number 0 stands for the plain attack, which uses the system's enemy attack sound
    // and no record of the animation table.
    state.troop.startAnimation(0, 0);
    for (int i = 1; i <= 19; ++i) state.troop.Update();
    EXPECT_TRUE(state.troop.animationRunning());
    state.troop.Update();
    EXPECT_FALSE(state.troop.animationRunning());
    EXPECT_EQ(log.calls, std::vector<std::string>{HitSound()});
}

TEST_F(TroopTest, AnAnimationFlashesItsTargetAndTheScreenAndSoundsOnOddCounters) {
    // The frame shown is the counter halved, and a timing belongs to frame number - 1. Timing 1
    // thus acts at counter 1 (1 / 2 = 0) and timing 2 from counter 2 (2 / 2 = 1). As a frame spans
    // two counters, sounding only on odd ones keeps its sound from playing twice.
    Timings({{1, 1, 31}, {2, 2, 12}});
    Animation().timings.ItemAt(1)->sound.fileName = "(OFF)";
    for (int32_t target : {1, kTargetAllMonsters}) {
        // New monsters for the second target, so no flash strength is left over from the first
        // round.
        SetUpTroop({1, 1, 1});
        log.calls.clear();
        state.troop.startAnimation(1, target);
        state.troop.Update();  // counter 1, frame 0
        for (int32_t i = 0; i < 3; ++i) {
            EXPECT_EQ(Monster(i).flashStrength, target == kTargetAllMonsters || i == 1 ? 31 : 0);
        }
        EXPECT_EQ(log.calls, std::vector<std::string>{HitSound()});
        state.troop.Update();  // counter 2, frame 1: 12 * 7 / 6 on the screen
        EXPECT_EQ(state.screen.FlashStrength(), 14);
        // Still at full strength, as this step of the animation did not lower it.
        EXPECT_EQ(Monster(1).flashStrength, 31);
        for (int i = 3; i <= 5; ++i) state.troop.Update();
        EXPECT_TRUE(state.troop.animationRunning());
        EXPECT_EQ(state.troop.animationCounter(), 5);
        state.troop.Update();  // counter 6 = 2 x 3 frames
        EXPECT_FALSE(state.troop.animationRunning());
        // The timing marked (OFF) has passed by now without adding a call.
        EXPECT_EQ(log.calls.size(), 1u);
    }
}

TEST_F(TroopTest, AgainstThePartyOnlyTheSoundsPlayAndTheTimingsSetTheLength) {
    // Ten frames would run until counter 20 if they set the length. Against the party the last
    // timing does, so the end comes at counter 4.
    Animation().frames.ResetEntries(10);
    Timings({{2, 1, 31}});
    Animation().placement = 1;  // even one on the screen is not drawn
    SetUpTroop({1});
    Place(0, 160, 80);
    // Keeps the monster's own picture off the board, so any pixel found below could only come from
    // the animation.
    Monster(0).present = false;
    state.troop.startAnimation(1, kTargetParty);
    for (int i = 1; i <= 3; ++i) {
        state.troop.Update();
        // The timing is for frame 2, reached at counter 2, but the sound waits for the odd counter
        // 3.
        EXPECT_EQ(log.calls.size(), i < 3 ? 0u : 1u) << i;
    }
    EXPECT_EQ(Monster(0).flashStrength, 0);
    state.troop.Draw();
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) ASSERT_EQ(Pixel(x, y), 0) << x << ", " << y;
    // Drawing does not move the animation on; only Update counts.
    EXPECT_TRUE(state.troop.animationRunning());
    state.troop.Update();  // counter 4 = 2 x the timing length 2
    EXPECT_FALSE(state.troop.animationRunning());
}

// The key is the lower edge of the picture, y plus half its height: 100 + 4 = 104. Smaller keys
// are drawn first and so lie behind.
TEST_F(TroopTest, MonstersAreDrawnByKeyHigherIndexFirstOnTies) {
    SetUpTroop({1, 2, 3, 1, 2});
    Place(0, 100, 100);  // key 104
    Place(1, 104, 100);  // key 104: drawn before entry 0
    Place(2, 100, 96);   // key 100: drawn first
    Place(3, 200, 50);
    Monster(3).present = false;  // hidden
    Place(4, 250, 50);
    Monster(4).hp = 0;  // fallen, no fade
    state.troop.Draw();
    EXPECT_EQ(Pixel(96, 96), test::BlockColor(1));
    // All three pictures cover this pixel, as they span x 96 to 103, 100 to 107 and 96 to 103.
    // Entry 0 wins because it is drawn last: entry 1 has the same key but the higher index.
    EXPECT_EQ(Pixel(101, 99), test::BlockColor(1));
    EXPECT_EQ(Pixel(105, 99), test::BlockColor(2));
    EXPECT_EQ(Pixel(99, 92), test::BlockColor(3));
    EXPECT_EQ(Pixel(95, 92), 0);
    EXPECT_EQ(Pixel(200, 50), 0);
    EXPECT_EQ(Pixel(250, 50), 0);

    // Bursting, the third goes over every other (at 12 x 20 opacity).
    Monster(2).startBurst();
    game.board().Clear();
    state.troop.Draw();
    // Neither the colour of entry 0 nor empty: the bursting picture is mixed over what lies
    // beneath, although its key would put it at the back.
    EXPECT_NE(Pixel(101, 99), test::BlockColor(1));
    EXPECT_NE(Pixel(101, 99), 0);
}

TEST_F(TroopTest, BlinkFadeAndShakeChangeHowAMonsterIsDrawn) {
    SetUpTroop({1});
    Place(0, 100, 100);
    // Blink counts 15 and 9 fall in hidden phases and 14 in a visible one, so the picture comes
    // and goes while the counter runs down. A fade mixes the colour and a shake moves the picture
    // sideways.
    const struct {
        int32_t blink, fade, shake;
        bool drawn;
        bool blended;
    } cases[] = {
        {0, 0, 0, true, false},  {15, 0, 0, false, false}, {14, 0, 0, true, false},
        {9, 0, 0, false, false}, {0, 20, 0, true, true},   {0, 0, 3, true, false},
    };
    for (const auto& c : cases) {
        TLcfgMonsterItem& m = Monster(0);
        // The counters are written directly, so one moment of an effect can be drawn without
        // ageing up to it.
        m.blinkFrames = c.blink;
        m.fadeFrames = c.fade;
        state.screen.shakeOffset = c.shake;
        game.board().Clear();
        state.troop.Draw();
        // An 8 x 8 picture centred on 100 begins at 96; with a shake of 3 its corner is at 99.
        const uint16_t corner = Pixel(96 + c.shake, 96);
        if (!c.drawn) {
            EXPECT_EQ(corner, 0) << c.blink;
        } else if (c.blended) {
            EXPECT_NE(corner, 0) << c.fade;
            EXPECT_NE(corner, test::BlockColor(1)) << c.fade;
        } else {
            EXPECT_EQ(corner, test::BlockColor(1)) << c.blink << " " << c.shake;
            // The pixel just left of the corner must be empty, which shows that the picture has
            // moved and not merely grown.
            EXPECT_EQ(Pixel(95 + c.shake, 96), 0);
        }
    }
}

TEST_F(TroopTest, AnAnimationStandsOnItsTargetsOrOnTheScreen) {
    // Alignments 0, 1 and 2 put the centre on the top, middle and bottom of the picture: for y =
    // 60 the bottom is 60 + 4 = 64. Placement 1 ignores the monster and uses the fixed point (160,
    // 80).
    const struct {
        uint8_t placement, alignment;
        int32_t target;
        std::vector<std::array<int, 2>> centres;
    } cases[] = {
        {0, 0, 0, {{100, 96}}},  // the top of the 8-pixel picture
        {0, 1, 0, {{100, 100}}},
        {0, 2, 1, {{200, 64}}},
        {0, 2, kTargetAllMonsters, {{100, 104}, {200, 64}}},
        {1, 0, 0, {{160, 80}}},
    };
    for (const auto& c : cases) {
        SetUpTroop({1, 2});
        Place(0, 100, 100);
        Place(1, 200, 60);
        Animation().placement = c.placement;
        Animation().alignment = c.alignment;
        state.troop.startAnimation(1, c.target);
        game.board().Clear();
        state.troop.Draw();
        // An animation on all monsters is drawn once for each, so every listed centre must show
        // its own copy.
        for (const auto& centre : c.centres) {
            const int x = centre[0], y = centre[1];
            // A cell 24 wide covers centre - 12 to centre + 11. The two corners must be inside and
            // the pixel at -13 outside, which fixes both size and place.
            EXPECT_EQ(Pixel(x - 12, y - 12), test::BlockColor(20)) << x << ", " << y;
            EXPECT_EQ(Pixel(x + 11, y + 11), test::BlockColor(20)) << x << ", " << y;
            EXPECT_NE(Pixel(x - 13, y - 13), test::BlockColor(20)) << x << ", " << y;
        }
    }
}

// A troop may place its monsters anywhere an integer reaches: those at the very ends, shaken,
// bursting and under an animation, are drawn nowhere, while the animation on the one in view
// stands where it always does and covers it.
TEST_F(TroopTest, MonstersAtTheEndsOfTheIntegersAreDrawnNowhere) {
    // Half a picture's height or the shake, added to or taken from these values, would leave the
    // range of 32 bits. The shakes of -3 and 3 push at both ends, and the two alignments do so
    // vertically.
    constexpr int32_t kLow = std::numeric_limits<int32_t>::min();
    constexpr int32_t kHigh = std::numeric_limits<int32_t>::max();
    const struct {
        uint8_t alignment;
        int32_t shake;
        int centreY;  // of the 24 x 24 animation on the monster at (100, 100)
    } cases[] = {{0, -3, 96}, {0, 3, 96}, {2, -3, 104}, {2, 3, 104}};
    for (const auto& c : cases) {
        SetUpTroop({1, 2, 3});
        Place(0, kLow, kLow);
        Place(1, kHigh, kHigh);
        Place(2, 100, 100);
        Monster(0).startBurst();
        Monster(1).startBurst();
        state.screen.shakeOffset = c.shake;
        Animation().alignment = c.alignment;
        state.troop.startAnimation(1, kTargetAllMonsters);
        game.board().Clear();
        state.troop.Draw();
        int covered = 0;
        for (int y = 0; y < 240; ++y) {
            for (int x = 0; x < 320; ++x) {
                // The bounds do not depend on the shake: it moves the monster, not the animation.
                // The monster's 8 pixels, moved by 3 either way, stay under the 24 x 24 square, so
                // no colour but 20 may appear.
                const bool inside = x >= 88 && x < 112 && y >= c.centreY - 12 && y < c.centreY + 12;
                ASSERT_EQ(Pixel(x, y), inside ? test::BlockColor(20) : 0)
                    << x << ", " << y << " alignment " << int{c.alignment} << " shake " << c.shake;
                covered += inside;
            }
        }
        // Makes sure that the whole square lay on the board and was compared, and was not cut off
        // at an edge.
        EXPECT_EQ(covered, 24 * 24);
    }
}

}  // namespace
}  // namespace zan
