// The game-state commands: every variable operation and operand kind, switch and variable
// targets, the conditional branch's conditions, and the limits the commands keep.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <set>

#include "ScriptFixtures.h"
#include "TRecordingSceneRequests.h"
#include "TTestGame.h"
#include "data/TLcfDataBase.h"
#include "data/TLcfItem.h"
#include "data/TLcfPlayer.h"
#include "data/TLcfStatus.h"
#include "party/TLcfgPartyInfo.h"
#include "party/TLcfgPlayerItem.h"
#include "party/TLcfgUnitItem.h"
#include "party/TScriptState.h"
#include "party/TUsePlace.h"
#include "script/TLcfgScripter.h"
#include "script/commands/StateCommands.h"
#include "state/TLcfgSystem.h"

namespace zan {
namespace {

// A game with two actors (the first in the party), a sword and a potion, and no scenes: their
// requests are kept.
class TStateGame {
public:
    // Fills the database before ResetAll, so the reset runs with both actors and both items in
    // place. A test that adds more actors afterwards has to call ResetAll again, as the party
    // limit test does.
    TStateGame() {
        auto recorder = std::make_unique<TRecordingSceneRequests>();
        // Kept before the move, because the unique_ptr is empty afterwards. The state takes
        // ownership and this pointer only observes the recorder, so it is good only while the
        // state holds that object.
        scenes = recorder.get();
        test.game().state().SetScenes(std::move(recorder));
        TLcfDataBase& db = test.game().database();
        db.actors.FindOrCreate(1).name = "Ann";
        db.actors.FindOrCreate(2).name = "Bo";
        TLcfItemItem& sword = db.items.FindOrCreate(1);
        sword.name = "Sword";
        sword.itemType = ikWeapon;
        db.items.FindOrCreate(2).name = "Potion";
        test.game().state().ResetAll();
    }
    TGameContext& game() { return test.game(); }
    TLcfgPartyInfo& party() { return game().state().partyInfo; }
    TLcfgPlayerItem& actor(int32_t id) { return game().state().actors.actorById(id); }
    // Runs a list to its end.
    void Run(const TLcfEventScriptList& list) {
        // A new scripter for each call means no position in a list carries over, while the game's
        // switches, variables, party and actors do. Tests rely on that when they run several lists
        // on one game.
        TLcfgScripter scripter;
        scripter.Start(0, list);
        // The bound of 1000 steps turns a list that never ends into a failed assertion instead of
        // a hang. ASSERT_FALSE leaves only Run, so the calling test still goes on to its own
        // checks.
        for (int i = 0; i < 1000 && scripter.IsRunning(); ++i) scripter.ExecuteOne(game());
        ASSERT_FALSE(scripter.IsRunning());
    }
    int32_t Var(int32_t id) { return Variable(game(), id); }

    TTestGame test;
    TRecordingSceneRequests* scenes = nullptr;
};

// Calls the operation directly, without a scripter. By the table, 0 sets, 1 adds, 2 subtracts, 3
// multiplies, 4 divides and 5 takes the remainder, with results held to -999999..999999.
TEST(StateCommands, VariableOperationsAndTheirLimits) {
    const struct {
        int32_t current;
        int32_t operation;
        // Wider than the current value and the result, so an operand beyond the variable limits
        // can be passed in as it is. The limit applies to the result: setting 5000000 gives
        // 999999.
        int64_t operand;
        int32_t result;
    } cases[] = {
        {5, 0, 9, 9},
        {5, 1, 9, 14},
        {5, 2, 9, -4},
        {5, 3, 9, 45},
        {45, 4, 9, 5},
        {46, 5, 9, 1},
        {7, 4, 0, 7},
        {7, 5, 0, 0},                 // an operand 0 divides by 1
        {600000, 1, 600000, 999999},  // limited after the sum
        {-600000, 2, 600000, -999999},
        {-7, 5, 2, -1},
        {-7, 4, 2, -3},               // toward zero, the dividend's sign
        {999999, 3, 999999, 999999},  // 64-bit product, then limited
        {5, 9, 1, 5},                 // an unknown operation keeps it
        {0, 0, 5000000, 999999},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ApplyVariableOperation(c.current, c.operation, c.operand), c.result)
            << c.current << " op " << c.operation << " " << c.operand;
    }
}

TEST(StateCommands, EachOperandKind) {
    TStateGame g;
    // Variable 20 holds the number of variable 21, so the two lookups can be told apart. Kind 1
    // with 21 reads 77 at once, while kind 2 with 20 goes from 20 to 21 and then to 77.
    SetVariable(g.game(), 20, 21);
    SetVariable(g.game(), 21, 77);
    g.party().addItems(2, 5);
    g.party().gold = 1234;
    g.party().setTimer(3);
    g.actor(1).level = 7;
    // Built after the setup above because some expected values, such as the HP and attack of actor
    // 1, are read from the game at this point. Moving the level change below the table could make
    // them stale.
    const struct {
        const char* name;
        int32_t kind, a, b;
        int32_t value;
    } cases[] = {
        {"constant", 0, -42, 0, -42},
        {"variable", 1, 21, 0, 77},
        {"variable by reference", 2, 20, 0, 77},
        {"random, one value", 3, 4, 4, 4},
        {"items in stock", 4, 2, 0, 5},
        {"items equipped", 4, 2, 1, 0},
        {"items, other", 4, 2, 2, 0},
        {"actor level", 5, 1, 0, 7},
        {"actor HP", 5, 1, 2, g.actor(1).hp},
        {"actor maximum HP", 5, 1, 4, g.actor(1).maxHp()},
        {"actor attack", 5, 1, 6, g.actor(1).attack()},
        {"actor weapon slot", 5, 1, 10, 0},
        {"actor, other", 5, 1, 15, 0},
        {"hero facing", 6, 10001, 3, 2},  // facing down reads 2
        {"character, other", 6, 10001, 9, 0},
        {"money", 7, 0, 0, 1234},
        {"timer seconds", 7, 1, 0, 3},
        {"party size", 7, 2, 0, 1},
        {"battles", 7, 4, 0, 0},
        {"other value", 7, 99, 0, 0},
        {"monster outside battle", 8, 0, 0, 0},
        {"unknown kind", 9, 5, 5, 0},
    };
    for (const auto& c : cases) {
        // Targets variable 1 alone with operation 0, which sets it. Each case therefore overwrites
        // the result of the one before, and an expected 0 is a real write: the equipped count has
        // to replace the 5 left by the stock count. No operand in the table reads variable 1, so
        // the order of cases doesn't matter.
        g.Run(Script({{kVariables, 0, {0, 1, 1, 0, c.kind, c.a, c.b}}}));
        EXPECT_EQ(g.Var(1), c.value) << c.name;
    }
}

TEST(StateCommands, RandomOperandsDrawForEachTarget) {
    TStateGame g;
    // Parameters 10 and 3 in either order: every value from 3 to 10 and nothing else.
    std::set<int32_t> seen;
    // 40 runs with 5 targets give 200 draws. If they are independent and uniform, one given value
    // of the eight is missed with a chance of (7/8)^200, about 3 in 10^12, so the test is random
    // but practically never fails by chance.
    for (int i = 0; i < 40; ++i) {
        g.Run(Script({{kVariables, 0, {1, 1, 5, 0, 3, 10, 3}}}));
        for (int32_t id = 1; id <= 5; ++id) seen.insert(g.Var(id));
    }
    // Comparing whole sets checks both sides: a missing bound, 3 or 10, fails, and so does a value
    // outside them.
    EXPECT_EQ(seen, (std::set<int32_t>{3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST(StateCommands, SwitchAndVariableTargets) {
    TStateGame g;
    SetVariable(g.game(), 9, 4);
    // The first parameter picks the targets: 0 is one switch, 1 a range, 2 the switch whose number
    // a variable holds. The commands build on each other: 2, 3 and 4 go ON, the toggle turns 3
    // OFF, and variable 9, holding 4, turns 4 OFF.
    g.Run(Script({{kSwitches, 0, {1, 2, 4, 0}},  // 2 to 4 ON
                  {kSwitches, 0, {0, 3, 0, 2}},  // toggle 3
                  {kSwitches, 0, {2, 9, 0, 1}},  // the switch variable 9 names (4) OFF
                  {kSwitches, 0, {1, 8, 6, 0}},  // a range 8 to 6 does nothing
                  {kVariables, 0, {1, 5, 3, 0, 0, 1}},
                  {kVariables, 0, {1, 1, 3, 1, 1, 1}}}));  // each adds the one before it
    // The first entry is switch 1, so only switch 2 is left ON. The exact length of 4 also shows
    // that the reversed range 8 to 6 did not enlarge the array.
    EXPECT_EQ(g.game().state().system.switchValues, (std::vector<uint8_t>{0, 1, 0, 0}));
    EXPECT_EQ(g.Var(1), 0);
    EXPECT_EQ(g.Var(2), 0);
    // Would be 1 if the reversed range 5 to 3 had written its first target.
    EXPECT_EQ(g.Var(5), 0);
    // Variables 1 to 3 each add variable 1, which the first target has already doubled.
    g.Run(Script({{kVariables, 0, {0, 1, 0, 0, 0, 2}}, {kVariables, 0, {1, 1, 3, 1, 1, 1}}}));
    // Variable 1 starts at 2 and becomes 2 + 2 = 4, then variables 2 and 3 each become 0 + 4. An
    // operand read once before the loop would leave 4, 2 and 2, so the operand has to be read
    // again for each target.
    EXPECT_EQ(g.Var(1), 4);
    EXPECT_EQ(g.Var(2), 4);
    EXPECT_EQ(g.Var(3), 4);
}

TEST(StateCommands, EachConditionKind) {
    TStateGame g;
    SetSwitch(g.game(), 1, 1);
    SetSwitch(g.game(), 2, 2);  // not exactly 1: counts as OFF
    SetVariable(g.game(), 1, 10);
    // Equal to variable 1 on purpose: the "greater or equal" case compares the two variables and
    // holds only through equality.
    SetVariable(g.game(), 2, 10);
    g.party().gold = 50;
    g.party().addItems(2, 1);
    g.party().setTimer(0);  // 59 frames: 0 seconds left
    g.actor(1).level = 3;
    g.actor(1).learnSkill(1);
    const struct {
        const char* name;
        // The arrays behind these lists live as long as the table, because it is initialised in
        // place. Copying a list into a TLineRow copies only a reference to its array, which is
        // enough since Script reads the values at once.
        std::initializer_list<int32_t> params;
        std::string text;
        bool holds;
    } cases[] = {
        {"switch ON", {0, 1, 0}, "", true},
        {"switch OFF", {0, 1, 1}, "", false},
        {"switch byte 2 is not ON", {0, 2, 0}, "", false},
        {"switch past the array is OFF", {0, 900, 1}, "", true},
        {"variable equal", {1, 1, 0, 10, 0}, "", true},
        {"variable greater or equal to a variable", {1, 1, 1, 2, 1}, "", true},
        {"variable less or equal", {1, 1, 0, 9, 2}, "", false},
        {"variable greater", {1, 1, 0, 9, 3}, "", true},
        {"variable less", {1, 1, 0, 10, 4}, "", false},
        {"variable not equal", {1, 1, 0, 11, 5}, "", true},
        {"variable, other comparison", {1, 1, 0, 10, 6}, "", false},
        {"timer at most 0", {2, 0, 1}, "", true},
        {"timer at least 1", {2, 1, 0}, "", false},
        {"money at least", {3, 50, 0}, "", true},
        {"money at most", {3, 49, 1}, "", false},
        {"item owned", {4, 2, 0}, "", true},
        {"item not owned", {4, 1, 1}, "", true},
        {"actor in the party", {5, 1, 0}, "", true},
        {"actor not in the party", {5, 2, 0}, "", false},
        {"actor name", {5, 2, 1}, "Bo", true},
        {"actor level", {5, 1, 2, 3}, "", true},
        {"actor level too low", {5, 1, 2, 4}, "", false},
        {"actor knows a skill", {5, 1, 4, 1}, "", true},
        {"actor has an item equipped", {5, 1, 5, 1}, "", false},
        {"actor, other test", {5, 1, 7}, "", false},
        {"hero faces down", {6, 10001, 2}, "", true},
        {"hero faces up", {6, 10001, 0}, "", false},
        {"direction out of range", {6, 10001, 6}, "", false},
        {"riding the boat", {7, 0}, "", false},
        {"started by the decision key", {8}, "", false},
        {"music looped", {9}, "", false},
        {"unknown kind", {10}, "", false},
    };
    for (const auto& c : cases) {
        // Each branch sets a switch of its own, 50 when the condition holds and 51 in the else
        // part. The commands inside the branches have indent 1, one deeper than the branch lines
        // around them.
        TLcfEventScriptList list = Script({{kIf, 0, c.params, c.text},
                                           {kSwitches, 1, {0, 50, 0, 0}},
                                           {kElse},
                                           {kSwitches, 1, {0, 51, 0, 0}},
                                           {kIfEnd}});
        // Both switches are cleared because the game is shared and the previous case left one of
        // them ON. The cases write nothing else, so the values set up above hold for the whole
        // table.
        SetSwitch(g.game(), 50, 0);
        SetSwitch(g.game(), 51, 0);
        g.Run(list);
        EXPECT_EQ(SwitchOn(g.game(), 50), c.holds) << c.name;
        // Checked together with switch 50 so that exactly one branch must have run. Running both,
        // or neither, fails one of the two checks.
        EXPECT_EQ(SwitchOn(g.game(), 51), !c.holds) << c.name;
    }
}

TEST(StateCommands, PartyAndActorLimits) {
    TStateGame g;
    TLcfgPlayerItem& ann = g.actor(1);
    // Read before the first case, while the actor is unchanged; later cases compare with it after
    // damage and recovery.
    const int32_t fullHp = ann.maxHp();
    const struct {
        const char* name;
        TLcfEventScriptList list;
        // Captures the game and the actor by reference, so it sees the state after its list has
        // run, not the state when the table was built.
        std::function<bool()> check;
    } cases[] = {
        {"money caps at 999999", Script({{10310, 0, {0, 0, 999990}}, {10310, 0, {0, 0, 50}}}),
         [&] { return g.party().gold == 999999; }},
        {"money floors at 0", Script({{10310, 0, {1, 0, 5000000}}}),
         [&] { return g.party().gold == 0; }},
        {"items cap at 99", Script({{10320, 0, {0, 0, 2, 0, 150}}}),
         [&] { return g.party().itemCount(2) == 99; }},
        {"items removed at most what is held", Script({{10320, 0, {1, 0, 2, 0, 500}}}),
         [&] { return g.party().itemCount(2) == 0; }},
        {"a huge count added to an owned item caps at 99",
         Script({{10320, 0, {0, 0, 2, 0, 5}},
                 {10320, 0, {0, 0, 2, 0, std::numeric_limits<int32_t>::max()}}}),
         [&] { return g.party().itemCount(2) == 99; }},
        {"removing a negative amount of money adds none",
         Script({{10310, 0, {0, 0, 100}}, {10310, 0, {1, 0, -50}}}),
         [&] { return g.party().gold == 100; }},
        {"a member added twice counts once", Script({{10330, 0, {0, 0, 2}}, {10330, 0, {0, 0, 2}}}),
         [&] { return g.party().memberCount() == 2; }},
        {"full HP of damage without death leaves 1", Script({{10460, 0, {1, 1, 1, 0, 99999, 0}}}),
         [&] { return ann.hp == 1; }},
        {"restoring does not pass the maximum", Script({{10460, 0, {1, 1, 0, 0, 99999}}}),
         [&] { return ann.hp == fullHp; }},
        {"lethal damage kills", Script({{10460, 0, {1, 1, 1, 0, 99999, 1}}}),
         [&] { return ann.hp == 0; }},
        {"full recovery", Script({{10490, 0, {0}}}), [&] { return ann.hp == fullHp; }},
        {"a simulated attack stores its damage", Script({{10500, 0, {0, 0, 5, 0, 0, 0, 1, 30}}}),
         [&] { return g.Var(30) == 5 && ann.hp == fullHp - 5; }},
        {"a simulated attack's variable past the largest is not written",
         Script({{10500, 0, {0, 0, 5, 0, 0, 0, 1, 1000000}}}),
         [&] { return g.Var(1000000) == 0 && g.game().state().system.VariableCount() == 30; }},
        {"experience stays within 999999", Script({{10410, 0, {1, 1, 0, 0, 5000000, 0}}}),
         [&] { return ann.exp <= 999999 && ann.level > 1; }},
        {"name and title", Script({{10610, 0, {1}, "Zed"}, {10620, 0, {1}, "Sir"}}),
         [&] { return ann.name() == "Zed" && ann.title() == "Sir"; }},
        {"the sword is equipped from the stock",
         Script({{10320, 0, {0, 0, 1, 0, 1}}, {10450, 0, {1, 1, 0, 0, 1}}}),
         [&] { return ann.equippedItem(esWeapon) == 1 && g.party().itemCount(1) == 0; }},
        {"the timer set to 0 seconds leaves 59 frames", Script({{10230, 0, {0, 0, 0}}}),
         [&] { return g.party().timerFrames == 59; }},
    };
    // The cases share one game and depend on their order. The negative money case expects exactly
    // 100 because an earlier one left 0, the HP cases go from 1 to full to 0 to full, and the
    // count of 30 variables comes from the attack that stored into variable 30. Insert or reorder
    // cases with that in mind.
    for (const auto& c : cases) {
        g.Run(c.list);
        EXPECT_TRUE(c.check()) << c.name;
    }
    // A fifth member is not added.
    TStateGame five;
    for (int32_t id = 3; id <= 6; ++id) five.game().database().actors.FindOrCreate(id);
    // The constructor's reset ran when the database had only two actors, so the reset is repeated
    // after the others are added.
    five.game().state().ResetAll();
    five.Run(Script({{10330, 0, {0, 0, 2}},
                     {10330, 0, {0, 0, 3}},
                     {10330, 0, {0, 0, 4}},
                     {10330, 0, {0, 0, 5}}}));
    // Actor 1 is in the party from the start, so 2, 3 and 4 fill it to four and the request for 5
    // is ignored without stopping the list.
    EXPECT_EQ(five.party().memberCount(), 4);
    EXPECT_FALSE(five.party().hasMember(5));
}

// Full recovery of the party, or of one actor named by id, cures every condition of each and
// fills HP and SP; an actor outside what it names keeps his.
TEST(StateCommands, FullRecoveryCuresEveryConditionOfWhomItNames) {
    const struct {
        const char* name;
        TLineRow recovery;
        bool annCured, boCured;
    } cases[] = {
        {"the party", {10490, 0, {0}}, true, false},
        {"actor 2", {10490, 0, {1, 2}}, false, true},
    };
    for (const auto& c : cases) {
        // A new game for each case, so a cure from one case can't show up in the next.
        TStateGame g;
        // Death's priority is 100; these stay beside it.
        for (int32_t id = 1; id <= 3; ++id) g.game().database().conditions.FindOrCreate(id);
        for (int32_t id : {2, 3}) g.game().database().conditions.ById(id).priority = 95;
        for (int32_t id : {1, 2}) {
            for (int32_t level = 1; level <= 50; ++level) {
                // The same maximum at every level from 1 to 50 makes the expected 50 HP and 10 SP
                // independent of the actor's level.
                g.game().database().actors.ById(id).SetStat(0, level, 50);
                g.game().database().actors.ById(id).SetStat(1, level, 10);
            }
            TLcfgPlayerItem& a = g.actor(id);
            a.addCondition(2, upMap);
            a.addCondition(3, upMap);
            a.addCondition(TLcfgUnitItem::kDeath, upMap);
            // Emptied by hand, so that the later value of 10 can only come from the recovery.
            a.sp = 0;
        }
        g.Run(Script({c.recovery}));
        for (int32_t id : {1, 2}) {
            const TLcfgPlayerItem& a = g.actor(id);
            // Only actor 1 is in the party, so recovering the party passes actor 2 by. Naming
            // actor 2 by id reaches him although he is not a member, and leaves actor 1 alone.
            const bool cured = id == 1 ? c.annCured : c.boCured;
            for (int32_t condition = 1; condition <= 3; ++condition) {
                EXPECT_EQ(a.hasCondition(condition), !cured)
                    << c.name << ": actor " << id << ", condition " << condition;
            }
            EXPECT_EQ(a.hp, cured ? 50 : 0) << c.name << ": actor " << id;
            EXPECT_EQ(a.sp, cured ? 10 : 0) << c.name << ": actor " << id;
        }
    }
}

// A condition that stops acting, or the fall to 0 HP (whose condition stops acting too), drops
// what the actor chose and, for the fall, the battle bonuses, only while a battle is the scene;
// on the map both are left as they were.
TEST(StateCommands, AnActorFaceIndexIsHeldToTheSixteenOfASet) {
    // Values above 15 become 15 and negative ones 0, with both ends of the 32-bit range included
    // to catch a limit applied after a narrowing conversion.
    const struct {
        int32_t given, kept;
    } cases[] = {{std::numeric_limits<int32_t>::max(), 15}, {16, 15}, {15, 15}, {5, 5}, {-1, 0},
                 {std::numeric_limits<int32_t>::min(), 0}};
    for (const auto& c : cases) {
        TStateGame g;
        g.Run(Script({{10640, 0, {1, c.given}, "Faces"}}));
        EXPECT_EQ(g.actor(1).face().index, c.kept) << c.given;
    }
    // An index from a damaged save shows no face rather than reading past the set.
    TStateGame g;
    // Written straight to the fields, because the command would already have held the index to 15.
    g.actor(1).faceOverride = "Faces";
    g.actor(1).faceIndex = std::numeric_limits<int32_t>::max();
    g.party().ReloadFaces();
    EXPECT_EQ(g.party().faceOf(0).Pixels()[0], 0);
}

TEST(StateCommands, ActorChangesDropTheChosenActionOnlyInABattle) {
    const struct {
        const char* name;
        uint8_t scene;
        TLcfEventScriptList list;
        uint8_t kindAfter;
        int32_t bonusAfter;
    } cases[] = {
        {"cannot act, on the map", scField, Script({{10480, 0, {1, 1, 0, 2}}}), akSkill, 5},
        {"cannot act, in a battle", scBattle, Script({{10480, 0, {1, 1, 0, 2}}}), akNone, 5},
        {"a lethal blow, on the map", scField, Script({{10460, 0, {1, 1, 1, 0, 99999, 1}}}),
         akSkill, 5},
        {"a lethal blow, in a battle", scBattle, Script({{10460, 0, {1, 1, 1, 0, 99999, 1}}}),
         akNone, 0},
    };
    for (const auto& c : cases) {
        // Each case changes the actor's action, condition or HP, so each needs its own game.
        TStateGame g;
        TLcfDataBase& db = g.game().database();
        // Creates the entries first, then gives condition 2 the restriction that the "cannot act"
        // cases inflict with command 10480.
        db.conditions.ResetEntries(2);
        db.conditions.ById(2).restriction = 1;
        TLcfgPlayerItem& ann = g.actor(1);
        ann.action.kind = akSkill;
        ann.attackBonus = 5;
        // The only difference within each pair of cases. It must be set before the list runs,
        // since the commands look at the scene while they change the actor.
        g.game().state().system.sceneNumber = c.scene;
        g.Run(c.list);
        EXPECT_EQ(ann.action.kind, c.kindAfter) << c.name;
        // A condition that stops the actor keeps the bonus of 5 even in a battle; only the lethal
        // blow there clears it to 0.
        EXPECT_EQ(ann.attackBonus, c.bonusAfter) << c.name;
    }
}

TEST(StateCommands, PartyAndHitPointChangesOnTheFieldCheckForAGameOver) {
    const struct {
        const char* name;
        TLineRow line;
        int scene;
        int checks;
    } cases[] = {
        {"HP on the field", {10460, 0, {1, 1, 1, 0, 5, 1}}, scField, 1},
        {"a member leaves on the field", {10330, 0, {1, 0, 1}}, scField, 1},
        {"a condition on the field", {10480, 0, {0, 0, 0, 1}}, scField, 1},
        {"HP in the menu", {10460, 0, {1, 1, 1, 0, 5, 1}}, scMenu, 0},
        {"money on the field", {10310, 0, {0, 0, 5}}, scField, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The count is compared as a total, so each case needs a recorder that has seen no earlier
        // requests.
        TStateGame g;
        g.game().state().system.sceneNumber = static_cast<uint8_t>(c.scene);
        g.Run(Script({c.line}));
        // Counts the requests for a check, not its outcome. The HP, member and condition commands
        // ask once on the field, while the same HP command in the menu and a money change on the
        // field ask for none.
        EXPECT_EQ(g.scenes->gameOverChecks, c.checks);
    }
}

}  // namespace
}  // namespace zan
