// Headless battles on a small fixture game: the battle command with its result cases, the escape
// rules, defeat both ways, automatic members, the timer, and the dump's battle keys.
#include <gtest/gtest.h>

#include "../script/ScriptFixtures.h"
#include "BattleFixture.h"
#include "app/dump/TStateDump.h"
#include "battle/TLcfBattleScene.h"
#include "data/TLcfDataBase.h"
#include "data/json/Json.h"
#include "party/TLcfgMonster.h"
#include "party/TLcfgPartyInfo.h"
#include "party/TLcfgPlayerItem.h"
#include "scenes/TLcfFieldScene.h"
#include "script/TLcfgScripter.h"
#include "script/commands/TSceneRequests.h"
#include "state/TLcfgBattleRequest.h"
#include "state/TLcfgSaveData.h"
#include "state/TLcfgSystem.h"

namespace zan {
namespace {

constexpr int32_t kBattle = 10710, kVictory = 20710, kEscaped = 20711, kDefeated = 20712,
                  kBattleEnd = 20713;

// A parsed dump read by key and index; a missing value reads as nothing.
struct TView {
    const TJsonDocument* doc;
    const TJsonValue* v;

    TView operator[](const char* key) const {
        return {doc, v && v->type == TJsonValue::jtObject ? doc->Find(*v, key) : nullptr};
    }
    TView operator[](int i) const {
        if (!v || v->type != TJsonValue::jtArray || i < 0 ||
            static_cast<uint32_t>(i) >= v->range.count)
            return {doc, nullptr};
        return {doc, &doc->Elements(*v)[static_cast<std::size_t>(i)]};
    }
    int64_t AsInt() const { return v && v->type == TJsonValue::jtNumber ? v->integer : -999999; }
    bool AsBool() const { return v && v->boolean; }
    std::string AsString() const { return v ? std::string(doc->Text(*v)) : std::string(); }
    std::size_t Size() const { return v && v->type == TJsonValue::jtArray ? v->range.count : 0; }
    bool IsNull() const { return v && v->type == TJsonValue::jtNull; }
};

struct TBattleDump {
    explicit TBattleDump(TGameContext& game) {
        TJsonWriter out;
        out.BeginObject();
        DumpBattle(game, out);
        out.EndObject();
        doc = ParseJson(out.Text());
    }
    TView operator[](const char* key) const { return TView{&doc, &doc.Root()}[key]; }
    TJsonDocument doc;
};

class BattlePlayTest : public testing::Test {
protected:
    BattlePlayTest() {
        TLcfMonsterItem& slime = b.AddMonster(1, "Slime", 1);
        slime.exp = 24;
        slime.gold = 15;
        slime.dropItemId = 5;
        slime.dropChance = 100;
        TLcfMonsterItem& bat = b.AddMonster(2, "Bat", 1);
        bat.exp = 24;
        bat.gold = 15;
        bat.dropItemId = 0;
        b.AddTroop(1, {1, 2});
        b.f.db.items.ResetEntries(5);
        b.f.db.items.ById(5).name = "Herb";
    }

    TLcfgBattleRequest Request(int32_t troop) {
        TLcfgBattleRequest request;
        request.troopId = troop;
        request.backdrop = "Meadow";
        request.canEscape = true;
        return request;
    }

    TLcfgSaveData& state() { return b.game().state(); }
    TLcfgPlayerItem& Ari() { return state().actors.actorById(1); }

    TBattleFixture b;
};

// The battle command on the map, its three cases each turning on a switch of its own, and the
// event erased afterwards.
TEST_F(BattlePlayTest, TheBattleCommandWinsWithExactRewardsALevelUpAndTheVictoryCase) {
    TLcfEventPageItem& page = b.f.AddEvent(1, 1, 5, 5, 3);
    page.script = Script({
        {kBattle, 0, {0, 1, 1, 1, 1, 0}, "Meadow"},
        {kVictory, 0},
        {kSwitches, 1, {0, 1, 1, 0}},
        {10, 1},
        {kEscaped, 0},
        {kSwitches, 1, {0, 2, 2, 0}},
        {10, 1},
        {kDefeated, 0},
        {kSwitches, 1, {0, 3, 3, 0}},
        {10, 1},
        {kBattleEnd, 0},
        {kErase, 0},
    });
    b.Start("battle_command");
    ASSERT_TRUE(b.RunUntil([&] { return b.Scene() == scBattle; }, 600));
    EXPECT_EQ(b.battle->request().troopId, 1);
    ASSERT_TRUE(b.RunUntil([&] { return b.Scene() != scBattle; }));
    EXPECT_EQ(b.Scene(), scField);
    ASSERT_TRUE(b.RunUntil([&] { return !state().scripter.IsRunning(); }, 600))
        << "at line " << state().scripter.Top().programCounter;

    EXPECT_EQ(state().system.Switch(1), 1);
    EXPECT_EQ(state().system.Switch(2), 0);
    EXPECT_EQ(state().system.Switch(3), 0);
    // 24 + 24 experience takes Ari past the 30 of level 2 (not the 84 of level 3).
    EXPECT_EQ(Ari().exp, 48);
    EXPECT_EQ(Ari().level, 2);
    EXPECT_EQ(state().partyInfo.gold, 30);
    EXPECT_EQ(state().partyInfo.itemCount(5), 1);
    EXPECT_EQ(state().partyInfo.battleCount, 1);
    EXPECT_EQ(state().partyInfo.victoryCount, 1);
    const TBattleDump dump(b.game());
    EXPECT_TRUE(dump["battle"].IsNull());
    const TView last = dump["lastBattle"];
    EXPECT_EQ(last["troop"].AsInt(), 1);
    EXPECT_EQ(last["result"].AsInt(), 0);
    EXPECT_EQ(last["exp"].AsInt(), 48);
    EXPECT_EQ(last["money"].AsInt(), 30);
    ASSERT_EQ(last["items"].Size(), 1u);
    EXPECT_EQ(last["items"][0].AsInt(), 5);
    EXPECT_EQ(dump["counters"]["victories"].AsInt(), 1);
}

// While the battle runs the dump shows it: the troop, the party command phase, the monsters.
TEST_F(BattlePlayTest, TheDumpShowsTheRunningBattle) {
    b.Start("battle_dump");
    b.keys = [](long) { return TKeySet(); };
    b.game().state().scenes().StartBattle(Request(1));
    ASSERT_TRUE(b.RunUntil(
        [&] { return b.battle->started && b.battle->partyCommandWindow.IsOpen(); }, 2000));
    const TBattleDump dump(b.game());
    const TView battle = dump["battle"];
    EXPECT_EQ(battle["troop"].AsInt(), 1);
    EXPECT_EQ(battle["phase"].AsInt(), 0);
    EXPECT_EQ(battle["turn"].AsInt(), 0);
    EXPECT_EQ(battle["backdrop"].AsString(), "Meadow");
    EXPECT_TRUE(battle["canEscape"].AsBool());
    ASSERT_EQ(battle["monsters"].Size(), 2u);
    EXPECT_EQ(battle["monsters"][1]["id"].AsInt(), 2);
    EXPECT_EQ(battle["monsters"][1]["hp"].AsInt(), 1);
    EXPECT_TRUE(battle["monsters"][1]["present"].AsBool());
    EXPECT_TRUE(battle["animation"].IsNull());
    EXPECT_TRUE(dump["lastBattle"].IsNull());
}

// The escape command, the third row of the party command: up (from the first row it wraps to
// the last) until it is chosen, then decision.
std::function<TKeySet(long)> EscapeKeys(TBattleFixture& b) {
    return [&b](long n) {
        TKeySet keys;
        if (n % 4 != 0) return keys;
        const TLcfCommandWindow& window = b.battle->partyCommandWindow;
        keys.Set(window.IsOpen() && window.index != 2 ? TKey::Up : TKey::Z);
        return keys;
    };
}

TEST_F(BattlePlayTest, AFirstStrikeEscapeAlwaysSucceeds) {
    b.Start("battle_first_strike");
    b.keys = EscapeKeys(b);
    TLcfgBattleRequest request = Request(1);
    request.firstStrike = true;
    // However unlikely the roll: the troop is far quicker than the party.
    for (int32_t id : {1, 2}) b.f.db.monsters.ById(id).agility = 999;
    ASSERT_TRUE(b.Fight(request));
    EXPECT_EQ(b.Scene(), scField);
    ASSERT_NE(b.battle->lastOutcome(), nullptr);
    EXPECT_EQ(b.battle->lastOutcome()->result, brEscape);
    EXPECT_EQ(state().partyInfo.escapeCount, 1);
    EXPECT_EQ(state().partyInfo.battleCount, 1);
    EXPECT_EQ(state().partyInfo.battleTurn, 0);  // no turn was fought
}

TEST_F(BattlePlayTest, AnEscapeThatIsNotAllowedIsRefused) {
    b.Start("battle_no_escape");
    b.keys = EscapeKeys(b);
    TLcfgBattleRequest request = Request(1);
    request.canEscape = false;
    b.game().state().scenes().StartBattle(request);
    // Long enough for several tries of the escape command.
    ASSERT_FALSE(b.RunUntil([&] { return b.battle->phase != bpPartyCommand; }, 600));
    EXPECT_EQ(b.Scene(), scBattle);
    EXPECT_EQ(state().partyInfo.battleTurn, 0);
}

// Escape chance = clamp(150 - round(100 a / p)), ties to even, with a and p the troop's and
// the party's average agility.
TEST_F(BattlePlayTest, TheEscapeChanceFollowsTheAgilities) {
    struct TCase {
        int troopAgility, partyAgility, chance;
    } cases[] = {
        {50, 50, 50}, {100, 50, 0}, {5, 50, 100}, {25, 40, 88},  // 62.5 rounds to 62
        {35, 40, 62},                                            // 87.5 rounds to 88
    };
    b.Start("battle_escape_chance");
    b.keys = [](long) { return TKeySet(); };
    for (const TCase& c : cases) {
        for (int32_t id : {1, 2}) b.game().database().monsters.ById(id).agility = c.troopAgility;
        for (int32_t level = 1; level <= 50; ++level)
            b.game().database().actors.ById(1).SetStat(5, level, c.partyAgility);
        b.game().state().scenes().StartBattle(Request(1));
        ASSERT_TRUE(b.RunUntil([&] { return b.battle->started; }, 600));
        EXPECT_EQ(b.battle->escapeChance, c.chance) << c.troopAgility << " / " << c.partyAgility;
        b.battle->Reset();
        b.game().state().system.sceneNumber = scField;
    }
}

// A troop that cannot be beaten: it strikes hard and does not fall.
void MakeDeadly(TBattleFixture& b) {
    TLcfMonsterItem& ogre = b.AddMonster(3, "Ogre", 9999);
    ogre.attack = 9999;
    ogre.defense = 9999;
    ogre.agility = 999;
    b.AddTroop(2, {3});
}

TEST_F(BattlePlayTest, ADefeatThatContinuesReturnsToTheMap) {
    MakeDeadly(b);
    b.Start("battle_defeat_continues");
    TLcfgBattleRequest request = Request(2);
    request.defeatContinues = true;
    ASSERT_TRUE(b.Fight(request));
    EXPECT_EQ(b.Scene(), scField);
    EXPECT_EQ(b.battle->lastOutcome()->result, brDefeat);
    EXPECT_EQ(state().partyInfo.defeatCount, 1);
    EXPECT_EQ(state().partyInfo.battleCount, 1);
}

TEST_F(BattlePlayTest, ADefeatThatDoesNotContinueEndsTheGame) {
    MakeDeadly(b);
    b.Start("battle_defeat_ends");
    ASSERT_TRUE(b.Fight(Request(2)));
    EXPECT_EQ(b.Scene(), scGameOver);
    EXPECT_EQ(b.battle->lastOutcome()->result, brDefeat);
    // The game is over: nothing is counted.
    EXPECT_EQ(state().partyInfo.defeatCount, 0);
    EXPECT_EQ(state().partyInfo.battleCount, 0);
}

// Members that fight by themselves need no command: the party command never opens.
TEST_F(BattlePlayTest, AnAutomaticPartyFightsWithoutThePartyCommand) {
    b.f.db.actors.ById(1).autoBattle = 1;
    b.Start("battle_auto");
    b.keys = [](long n) {
        TKeySet keys;
        if (n % 2 == 0) keys.Set(TKey::Z);  // closes the result messages
        return keys;
    };
    bool commandShown = false;
    b.game().state().scenes().StartBattle(Request(1));
    ASSERT_TRUE(b.RunUntil([&] {
        commandShown = commandShown || b.battle->partyCommandWindow.IsShown();
        return b.Scene() != scBattle;
    }));
    EXPECT_FALSE(commandShown);
    EXPECT_EQ(b.battle->lastOutcome()->result, brVictory);
}

// A timer that runs in battle ends it at 0 as aborted: only the battle is counted.
TEST_F(BattlePlayTest, ATimerRunningOutInBattleAbortsIt) {
    MakeDeadly(b);
    b.f.db.monsters.ById(3).attack = 1;  // harmless now, and never beaten
    b.Start("battle_timer");
    b.keys = [](long) { return TKeySet(); };
    TLcfgPartyInfo& party = state().partyInfo;
    party.setTimer(2);
    party.startTimer(false, true);
    ASSERT_TRUE(b.Fight(Request(2), 3000));
    EXPECT_EQ(b.Scene(), scField);
    EXPECT_EQ(b.battle->lastOutcome()->result, brAborted);
    EXPECT_EQ(party.battleCount, 1);
    EXPECT_EQ(party.victoryCount + party.escapeCount + party.defeatCount, 0);
}

}  // namespace
}  // namespace zan
