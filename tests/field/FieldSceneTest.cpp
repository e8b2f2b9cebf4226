// The field scene's own sequences on fixture games: the timer counts down while the field runs,
// the inn heals the party, a fallen party ends the game, and an encounter starts its battle.
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

#include "../script/ScriptFixtures.h"
#include "FieldFixture.h"
#include "battle/TLcfBattleScene.h"
#include "field/TLcfgEventItem.h"
#include "field/TLcfgMap.h"
#include "field/TLcfgParty.h"
#include "party/TLcfgPartyInfo.h"
#include "party/TLcfgPlayerItem.h"
#include "scenes/TLcfFieldScene.h"
#include "script/TLcfgScripter.h"
#include "state/TLcfgScreen.h"
#include "state/TLcfgSystem.h"
#include "ui/message/TLcfMessageWindow.h"

namespace zan {
namespace {

constexpr int32_t kChangeHp = 10460;

// One map with room to stand and no party; actors 1 and 2 have 40 HP and 10 SP at level 1; the
// death condition and one troop exist, and the system music has names of its own.
class FieldSceneTest : public testing::Test {
protected:
    FieldSceneTest() {
        f.AddMap(1, 20, 15);
        f.tree.start.partyMapId = 1;
        f.tree.start.partyX = 5;
        f.tree.start.partyY = 5;
        for (int32_t actor = 1; actor <= 2; ++actor) {
            TLcfPlayerItem& record = f.db.actors.FindOrCreate(actor);
            record.SetStat(0, 1, 40);
            record.SetStat(1, 1, 10);
        }
        // Each test gathers its own party.
        f.db.system.startPartyCount = 0;
        f.db.system.startParty.clear();
        f.db.conditions.FindOrCreate(1).name = "Dead";
        f.db.troops.FindOrCreate(1);
        f.db.system.battleMusic.fileName = "Fight";
        f.db.system.innMusic.fileName = "Rest";
        f.db.system.gameOverMusic.fileName = "Lost";
    }

    // Writes the game and starts it with the field and battle scenes in place.
    void Start(const std::string& name) {
        field.reset();
        battle.reset();
        test = f.Start(name);
        field = std::make_unique<TLcfFieldScene>(game());
        battle = std::make_unique<TLcfBattleScene>(game());
        game().SetScene(scField, field.get());
        game().SetScene(scBattle, battle.get());
        game().state().system.sceneNumber = scField;
    }
    TGameContext& game() { return test->game(); }
    TLcfgSaveData& state() { return game().state(); }
    // One main-loop frame of the field.
    void Frame() {
        ++state().system.frameCount;
        field->Update();
        if (state().system.sceneNumber == scField) field->Draw();
    }

    TFieldFixture f;
    std::unique_ptr<TTestGame> test;
    std::unique_ptr<TLcfFieldScene> field;
    std::unique_ptr<TLcfBattleScene> battle;
};

TEST_F(FieldSceneTest, AnEventTakesItsTimerPageWhenTheFieldCountsDownToIt) {
    f.AddEvent(1, 1, 9, 9);
    TLcfEventPageItem& timed = f.maps.at(1)->events.ById(1).pages.FindOrCreate(2);
    timed.condition.flags = ecTimer;
    timed.condition.timerSeconds = 1;
    Start("timer-page");
    TLcfgPartyInfo& party = state().partyInfo;
    // 2 seconds are 179 frames; 1 second is left after 60 ticks.
    party.setTimer(2);
    party.startTimer(false, false);
    state().map.RefreshPages();
    const TLcfgEventItem& event = state().map.events.ById(1);
    for (int i = 0; i < 59; ++i) Frame();
    EXPECT_EQ(party.timerFrames, 120);
    EXPECT_EQ(event.PageNumber(), 1);
    Frame();
    EXPECT_EQ(party.timerSeconds(), 1);
    EXPECT_EQ(event.PageNumber(), 2);
    // 0 seconds after 60 more: the timer stops there.
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(party.timerFrames, 59);
    EXPECT_FALSE(party.timerRunning);
    Frame();
    EXPECT_EQ(party.timerFrames, 59);
}

TEST_F(FieldSceneTest, TheFieldDrawsExtremeShakesAndSavedOffsets) {
    Start("shake");
    TLcfgScreen& screen = state().screen;
    screen.Shake(std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max(), 30);
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_LE(std::abs(screen.ShakeX()), 320);
    screen.shakeOffset = std::numeric_limits<int32_t>::min();  // as a damaged save gives it
    screen.shakeOffsetY = std::numeric_limits<int32_t>::max();
    field->Draw();
    EXPECT_EQ(screen.ShakeX(), -320);
}

TEST_F(FieldSceneTest, APageGraphicIndexBeyondTheSetIsHeldToIt) {
    // Tile sprites (no file) near the hero, so the field draws them.
    f.AddEvent(1, 1, 6, 5).graphicIndex = std::numeric_limits<int32_t>::max();
    f.AddEvent(1, 2, 4, 5).graphicIndex = std::numeric_limits<int32_t>::min();
    f.AddEvent(1, 3, 5, 6).graphicIndex = 143;
    Start("page-graphic");
    Frame();
    EXPECT_EQ(state().map.events.ById(1).spriteIndex, 143);
    EXPECT_EQ(state().map.events.ById(2).spriteIndex, 0);
    EXPECT_EQ(state().map.events.ById(3).spriteIndex, 143);
    // A route's change of graphic is held the same way.
    state().map.events.ById(3).SetGraphic("", 144);
    EXPECT_EQ(state().map.events.ById(3).spriteIndex, 143);
    state().map.events.ById(3).SetGraphic("", -1);
    EXPECT_EQ(state().map.events.ById(3).spriteIndex, 0);
    Frame();
}

TEST_F(FieldSceneTest, TheInnRecoversEveryMemberTheFallenToo) {
    Start("inn");
    TLcfgPartyInfo& party = state().partyInfo;
    party.addMember(1);
    party.addMember(2);
    TLcfgPlayerItem& fallen = *party.memberAt(0);
    TLcfgPlayerItem& tired = *party.memberAt(1);
    fallen.damageHp(999, true, upMap);
    fallen.loseSp(10);
    tired.damageHp(30, true, upMap);
    ASSERT_EQ(fallen.conditionValue(1), 1);
    TLcfMusic town;
    town.fileName = "Town";
    state().system.PlayMusic(town);
    field->InnSequence();
    for (const TLcfgPlayerItem* member : {&fallen, &tired}) {
        EXPECT_EQ(member->hp, 40);
        EXPECT_EQ(member->sp, 10);
        EXPECT_EQ(member->conditionValue(1), 0);
        EXPECT_TRUE(member->isAlive());
    }
    // The music the party came in with plays again.
    EXPECT_EQ(state().system.currentMusic.fileName, "Town");
}

TEST_F(FieldSceneTest, DamageThatFellsTheLastMemberEndsTheGame) {
    const struct {
        const char* name;
        std::vector<int32_t> members;
        std::initializer_list<int32_t> hpCommand;  // kind, actor, damage, -, amount, lethal
        bool gameOver;
    } cases[] = {
        {"the whole party falls", {1, 2}, {0, 0, 1, 0, 999, 1}, true},
        {"the last member falls", {1}, {1, 1, 1, 0, 999, 1}, true},
        {"one of two falls", {1, 2}, {1, 1, 1, 0, 999, 1}, false},
        {"damage that cannot kill", {1}, {0, 0, 1, 0, 999, 0}, false},
        {"an empty party", {}, {1, 1, 1, 0, 999, 1}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start("game-over");
        for (int32_t actor : c.members) state().partyInfo.addMember(actor);
        Frame();  // the field is entered
        state().scripter.Start(0, Script({{kChangeHp, 0, c.hpCommand}}));
        Frame();
        if (c.gameOver) {
            EXPECT_EQ(state().system.sceneNumber, scGameOver);
            EXPECT_EQ(state().system.currentMusic.fileName, "Lost");
            EXPECT_EQ(game().board().brightness(), 0);
        } else {
            EXPECT_EQ(state().system.sceneNumber, scField);
            EXPECT_NE(state().system.currentMusic.fileName, "Lost");
            EXPECT_EQ(game().board().brightness(), 100);
        }
    }
}

TEST_F(FieldSceneTest, AnEncounterStartsItsBattleFromTheField) {
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "on a dark screen" : "on a lit screen");
        f.tree.ById(1).encounters.FindOrCreate(1).troopId = 1;
        Start("encounter");
        TLcfMusic town;
        town.fileName = "Town";
        state().system.PlayMusic(town);
        Frame();  // the field is entered
        if (dark) game().board().SetBrightness(0);
        state().party.encounterPending = 1;
        Frame();
        EXPECT_EQ(state().system.sceneNumber, scBattle);
        EXPECT_FALSE(state().party.encounterPending);
        EXPECT_EQ(battle->request().troopId, 1);
        EXPECT_EQ(battle->request().skipReturnFade, dark);
        EXPECT_EQ(state().system.preBattleMusic.fileName, "Town");
        EXPECT_EQ(state().system.currentMusic.fileName, "Fight");
        // The battle-start erase left the screen dark; the field left with it.
        EXPECT_EQ(game().board().brightness(), 0);
        EXPECT_FALSE(field->entered);
    }
}

// A map file may say it loops in a direction in which it has no cells.
TEST_F(FieldSceneTest, AMapWithoutCellsInItsLoopingDirectionPlays) {
    const struct {
        int32_t w, h;
        uint8_t scrollType;
    } cases[] = {{0, 15, 2}, {20, 0, 1}, {0, 0, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " by " << c.h);
        f.maps.clear();
        f.AddMap(1, c.w, c.h).scrollType = c.scrollType;
        Start("emptyloop");
        for (int i = 0; i < 3; ++i) Frame();
        EXPECT_FALSE(state().map.LoopsX() || state().map.LoopsY());
        EXPECT_EQ(state().party.x, 5);
    }
}

// A parallel event on switch 1 that teleports the party to (8, 8); `once` turns the switch off
// after asking, so only the first refresh asks.
TEST_F(FieldSceneTest, ATeleportAskedForByTheRefreshIsDoneInTheSameCallButOnlyOne) {
    for (const bool once : {true, false}) {
        SCOPED_TRACE(once ? "asks once" : "asks at every refresh");
        f.maps.clear();
        f.AddMap(1, 20, 15);
        f.AddEvent(1, 1, 12, 12);
        TLcfEventPageItem& page = f.maps.at(1)->events.ById(1).pages.FindOrCreate(2);
        page.condition.flags = ecSwitchA;
        page.condition.switchA = 1;
        page.trigger = 4;
        page.script = once ? Script({{10810, 0, {1, 8, 8}}, {kSwitches, 0, {0, 1, 0, 1}}})
                           : Script({{10810, 0, {1, 8, 8}}});
        Start(once ? "teleport-once" : "teleport-always");
        Frame();  // the field is entered
        // A foreground teleport to (3, 3), as the teleport command makes it.
        state().system.SetSwitch(1, 1);
        state().map.RefreshPages();
        field->RequestTeleport(1, 3, 3);
        field->ExecuteTeleport();
        EXPECT_EQ(state().party.x, 8);
        EXPECT_EQ(state().party.y, 8);
        EXPECT_EQ(field->teleportRequested, !once);
        // Every later frame ends, with the party where the event keeps sending it.
        for (int i = 0; i < 3; ++i) Frame();
        EXPECT_EQ(state().party.x, 8);
        EXPECT_EQ(state().party.y, 8);
        EXPECT_EQ(game().board().brightness(), 100);
    }
}

}  // namespace
}  // namespace zan
