// Troop pages in a running battle: a page once a turn, the end of a battle by an event, a monster
// killed by a command, a hidden monster shown, and battle animations on a monster and on the
// whole screen (goldens), with the dump's animation keys in battle and on the map.
#include <gtest/gtest.h>

#include <optional>

#include "../field/FixtureGame.h"
#include "../script/ScriptFixtures.h"
#include "../state/TAudioLog.h"
#include "../ui/FixtureArt.h"
#include "BattleFixture.h"
#include "app/dump/TStateDump.h"
#include "data/TLcfDataBase.h"
#include "data/json/Json.h"
#include "field/TLcfgEventItem.h"
#include "field/TLcfgMap.h"
#include "party/TLcfgMonster.h"
#include "party/TLcfgPartyInfo.h"
#include "script/commands/TSceneRequests.h"
#include "state/TLcfgBattleRequest.h"
#include "state/TLcfgSaveData.h"
#include "state/TLcfgScreen.h"
#include "state/TLcfgSystem.h"

namespace zan {
namespace {

using T = TLcfBattleEventTrigger;

// A dump's text without its spaces and line breaks.
std::string Squeezed(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c != ' ' && c != '\n') out += c;
    }
    return out;
}

class BattleEventsTest : public testing::Test {
protected:
    BattleEventsTest() {
        // A troop that neither falls to the party nor hurts it: only events end its battles.
        TLcfMonsterItem& rock = b.AddMonster(1, "Rock", 9999);
        rock.defense = 9999;
        rock.exp = 3;
        b.AddMonster(2, "Imp", 9999).defense = 9999;
        b.AddTroop(1, {1});
        b.AddTroop(2, {1, 2}).members.ItemAt(1)->hidden = 1;
        for (int32_t id : {1, 2}) b.f.db.troops.ById(id).battlePages.ResetEntries(0);
    }

    // A page of troop `troop` on turns from `start` on (interval 1), or only turn `start`.
    TLcfBattleEventPageItem& Page(int32_t troop, int32_t start, bool everyTurn,
                                  std::initializer_list<TLineRow> lines) {
        TLcfBattleEventPageItem& page = b.f.db.troops.ById(troop).battlePages.Append();
        page.condition.flags = T::kTurn;
        page.condition.turnInterval = everyTurn ? 1 : 0;
        page.condition.turnStart = start;
        page.script = Script(lines);
        return page;
    }

    TLcfgBattleRequest Request(int32_t troop) {
        TLcfgBattleRequest request;
        request.troopId = troop;
        request.backdrop = "Meadow";
        return request;
    }

    TLcfgSaveData& state() { return b.game().state(); }

    TBattleFixture b;
};

// From turn 1 on, the page adds 1 to variable 1: once each turn, never twice in one.
TEST_F(BattleEventsTest, APageRunsOnceEachTurnItsConditionHolds) {
    Page(1, 1, true, {{kVariables, 0, {0, 1, 1, 1, 0, 1}}});
    b.Start("events_once_a_turn");
    b.game().state().scenes().StartBattle(Request(1));
    ASSERT_TRUE(b.RunUntil(
        [&] { return state().partyInfo.battleTurn == 3 && b.battle->phase == bpPartyCommand; }));
    EXPECT_EQ(state().system.Variable(1), 3);
}

// The battle command's three cases each turn on a switch; an event ending the battle takes
// none of them and counts only the battle.
TEST_F(BattleEventsTest, AnEventEndsTheBattleAsAbortedWithNoneOfTheCases) {
    Page(1, 1, false, {{13410}});
    TLcfEventPageItem& page = b.f.AddEvent(1, 1, 5, 5, 3);
    page.script = Script({
        {10710, 0, {0, 1, 1, 1, 1, 0}, "Meadow"},
        {20710, 0},
        {kSwitches, 1, {0, 1, 1, 0}},
        {10, 1},
        {20711, 0},
        {kSwitches, 1, {0, 2, 2, 0}},
        {10, 1},
        {20712, 0},
        {kSwitches, 1, {0, 3, 3, 0}},
        {10, 1},
        {20713, 0},
        {kErase, 0},
    });
    b.Start("events_end_battle");
    ASSERT_TRUE(b.RunUntil([&] { return b.Scene() == scBattle; }, 600));
    ASSERT_TRUE(b.RunUntil([&] { return b.Scene() == scField; }));
    ASSERT_TRUE(b.RunUntil([&] { return !state().map.events.ById(1).active; }, 600));
    for (int32_t id : {1, 2, 3}) EXPECT_EQ(state().system.Switch(id), 0) << id;
    EXPECT_EQ(b.battle->lastOutcome()->result, brAborted);
    const TLcfgPartyInfo& party = state().partyInfo;
    EXPECT_EQ(party.battleCount, 1);
    EXPECT_EQ(party.victoryCount + party.escapeCount + party.defeatCount, 0);
}

// Killed by the change monster HP command, death allowed: the battle is won, and the defeat
// sound played once.
TEST_F(BattleEventsTest, AMonsterKilledByACommandWinsTheBattle) {
    Page(1, 1, false, {{13110, 0, {0, 1, 0, 9999, 1}}});
    b.f.db.system.enemyDefeatedSound.fileName = "Down";
    b.Start("events_kill");
    TAudioLog audio;
    state().system.SetAudio(&audio);
    ASSERT_TRUE(b.Fight(Request(1)));
    state().system.SetAudio(nullptr);
    EXPECT_EQ(b.battle->lastOutcome()->result, brVictory);
    EXPECT_EQ(b.battle->lastOutcome()->exp, 3);
    int downs = 0;
    for (const std::string& call : audio.calls) downs += call.find("Down") != std::string::npos;
    EXPECT_EQ(downs, 1);
}

// The hidden second monster is no target until the event of turn 1 shows it.
TEST_F(BattleEventsTest, AHiddenMonsterShownByAnEventBecomesATarget) {
    Page(2, 1, false, {{13150, 0, {1}}});
    b.Start("events_reveal");
    std::vector<std::vector<int32_t>> lists;
    b.watch = [&](long) {
        const TLcfBattleMonsterWindow& window = b.battle->monsterWindow;
        if (window.IsShown() && (lists.empty() || lists.back() != window.listed)) {
            lists.push_back(window.listed);
        }
    };
    b.game().state().scenes().StartBattle(Request(2));
    ASSERT_TRUE(b.RunUntil([&] { return state().partyInfo.battleTurn == 2; }));
    ASSERT_GE(lists.size(), 2u);
    EXPECT_EQ(lists.front(), std::vector<int32_t>{0});
    EXPECT_EQ(lists.back(), (std::vector<int32_t>{0, 1}));
}

// A spark sheet: five 96 by 96 cells, each a ring of its own size.
TVeloraSheet MakeSparks() {
    TVeloraSheet sheet(480, 96);
    sheet.SetPaletteEntry(0, 0, 0, 0);
    sheet.SetPaletteEntry(1, 255, 230, 90);
    sheet.SetPaletteEntry(2, 255, 140, 40);
    for (int y = 0; y < 96; ++y) {
        for (int x = 0; x < 480; ++x) {
            const int cell = x / 96, dx = x % 96 - 48, dy = y - 48;
            const int r2 = dx * dx + dy * dy, outer = 12 + 8 * cell;
            std::uint8_t c = 0;
            if (r2 < outer * outer && r2 >= (outer - 6) * (outer - 6)) c = 1;
            if (r2 < 16) c = 2;
            sheet.Row(y)[x] = c;
        }
    }
    return sheet;
}

void WriteSparks(const std::string& folder) {
    WriteFixtureSheet(MakeSparks(), folder + "/Battle/Sparks.png");
}

// Animation `id`: five frames of growing rings, a target flash and a screen flash at frame 2.
void AddAnimation(TLcfDataBase& db, int32_t id, uint8_t placement) {
    TLcfAnimationItem& animation = db.battleAnimations.FindOrCreate(id);
    animation.fileName = "Sparks";
    animation.placement = placement;
    animation.alignment = 1;
    animation.frames.ResetEntries(5);
    for (int32_t f = 0; f < 5; ++f) {
        TLcfAnimationCellItem& cell = animation.frames.ItemAt(f)->cells.Append();
        cell.pattern = f;
        cell.offsetX = placement ? -40 + 20 * f : 0;
    }
    animation.timings.ResetEntries(0);
    for (uint8_t scope : {1, 2}) {
        TLcfAnimationTimingItem& timing = animation.timings.Append();
        timing.frame = 2;
        timing.flashScope = scope;
        timing.flashRed = 31;
        timing.flashGreen = 20;
        timing.flashBlue = 0;
        timing.flashStrength = 20;
    }
}

class BattleAnimationGoldenTest : public BattleEventsTest {
protected:
    void Play(int32_t animation, int32_t target, const std::string& golden) {
        AddAnimation(b.f.db, 1, 0);
        AddAnimation(b.f.db, 2, 1);
        Page(1, 1, false, {{13260, 0, {animation, target, 1}}});
        b.moreFiles = WriteSparks;
        b.Start(golden);
        std::optional<TVeloraBoard> shot;
        std::string dump;
        b.watch = [&](long) {
            const TLcfgMonster& troop = b.game().state().troop;
            if (shot || !troop.animationRunning() || troop.animationCounter() != 5) return;
            shot = b.game().board();
            TJsonWriter out;
            out.BeginObject();
            DumpBattle(b.game(), out);
            out.EndObject();
            dump = Squeezed(out.Text());
        };
        b.game().state().scenes().StartBattle(Request(1));
        ASSERT_TRUE(b.RunUntil([&] { return shot.has_value(); }, 3000));
        ExpectGolden(*shot, "battle", golden);
        const std::string keys = "\"animation\":{\"id\":" + std::to_string(animation) +
                                 ",\"target\":" + std::to_string(target) + ",\"counter\":5}";
        EXPECT_NE(dump.find(keys), std::string::npos) << dump;
    }
};

TEST_F(BattleAnimationGoldenTest, OnAMonster) {
    Play(1, 0, "animation_on_monster");
}

TEST_F(BattleAnimationGoldenTest, OnTheWholeScreen) {
    Play(2, kTargetAllMonsters, "animation_on_screen");
}

// The map's battle animation in the dump's screen keys.
TEST_F(BattleEventsTest, TheMapsAnimationIsInTheDump) {
    AddAnimation(b.f.db, 1, 0);
    b.moreFiles = WriteSparks;
    b.Start("events_map_animation");
    auto dump = [&] {
        TJsonWriter out;
        out.BeginObject();
        DumpScreen(b.game(), out);
        out.EndObject();
        return Squeezed(out.Text());
    };
    EXPECT_NE(dump().find("\"animation\":null"), std::string::npos) << dump();
    state().screen.ShowMapAnimation(1, 10005, false);
    EXPECT_NE(dump().find("\"animation\":{\"id\":1,\"target\":10005,\"counter\":0}"),
              std::string::npos)
        << dump();
}

}  // namespace
}  // namespace zan
