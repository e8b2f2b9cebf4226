// The map, screen and system commands: the waits they set, the move route's flags, the view's
// pan and return, key input, teleports from either kind of interpreter, what each command waits
// for, and map settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ScriptFixtures.h"
#include "TRecordingSceneRequests.h"
#include "TTestGame.h"
#include "battle/TLcfBattleScene.h"
#include "field/TLcfgMap.h"
#include "field/TLcfgParty.h"
#include "field/TLcfgTeleport.h"
#include "party/TScriptState.h"
#include "scenes/TLcfFieldScene.h"
#include "scenes/TLcfShopScene.h"
#include "script/TLcfgRegularScripter.h"
#include "script/TLcfgScripter.h"
#include "script/commands/TCommandTable.h"
#include "script/commands/TSceneRequests.h"
#include "state/TLcfgScreen.h"
#include "state/TLcfgSystem.h"
#include "ui/message/TLcfMessageWindow.h"

namespace zan {
namespace {

// Puts single map, screen and system command lines through the command table and checks what they
// leave in the game state. Run starts a one-line script, finds the row for the line's code and
// calls its handler directly, so the row's wait condition plays no part there; the tests about
// waiting read the table or go through ExecuteOne instead. Requests for other scenes are seen in
// two ways: RecordScenes swaps in a recorder, or real scenes are registered with SetScene and the
// game's own requests reach them. Either has to be in place before the command runs.
class TCommandGame {
public:
    TCommandGame() { test.game().state().ResetAll(); }
    TGameContext& game() { return test.game(); }
    // Scene requests are kept instead of carried out.
    TRecordingSceneRequests& RecordScenes() {
        auto scenes = std::make_unique<TRecordingSceneRequests>();
        // Taken before the move: the pointer's ownership goes to the state but the object stays
        // where it is, so the reference holds as long as the state keeps this recorder.
        TRecordingSceneRequests& kept = *scenes;
        game().state().SetScenes(std::move(scenes));
        return kept;
    }
    // Runs one command line on `scripter` (the foreground interpreter unless given).
    void Run(const TLineRow& command, TLcfgBaseScripter* scripter = nullptr) {
        TLcfgBaseScripter& s = scripter ? *scripter : game().state().scripter;
        s.Start(0, Script({command}));
        TLcfgScriptData& frame = s.Top();
        const TLcfEventScriptLine& line = frame.LineAt(0);
        const TCommandRow* row = FindCommand(line.code);
        // A failed ASSERT returns from Run alone; the calling test goes on and checks a state that
        // the command never changed.
        ASSERT_NE(row, nullptr);
        ASSERT_NE(row->handler, nullptr) << line.code;
        // The handler sees the counter already past its own line, the same value 1 that ExecuteOne
        // leaves after running a first line.
        frame.programCounter = 1;
        TScriptCall call{game(), s, frame, line, 0};
        row->handler(call);
    }
    TTestGame test;
};

TEST(MapScreenCommands, WaitsTheyLeave) {
    // Waits come to six frames per unit of duration: 10 gives 60, 7 gives 42, 15 gives 90. A
    // duration of 0 still gives 1 where the command waits. Except for 11410, which has no such
    // flag, the last parameter decides whether to wait, so the third row leaves 0 despite its
    // duration of 10.
    const struct {
        TLineRow line;
        int32_t wait;
    } cases[] = {
        {{11030, 0, {0, 0, 0, 100, 0, 1}}, 1},  // a tint over no time still waits a frame
        {{11030, 0, {0, 0, 0, 100, 10, 1}}, 60},
        {{11030, 0, {0, 0, 0, 100, 10, 0}}, 0},
        {{11040, 0, {31, 31, 31, 31, 5, 1}}, 30},
        {{11050, 0, {3, 3, 2, 1}}, 12},
        {{11120, 0, {1, 0, 0, 0, 0, 100, 0, 0, 100, 100, 100, 100, 0, 0, 7, 1}}, 42},
        {{11320, 0, {10001, 31, 0, 0, 31, 4, 1}}, 24},
        {{11410, 0, {0}}, 1},
        {{11410, 0, {15}}, 90},
    };
    for (const auto& c : cases) {
        // A new game for each row, so that a wait left by one command cannot pass for the next
        // one's.
        TCommandGame g;
        g.Run(c.line);
        EXPECT_EQ(g.game().state().scripter.waitCounter, c.wait) << c.line.code;
    }
}

TEST(MapScreenCommands, MoveRouteFlags) {
    // After the target 10001 come the frequency, the repeat flag and the skip flag, then the
    // moves. The third row thus reads as frequency 8, no repeat, skip, and moves from the 2 on.
    // The last row stops before any move, so its frequency 7 is not taken over and the hero keeps
    // 2.
    const struct {
        std::initializer_list<int32_t> params;
        bool active;
        int32_t frequency;
        uint8_t repeat, skip;
    } cases[] = {
        {{10001, 5, 0, 0, 1, 1}, true, 5, 0, 0},
        {{10001, 3, 1, 0, 1}, true, 3, 1, 0},
        {{10001, 8, 0, 1, 2, 0}, true, 8, 0, 1},
        {{10001, 7, 1, 1}, false, 2, 0, 0},  // no moves: any forced route ends
    };
    for (const auto& c : cases) {
        TCommandGame g;
        g.Run({11330, 0, c.params});
        const TLcfgParty& hero = g.game().state().party;
        EXPECT_EQ(hero.forcedRouteActive != 0, c.active);
        EXPECT_EQ(hero.moveFrequency, c.frequency);
        // The last row asks for repeat and skip but expects 0, 0; those two are never compared, as
        // the flags mean nothing without an active route.
        if (!c.active) continue;
        EXPECT_EQ(hero.forcedRoute.repeat, c.repeat);
        EXPECT_EQ(hero.forcedRoute.skipBlocked, c.skip);
    }
    // A route already running is ended by an empty one, and the frequency comes back.
    TCommandGame g;
    g.Run({11330, 0, {10001, 6, 0, 0, 1}});
    g.Run({11330, 0, {10001, 6, 0, 0}});
    EXPECT_EQ(g.game().state().party.forcedRouteActive, 0);
    // 2 is the frequency the hero has in a new game, so neither 6 from the two commands may
    // remain.
    EXPECT_EQ(g.game().state().party.moveFrequency, 2);
}

TEST(MapScreenCommands, PanAndReturn) {
    TCommandGame g;
    TLcfgParty& hero = g.game().state().party;
    // The first parameter picks the action: 0 stops the camera following, 1 lets it follow again,
    // 2 pans and 3 returns.
    g.Run({11060, 0, {0}});
    EXPECT_EQ(hero.cameraFollows, 0);
    g.Run({11060, 0, {1}});
    EXPECT_EQ(hero.cameraFollows, 1);
    g.Run({11060, 0, {2, 1, 3, 4, 1}});
    // The wait is compared with the pan's own count of frames, not a fixed number. The check for
    // more than 0 that follows keeps this from passing as 0 equals 0.
    EXPECT_EQ(g.game().state().scripter.waitCounter, hero.PanFramesLeft());
    EXPECT_GT(hero.PanFramesLeft(), 0);
    EXPECT_NE(hero.panTargetX, TLcfgParty::kCameraX);
    // The return is ordered while the pan is still under way, since no frame has run. That is why
    // the targets are checked and not where the view stands. Its last parameter is 0, so the wait
    // left by the pan must not remain.
    g.Run({11060, 0, {3, 0, 0, 4, 0}});
    EXPECT_EQ(g.game().state().scripter.waitCounter, 0);
    EXPECT_EQ(hero.panTargetX, TLcfgParty::kCameraX);
    EXPECT_EQ(hero.panTargetY, TLcfgParty::kCameraY);
}

TEST(MapScreenCommands, KeyInput) {
    TCommandGame g;
    // A variable never set also reads 0, so 77 is needed to show that the command really stores
    // its 0.
    SetVariable(g.game(), 4, 77);
    g.Run({11610, 0, {4, 0, 1, 1, 1}});
    EXPECT_EQ(Variable(g.game(), 4), 0);  // no key held
    // The second parameter, now 1, makes the command wait for a key, so it notes what to accept
    // instead of storing at once. The three flags after it are directions, decision and cancel;
    // the 0 in the middle would show up a mixed order.
    g.Run({11610, 0, {5, 1, 1, 0, 1}});
    const TLcfgScripter& s = g.game().state().scripter;
    EXPECT_EQ(s.awaitingKey, 1);
    EXPECT_EQ(s.keyInputVariable, 5);
    EXPECT_EQ(s.keyInputDirections, 1);
    EXPECT_EQ(s.keyInputDecision, 0);
    EXPECT_EQ(s.keyInputCancel, 1);
}

TEST(MapScreenCommands, CommandsStoringIntoVariablesKeepToTheLargestNumber) {
    // Each stores into variable 1,000,000, one past the largest, and into variable 2.
    const TLineRow cases[] = {
        {10820, 0, {1000000, 2, 2}},        // store hero location
        {10910, 0, {0, 0, 0, 1000000}},     // store terrain number
        {10920, 0, {0, 0, 0, 1000000}},     // store event number
        {11610, 0, {1000000, 0, 1, 1, 1}},  // key input, at once
    };
    for (const TLineRow& line : cases) {
        TCommandGame g;
        g.Run(line);
        // The list of variables must not grow towards 1,000,000; 2 is the limit because the first
        // row properly stores into variable 2. The value check below is not enough alone: key
        // input with no key held would store 0 anyway.
        EXPECT_LE(g.game().state().system.VariableCount(), 2) << line.code;
        EXPECT_EQ(Variable(g.game(), 1000000), 0) << line.code;
    }
}

TEST(MapScreenCommands, TeleportFromAParallelProcessWaitsForTheField) {
    for (const bool parallel : {true, false}) {
        SCOPED_TRACE(parallel ? "parallel" : "foreground");
        TCommandGame g;
        const TRecordingSceneRequests& scenes = g.RecordScenes();
        TLcfgRegularScripter process;
        // Both passes run the same line and differ only in the interpreter: process is not the one
        // the state holds as its foreground scripter.
        g.Run({10810, 0, {0, 4, 6}}, parallel ? &process : nullptr);
        ASSERT_EQ(scenes.teleports.size(), 1u);
        EXPECT_EQ(scenes.teleports[0].map, 0);
        EXPECT_EQ(scenes.teleports[0].x, 4);
        EXPECT_EQ(scenes.teleports[0].y, 6);
        // The foreground interpreter has it carried out at once.
        EXPECT_EQ(scenes.executedTeleports, parallel ? 0 : 1);
        if (parallel) {
            // Asking for the teleport must not end the process that asked.
            EXPECT_TRUE(process.IsRunning());
        }
    }
}

TEST(MapScreenCommands, WhatEachCommandWaitsForBeforeItRuns) {
    // The message family waits for the window to go, or reuses it while an earlier message's
    // window closes; these wait while the window is shown at all; every other command runs.
    const std::vector<int32_t> message = {10110, 10120, 10130, 10140, 10150};
    const std::vector<int32_t> window = {10710, 10720, 10740, 10810, 10830, 11010, 11020, 11110,
                                         11120, 11130, 11560, 11910, 11950, 12420, 12510};
    const auto in = [](const std::vector<int32_t>& codes, int32_t code) {
        return std::find(codes.begin(), codes.end(), code) != codes.end();
    };
    for (const TCommandRow& row : CommandTable()) {
        // The loop follows the table, so a new command is expected to wait for nothing until its
        // code is added to one of the lists above.
        const TCommandWait want = in(message, row.code)  ? cwMessage
                                  : in(window, row.code) ? cwWindow
                                                         : cwNone;
        EXPECT_EQ(row.waits, want) << row.code << " " << row.name;
    }
}

TEST(MapScreenCommands, ATeleportWaitsUntilTheMessageWindowIsGone) {
    enum TWindowState { wsOpen, wsClosingReused, wsHidden };
    // While a reused window closes it still counts as shown, so the teleport is held back, but a
    // message may take the window over and runs. A comment runs even with the window open.
    const struct {
        TWindowState window;
        int32_t code;
        bool runs;
    } cases[] = {
        {wsOpen, 10810, false},    {wsClosingReused, 10810, false},   {wsHidden, 10810, true},
        {wsOpen, kMessage, false}, {wsClosingReused, kMessage, true}, {wsOpen, kComment, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " window state " << c.window);
        TCommandGame g;
        const TRecordingSceneRequests& scenes = g.RecordScenes();
        TLcfMessageWindow& w = g.game().messageWindow();
        if (c.window != wsHidden) {
            w.Prepare();
            ASSERT_TRUE(w.IsShown());
        }
        if (c.window == wsClosingReused) {
            w.Close();
            w.reused = true;
            ASSERT_TRUE(w.IsClosing());
        }
        TLcfgScripter& s = g.game().state().scripter;
        // One set of parameters and text serves all three codes. The second line keeps the frame
        // unfinished, so its counter can still be read after the first line has run.
        s.Start(0, Script({{c.code, 0, {0, 4, 6}, "hello"}, {kComment}}));
        EXPECT_EQ(s.ExecuteOne(g.game()), c.runs);
        // A command held back leaves the counter on its line, so the next attempt meets the same
        // command again.
        EXPECT_EQ(s.Top().programCounter, c.runs ? 1 : 0);
        if (c.code == 10810) {
            EXPECT_EQ(scenes.teleports.size(), c.runs ? 1u : 0u);
        }
    }
}

TEST(MapScreenCommands, SubstitutedTilesChain) {
    TCommandGame g;
    g.Run({11750, 0, {0, 3, 4}});
    // The second command changes every lower entry that now holds 4, not just entry 4. Entry 3
    // became 4 through the first command, so both end at 5. The first parameter, 0, picks the
    // lower tiles, and the upper table keeps 3 for 3.
    g.Run({11750, 0, {0, 4, 5}});
    const TLcfgMap& map = g.game().state().map;
    EXPECT_EQ(map.lowerSubstitution[3], 5);
    EXPECT_EQ(map.lowerSubstitution[4], 5);
    EXPECT_EQ(map.upperSubstitution[3], 3);
}

TEST(MapScreenCommands, PicturesAndPermissions) {
    TCommandGame g;
    g.Run({11130, 0, {21}});  // a slot that does not exist is ignored
    g.Run({11930, 0, {0}});
    g.Run({11960, 0, {0}});
    g.Run({11820, 0, {0}});
    g.Run({11840, 0, {0}});
    const TLcfgSystem& system = g.game().state().system;
    EXPECT_EQ(system.saveAllowed, 0);
    EXPECT_EQ(system.menuAllowed, 0);
    EXPECT_EQ(system.teleportAllowed, 0);
    EXPECT_EQ(system.escapeAllowed, 0);
    g.Run({11070, 0, {2, 1}});
    EXPECT_EQ(g.game().state().screen.weather, 2);
    // The first value becomes the target map and the fifth the switch id.
    g.Run({11830, 0, {3, 4, 5, 1, 9}});
    const TLcfgTeleportItem& escape = g.game().state().teleports.EscapePosition();
    EXPECT_EQ(escape.targetMap, 3);
    EXPECT_EQ(escape.switchId, 9);
}

TEST(MapScreenCommands, TheShopCommandHandsItsGoodsToTheShopScene) {
    TCommandGame recorded;
    const TRecordingSceneRequests& scenes = recorded.RecordScenes();
    // The goods begin at the fifth parameter; the two zeros before them must not turn up as items.
    recorded.Run({10720, 0, {2, 1, 0, 0, 7, 8}});
    ASSERT_EQ(scenes.shops.size(), 1u);
    EXPECT_EQ(scenes.shops[0].kind, 2);
    EXPECT_EQ(scenes.shops[0].wording, 1);
    EXPECT_EQ(scenes.shops[0].items, (std::vector<int32_t>{7, 8}));
    // The game's own answer: the shop scene takes the goods and opens.
    TCommandGame g;
    TLcfShopScene shop(g.game());
    g.game().SetScene(scShop, &shop);
    // Kind and wording differ here, so handing them over in the wrong order would be noticed.
    g.Run({10720, 0, {1, 2, 0, 0, 7, 8}});
    EXPECT_EQ(shop.shopMode, 1);
    EXPECT_EQ(shop.shopTexts, 2);
    EXPECT_EQ(shop.goods, (std::vector<int32_t>{7, 8}));
    EXPECT_TRUE(shop.result.IsSet());
    // The scene changes within the command itself, as no frame has run.
    EXPECT_EQ(g.game().state().system.sceneNumber, scShop);
}

TEST(MapScreenCommands, TheBattleSceneTakesTheBattleCommandsRequest) {
    // The first parameter says how to read the second: 0 takes it as the troop, 1 as a variable's
    // number, and 2 gives troop 0. A third parameter of 1 takes the backdrop from the line's text
    // instead of the state's override.
    const struct {
        const char* name;
        TLineRow line;
        int32_t troop;
        const char* backdrop;
        // The fourth parameter governs escape: 0 forbids it, while 1 and 2 both allow it but only
        // 1 also sets endOnEscape. For defeat and first strike, the fifth and sixth, 1 and 2 both
        // count as true.
        bool canEscape, defeatContinues, firstStrike;
        uint8_t endOnEscape;
    } cases[] = {
        {"troop given", {10710, 0, {0, 3, 0, 1, 0, 0}}, 3, "Sky", true, false, false, 1},
        {"troop from variable 5", {10710, 0, {1, 5, 0, 0, 0, 0}}, 9, "Sky", false, false, false, 0},
        {"no troop", {10710, 0, {2, 5, 0, 0, 0, 0}}, 0, "Sky", false, false, false, 0},
        {"backdrop named", {10710, 0, {0, 3, 1, 2, 1, 1}, "Cave"}, 3, "Cave", true, true, true, 0},
        {"first strike 2", {10710, 0, {0, 3, 0, 0, 2, 2}}, 3, "Sky", false, true, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TCommandGame g;
        TLcfFieldScene field(g.game());
        TLcfBattleScene battle(g.game());
        g.game().SetScene(scField, &field);
        g.game().SetScene(scBattle, &battle);
        g.game().state().system.battleBackgroundOverride = "Sky";
        // Rows two and three both name 5. Only the second may turn it into troop 9; the third has
        // to stay at 0.
        SetVariable(g.game(), 5, 9);
        g.Run(c.line);
        const TLcfgBattleRequest& request = battle.request();
        EXPECT_EQ(request.troopId, c.troop);
        EXPECT_EQ(request.backdrop, c.backdrop);
        EXPECT_EQ(request.canEscape, c.canEscape);
        EXPECT_EQ(request.defeatContinues, c.defeatContinues);
        EXPECT_EQ(request.firstStrike, c.firstStrike);
        EXPECT_FALSE(request.skipReturnFade);
        EXPECT_EQ(g.game().state().scripter.endOnEscape, c.endOnEscape);
        // The field begins the battle; its result will go to the branch byte of the command's
        // indent.
        EXPECT_EQ(g.game().state().system.sceneNumber, scBattle);
        ASSERT_TRUE(request.result.IsSet());
        // Stands in for the battle's end: the value written has to arrive in the frame that Run
        // left on top of the foreground interpreter.
        request.result.Write(2);
        EXPECT_EQ(g.game().state().scripter.Top().Branch(0), 2);
    }
}

}  // namespace
}  // namespace zan
