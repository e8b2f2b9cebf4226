// The party menu: medicine, other items and skills on members as tables of cases, and the menu's
// flow on a small party: the empty party, the save command and its permission, items, skills
// with their costs, permissions and sounds, skill items, and equipment.
#include <gtest/gtest.h>

#include <algorithm>

#include "FixtureArt.h"
#include "TAudioLog.h"
#include "TBattleWorld.h"
#include "data/TLcfAnimation.h"
#include "data/TLcfDataBase.h"
#include "data/TLcfItem.h"
#include "data/TLcfSkill.h"
#include "field/TLcfgParty.h"
#include "field/TLcfgTeleport.h"
#include "graphics/TRect.h"
#include "graphics/TVeloraSheet.h"
#include "party/TLcfgPartyInfo.h"
#include "party/TLcfgPlayerItem.h"
#include "scenes/TLcfMenuRules.h"
#include "scenes/TLcfMenuScene.h"
#include "scenes/TLcfSaveFileScene.h"
#include "state/TLcfgSystem.h"

namespace zan {
namespace {

// A small game with the menu and save scenes attached, built anew by each test or table case.
// Actor 1 gets flat stats of 100 HP, 50 SP and 10 attack before NewGame, so he starts the game
// with the full 50 SP that later costs are counted from: a skill of 5 leaves 45.
struct MenuWorld : TBattleWorld {
    MenuWorld() {
        FlatStat(1, 0, 100);
        FlatStat(1, 1, 50);
        FlatStat(1, 2, 10);
        // Sizes the actor set of items 1 to 10 for three actors, so tests can write item.actors[0]
        // to item.actors[2]. An item used in a test with a higher id needs its own SetActorCount.
        for (int32_t id = 1; id <= 10; ++id) Item(id).SetActorCount(3);
        NewGame();
        game.input().Start();
        game.SetScene(scMenu, &menu);
        game.SetScene(scSaveFile, &saves);
        state.system.sceneNumber = scMenu;
        const char* names[] = {"cursor", "decision", "cancel", "buzzer"};
        // The loop index is cast to the sound kind, so the order of the names must follow the
        // first four values of TSystemSoundKind. The file names then double as the words the tests
        // look for in the log.
        for (int i = 0; i < 4; ++i) {
            TLcfSound sound;
            sound.fileName = names[i];
            state.system.SetSystemSound(static_cast<TSystemSoundKind>(i), sound);
        }
        TLcfSound itemUse;
        itemUse.fileName = "itemuse";
        state.system.SetSystemSound(skItemUse, itemUse);
        state.system.SetAudio(&audio);
    }
    // The log is a member of this struct and the state belongs to the base, which is destroyed
    // later. Without this the state would be left holding a pointer to a dead log.
    ~MenuWorld() { state.system.SetAudio(nullptr); }

    // The sounds played so far by name, and forgets them.
    std::vector<std::string> TakeSounds() {
        std::vector<std::string> names;
        // Keeps the calls that begin with "sound " and cuts out the word after it: in "sound chime
        // 100" the next space is at 11, so 11 - 6 = 5 characters are taken. A file name with a
        // space in it would be cut short. Calls of other kinds are skipped, but the clear below
        // drops them too.
        for (const std::string& call : audio.calls) {
            if (call.rfind("sound ", 0) == 0)
                names.push_back(call.substr(6, call.find(' ', 6) - 6));
        }
        audio.calls.clear();
        return names;
    }

    // A skill of the given kind that heals, costs `cost` SP and has a silent first timing.
    TLcfSkillItem& HealingSkill(int32_t id, uint8_t scope, int32_t base, int32_t cost) {
        TLcfSkillItem& skill = Skill(id);
        skill.scope = scope;
        skill.baseValue = base;
        skill.spCost = cost;
        skill.affectsHp = 1;
        // With no variance the healed amount is exact, so tests can compare HP for equality.
        skill.magicalRate = skill.variance = 0;
        skill.animationId = 1;
        // All skills made here share animation 1, so its timings are cleared and built again on
        // each call. The expected sound is "chime": the timing without a sound is passed over, and
        // "later" shows up if more than the first audible timing is played.
        TLcfAnimationItem& animation = db.battleAnimations.FindOrCreate(1);
        animation.timings.Clear();
        animation.timings.FindOrCreate(1);
        animation.timings.FindOrCreate(2).sound.fileName = "chime";
        animation.timings.FindOrCreate(3).sound.fileName = "later";
        return skill;
    }

    // From the command list: the skill command, the member at `who`, into that member's list.
    void OpenSkills(int who) {
        // The frame without keys lets the menu settle after it is entered, before the cursors are
        // placed by hand. The last decision can be refused, as for a member who cannot act, so
        // callers check menuState themselves.
        Frame();
        menu.commandWindow.SetIndex(1);
        Frame(btDecision);
        menu.overview.SetIndex(who);
        Frame(btDecision);
    }

    void Frame(std::uint16_t pressed = 0) {
        // Poll comes first because it renews the button state; keys added before it would be lost.
        // The keys go into both sets, since a window may read either the fresh press or the
        // repeat.
        game.input().Poll();
        game.input().pressedButtons |= pressed;
        game.input().repeatButtons |= pressed;
        // The scene is looked up before it updates, so when it changes sceneNumber the new scene
        // first runs in the next Frame. Tests that leave for the field check the number and run no
        // further frame.
        game.scene(state.system.sceneNumber)->Update();
    }

    TAudioLog audio;
    // Both scenes are built on the game of the base, which exists before the members do and
    // outlives them.
    TLcfMenuScene menu{game};
    TLcfSaveFileScene saves{game};
};

TEST(MenuRulesTest, SkillOnOneMember) {
    // The user has attack 10 and spirit 20: physical rate 2 adds 1, magical rate 4 adds 2.
    struct TCase {
        const char* what;
        // Whether the skill restores HP and SP. With both off it can still cure, and curing
        // condition 1, the fallen state, then revives by percent: a base of 50 gives 50 of 100 HP.
        bool hp, sp;
        int32_t cures;  // condition id the skill cures, 0 none
        // In the row with both rates the sum is 10 + 1 + 2 = 13, which takes 40 HP to 53.
        int32_t base, physical, magical;
        int32_t hpBefore, spBefore, conditionBefore;
        int32_t hpAfter, spAfter;
        // The effect is the function's return value. The menu relies on it: a use without effect
        // gets the buzzer and costs nothing, as the full HP row of the skill list test shows.
        bool conditionAfter, effect;
    } cases[] = {
        {"heals by its value", true, false, 0, 20, 0, 0, 40, 0, 0, 60, 0, false, true},
        {"attack and spirit add", true, false, 0, 10, 2, 4, 40, 0, 0, 53, 0, false, true},
        {"stops at max HP", true, false, 0, 20, 0, 0, 90, 0, 0, 100, 0, false, true},
        {"full HP is no effect", true, false, 0, 20, 0, 0, 100, 0, 0, 100, 0, false, false},
        {"skill points", false, true, 0, 10, 0, 0, 100, 20, 0, 100, 30, false, true},
        {"cures a condition", false, false, 3, 0, 0, 0, 100, 0, 3, 100, 0, false, true},
        {"nothing to cure", false, false, 3, 0, 0, 0, 100, 0, 0, 100, 0, false, false},
        {"revives with its value", true, false, 1, 30, 0, 0, 0, 0, 1, 30, 0, false, true},
        {"revives by percent", false, false, 1, 50, 0, 0, 0, 0, 1, 50, 0, false, true},
        {"no heal for the fallen", true, false, 0, 30, 0, 0, 0, 0, 1, 0, 0, true, false},
    };
    for (const TCase& c : cases) {
        MenuWorld w;
        w.FlatStat(1, 4, 20);
        // The target's maximums are fixed too, since the capped row (90 + 20 stops at 100) and the
        // percent row depend on them.
        w.FlatStat(2, 0, 100);
        w.FlatStat(2, 1, 50);
        TLcfSkillItem& skill = w.HealingSkill(1, ssOneAlly, c.base, 0);
        skill.affectsHp = c.hp;
        skill.affectsSp = c.sp;
        skill.physicalRate = c.physical;
        skill.magicalRate = c.magical;
        skill.SetConditionCount(6);
        // Condition ids count from 1 and the flags from 0, so curing condition 3 sets flag 2. The
        // count must be set first to make room for it.
        if (c.cures) skill.conditions[static_cast<size_t>(c.cures - 1)] = 1;
        TLcfgPlayerItem& target = w.Actor(2);
        target.hp = c.hpBefore;
        target.sp = c.spBefore;
        // HP is written directly, which does not by itself make the target fallen in these rows;
        // the fallen ones start with 0 HP and get condition 1 here as well.
        if (c.conditionBefore) target.addCondition(c.conditionBefore, upMap);
        EXPECT_EQ(ApplySkillToMember(w.Actor(1), target, skill), c.effect) << c.what;
        EXPECT_EQ(target.hp, c.hpAfter) << c.what;
        EXPECT_EQ(target.sp, c.spAfter) << c.what;
        // With no condition before, the lookup is skipped, so hasCondition is not asked about id
        // 0.
        EXPECT_EQ(c.conditionBefore && target.hasCondition(c.conditionBefore), c.conditionAfter)
            << c.what;
    }
}

TEST(MenuRulesTest, TheSkillItemsUserIsTheHighestLevelWhoCanAct) {
    MenuWorld w;
    w.state.partyInfo.members = {1, 2, 3};
    // A restriction of 1 is what makes condition 2 keep its bearer from acting; the cases below
    // only hand the condition out.
    w.Condition(2).restriction = 1;
    TLcfItemItem& item = w.Item(1);
    item.itemType = ikSkill;
    struct TCase {
        const char* what;
        int32_t levels[3];
        int32_t cannotAct;  // actor id, 0 none
        int32_t notAllowed;
        // With levels 3, 7 and 5 actor 2 is the user; once he cannot act or is outside the item's
        // actor set, the choice falls to actor 3 with level 5, not to the first member.
        int32_t user;  // 0 nobody
    } cases[] = {
        {"highest level", {3, 7, 5}, 0, 0, 2},
        {"first on equal level", {7, 2, 7}, 0, 0, 1},
        {"not if he cannot act", {3, 7, 5}, 2, 0, 3},
        {"not outside the actor set", {3, 7, 5}, 0, 2, 3},
        {"nobody", {3, 7, 5}, 0, 0, 0},
    };
    for (const TCase& c : cases) {
        // One world serves all the cases, so each round rewrites level, condition and permission
        // for all three actors. Anything left from the round before would change who is chosen.
        for (int32_t id = 1; id <= 3; ++id) {
            TLcfgPlayerItem& actor = w.Actor(id);
            actor.level = c.levels[id - 1];
            actor.removeCondition(2, upMap);
            // An expected user of 0 gives the condition to everyone, which is how the last case
            // ends with nobody able to act.
            if (c.cannotAct == id || (c.user == 0)) actor.addCondition(2, upMap);
            item.actors[static_cast<size_t>(id - 1)] = c.notAllowed == id ? 0 : 1;
        }
        // The result is a null pointer when no member qualifies, so callers must test it before
        // use.
        TLcfgPlayerItem* user = SkillItemUser(w.state.partyInfo, item);
        EXPECT_EQ(user ? user->id : 0, c.user) << c.what;
    }
}

TEST(MenuRulesTest, MedicineOnOneMember) {
    struct TCase {
        const char* what;
        int32_t hp, sp;
        // Two separate flags: fallenOnly refuses the living even when they are hurt, and
        // curesFallen is what lets a fallen member receive the healing.
        bool fallenOnly, curesFallen, allowed;
        // The percentage is of max HP, not of what is missing: 40 + 50% of 100 = 90. The fixed
        // amount stays 0 in this table and is used by the item list test instead.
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
        // Slot 0 is actor 1. Leaving him out must refuse the item although he is hurt and would
        // gain from it.
        if (!c.allowed) item.actors[0] = 0;
        TLcfgPlayerItem& actor = w.Actor(1);
        actor.hp = c.hp;
        actor.sp = c.sp;
        // The fallen state takes both parts, 0 HP and condition 1. The reviving row then expects
        // exactly 50, with no extra point for the revival itself.
        if (c.hp == 0) actor.addCondition(1, upMap);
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
    // The result tells whether anything changed, so a second book is not wasted on someone who has
    // its skill.
    EXPECT_FALSE(ApplyItemToMember(actor, book)) << "a known skill is no effect";
    TLcfItemItem& seed = w.Item(7);
    seed.itemType = ikSeed;
    const int32_t attack = actor.attack();
    // Unlike medicine at full HP, a seed is not judged by what it gains: it succeeds with all
    // gains at zero.
    EXPECT_TRUE(ApplyItemToMember(actor, seed)) << "a seed of zeros still counts";
    seed.attackGain = 3;
    EXPECT_TRUE(ApplyItemToMember(actor, seed));
    EXPECT_EQ(actor.attack(), attack + 3);
    // Only HP is set here and no condition is added, so 0 HP alone is enough for the seed to be
    // refused.
    actor.hp = 0;
    EXPECT_FALSE(ApplyItemToMember(actor, seed));
}

TEST(MenuSceneTest, EmptyPartyGetsTheBuzzerButSavesAndReturnsOnTheSaveCommand) {
    MenuWorld w;
    w.state.partyInfo.members.clear();
    w.Frame();
    // Commands 0 to 2 are items, skills and equipment. With no members none of them may open its
    // list or start the choice of a member; saving, command 3, needs no members.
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
    // The cursor is still on the save command, so the permission alone makes the difference
    // between this press and the one before.
    w.Frame(btDecision);
    EXPECT_EQ(w.state.system.sceneNumber, scSaveFile);
    // The menu itself sets both flags when it hands over; the save scene has not run a frame yet.
    EXPECT_TRUE(w.saves.saveMode);
    EXPECT_TRUE(w.saves.fromMenu);
    // Back from the save screen: the cursor waits on the save command.
    w.state.system.sceneNumber = scMenu;
    // The save scene is left without an update, so it is this menu frame that puts the cursor on
    // the save command and clears fromMenu.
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
    // Two potions, so one remains after the use and the lever keeps its place in row 1.
    w.state.partyInfo.addItems(1, 2);
    w.state.partyInfo.addItems(2, 1);
    w.Actor(1).hp = 50;
    w.Frame();
    // Three decisions lead to the use: the item command, the potion in the first row, then the
    // only member. 50 HP + 30 = 80, and the menu stays on the target until cancelled.
    w.Frame(btDecision);
    ASSERT_EQ(w.menu.menuState, TLcfMenuScene::msItems);
    w.Frame(btDecision);
    ASSERT_EQ(w.menu.menuState, TLcfMenuScene::msItemTarget);
    w.Frame(btDecision);
    EXPECT_EQ(w.Actor(1).hp, 80);
    EXPECT_EQ(w.state.partyInfo.itemCount(1), 1);
    w.Frame(btCancel);
    EXPECT_EQ(w.menu.menuState, TLcfMenuScene::msItems);
    w.menu.itemWindow.SetIndex(1);
    // A switch item asks for no target: the decision turns the switch on, spends the item and
    // leaves the menu at once.
    w.Frame(btDecision);
    EXPECT_EQ(w.state.system.Switch(4), 1);
    EXPECT_EQ(w.state.partyInfo.itemCount(2), 0);
    EXPECT_EQ(w.state.system.sceneNumber, scField);
}

TEST(MenuSceneTest, EquipmentPreviewsThenEquipsOrRestores) {
    MenuWorld w;
    w.state.partyInfo.members = {1};
    TLcfItemItem& sword = w.Item(3);
    sword.itemType = ikWeapon;
    sword.attackBonus = 7;
    TLcfItemItem& stick = w.Item(4);
    stick.itemType = ikWeapon;
    stick.attackBonus = 2;
    w.state.partyInfo.addItems(3, 1);
    w.state.partyInfo.addItems(4, 1);
    TLcfgPlayerItem& actor = w.Actor(1);
    actor.setEquipmentDirect(esWeapon, 4);
    // The attack without a weapon: the stick is worn here, so its bonus of 2 comes off, 12 - 2 =
    // 10.
    const int32_t bare = actor.attack() - 2;
    w.Frame();
    w.menu.commandWindow.SetIndex(2);
    w.Frame(btDecision);
    w.Frame(btDecision);
    ASSERT_EQ(w.menu.menuState, TLcfMenuScene::msEquipment);
    w.Frame(btDecision);
    ASSERT_TRUE(w.menu.choosingEquipment);
    // Each choice of the list (the stock's weapons, then the empty row, which the count holds)
    // as the box shows it.
    const int32_t choices = actor.equipChoiceCount(esWeapon);
    for (int n = 0; n < choices; ++n) {
        w.menu.equipChoices.SetIndex(n);
        // The preview is worked out in the frame after the cursor moves, so reading it right after
        // SetIndex would give the previous choice.
        w.Frame();
        const int32_t id = actor.equipChoiceAt(esWeapon, n);
        // The empty row has id 0 and adds nothing. The previews are thus 17 for the sword, 12 for
        // the stick and 10 for taking the weapon off.
        const int32_t bonus = id == 3 ? 7 : id == 4 ? 2 : 0;
        EXPECT_EQ(w.menu.previewStats[0], bare + bonus) << "choice " << n;
    }
    // Cancelling after every choice was previewed must leave the stick in place, and the other
    // slots must still be empty.
    w.Frame(btCancel);
    EXPECT_FALSE(w.menu.choosingEquipment);
    EXPECT_EQ(actor.equippedItem(esWeapon), 4);
    for (int s = 1; s < kEquipSlots; ++s) EXPECT_EQ(actor.equippedItem(s), 0);

    w.Frame(btDecision);
    // The sword is found by its id, so the test does not depend on the order of the list.
    for (int n = 0; n < choices; ++n)
        if (actor.equipChoiceAt(esWeapon, n) == 3) w.menu.equipChoices.SetIndex(n);
    w.Frame();
    w.Frame(btDecision);
    EXPECT_EQ(actor.equippedItem(esWeapon), 3);
    EXPECT_EQ(actor.attack(), bare + 7);
}

// The pixels of the window surface in the rectangle.
std::vector<std::uint8_t> PixelsIn(const TVeloraSheet& sheet, const TRect& rect) {
    // The bytes are copied row by row, right and bottom edges excluded, so a picture taken earlier
    // can be compared after the window has been redrawn.
    std::vector<std::uint8_t> pixels;
    for (int y = rect.top; y < rect.bottom; ++y)
        pixels.insert(pixels.end(), sheet.Row(y) + rect.left, sheet.Row(y) + rect.right);
    return pixels;
}

// While a member is chosen for the skill command, the command window is passive: its cursor
// stays on the command, drawn still (no blinking), and the keys move only the overview's cursor.
TEST(MenuSceneTest, WhileAMemberIsChosenTheCommandCursorStaysStill) {
    MenuWorld w;
    w.state.partyInfo.members = {1, 2};
    // The cursor needs a graphic to be drawn from. Without visible cursor pixels the comparisons
    // over the frames would pass for nothing and the last one would fail.
    w.state.system.systemGraphic().sheet() = MakeFixtureSystemGraphic();
    w.Frame();
    w.menu.commandWindow.SetIndex(1);
    w.Frame(btDecision);
    ASSERT_TRUE(w.menu.choosingMember);
    TLcfCommandWindow& commands = w.menu.commandWindow;
    EXPECT_TRUE(commands.cursorVisible);
    EXPECT_FALSE(commands.cursorActive);
    const TRect cell = commands.CursorRect(1);
    const std::vector<std::uint8_t> still = PixelsIn(commands.windowSheet, cell);
    // Past two blink periods of an active cursor, with a key that would move it.
    for (int frame = 0; frame < 25; ++frame) {
        // The one press of down is seen by the overview, whose cursor goes from 0 to 1, while the
        // command cursor stays at 1.
        w.Frame(frame == 3 ? btDown : 0);
        EXPECT_EQ(PixelsIn(commands.windowSheet, cell), still) << "frame " << frame;
    }
    EXPECT_EQ(commands.index, 1);
    EXPECT_EQ(w.menu.overview.index, 1);
    // What is held there is the cursor: without it the cell differs.
    commands.SetCursorVisible(false);
    // No frame runs in between, so hiding the cursor has to redraw the surface by itself.
    EXPECT_NE(PixelsIn(commands.windowSheet, cell), still);
}

// The weapon slot's list: the two weapons of the stock (not the medicine) with their counts,
// then a single empty row for taking the weapon off.
TEST(MenuSceneTest, TheChoiceListIsTheFittingStockThenOneEmptyRow) {
    MenuWorld w;
    w.state.partyInfo.members = {1};
    w.Item(1).itemType = ikMedicine;
    w.Item(3).itemType = ikWeapon;
    w.Item(3).name = "Sword";
    w.Item(4).itemType = ikWeapon;
    w.Item(4).name = "Stick";
    w.state.partyInfo.addItems(1, 5);
    w.state.partyInfo.addItems(3, 1);
    w.state.partyInfo.addItems(4, 12);
    w.Frame();
    w.menu.commandWindow.SetIndex(2);
    w.Frame(btDecision);
    w.Frame(btDecision);
    ASSERT_EQ(w.menu.menuState, TLcfMenuScene::msEquipment);
    ASSERT_EQ(w.menu.equipSlots.index, esWeapon);
    struct Row {
        const char* text;
        // The count is padded after the colon, so that 1 and 12 end in the same column.
        const char* extra;
    } expected[] = {{"Sword", ":  1"}, {"Stick", ": 12"}, {"", ""}};
    // No slot has been confirmed yet; the list already follows the slot under the cursor. Both
    // sizes are asserted before the rows are indexed.
    ASSERT_EQ(w.menu.equipChoices.itemCount, 3);
    ASSERT_EQ(w.menu.equipChoices.rows.size(), 3u);
    for (std::size_t n = 0; n < 3; ++n) {
        EXPECT_EQ(w.menu.equipChoices.rows[n].text, expected[n].text) << n;
        EXPECT_EQ(w.menu.equipChoices.rows[n].extra, expected[n].extra) << n;
        // The empty row shows no count, so its position is left open.
        if (n < 2) {
            EXPECT_EQ(w.menu.equipChoices.rows[n].extraX, 120) << n;
        }
    }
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
    // A lock removes even the empty row, so the weapon cannot be taken off either, and the
    // decision on the slot has nothing to enter.
    EXPECT_EQ(w.menu.equipChoices.itemCount, 0);
    w.Frame(btDecision);
    EXPECT_FALSE(w.menu.choosingEquipment);
}

// Each row gives actor 1 a skill (healing 20 on one ally for 5 SP unless the row says more) and
// the party a situation, then tries the skill on actor 2 (40 HP) from the skill list.
TEST(MenuSceneTest, SkillsFromTheListTheirCostsAndPermissions) {
    constexpr int kList = TLcfMenuScene::msSkills, kTarget = TLcfMenuScene::msSkillTarget,
                  kTeleports = TLcfMenuScene::msTeleport;
    struct TCase {
        const char* what;
        uint8_t kind = stNormal;
        uint8_t scope = ssOneAlly;
        int32_t userSp = 50;
        int32_t targetHp = 40;
        bool halvesCost = false, usableOnMap = true;
        bool destination = false, escapePosition = false;
        bool teleportAllowed = true, escapeAllowed = true, aboard = false;
        // The defaults for HP, SP and sounds describe a refusal: nothing healed, nothing paid, one
        // buzzer. Rows for refused skills therefore need little more than their cause and kList
        // here.
        int stateAfter = kTarget;  // after decision on the skill
        // A cost of 5 leaves 45 of 50. The halving accessory rounds up, (5 + 1) / 2 = 3, and
        // leaves 47.
        int32_t hpAfter = 40, spAfter = 50;
        std::vector<std::string> sounds{"buzzer"};
    } cases[] = {
        {.what = "heals one member", .hpAfter = 60, .spAfter = 45, .sounds = {"decision", "chime"}},
        {.what = "half cost rounds up",
         .halvesCost = true,
         .hpAfter = 60,
         .spAfter = 47,
         .sounds = {"decision", "chime"}},
        {.what = "not enough SP", .userSp = 4, .stateAfter = kList, .spAfter = 4},
        {.what = "aimed at an enemy", .scope = ssOneEnemy, .stateAfter = kList},
        {.what = "full HP is no effect",
         .targetHp = 100,
         .hpAfter = 100,
         .sounds = {"decision", "buzzer"}},
        {.what = "teleport forbidden",
         .kind = stTeleport,
         .destination = true,
         .teleportAllowed = false,
         .stateAfter = kList},
        {.what = "teleport without destinations", .kind = stTeleport, .stateAfter = kList},
        {.what = "teleport aboard a vehicle",
         .kind = stTeleport,
         .destination = true,
         .aboard = true,
         .stateAfter = kList},
        {.what = "teleport to the list",
         .kind = stTeleport,
         .destination = true,
         .stateAfter = kTeleports,
         .sounds = {"decision"}},
        {.what = "escape without a position", .kind = stEscape, .stateAfter = kList},
        {.what = "escape forbidden",
         .kind = stEscape,
         .escapePosition = true,
         .escapeAllowed = false,
         .stateAfter = kList},
        {.what = "escape aboard a vehicle",
         .kind = stEscape,
         .escapePosition = true,
         .aboard = true,
         .stateAfter = kList},
        {.what = "switch skill not for the map",
         .kind = stSwitch,
         .usableOnMap = false,
         .stateAfter = kList},
    };
    for (const TCase& c : cases) {
        MenuWorld w;
        w.FlatStat(2, 0, 100);
        w.state.partyInfo.members = {1, 2};
        TLcfSkillItem& skill = w.HealingSkill(1, c.scope, 20, 5);
        // Set after HealingSkill, which leaves the type alone; the special kinds keep the scope
        // and cost of a healing skill and differ only in their type.
        skill.skillType = c.kind;
        skill.usableOnMap = c.usableOnMap;
        TLcfgPlayerItem& user = w.Actor(1);
        user.learnSkill(1);
        user.sp = c.userSp;
        if (c.halvesCost) {
            TLcfItemItem& ring = w.Item(9);
            ring.itemType = ikAccessory;
            ring.halvesSpCost = 1;
            user.setEquipmentDirect(esAccessory, 9);
        }
        w.Actor(2).hp = c.targetHp;
        if (c.destination) w.state.teleports.SetTarget(3, 3, 1, 1, false, 0);
        // A target map other than 0 is what makes the escape position count as set; the rows
        // without it expect a refusal.
        if (c.escapePosition) w.state.teleports.EscapePosition().targetMap = 3;
        w.state.system.teleportAllowed = c.teleportAllowed;
        w.state.system.escapeAllowed = c.escapeAllowed;
        w.state.party.aboard = c.aboard;
        w.OpenSkills(0);
        ASSERT_EQ(w.menu.menuState, kList) << c.what;
        // The sounds of opening the list are dropped, so the comparison at the end covers just the
        // choice of the skill and of the target.
        w.TakeSounds();
        w.Frame(btDecision);
        EXPECT_EQ(w.menu.menuState, c.stateAfter) << c.what;
        // Only skills accepted in the list get here. The menu stays on the targets whether the use
        // works or not, so at full HP the row hears "decision" from the list and then "buzzer"
        // from the target, with the SP untouched.
        if (w.menu.menuState == kTarget) {
            w.menu.targets.SetIndex(1);
            w.Frame(btDecision);
            EXPECT_EQ(w.menu.menuState, kTarget) << c.what;
        }
        EXPECT_EQ(w.Actor(2).hp, c.hpAfter) << c.what;
        EXPECT_EQ(user.sp, c.spAfter) << c.what;
        EXPECT_EQ(w.TakeSounds(), c.sounds) << c.what;
    }
}

TEST(MenuSceneTest, AMemberWhoCannotActKeepsTheChoiceAndCancelReturnsToTheList) {
    MenuWorld w;
    w.state.partyInfo.members = {1, 2};
    w.Condition(2).restriction = 1;
    w.Actor(2).addCondition(2, upMap);
    w.HealingSkill(1, ssOneAlly, 20, 5);
    w.Actor(1).learnSkill(1);
    w.Actor(1).learnSkill(2);
    w.HealingSkill(2, ssOneAlly, 20, 5);
    w.OpenSkills(1);
    EXPECT_EQ(w.menu.menuState, TLcfMenuScene::msCommands);
    EXPECT_TRUE(w.menu.choosingMember);
    // The sounds of opening come first, so just the last one is checked.
    EXPECT_EQ(w.TakeSounds().back(), "buzzer");
    // The refusal left the choice of a member open, so another one can be taken without cancelling
    // or choosing the command again.
    w.menu.overview.SetIndex(0);
    w.Frame(btDecision);
    ASSERT_EQ(w.menu.menuState, TLcfMenuScene::msSkills);
    EXPECT_TRUE(w.menu.skillWindow.status.IsShown());
    w.menu.skillWindow.SetIndex(1);
    w.Frame(btDecision);
    ASSERT_EQ(w.menu.menuState, TLcfMenuScene::msSkillTarget);
    w.TakeSounds();
    w.Frame(btCancel);
    EXPECT_EQ(w.menu.menuState, TLcfMenuScene::msSkills);
    EXPECT_EQ(w.menu.skillWindow.index, 1) << "the list comes back where it was";
    EXPECT_EQ(w.TakeSounds(), std::vector<std::string>{"cancel"});
    w.Frame(btCancel);
    EXPECT_EQ(w.menu.menuState, TLcfMenuScene::msCommands);
}

TEST(MenuSceneTest, ScopesOfTheUserAndOfTheWholeParty) {
    struct TCase {
        uint8_t scope;
        // Moved on purpose to where it should not matter: a skill on the user heals actor 1
        // although the cursor is on actor 2, and one for the whole party heals both from place 0.
        int chosen;  // the target cursor moved here before decision
        int32_t hp1, hp2;
        bool coversAll, cursorActive;
    } cases[] = {
        {ssUser, 1, 60, 40, false, false},
        {ssOneAlly, 1, 40, 60, false, true},
        {ssAllAllies, 0, 60, 60, true, true},
    };
    for (const TCase& c : cases) {
        MenuWorld w;
        w.FlatStat(2, 0, 100);
        w.state.partyInfo.members = {1, 2};
        w.HealingSkill(1, c.scope, 20, 5);
        w.Actor(1).learnSkill(1);
        w.Actor(1).hp = w.Actor(2).hp = 40;
        w.OpenSkills(0);
        w.Frame(btDecision);
        ASSERT_EQ(w.menu.menuState, TLcfMenuScene::msSkillTarget);
        EXPECT_EQ(w.menu.targets.coversAll, c.coversAll) << int(c.scope);
        EXPECT_EQ(w.menu.targets.cursorActive, c.cursorActive) << int(c.scope);
        EXPECT_EQ(w.menu.targets.index, 0) << "the user's place";
        w.menu.targets.SetIndex(c.chosen);
        w.Frame(btDecision);
        EXPECT_EQ(w.Actor(1).hp, c.hp1) << int(c.scope);
        EXPECT_EQ(w.Actor(2).hp, c.hp2) << int(c.scope);
        // The cost belongs to the use, not to each member healed: 50 - 5 = 45 for the whole party
        // too.
        EXPECT_EQ(w.Actor(1).sp, 45) << "paid once";
    }
}

TEST(MenuSceneTest, SwitchSkillTurnsItsSwitchOnAndLeaves) {
    MenuWorld w;
    w.state.partyInfo.members = {1};
    TLcfSkillItem& skill = w.HealingSkill(1, ssOneAlly, 20, 6);
    skill.skillType = stSwitch;
    skill.switchId = 7;
    skill.sound.fileName = "click";
    w.Actor(1).learnSkill(1);
    w.OpenSkills(0);
    w.TakeSounds();
    w.Frame(btDecision);
    EXPECT_EQ(w.state.system.Switch(7), 1);
    EXPECT_EQ(w.Actor(1).sp, 44);
    EXPECT_EQ(w.state.system.sceneNumber, scField);
    // A switch skill plays its own sound, not the "chime" of its animation, and goes to the field
    // without a target stage.
    EXPECT_EQ(w.TakeSounds(), (std::vector<std::string>{"decision", "click"}));
}

TEST(MenuSceneTest, SkillItemsUseTheirSkillAndAreUsedUp) {
    MenuWorld w;
    w.FlatStat(2, 0, 100);
    w.state.partyInfo.members = {1, 2};
    w.Actor(1).level = 1;
    // The higher level makes actor 2 the user of the skill items, while the herb is used on actor
    // 1. The SP of both is checked below, so a charge to either would show.
    w.Actor(2).level = 4;
    w.HealingSkill(1, ssOneAlly, 20, 5);
    TLcfSkillItem& lever = w.HealingSkill(2, ssOneAlly, 0, 5);
    lever.skillType = stSwitch;
    lever.switchId = 3;
    TLcfItemItem& herb = w.Item(1);
    herb.itemType = ikSkill;
    herb.skillId = 1;
    TLcfItemItem& wand = w.Item(2);
    wand.itemType = ikSkill;
    wand.skillId = 2;
    w.state.partyInfo.addItems(1, 2);
    w.state.partyInfo.addItems(2, 1);
    w.Actor(1).hp = 40;
    const int32_t sp1 = w.Actor(1).sp, sp2 = w.Actor(2).sp;
    w.Frame();
    w.Frame(btDecision);
    ASSERT_EQ(w.menu.menuState, TLcfMenuScene::msItems);
    w.Frame(btDecision);
    ASSERT_EQ(w.menu.menuState, TLcfMenuScene::msItemTarget);
    w.TakeSounds();
    w.Frame(btDecision);
    EXPECT_EQ(w.Actor(1).hp, 60);
    EXPECT_EQ(w.state.partyInfo.itemCount(1), 1);
    EXPECT_EQ(w.Actor(1).sp, sp1);
    EXPECT_EQ(w.Actor(2).sp, sp2) << "an item pays for its skill";
    // Confirming the target adds no decision sound of its own; what is heard is the skill's
    // animation.
    EXPECT_EQ(w.TakeSounds(), std::vector<std::string>{"chime"});
    w.Frame(btCancel);
    ASSERT_EQ(w.menu.menuState, TLcfMenuScene::msItems);
    w.menu.itemWindow.SetIndex(1);
    // The skill behind the wand is a switch skill, so the item acts straight from the list: it
    // sets switch 3, is used up and closes the menu.
    w.Frame(btDecision);
    EXPECT_EQ(w.state.system.Switch(3), 1);
    EXPECT_EQ(w.state.partyInfo.itemCount(2), 0);
    EXPECT_EQ(w.state.system.sceneNumber, scField);
}

}  // namespace
}  // namespace zan
