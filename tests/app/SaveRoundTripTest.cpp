// A scripted session on a fixture game, scene by scene as the main loop runs them: a new game,
// the menu (an item used, a weapon equipped), a save, back to the title, continue; the state dump
// after continuing equals the one taken when the game was saved.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

#include "../field/FixtureGame.h"
#include "TTestGame.h"
#include "app/dump/TStateDump.h"
#include "data/TLcfDataBase.h"
#include "data/TLcfItem.h"
#include "party/TLcfgPartyInfo.h"
#include "party/TLcfgPlayerItem.h"
#include "scenes/TLcfFieldScene.h"
#include "scenes/TLcfMenuRules.h"
#include "scenes/TLcfMenuScene.h"
#include "scenes/TLcfSaveFileScene.h"
#include "scenes/TLcfTitleScene.h"
#include "state/TLcfgSystem.h"

namespace zan {
namespace {

// The dump without the lines that count frames and name the scene, which a continue does not
// bring back.
std::string WithoutRunFacts(const std::string& dump) {
    std::istringstream in(dump);
    std::string line, kept;
    while (std::getline(in, line)) {
        if (line.find("\"scene\"") != std::string::npos ||
            line.find("\"frameCount\"") != std::string::npos ||
            line.find("\"frames\"") != std::string::npos)
            continue;
        kept += line + "\n";
    }
    return kept;
}

class SaveRoundTripTest : public testing::Test {
protected:
    SaveRoundTripTest()
        : folder((std::filesystem::temp_directory_path() /
                  ("zan-roundtrip-" + std::to_string(getpid())))
                     .string()),
          game({.gameFolder = WriteFixtureGame(folder), .seed = 0, .codePage = 1252}) {
        TGameContext& g = game.game();
        g.showLogos() = false;
        g.input().Start();
        g.SetScene(scField, &field);
        g.SetScene(scMenu, &menu);
        g.SetScene(scSaveFile, &saves);
        g.SetScene(scTitle, &title);
        g.state().system.sceneNumber = scTitle;
        g.board().SetBrightness(0);
    }
    ~SaveRoundTripTest() override { std::filesystem::remove_all(folder); }

    void Frame(std::uint16_t pressed = 0) {
        TGameContext& g = game.game();
        const std::uint8_t number = g.state().system.sceneNumber;
        ++g.state().system.frameCount;
        g.input().Poll();
        g.input().pressedButtons |= pressed;
        g.input().repeatButtons |= pressed;
        g.scene(number)->Update();
        if (g.state().system.sceneNumber != number) return;
        g.scene(number)->Draw();
        g.draw().WaitFrame();
    }
    // Frames with `keys` pressed until `done`, at most 200.
    void Until(const std::function<bool()>& done, std::uint16_t keys = 0) {
        for (int i = 0; i < 200 && !done(); ++i) Frame(keys);
        ASSERT_TRUE(done());
    }
    int Scene() { return game.game().state().system.sceneNumber; }

    std::string folder;
    TTestGame game;
    TLcfFieldScene field{game.game()};
    TLcfMenuScene menu{game.game()};
    TLcfSaveFileScene saves{game.game()};
    TLcfTitleScene title{game.game()};
};

TEST_F(SaveRoundTripTest, ContinueGivesTheStateThatWasSaved) {
    TGameContext& g = game.game();
    TLcfDataBase& db = g.database();
    TLcfItemItem& potion = db.items.FindOrCreate(1);
    potion.name = "Potion";
    potion.itemType = ikMedicine;
    potion.hpAmount = 5;
    potion.SetActorCount(1);
    TLcfItemItem& sword = db.items.FindOrCreate(2);
    sword.name = "Sword";
    sword.itemType = ikWeapon;
    sword.attackBonus = 4;
    sword.SetActorCount(1);
    for (int level = 1; level <= 50; ++level) db.actors.ById(1).SetStat(0, level, 30);

    Frame();
    ASSERT_EQ(Scene(), scTitle);
    Until([&] { return title.window.IsOpen(); });
    Frame(btDecision);  // new game
    ASSERT_EQ(Scene(), scField);
    TLcfgSaveData& state = g.state();
    state.partyInfo.addItems(1, 3);
    state.partyInfo.addItems(2, 1);
    state.partyInfo.addGold(120);
    state.system.SetVariable(2, 9);
    TLcfgPlayerItem& hero = state.actors.actorById(1);
    hero.hp = 10;
    Frame();
    Until([&] { return Scene() == scMenu; }, btCancel);

    Frame();            // the menu opens
    Frame(btDecision);  // items
    Frame(btDecision);  // the potion
    Frame(btDecision);  // on the hero
    EXPECT_EQ(hero.hp, 15);
    Frame(btCancel);
    Frame(btCancel);
    menu.commandWindow.SetIndex(2);
    Frame(btDecision);  // equipment
    Frame(btDecision);  // of the hero
    Frame(btDecision);  // the weapon slot
    Frame(btDecision);  // the sword
    EXPECT_EQ(hero.equippedItem(esWeapon), 2);
    Frame(btCancel);
    menu.commandWindow.SetIndex(3);
    Frame(btDecision);  // save
    ASSERT_EQ(Scene(), scSaveFile);
    Frame();
    Frame(btDecision);  // slot 1
    ASSERT_EQ(Scene(), scMenu);
    const std::string atSave = WithoutRunFacts(StateDumpText(&g, {}));

    // The game goes on and changes; then back to the title and continue.
    state.system.SetVariable(2, 1);
    state.partyInfo.addGold(500);
    hero.hp = 1;
    state.system.sceneNumber = scTitle;
    Frame();
    ASSERT_TRUE(title.continueEnabled);
    Until([&] { return title.window.IsOpen(); });
    ASSERT_EQ(title.window.index, 1) << "back at the title, the cursor waits on continue";
    Frame(btDecision);
    ASSERT_EQ(Scene(), scSaveFile);
    EXPECT_FALSE(saves.saveMode);
    Frame();
    EXPECT_EQ(saves.cursor, 1);
    Frame(btDecision);
    ASSERT_EQ(Scene(), scField);
    EXPECT_EQ(WithoutRunFacts(StateDumpText(&g, {})), atSave);
}

}  // namespace
}  // namespace zan
