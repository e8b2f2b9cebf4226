// The battle's interpreter: which troop page starts at a check point and when it may run again,
// every kind of page condition, and the battle-only commands on a troop.
#include <gtest/gtest.h>

#include "../state/TAudioLog.h"
#include "ScriptFixtures.h"
#include "TRecordingSceneRequests.h"
#include "TTestGame.h"
#include "data/TLcfDataBase.h"
#include "data/TLcfStatus.h"
#include "party/TLcfgMonster.h"
#include "party/TLcfgPartyInfo.h"
#include "party/TLcfgPlayerItem.h"
#include "script/TLcfgBattleScripter.h"
#include "state/TLcfgSaveData.h"
#include "state/TLcfgSystem.h"

namespace zan {
namespace {

using T = TLcfBattleEventTrigger;

// A game in battle against troop 1: two monsters of 100 HP, one actor of 200 HP in the party.
class TBattleGame {
public:
    TBattleGame() {
        auto recorder = std::make_unique<TRecordingSceneRequests>();
        scenes = recorder.get();
        state().SetScenes(std::move(recorder));
        TLcfDataBase& db = game().database();
        db.actors.FindOrCreate(1).name = "Ann";
        for (int level = 1; level <= 50; ++level) db.actors.ById(1).SetStat(0, level, 200);
        TLcfStatusItem& down = db.conditions.FindOrCreate(1);
        down.name = "Down";
        down.restriction = 1;
        TLcfMonsterItem& monster = db.monsters.FindOrCreate(1);
        monster.name = "Imp";
        monster.maxHp = 100;
        TLcfMonGroupItem& troop = db.troops.FindOrCreate(1);
        troop.members.ResetEntries(0);
        for (int i = 0; i < 2; ++i) troop.members.Append().monsterId = 1;
        troop.battlePages.ResetEntries(0);
        state().ResetAll();
        state().system.SetAudio(&audio);
        state().troop.setupTroop(1);
        state().system.sceneNumber = scBattle;
    }
    TGameContext& game() { return test.game(); }
    TLcfgSaveData& state() { return game().state(); }
    // A page whose list turns on switch `mark`.
    TLcfBattleEventPageItem& AddPage(uint8_t flags, int32_t mark) {
        TLcfBattleEventPageItem& page = game().database().troops.ById(1).battlePages.Append();
        page.condition.flags = flags;
        page.script = Script({{kSwitches, 0, {0, mark, mark, 0}}});
        return page;
    }
    // Starts pages and runs them as a check point does; the switches they turned on.
    std::vector<int32_t> CheckPoint() {
        std::vector<int32_t> marks;
        for (int32_t id = 1; id <= 20; ++id) state().system.SetSwitch(id, 0);
        while (scripter.StartNextPage(game(), 1)) {
            while (scripter.IsRunning()) scripter.Step(game());
        }
        for (int32_t id = 1; id <= 20; ++id) {
            if (state().system.Switch(id)) marks.push_back(id);
        }
        return marks;
    }
    void Run(const TLcfEventScriptList& list) {
        scripter.Start(0, list);
        while (scripter.IsRunning()) scripter.Step(game());
    }

    TTestGame test;
    TRecordingSceneRequests* scenes = nullptr;
    TAudioLog audio;
    TLcfgBattleScripter scripter;
};

TEST(BattleScripter, EachPageRunsOnceATurnAndAPageWithoutConditionNever) {
    TBattleGame g;
    g.AddPage(0, 1);  // no condition: never starts
    g.AddPage(T::kTurn, 2);
    g.AddPage(T::kTurn, 3);
    g.state().partyInfo.battleTurn = 0;
    EXPECT_EQ(g.CheckPoint(), (std::vector<int32_t>{2, 3}));
    EXPECT_TRUE(g.CheckPoint().empty());
    g.scripter.ClearTurnFlags();
    EXPECT_EQ(g.CheckPoint(), (std::vector<int32_t>{2, 3}));
}

TEST(BattleScripter, TurnConditions) {
    struct TCase {
        int32_t interval, start;
        std::vector<int32_t> turns;  // of 0..9, those on which the page starts
    } cases[] = {{3, 2, {2, 5, 8}}, {0, 2, {2}}, {1, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}}};
    for (const TCase& c : cases) {
        TBattleGame g;
        TLcfBattleEventPageItem& page = g.AddPage(T::kTurn, 1);
        page.condition.turnInterval = c.interval;
        page.condition.turnStart = c.start;
        std::vector<int32_t> turns;
        for (int32_t t = 0; t < 10; ++t) {
            g.state().partyInfo.battleTurn = t;
            g.scripter.ClearTurnFlags();
            if (!g.CheckPoint().empty()) turns.push_back(t);
        }
        EXPECT_EQ(turns, c.turns) << c.interval << " " << c.start;
    }
}

// Each condition kind on its own, at the edge where it begins to hold.
TEST(BattleScripter, EveryConditionKind) {
    struct TCase {
        const char* what;
        uint8_t flag;
        std::function<void(TBattleGame&, T&)> fails, holds;
    } cases[] = {
        {"switch A", T::kSwitchA, [](TBattleGame&, T& c) { c.switchA = 35; },
         [](TBattleGame& g, T&) { g.state().system.SetSwitch(35, 1); }},
        {"switch B", T::kSwitchB, [](TBattleGame&, T& c) { c.switchB = 36; },
         [](TBattleGame& g, T&) { g.state().system.SetSwitch(36, 1); }},
        {"variable at least", T::kVariable,
         [](TBattleGame& g, T& c) {
             c.variableId = 4;
             c.variableValue = 7;
             g.state().system.SetVariable(4, 6);
         },
         [](TBattleGame& g, T&) { g.state().system.SetVariable(4, 7); }},
        // Fatigue 100 - trunc(100 (2 hp / max hp + sp / max sp) / 3): at 150 of 200 HP and
        // full SP, 100 - trunc(83.3) = 17.
        {"fatigue", T::kFatigue,
         [](TBattleGame& g, T& c) {
             c.fatigueMin = 18;
             c.fatigueMax = 30;
             g.state().actors.actorById(1).hp = 150;
         },
         [](TBattleGame&, T& c) { c.fatigueMin = 17; }},
        {"monster HP", T::kMonsterHp,
         [](TBattleGame& g, T& c) {
             c.monsterPlace = 1;
             c.monsterHpMin = 0;
             c.monsterHpMax = 49;
             g.state().troop.monsterAt(1).hp = 50;
         },
         [](TBattleGame& g, T&) { g.state().troop.monsterAt(1).hp = 49; }},
        {"actor HP", T::kActorHp,
         [](TBattleGame& g, T& c) {
             c.actorId = 1;
             c.actorHpMin = 80;
             c.actorHpMax = 100;
             g.state().actors.actorById(1).hp = 159;  // 79%
         },
         [](TBattleGame& g, T&) { g.state().actors.actorById(1).hp = 160; }},
    };
    for (const TCase& c : cases) {
        TBattleGame g;
        T& condition = g.AddPage(c.flag, 1).condition;
        c.fails(g, condition);
        EXPECT_TRUE(g.CheckPoint().empty()) << c.what;
        c.holds(g, condition);
        g.scripter.ClearTurnFlags();
        EXPECT_EQ(g.CheckPoint(), std::vector<int32_t>{1}) << c.what;
    }
}

TEST(BattleScripter, KillingAMonsterByEventPlaysTheDefeatSoundOnceAndFadesIt) {
    TBattleGame g;
    TLcfSound down;
    down.fileName = "Down";
    g.state().system.SetSystemSound(skEnemyDefeated, down);
    g.audio.calls.clear();
    // 150 damage with death allowed, then 10 more.
    g.Run(Script({{13110, 0, {0, 1, 0, 150, 1}}, {13110, 0, {0, 1, 0, 10, 1}}}));
    const TLcfgMonsterItem& imp = g.state().troop.monsterAt(0);
    EXPECT_EQ(imp.hp, 0);
    EXPECT_GT(imp.fadeFrames, 0);
    int downs = 0;
    for (const std::string& call : g.audio.calls) downs += call.find("Down") != std::string::npos;
    EXPECT_EQ(downs, 1);
    // Without death allowed the monster keeps 1 HP.
    g.Run(Script({{13110, 0, {1, 1, 0, 500, 0}}}));
    EXPECT_EQ(g.state().troop.monsterAt(1).hp, 1);
}

TEST(BattleScripter, TheOtherBattleCommands) {
    TBattleGame g;
    TLcfgMonsterItem& second = g.state().troop.monsterAt(1);
    second.present = false;
    second.sp = 0;
    g.state().system.SetVariable(3, 20);
    g.Run(Script({
        {13150, 0, {1}},           // reveal the second monster
        {13120, 0, {1, 0, 1, 3}},  // it gains as much SP as variable 3 holds
        {13130, 0, {0, 0, 1}},     // the first falls (condition 1)
        {13210, 0, {}, "Cave"},    // a new backdrop
        {13310, 0, {3, 0}},        // the first monster can act: it cannot
        {kSwitches, 1, {0, 5, 5, 0}},
        {10, 1},
        {23310, 0},
        {kSwitches, 1, {0, 6, 6, 0}},
        {10, 1},
        {23311, 0},
        {13410, 0},  // the end of the battle
    }));
    EXPECT_TRUE(second.present);
    EXPECT_EQ(second.sp, std::min(20, second.maxSp()));
    EXPECT_TRUE(g.state().troop.monsterAt(0).hasCondition(1));
    EXPECT_EQ(g.scenes->backdrops, std::vector<std::string>{"Cave"});
    EXPECT_EQ(g.state().system.Switch(5), 0);
    EXPECT_EQ(g.state().system.Switch(6), 1);
    EXPECT_EQ(g.scenes->battleEnds, 1);
}

// Outside a battle the troop's commands do nothing.
TEST(BattleScripter, TroopCommandsOnTheMapDoNothing) {
    TBattleGame g;
    g.state().system.sceneNumber = scField;
    g.Run(Script({{13110, 0, {0, 1, 0, 150, 1}}, {13410, 0}}));
    EXPECT_EQ(g.state().troop.monsterAt(0).hp, 100);
    EXPECT_EQ(g.scenes->battleEnds, 0);
}

}  // namespace
}  // namespace zan
