// Headless play on a two-map fixture game: the menu opens over the field, a healing skill is used
// on a member, the escape skill takes the party to the other map (whose place forbids escaping
// again), and the teleport skill brings it back; each stage is checked in the state dump.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "../field/FieldFixture.h"
#include "field/TLcfgTeleport.h"
#include "party/TLcfgPartyInfo.h"
#include "party/TLcfgPlayerItem.h"
#include "scenes/TLcfFieldScene.h"
#include "scenes/TLcfMenuRules.h"
#include "scenes/TLcfMenuScene.h"
#include "state/TLcfgSystem.h"

namespace zan {
namespace {

std::string Squeezed(std::string text) {
    std::string out;
    for (char c : text) {
        if (c != ' ' && c != '\n') out += c;
    }
    return out;
}

class MenuPlayTest : public testing::Test {
protected:
    MenuPlayTest() {
        f.AddMap(1, 20, 15);
        f.AddMap(2, 20, 15);
        f.tree.ById(1).teleportAllowed = f.tree.ById(1).escapeAllowed = 1;
        f.tree.ById(2).teleportAllowed = 1;
        f.tree.ById(2).escapeAllowed = 2;
        f.tree.ById(1).name = "Home";
        f.tree.ById(2).name = "Cave";
        f.tree.start.partyMapId = 1;
        f.tree.start.partyX = 2;
        f.tree.start.partyY = 2;
        f.db.actors.ResetEntries(2);
        f.db.actors.ById(1).charsetName = "Hero";
        f.db.skills.ResetEntries(3);
        TLcfSkillItem& heal = f.db.skills.ById(1);
        heal.name = "Mend";
        heal.scope = ssOneAlly;
        heal.affectsHp = 1;
        heal.baseValue = 25;
        heal.magicalRate = heal.variance = 0;
        heal.spCost = 4;
        TLcfSkillItem& escape = f.db.skills.ById(2);
        escape.skillType = stEscape;
        escape.spCost = 3;
        TLcfSkillItem& teleport = f.db.skills.ById(3);
        teleport.skillType = stTeleport;
        teleport.spCost = 2;
        test = f.Start("menu_play");
        TGameContext& g = game();
        field = std::make_unique<TLcfFieldScene>(g);
        menu = std::make_unique<TLcfMenuScene>(g);
        g.input().Start();
        g.SetScene(scField, field.get());
        g.SetScene(scMenu, menu.get());
        TLcfgSaveData& state = g.state();
        state.partyInfo.members = {1, 2};
        for (int32_t id : {1, 2, 3}) state.actors.actorById(1).learnSkill(id);
        state.teleports.EscapePosition().targetMap = 2;
        state.teleports.EscapePosition().targetX = 6;
        state.teleports.EscapePosition().targetY = 7;
        state.teleports.SetTarget(1, 1, 9, 4, true, 5);
    }

    TGameContext& game() { return test->game(); }

    // One frame of the current scene with the keys pressed.
    void Frame(std::uint16_t pressed = 0) { SceneFrame(game(), pressed); }

    // The menu from the field, the skill command, actor 1, the skill at `index` of his list.
    void ChooseSkill(int index) {
        game().state().system.sceneNumber = scMenu;
        Frame();
        menu->commandWindow.SetIndex(1);
        Frame(btDecision);
        Frame(btDecision);
        ASSERT_EQ(menu->menuState, TLcfMenuScene::msSkills);
        menu->skillWindow.SetIndex(index);
        Frame(btDecision);
    }

    void ExpectInDump(const std::string& part) {
        const std::string dump = Squeezed(FieldDump(game()));
        EXPECT_NE(dump.find(Squeezed(part)), std::string::npos) << dump << "\nwanted " << part;
    }

    TFieldFixture f;
    std::unique_ptr<TTestGame> test;
    std::unique_ptr<TLcfFieldScene> field;
    std::unique_ptr<TLcfMenuScene> menu;
};

TEST_F(MenuPlayTest, HealThenEscapeThenTeleportBack) {
    TLcfgSaveData& state = game().state();
    TLcfgPlayerItem& hero = state.actors.actorById(1);
    TLcfgPlayerItem& mate = state.actors.actorById(2);
    mate.hp = 1;
    const int32_t hp = mate.hp, sp = hero.sp;
    ExpectInDump(R"("party": {"mapId": 1, "x": 2, "y": 2)");

    ChooseSkill(0);
    ASSERT_EQ(menu->menuState, TLcfMenuScene::msSkillTarget);
    menu->targets.SetIndex(1);
    Frame(btDecision);
    EXPECT_EQ(mate.hp, std::min(hp + 25, mate.maxHp()));
    EXPECT_EQ(hero.sp, sp - 4);
    Frame(btCancel);
    ASSERT_EQ(menu->menuState, TLcfMenuScene::msSkills);

    // Escape: out of the menu onto the escape position, where the map tree forbids escaping.
    menu->skillWindow.SetIndex(1);
    Frame(btDecision);
    EXPECT_EQ(state.system.sceneNumber, scField);
    EXPECT_EQ(hero.sp, sp - 7);
    EXPECT_EQ(game().board().brightness(), 100);
    ExpectInDump(R"("party": {"mapId": 2, "x": 6, "y": 7, "direction": 2, "facing": 2)");
    EXPECT_EQ(state.system.escapeAllowed, 0);
    EXPECT_TRUE(field->entered);
    Frame();

    ChooseSkill(1);
    EXPECT_EQ(menu->menuState, TLcfMenuScene::msSkills) << "escape is now refused";
    EXPECT_EQ(hero.sp, sp - 7);

    // Teleport: the list holds the one destination, by its map's name.
    menu->skillWindow.SetIndex(2);
    Frame(btDecision);
    ASSERT_EQ(menu->menuState, TLcfMenuScene::msTeleport);
    EXPECT_EQ(menu->teleportWindow.entries, std::vector<int32_t>{1});
    Frame(btCancel);
    EXPECT_EQ(menu->menuState, TLcfMenuScene::msSkills);
    menu->skillWindow.SetIndex(2);
    Frame(btDecision);
    Frame(btDecision);
    EXPECT_EQ(state.system.sceneNumber, scField);
    ExpectInDump(R"("party": {"mapId": 1, "x": 9, "y": 4, "direction": 2)");
    EXPECT_EQ(state.system.Switch(5), 1);
    EXPECT_EQ(state.system.escapeAllowed, 1);
    EXPECT_EQ(hero.sp, sp - 9);
}

}  // namespace
}  // namespace zan
