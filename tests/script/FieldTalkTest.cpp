// A whole field scene on a fixture game written here: the hero talks to an event, which shows a
// message with a face and a choice; the answer turns a switch on, and the state dump shows it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ScriptFixtures.h"
#include "TTestGame.h"
#include "app/dump/TStateDump.h"
#include "data/TLcfDataBase.h"
#include "data/TLcfMap.h"
#include "data/TLcfMapTree.h"
#include "field/FieldWorld.h"
#include "field/TLcfgParty.h"
#include "party/TScriptState.h"
#include "scenes/TLcfFieldScene.h"
#include "script/TLcfgScripter.h"
#include "state/TLcfgSystem.h"
#include "ui/message/TLcfMessageWindow.h"

namespace zan {
namespace {

namespace fs = std::filesystem;

// The game: one actor, one map, and a sage north of the hero's start.
fs::path WriteTalkGame() {
    const fs::path folder = fs::path(ZAN_TEST_WORK) / "talk";
    // A folder left by an earlier run is emptied first, so the game can't read stale files from
    // it. Removing a folder that isn't there is no error.
    fs::remove_all(folder);
    fs::create_directories(folder);

    TLcfDataBase db;
    db.actors.FindOrCreate(1).name = "Ann";
    db.chipsets.FindOrCreate(1);
    db.SaveToFile((folder / "ZAN_RT.ldb").string());

    TLcfMapTree tree;
    tree.FindOrCreate(0).name = "Game";
    TLcfMapTreeItem& town = tree.FindOrCreate(1);
    town.name = "Town";
    town.entryType = 1;
    town.depth = 1;
    tree.treeOrder = {0, 1};
    // The start position names map 1, so the id here, the tree entry and the number in Map0001.lmu
    // have to agree.
    tree.start.partyMapId = 1;
    tree.start.partyX = 4;
    tree.start.partyY = 5;
    tree.SaveToFile((folder / "ZAN_RT.lmt").string());

    TLcfMap map;
    map.Reset();
    // At (4, 4) the sage is on the tile just above the start at (4, 5), so a hero who faces up can
    // talk to him without taking a step.
    TLcfEventItem& sage = map.events.FindOrCreate(1);
    sage.name = "Sage";
    sage.x = 4;
    sage.y = 4;
    TLcfEventPageItem& page = sage.pages.FindOrCreate(1);
    page.trigger = 0;
    page.layer = 1;
    // Each answer turns on a switch of its own, 3 for Yes and 4 for No, so the test can tell which
    // case ran and that the other was skipped.
    page.script = Script({{kFace, 0, {2, 0, 0}, "Sage"},
                          {kMessage, 0, {}, "Will you help?"},
                          {kChoices, 0, {2}},
                          {kChoiceCase, 0, {0}, "Yes"},
                          {kSwitches, 1, {0, 3, 3, 0}},
                          {kChoiceCase, 0, {1}, "No"},
                          {kSwitches, 1, {0, 4, 4, 0}},
                          {kChoicesEnd}});
    map.SaveToFile((folder / "Map0001.lmu").string());
    std::ofstream(folder / "ZAN_RT.ini") << "[ZAN_RT]\nFullPackageFlag=1\nGameTitle=Talk\n";
    return folder;
}

TEST(FieldTalk, AnEventAsksAndTheAnswerSetsASwitch) {
    TTestGameOptions options;
    options.gameFolder = WriteTalkGame().string();
    TTestGame test(options);
    TGameContext& game = test.game();
    TLcfFieldScene field(game);
    game.SetScene(scField, &field);
    PlacePartyAtStart(game);
    game.state().party.direction = game.state().party.facing = 0;  // facing the sage

    // One turn of the main loop. The keys have to be sampled and polled before Update, which reads
    // the result. A key is held for a single frame, and the empty frames that follow release it,
    // so the second Z counts as a new press.
    auto frame = [&](TKey key) {
        TKeySet keys;
        if (key != TKey::None) keys.Set(key);
        test.platform.SetHeldKeys(keys);
        game.input().Sample();
        game.input().Poll();
        ++game.state().system.frameCount;
        field.Update();
        field.Draw();
    };
    TLcfMessageWindow& window = game.messageWindow();
    for (int i = 0; i < 5; ++i) frame(TKey::None);
    frame(TKey::Z);
    int waited = 0;
    // The answer is accepted once the window is open, its cursor is active and its wait has run
    // down, so all three are awaited. The bound of 200 frames turns a choice that never comes into
    // a failure instead of an endless loop.
    while (!(window.IsOpen() && window.cursorActive && window.waitCounter == 0) && waited < 200) {
        frame(TKey::None);
        ++waited;
    }
    ASSERT_LT(waited, 200) << "no choice came up";
    EXPECT_TRUE(ScriptFace(game).visible);
    EXPECT_TRUE(game.state().scripter.IsRunning());
    // No arrow key was pressed, so the cursor is still on the first answer, Yes. The 20 frames
    // after it give the window time to close and the script time to end, which the dump below
    // relies on.
    frame(TKey::Z);
    for (int i = 0; i < 20; ++i) frame(TKey::None);
    EXPECT_TRUE(SwitchOn(game, 3));
    EXPECT_FALSE(SwitchOn(game, 4));

    std::string dump = StateDumpText(&game, {});
    // Without spaces and line breaks the searches below don't depend on how the dump is laid out.
    std::erase_if(dump, [](char c) { return c == ' ' || c == '\n'; });
    // Switches 1 to 3 in order, with 3 on. The bracket right after it is part of the check: the
    // list must stop before switch 4.
    EXPECT_NE(dump.find("\"switches\":[0,0,1]"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"interpreter\":{\"running\":false,\"frames\":0}"), std::string::npos)
        << dump;
    EXPECT_NE(dump.find("\"message\":{\"visible\":false"), std::string::npos) << dump;
}

}  // namespace
}  // namespace zan
