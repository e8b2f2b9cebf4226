// The party menu: medicine and other items on members as tables of cases, and the menu's flow on
// a small party: the empty party, the save command and its permission, items and equipment.
#include <gtest/gtest.h>

#include "TBattleWorld.h"
#include "battle/TLcfMenuRules.h"
#include "battle/TLcfMenuScene.h"
#include "data/scene/TLcfSaveFileScene.h"

namespace zan {
namespace {

// Checks item use on party members directly through ApplyItemToMember, then through the menu
// scene, one simulated frame at a time. MenuWorld registers the menu and save scenes and starts on
// the menu; Frame polls input, adds the wanted buttons and updates whichever scene
// state.system.sceneNumber names, so a scene change shows its effect on the next Frame. The scene
// tests set up party and stock first, run one Frame without buttons, and only then move cursors or
// press anything.
struct MenuWorld : TBattleWorld {
    MenuWorld() {
        // Flat stats keep the sums in the cases simple: with stat 0 at 100, an item of 50 percent
        // heals 50 HP.
        FlatStat(1, 0, 100);
        FlatStat(1, 1, 50);
        FlatStat(1, 2, 10);
        for (int32_t id = 1; id <= 10; ++id) Item(id).SetActorCount(3);
        NewGame();
        game.input().Start();
        game.SetScene(scMenu, &menu);
        game.SetScene(scSaveFile, &saves);
        state.system.sceneNumber = scMenu;
    }

    void Frame(std::uint16_t pressed = 0) {
        game.input().Poll();
        // Buttons are added after Poll, which works out the frame's input itself, and go into both
        // sets, so code that reads either one sees the press.
        game.input().pressedButtons |= pressed;
        game.input().repeatButtons |= pressed;
        game.scene(state.system.sceneNumber)->Update();
    }

    // Members are built after the base class, whose game they take, and before the constructor
    // body hands their addresses to it.
    TLcfMenuScene menu{game};
    TLcfSaveFileScene saves{game};
};

TEST(MenuRulesTest, MedicineOnOneMember) {
    struct TCase {
        const char* what;
        int32_t hp, sp;
        bool fallenOnly, curesFallen, allowed;
        // The percentage is of the maximum, not of the current HP: 40 + 50% of 100 = 90, and from
        // 0 the same item gives 50.
        int32_t hpPercent, hpAmount, spAmount;
        int32_t hpAfter, spAfter;
        bool effect;
    } cases[] = {
        {"heals half", 40, 0, false, false, true, 50, 0, 0, 90, 0, true},
        {"full HP is no effect", 100, 0, false, false, true, 50, 0, 0, 100, 0, false},
        {"fallen only on the living", 40, 0, true, true, true, 50, 0, 0, 40, 0, false},
        {"revives at exactly half", 0, 0, true, true, true, 50, 0, 0, 50, 0, true},
        {"no cure, no heal for the fallen", 0, 0, false, false, true, 50, 0, 0, 0, 0, false},
        {"skill points", 100, 10, false, false, true, 0, 0, 20, 100, 30, true},
        {"actor not allowed", 40, 0, false, false, false, 50, 0, 0, 40, 0, false},
    };
    // A new world for each case, so HP, conditions and item settings do not carry over to the next
    // one.
    for (const TCase& c : cases) {
        MenuWorld w;
        w.db.conditions.ById(1).restriction = 1;
        TLcfItemItem& item = w.Item(5);
        item.itemType = ikMedicine;
        item.fallenOnly = c.fallenOnly;
        item.hpPercent = c.hpPercent;
        item.hpAmount = c.hpAmount;
        item.spAmount = c.spAmount;
        item.SetConditionCount(6);
        if (c.curesFallen) item.conditions[0] = 1;
        // Entry 0 belongs to actor 1; clearing it bars this member from the item.
        if (!c.allowed) item.actors[0] = 0;
        TLcfgPlayerItem& actor = w.Actor(1);
        actor.hp = c.hp;
        actor.sp = c.sp;
        // HP is written directly, so a fallen member needs condition 1 added by hand. The item
        // revives when it lists that condition; without it, 50 percent still leaves HP at 0.
        if (c.hp == 0) actor.addCondition(1);
        EXPECT_EQ(ApplyItemToMember(actor, item), c.effect) << c.what;
        EXPECT_EQ(actor.hp, c.hpAfter) << c.what;
        EXPECT_EQ(actor.sp, c.spAfter) << c.what;
    }
}

TEST(MenuRulesTest, BooksAndSeeds) {
    MenuWorld w;
    TLcfgPlayerItem& actor = w.Actor(1);
    actor.hp = 10;
    TLcfItemItem& book = w.Item(6);
    book.itemType = ikBook;
    book.skillId = 2;
    EXPECT_TRUE(ApplyItemToMember(actor, book));
    EXPECT_TRUE(actor.knowsSkill(2));
    EXPECT_FALSE(ApplyItemToMember(actor, book)) << "a known skill is no effect";
    TLcfItemItem& seed = w.Item(7);
    seed.itemType = ikSeed;
    const int32_t attack = actor.attack();
    EXPECT_TRUE(ApplyItemToMember(actor, seed)) << "a seed of zeros still counts";
    seed.attackGain = 3;
    EXPECT_TRUE(ApplyItemToMember(actor, seed));
    EXPECT_EQ(actor.attack(), attack + 3);
    // HP of 0 is enough for the refusal; condition 1 is not added here.
    actor.hp = 0;
    EXPECT_FALSE(ApplyItemToMember(actor, seed));
}

TEST(MenuSceneTest, EmptyPartyGetsTheBuzzerButSavesAndReturnsOnTheSaveCommand) {
    MenuWorld w;
    w.state.partyInfo.members.clear();
    w.Frame();
    // Commands 0 to 2 need a member: with none, the menu stays on its commands and no member
    // choice begins.
    for (int command = 0; command < 3; ++command) {
        w.menu.commandWindow.SetIndex(command);
        w.Frame(btDecision);
        EXPECT_EQ(w.menu.menuState, TLcfMenuScene::msCommands);
        EXPECT_FALSE(w.menu.choosingMember);
    }
    w.state.system.saveAllowed = 0;
    w.menu.commandWindow.SetIndex(3);
    w.Frame(btDecision);
    EXPECT_EQ(w.state.system.sceneNumber, scMenu);
    w.state.system.saveAllowed = 1;
    // The same cursor and button now reach the save scene, so the refusal above came from
    // saveAllowed and not from the empty party.
    w.Frame(btDecision);
    EXPECT_EQ(w.state.system.sceneNumber, scSaveFile);
    EXPECT_TRUE(w.saves.saveMode);
    EXPECT_TRUE(w.saves.fromMenu);
    // Back from the save screen: the cursor waits on the save command.
    w.state.system.sceneNumber = scMenu;
    // The menu's first frame after the return clears fromMenu, so the return is dealt with once.
    w.Frame();
    EXPECT_EQ(w.menu.commandWindow.index, 3);
    EXPECT_FALSE(w.saves.fromMenu);
}

TEST(MenuSceneTest, MedicineFromTheItemListUsesOneAndSwitchItemsLeave) {
    MenuWorld w;
    w.state.partyInfo.members = {1};
    TLcfItemItem& potion = w.Item(1);
    potion.itemType = ikMedicine;
    potion.hpAmount = 30;
    TLcfItemItem& lever = w.Item(2);
    lever.itemType = ikSwitch;
    lever.switchId = 4;
    w.state.partyInfo.addItems(1, 2);
    w.state.partyInfo.addItems(2, 1);
    w.Actor(1).hp = 50;
    w.Frame();
    // Three decisions in a row: the first opens the item list, the second picks the potion, the
    // third uses it on the member, 50 + 30 = 80.
    w.Frame(btDecision);
    ASSERT_EQ(w.menu.menuState, TLcfMenuScene::msItems);
    w.Frame(btDecision);
    ASSERT_EQ(w.menu.menuState, TLcfMenuScene::msItemTarget);
    w.Frame(btDecision);
    EXPECT_EQ(w.Actor(1).hp, 80);
    EXPECT_EQ(w.state.partyInfo.itemCount(1), 1);
    // Using the potion leaves the menu on the target, so one cancel is needed to get back to the
    // list.
    w.Frame(btCancel);
    EXPECT_EQ(w.menu.menuState, TLcfMenuScene::msItems);
    // The potion left over still fills row 0, which puts the lever in row 1.
    w.menu.itemWindow.SetIndex(1);
    w.Frame(btDecision);
    EXPECT_EQ(w.state.system.Switch(4), 1);
    EXPECT_EQ(w.state.partyInfo.itemCount(2), 0);
    EXPECT_EQ(w.state.system.sceneNumber, scField);
}

TEST(MenuSceneTest, EquipmentPreviewsThenEquipsOrRestores) {
    MenuWorld w;
    w.state.partyInfo.members = {1};
    TLcfItemItem& sword = w.Item(3);
    sword.itemType = 1;
    sword.attackBonus = 7;
    TLcfItemItem& stick = w.Item(4);
    stick.itemType = 1;
    stick.attackBonus = 2;
    w.state.partyInfo.addItems(3, 1);
    w.state.partyInfo.addItems(4, 1);
    TLcfgPlayerItem& actor = w.Actor(1);
    actor.setEquipmentDirect(esWeapon, 4);
    // The stick is already on, so its 2 is taken off to get the attack without a weapon. The
    // previews are measured from here: +7 for the sword, +2 for the stick, +0 for the empty row.
    const int32_t bare = actor.attack() - 2;
    w.Frame();
    w.menu.commandWindow.SetIndex(2);
    w.Frame(btDecision);
    w.Frame(btDecision);
    ASSERT_EQ(w.menu.menuState, TLcfMenuScene::msEquipment);
    w.Frame(btDecision);
    ASSERT_TRUE(w.menu.choosingEquipment);
    // Each choice of the list (the stock's weapons, then the empty row) as the box shows it.
    const int32_t choices = actor.equipChoiceCount(esWeapon);
    for (int n = 0; n <= choices; ++n) {
        w.menu.equipChoices.SetIndex(n);
        // The preview follows the cursor during Update, so a frame has to run before it is read.
        w.Frame();
        // The row at n == choices has no stock entry, so equipChoiceAt is asked only below it; 0
        // means no weapon.
        const int32_t id = n < choices ? actor.equipChoiceAt(esWeapon, n) : 0;
        const int32_t bonus = id == 3 ? 7 : id == 4 ? 2 : 0;
        EXPECT_EQ(w.menu.previewStats[0], bare + bonus) << "choice " << n;
    }
    // The last preview was the empty row, so finding item 4 in the slot shows that cancel undoes
    // previews.
    w.Frame(btCancel);
    EXPECT_FALSE(w.menu.choosingEquipment);
    EXPECT_EQ(actor.equippedItem(esWeapon), 4);
    for (int s = 1; s < kEquipSlots; ++s) EXPECT_EQ(actor.equippedItem(s), 0);

    w.Frame(btDecision);
    // The sword is looked up by its id, so the test does not depend on the order of the list.
    for (int n = 0; n < choices; ++n)
        if (actor.equipChoiceAt(esWeapon, n) == 3) w.menu.equipChoices.SetIndex(n);
    w.Frame();
    w.Frame(btDecision);
    EXPECT_EQ(actor.equippedItem(esWeapon), 3);
    EXPECT_EQ(actor.attack(), bare + 7);
}

TEST(MenuSceneTest, LockedEquipmentHasNoChoices) {
    MenuWorld w;
    w.state.partyInfo.members = {1};
    w.ActorRecord(1).equipmentLocked = 1;
    w.Frame();
    w.menu.commandWindow.SetIndex(2);
    w.Frame(btDecision);
    w.Frame(btDecision);
    ASSERT_EQ(w.menu.menuState, TLcfMenuScene::msEquipment);
    // A locked member's list lacks even the empty row, so the decision below has nothing to start
    // choosing from.
    EXPECT_EQ(w.menu.equipChoices.itemCount, 0);
    w.Frame(btDecision);
    EXPECT_FALSE(w.menu.choosingEquipment);
}

}  // namespace
}  // namespace zan
