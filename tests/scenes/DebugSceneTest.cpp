// The debug scene: the value editor's digits, the group lines, paging through the switches into
// the variables and back, a variable edited key by key; F9 on the field of a test play (and only
// there) with a switch turned that changes an event's page; and a picture of the lists.
#include <gtest/gtest.h>

#include <memory>

#include "../field/FieldFixture.h"
#include "FixtureArt.h"
#include "app/dump/TStateDump.h"
#include "core/TMultiInput.h"
#include "data/TLcfSwitch.h"
#include "field/TLcfgEventItem.h"
#include "field/TLcfgMap.h"
#include "platform/headless/THeadlessPlatform.h"
#include "scenes/TLcfDebugScene.h"
#include "scenes/TLcfFieldScene.h"
#include "state/TLcfgSystem.h"
#include "ui/TLcfSystemGraphic.h"

namespace zan {
namespace {

// Checks the debug scene from its text helpers up to whole key sequences. The first two tests call
// static functions of its windows without a game. The others build a one-map game with the field
// and debug scenes registered, then send one button or none per frame and look at the scene
// number, the lists' positions and the stored switches and variables. Changes made in the debug
// scene reach the map's events only on the way back to the field.
TEST(DebugSceneTest, TheValueEditorTurnsOneDigitOrTheSign) {
    const struct {
        int32_t value;
        int column;
        bool up;
        int32_t turned;
        const char* shown;  // the turned value's seven columns
    } cases[] = {
        {5, 6, true, 6, "+000006"},     {9, 6, true, 0, "+000000"},  // round to 0
        {0, 6, false, 9, "+000009"},    {123, 4, false, 23, "+000023"},
        {-45, 5, true, -55, "-000055"}, {999999, 1, true, 99999, "+099999"},
        {-7, 0, true, 7, "+000007"},    {7, 0, false, -7, "-000007"},
        {0, 0, true, 0, "+000000"},  // no minus zero
    };
    for (const auto& c : cases) {
        // Column 0 is the sign and columns 1 to 6 are the digits, the units last. A digit turns
        // within 0 to 9 without a carry, so 9 becomes 0, not 10. The turn works on the digits as
        // shown, whatever the sign: the 4 of -45 turned up gives -55.
        const int32_t turned = TLcfDebugValueWindow::Turned(c.value, c.column, c.up);
        EXPECT_EQ(turned, c.turned) << c.value << " column " << c.column;
        EXPECT_EQ(TLcfDebugValueWindow::Digits(turned), c.shown) << c.value;
    }
}

TEST(DebugSceneTest, AGroupLineNamesItsTenEntries) {
    // Page and row count from 0, so the first entry is page * 100 + row * 10 + 1: page 2, row 9
    // gives 291. The literals are split because a hex escape takes in the hex digits that follow
    // it, and \x01 would swallow the number.
    EXPECT_EQ(TLcfDebugLeftWindow::GroupText(dkSwitches, 0, 0),
              "S\x01[\x01"
              "0001-0010\x01]");
    EXPECT_EQ(TLcfDebugLeftWindow::GroupText(dkSwitches, 2, 9),
              "S\x01[\x01"
              "0291-0300\x01]");
    EXPECT_EQ(TLcfDebugLeftWindow::GroupText(dkVariables, 1, 3),
              "V\x01[\x01"
              "0131-0140\x01]");
}

class DebugPlayTest : public testing::Test {
protected:
    // The map, names and event are filled in before the game is started from the fixture. The
    // scenes come after that, since they are built on the running game.
    void Start(bool testPlay, int switches = 250, int variables = 30) {
        f.AddMap(1, 20, 15);
        f.tree.start.partyMapId = 1;
        f.tree.start.partyX = 2;
        f.tree.start.partyY = 2;
        f.db.switches.ResetEntries(switches);
        f.db.variables.ResetEntries(variables);
        f.db.switches.ById(1).name = "Door open";
        f.db.switches.ById(2).name = "Met the king";
        f.db.variables.ById(1).name = "Coins";
        // An event whose second page wants switch 1.
        f.AddEvent(1, 1, 5, 5);
        // The first page has no condition set here, so it shows while switch 1 is off; once the
        // switch is on, this later page takes over.
        TLcfEventPageItem& second = f.maps[1]->events.ById(1).pages.Append();
        second.condition.flags = ecSwitchA;
        second.condition.switchA = 1;
        f.testPlay = testPlay;
        // The running test's name goes into the game's name, which keeps the tests apart.
        test = f.Start(std::string("debug_") +
                       testing::UnitTest::GetInstance()->current_test_info()->name());
        TGameContext& g = game();
        g.state().system.systemGraphic().sheet() = MakeFixtureSystemGraphic();
        field = std::make_unique<TLcfFieldScene>(g);
        debug = std::make_unique<TLcfDebugScene>(g);
        g.input().Start();
        // Both scenes are registered because the game moves between them by scene number. The game
        // gets plain pointers, and the fixture keeps ownership.
        g.SetScene(scField, field.get());
        g.SetScene(scDebug, debug.get());
        system().sceneNumber = scField;
    }

    TGameContext& game() { return test->game(); }
    TLcfgSystem& system() { return game().state().system; }

    void Frame(std::uint16_t pressed = 0) { SceneFrame(game(), pressed); }
    // A field frame with F9 held.
    void FrameWithF9() {
        TKeySet keys;
        keys.Set(TKey::F9);
        // F9 reaches the game as a held key of the platform, not through the pressed buttons. It
        // is let go after the frame so that later frames do not see it.
        test->platform.SetHeldKeys(keys);
        Frame();
        test->platform.SetHeldKeys({});
    }

    // Members are destroyed in reverse order, so the scenes go before the game they refer to, and
    // the game before the fixture it was started from.
    TFieldFixture f;
    std::unique_ptr<TTestGame> test;
    std::unique_ptr<TLcfFieldScene> field;
    std::unique_ptr<TLcfDebugScene> debug;
};

TEST_F(DebugPlayTest, F9OpensTheListsAndATurnedSwitchChangesAnEventsPageOnReturn) {
    Start(true);
    // One field frame runs first, and the event is then checked to be on its first page.
    Frame();
    TLcfgEventItem& door = game().state().map.events.ById(1);
    ASSERT_EQ(door.PageNumber(), 1);
    FrameWithF9();
    ASSERT_EQ(system().sceneNumber, scDebug);
    const std::string dump = StateDumpText(&game(), {});
    EXPECT_NE(dump.find("\"scene\": 8,"), std::string::npos) << dump.substr(0, 200);
    Frame();
    Frame(btDecision);  // the group of switches 1 to 10
    Frame(btDecision);  // switch 1 on
    EXPECT_EQ(system().Switch(1), 1);
    EXPECT_EQ(door.PageNumber(), 1) << "pages are chosen again on leaving";
    // The first cancel leaves the entries for the groups, the second leaves the scene for the
    // field.
    Frame(btCancel);
    Frame(btCancel);
    ASSERT_EQ(system().sceneNumber, scField);
    EXPECT_EQ(door.PageNumber(), 2);
}

TEST_F(DebugPlayTest, F9OutsideTestPlayDoesNothing) {
    Start(false);
    Frame();
    FrameWithF9();
    EXPECT_EQ(system().sceneNumber, scField);
}

TEST_F(DebugPlayTest, RightPagesOnThroughTheSwitchesIntoTheVariablesAndLeftBack) {
    // A page shows ten groups of ten entries. The 250 switches make 25 groups on three pages, and
    // the 30 variables make three groups on one page.
    Start(true, 250, 30);
    debug->Open(scField);
    Frame(btDown);  // row 1
    const struct {
        // Groups count from 0 as page * 10 + row, so row 1 gives 1, 11 and 21. Right from the last
        // switch page goes to the variables and from there round to the first switch page; left
        // takes the same way back.
        std::uint16_t key;
        int kind, group;
    } steps[] = {
        {btRight, dkSwitches, 11}, {btRight, dkSwitches, 21}, {btRight, dkVariables, 1},
        {btRight, dkSwitches, 1},  {btLeft, dkVariables, 1},  {btLeft, dkSwitches, 21},
        {btLeft, dkSwitches, 11},
    };
    for (const auto& step : steps) {
        Frame(step.key);
        EXPECT_EQ(debug->listKind, step.kind) << step.key;
        // Switches and variables each keep their own current group.
        const int group = step.kind == dkSwitches ? debug->switchGroup : debug->variableGroup;
        EXPECT_EQ(group, step.group) << step.key;
        EXPECT_EQ(debug->leftWindow.index, 1) << "the row is kept";
    }
}

TEST_F(DebugPlayTest, AVariableIsEditedDigitByDigitAndStoredOnDecision) {
    // Five switches fit on one page, so a single step right reaches the variables.
    Start(true, 5, 30);
    system().SetVariable(1, 40);
    debug->Open(scField);
    Frame(btRight);  // the variables, one page of switches only
    ASSERT_EQ(debug->listKind, dkVariables);
    // The first decision enters the group of variables 1 to 10, the second opens the editor on
    // variable 1.
    Frame(btDecision);
    Frame(btDecision);
    ASSERT_TRUE(debug->valueWindow.IsShown());
    EXPECT_EQ(debug->valueWindow.index, 6) << "on the last digit";
    Frame(btUp);  // 41
    // From the units to the tens: the 4 of 41 turned down gives 31.
    Frame(btLeft);
    Frame(btDown);  // 31
    // Five steps lead from column 5 to column 0, the sign.
    for (int i = 0; i < 5; ++i) Frame(btLeft);
    Frame(btUp);  // -31
    EXPECT_EQ(debug->valueWindow.value, -31);
    EXPECT_EQ(system().Variable(1), 40) << "stored only on decision";
    Frame(btDecision);
    EXPECT_EQ(system().Variable(1), -31);
    EXPECT_FALSE(debug->valueWindow.IsShown());
    // Edited again and cancelled: nothing stored.
    Frame(btDecision);
    Frame(btUp);
    Frame(btCancel);
    EXPECT_EQ(system().Variable(1), -31);
    // Cancelling the editor returns to the list of entries, not to the groups.
    EXPECT_TRUE(debug->rightWindow.cursorActive);
}

// The third page of 245 switches, the 241-250 group chosen: entries past 245 are not drawn;
// switch 242 is on.
TEST_F(DebugPlayTest, PictureOfTheLists) {
    Start(true, 245, 30);
    system().SetSwitch(242, 1);
    game().database().switches.ById(241).name = "Bridge";
    // Group 24, counted from 0, starts at entry 24 * 10 + 1 = 241. It is set before Open so that
    // the scene opens on its page.
    debug->switchGroup = 24;
    debug->Open(scField);
    Frame();
    // The decision moves the cursor into the entries, and the step down puts it on switch 242.
    Frame(btDecision);
    Frame(btDown);
    debug->Draw();
    ExpectGolden(game().board(), "scenes", "debug_lists");
}

}  // namespace
}  // namespace zan
