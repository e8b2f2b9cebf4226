// Play tests of the map and system commands over frames: a move route the event waits for, key
// input that waits for a key, and a teleport with its transitions.
#include <gtest/gtest.h>

#include "ScriptFixtures.h"
#include "TTestGame.h"
#include "core/TMultiInput.h"
#include "data/StreamUtils.h"
#include "field/TLcfgParty.h"
#include "graphics/TVeloraBoard.h"
#include "party/TScriptState.h"
#include "scenes/TLcfFieldScene.h"
#include "script/TLcfgScripter.h"
#include "script/commands/TSceneRequests.h"
#include "state/TLcfgScreen.h"
#include "state/TLcfgSystem.h"

namespace zan {
namespace {

class TPlayGame {
public:
    TPlayGame() { test.game().state().ResetAll(); }
    TGameContext& game() { return test.game(); }
    // One field frame of what these commands need: the hero moves, then the interpreter steps.
    void Frame() {
        TLcfgParty& hero = game().state().party;
        hero.active = 1;
        hero.updatedThisFrame = 0;
        hero.FrameUpdate();
        game().state().scripter.Step(game());
    }
    TTestGame test;
};

TEST(MapScreenPlay, MoveRouteWaitedFor) {
    TPlayGame g;
    // Face right, down, left at frequency 7, wait for it, then mark variable 1.
    g.game().state().scripter.Start(0, Script({{11330, 0, {10001, 7, 0, 0, 13, 14, 15}},
                                               {11340},
                                               {10220, 0, {0, 1, 1, 0, 0, 1}}}));
    int frames = 0;
    while (Variable(g.game(), 1) == 0 && frames < 200) {
        const bool routeRunning = g.game().state().party.forcedRouteActive != 0;
        g.Frame();
        ++frames;
        if (routeRunning && g.game().state().party.forcedRouteActive) {
            EXPECT_EQ(Variable(g.game(), 1), 0)
                << "went on before the moves ended, frame " << frames;
        }
    }
    EXPECT_EQ(Variable(g.game(), 1), 1);
    EXPECT_GT(frames, 2);
    EXPECT_EQ(g.game().state().party.facing, 3);
    EXPECT_FALSE(g.game().state().scripter.IsRunning());
}

TEST(MapScreenPlay, KeyInputStoresTheKeyPressed) {
    TPlayGame g;
    // Wait for decision or cancel into variable 3, then copy it to variable 4.
    g.game().state().scripter.Start(
        0, Script({{11610, 0, {3, 1, 0, 1, 1}}, {10220, 0, {0, 4, 4, 0, 1, 3}}}));
    for (int i = 0; i < 5; ++i) g.Frame();
    EXPECT_EQ(Variable(g.game(), 3), 0);
    EXPECT_TRUE(g.game().state().scripter.IsRunning());
    g.game().input().pressedButtons = btCancel;
    g.game().state().scripter.Step(g.game());
    EXPECT_EQ(Variable(g.game(), 3), 6);
    EXPECT_EQ(Variable(g.game(), 4), 6);
}

TEST(MapScreenPlay, KeyInputStoresIntoItsWholeVariableNumberAlsoAfterASave) {
    // 300 and 44 share their low 8 bits, which are all a save keeps.
    TPlayGame g;
    TLcfgScripter& scripter = g.game().state().scripter;
    scripter.Start(0, Script({{kComment}, {11610, 0, {300, 1, 0, 1, 1}}}));
    g.Frame();
    ASSERT_EQ(scripter.awaitingKey, 1);
    TWriteStream out;
    scripter.SaveToStream(out);
    const std::string saved = out.Bytes();

    g.game().input().pressedButtons = btCancel;
    scripter.Step(g.game());
    EXPECT_EQ(Variable(g.game(), 300), 6);
    EXPECT_EQ(Variable(g.game(), 44), 0);

    // Read back, the waiting interpreter takes the number from the command it stopped after.
    SetVariable(g.game(), 300, 0);
    TReadStream in(saved);
    scripter.LoadFromStream(in);
    EXPECT_EQ(scripter.keyInputVariable, 300);
    scripter.Step(g.game());
    EXPECT_EQ(Variable(g.game(), 300), 6);
    EXPECT_EQ(Variable(g.game(), 44), 0);

    // When that line is not there (the event changed since), the saved bits are the number.
    TReadStream before(saved);
    scripter.LoadFromStream(before);
    scripter.Top().script.lines[1].code = kComment;
    TWriteStream changed;
    scripter.SaveToStream(changed);
    TReadStream back(changed.Bytes());
    scripter.LoadFromStream(back);
    EXPECT_EQ(scripter.keyInputVariable, 44);
}

TEST(MapScreenPlay, EraseScreenErasesWhateverLitTheScreen) {
    TPlayGame g;
    TLcfFieldScene field(g.game());
    g.game().SetScene(scField, &field);
    g.game().state().system.sceneNumber = scField;
    TVeloraBoard& board = g.game().board();
    const TLineRow eraseAtOnce{11010, 0, {19}};
    g.game().state().scripter.Start(0, Script({eraseAtOnce}));
    g.Frame();
    EXPECT_EQ(board.brightness(), 0);
    EXPECT_FALSE(g.game().state().scenes().ScreenShown());
    // Lit again without a show command, as on the return from the menu.
    board.SetBrightness(100);
    EXPECT_TRUE(g.game().state().scenes().ScreenShown());
    g.game().state().scripter.Start(0, Script({eraseAtOnce}));
    g.Frame();
    EXPECT_EQ(board.brightness(), 0);
}

TEST(MapScreenPlay, TeleportOnTheSameMapKeepsTheOwnerAndTheFlash) {
    TPlayGame g;
    TLcfFieldScene field(g.game());
    g.game().SetScene(scField, &field);
    TLcfgSaveData& state = g.game().state();
    state.system.sceneNumber = scField;
    state.screen.Flash(31, 31, 31, 31, 60);
    state.scripter.Start(7, Script({{10810, 0, {state.party.mapId, 3, 2}}, {11410, 0, {1}}}));
    g.Frame();
    EXPECT_EQ(state.party.x, 3);
    EXPECT_EQ(state.party.y, 2);
    // Only a change of map ends the flash.
    EXPECT_GT(state.screen.FlashStrength(), 0);
    ASSERT_TRUE(state.scripter.IsRunning());
    EXPECT_EQ(state.scripter.Top().ownerEventId, 7);
    EXPECT_TRUE(state.scenes().ScreenShown());
    EXPECT_EQ(g.game().board().brightness(), 100);
}

}  // namespace
}  // namespace zan
