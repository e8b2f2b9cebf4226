// The save-screen and main-menu commands, played over frames on a fixture game: each opens its
// scene whatever the permission flags say, and the event goes on once the scene is left.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "../field/FixtureGame.h"
#include "TTestGame.h"
#include "data/TLcfMapTree.h"
#include "party/TScriptState.h"
#include "scenes/TLcfFieldScene.h"
#include "scenes/TLcfMenuScene.h"
#include "scenes/TLcfSaveFileScene.h"
#include "script/TLcfgScripter.h"
#include "state/TLcfgSystem.h"

namespace zan {
namespace {

// Checks that an event line can open the save screen or the main menu, and that the event's next
// line runs only once the field is back. The constructor builds a fixture game in a temporary
// folder, registers three scenes and teleports the party to its start. The test starts a short
// script and steps it with Frame, which runs whichever scene sceneNumber names. Variable 1 is the
// witness: 0 while the event waits, 1 once it has gone on.
class SceneCommandsTest : public testing::Test {
protected:
    SceneCommandsTest()
        : folder((std::filesystem::temp_directory_path() /
                  ("zan-scene-commands-" + std::to_string(getpid())))
                     .string()),
          game({.gameFolder = WriteFixtureGame(folder), .seed = 0, .codePage = 1252}) {
        TGameContext& g = game.game();
        g.input().Start();
        g.SetScene(scField, &field);
        g.SetScene(scMenu, &menu);
        g.SetScene(scSaveFile, &saves);
        // The reset comes before the teleport, so that the party's place is set on the fresh
        // state.
        g.state().ResetAll();
        const TLcfMapStartPosition& start = g.mapTree().start;
        field.RequestTeleport(start.partyMapId, start.partyX, start.partyY);
        field.ExecuteTeleport();
        g.state().system.sceneNumber = scField;
    }
    ~SceneCommandsTest() override { std::filesystem::remove_all(folder); }

    // One main-loop frame of the current scene with `pressed` newly pressed.
    void Frame(std::uint16_t pressed = 0) {
        TGameContext& g = game.game();
        const std::uint8_t number = g.state().system.sceneNumber;
        ++g.state().system.frameCount;
        g.input().Poll();
        g.input().pressedButtons |= pressed;
        g.scene(number)->Update();
        // A scene that hands over is not drawn. The new one gets its first Update in the next
        // call, which is why the test runs one Frame without a key before it presses leaveKey.
        if (g.state().system.sceneNumber != number) return;
        g.scene(number)->Draw();
        g.draw().WaitFrame();
    }
    int Scene() { return game.game().state().system.sceneNumber; }

    // The order matters: game's initialiser uses folder, and the scenes are built from game.
    std::string folder;
    TTestGame game;
    TLcfFieldScene field{game.game()};
    TLcfMenuScene menu{game.game()};
    TLcfSaveFileScene saves{game.game()};
};

TEST_F(SceneCommandsTest, EachCallOpensItsSceneAndTheEventGoesOnAfterIt) {
    struct TCase {
        int32_t code;
        bool allowed;  // saveAllowed and menuAllowed
        int scene;
        std::uint16_t leaveKey;  // decision saves to the cursor's file; cancel leaves the menu
    };
    const TCase cases[] = {{11910, true, scSaveFile, btDecision},
                           {11910, false, scSaveFile, btDecision},
                           {11950, true, scMenu, btCancel},
                           {11950, false, scMenu, btCancel}};
    TGameContext& g = game.game();
    TLcfgSaveData& state = g.state();
    int savesWritten = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << (c.allowed ? " allowed" : " forbidden"));
        state.system.saveAllowed = state.system.menuAllowed = c.allowed ? 1 : 0;
        // Cleared for each case, or the 1 left by the case before would fail the check made while
        // the scene runs.
        SetVariable(g, 1, 0);
        TLcfEventScriptList list;
        list.lines.resize(3);
        list.lines[0].code = c.code;
        list.lines[1].code = 10220;  // variable 1 = 1
        // The fourth value is the operation: 0 sets the variable to the last value, where 1 would
        // add it.
        for (int32_t p : {0, 1, 1, 0, 0, 1}) list.lines[1].params.push_back(p);
        state.scripter.Start(0, list);

        Frame();
        ASSERT_EQ(Scene(), c.scene);
        EXPECT_EQ(Variable(g, 1), 0) << "the event waits while the scene runs";
        if (c.scene == scSaveFile) {
            EXPECT_TRUE(saves.saveMode);
            EXPECT_FALSE(saves.fromMenu);
        }
        Frame();  // the scene opens
        Frame(c.leaveKey);
        ASSERT_EQ(Scene(), scField) << "the call returns to the field";
        if (c.scene == scSaveFile) ++savesWritten;
        Frame();
        EXPECT_EQ(Variable(g, 1), 1);
        EXPECT_FALSE(state.scripter.IsRunning());
    }
    // Two of the four cases save, both to file 1, so the count must be 2.
    EXPECT_EQ(state.system.gameSaveCount, savesWritten);
    EXPECT_TRUE(std::filesystem::exists(state.SavePath(1)));
}

// The commands whose scenes are not built yet end at once as the scene left without acting would,
// and say so on stderr once each, so that a player knows what was passed over.
}  // namespace
}  // namespace zan
