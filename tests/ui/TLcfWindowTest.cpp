// The window base: cursor movement and wrapping, opening and closing, arrows, and the pictures of
// an opening and a scrolled window; the skill list in the menu with its status line and help.
#include "ui/TLcfWindow.h"
#include "ui/window/TLcfHelpWindow.h"
#include "ui/window/TLcfSkillWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FixtureArt.h"
#include "TTestGame.h"
#include "data/TLcfDataBase.h"
#include "data/TLcfSkill.h"
#include "party/TLcfgPlayerItem.h"
#include "state/TLcfgSystem.h"

namespace zan {
namespace {

// Windows are built on a test game, opened and stepped one frame at a time, and then their cursor,
// scrolling, state or drawn pixels are checked. The list class is a minimal window to move
// through: its Open places the window, hands over the item count and only then refreshes, so the
// items drawn match the count. Keys go straight into the repeat buttons, past the platform's
// input. Two tests compare the board with stored pictures, so changing their layout or frame
// counts changes what those pictures must show.
class TListWindow : public TLcfWindow {
public:
    TListWindow(TGameContext& game, int count) : TLcfWindow(game), count_(count) {}
    void Open(int left, int top, int h, int w, bool animate) {
        Setup(left, top, animate, h, w);
        itemCount = count_;
        Refresh();
        SetCursorActive(true);
    }
    void DrawItem(int n, int ix, int iy) override {
        // Items 4, 8, 12 and so on take text colour 3, which the generated graphic makes grey; the
        // rest take colour 0, white.
        DrawText(ix, iy, false, n % 4 == 3 ? 3 : 0, "Item " + std::to_string(n + 1));
    }

private:
    int count_;
};

// googletest builds a new fixture for each test, so no cursor, board or input state carries over.
// The graphic is in place before a test body creates its first window.
class TLcfWindowTest : public testing::Test {
protected:
    TLcfWindowTest() {
        game.game().state().system.systemGraphic().sheet() = MakeFixtureSystemGraphic();
    }

    // One frame with the given keys pressed (with repeat).
    void Frame(TLcfWindow& window, std::uint16_t keys = 0) {
        game.game().input().repeatButtons = keys;
        window.Update();
        game.game().input().repeatButtons = 0;
    }
    // Eight idle frames outlast both the seven of an opening and the four of a one-row slide, so a
    // key sent afterwards meets a window at rest.
    void Settle(TLcfWindow& window) {
        for (int i = 0; i < 8; ++i) Frame(window);
    }

    TTestGame game;
};

// Three items fit in the four rows, so down from 2 wraps to 0 and up from 0 wraps to 2. Ten do not
// fit, so the cursor stops at 9 and at 0.
TEST_F(TLcfWindowTest, OneColumnWrapsOnlyWhenAllItemsShow) {
    struct TCase {
        int count;
        std::uint16_t key;
        int start;
        int expected;
    };
    // 80 pixels high: four rows.
    const std::vector<TCase> cases = {
        {3, btDown, 2, 0}, {3, btUp, 0, 2},    {10, btDown, 9, 9},
        {10, btUp, 0, 0},  {10, btDown, 2, 3},
    };
    for (const TCase& c : cases) {
        TListWindow window(game.game(), c.count);
        window.Open(0, 0, 80, 120, false);
        window.SetIndex(c.start);
        Settle(window);
        Frame(window, c.key);
        EXPECT_EQ(window.index, c.expected) << c.count << " items from " << c.start;
    }
}

// The cursor goes from the last visible row, 3, to item 4, so the top row becomes 1 at once and
// only the picture lags. The offset then runs -12, -8, -4, 0 at 4 pixels a frame.
TEST_F(TLcfWindowTest, MovingPastTheLastRowScrollsInFourFrames) {
    TListWindow window(game.game(), 10);
    window.Open(0, 0, 80, 120, false);
    ASSERT_EQ(window.visibleRows, 4);
    window.SetIndex(3);
    Settle(window);
    Frame(window, btDown);
    EXPECT_EQ(window.topRow, 1);
    EXPECT_EQ(window.scrollOffset, -12);  // -16, and the same frame's first 4 pixels
    for (int i = 0; i < 3; ++i) Frame(window);
    EXPECT_EQ(window.scrollOffset, 0);
}

// Three closing frames and four after the reopening make seven, the length of a full close. A
// close still counting down would have hidden the window by then, as the second window, never
// reopened, shows.
TEST_F(TLcfWindowTest, ReopenedWhileClosingStaysOnScreen) {
    TListWindow window(game.game(), 3);
    window.Open(0, 0, 80, 120, false);
    window.Close();
    EXPECT_TRUE(window.IsClosing());
    for (int i = 0; i < 3; ++i) Frame(window);
    window.Open(0, 0, 80, 120, true);
    for (int i = 0; i < 4; ++i) Frame(window);
    EXPECT_FALSE(window.IsClosing());
    EXPECT_TRUE(window.IsShown());

    TListWindow closed(game.game(), 3);
    closed.Open(0, 0, 80, 120, false);
    closed.Close();
    for (int i = 0; i < 7; ++i) Frame(closed);
    EXPECT_FALSE(closed.IsShown());
}

TEST_F(TLcfWindowTest, OpeningTakesSevenFrames) {
    TListWindow window(game.game(), 3);
    window.Open(0, 0, 80, 120, true);
    for (int i = 0; i < 6; ++i) {
        Frame(window);
        EXPECT_FALSE(window.IsOpen()) << i;
    }
    Frame(window);
    EXPECT_TRUE(window.IsOpen());
}

// The phase is counted from the opening: shown up to frame 19, hidden at frame 20, shown again at
// frame 40.
TEST_F(TLcfWindowTest, ArrowsBlinkTwentyFramesOnTwentyOff) {
    TListWindow window(game.game(), 10);
    window.Open(100, 100, 80, 120, false);
    auto arrowShown = [&] {
        TVeloraBoard& board = game.game().board();
        // Clearing first keeps a tip drawn by an earlier call from being taken for one drawn now.
        board.Clear(0);
        window.Draw();
        // The more-below arrow's white tip.
        return board.Row(100 + 80 - 8 + 2)[100 + 60] == 0xFFFF;
    };
    EXPECT_TRUE(arrowShown());
    for (int i = 0; i < 19; ++i) Frame(window);
    EXPECT_TRUE(arrowShown());
    Frame(window);
    EXPECT_FALSE(arrowShown());
    for (int i = 0; i < 20; ++i) Frame(window);
    EXPECT_TRUE(arrowShown());
}

// The literals are split after \x01 because a hex escape takes in all hex digits that follow:
// "\x012" would be read as one character.
TEST_F(TLcfWindowTest, HelpTextSpacesBecomeNarrowGaps) {
    TLcfHelpWindow spaced(game.game()), gapped(game.game());
    spaced.SetupAndRefresh(0, 0, false, 32, 320);
    gapped.SetupAndRefresh(0, 0, false, 32, 320);
    spaced.SetText("Fire 2 x");
    gapped.SetText(
        "Fire\x01"
        "2\x01x");
    EXPECT_EQ(spaced.text(),
              "Fire\x01"
              "2\x01x");
    EXPECT_TRUE(std::equal(spaced.windowSheet.Pixels(), spaced.windowSheet.Pixels() + 320 * 32,
                           gapped.windowSheet.Pixels()));
    // The same text again draws nothing new; hiding forgets it.
    spaced.windowSheet.Row(10)[10] = 99;
    // The 99 planted in the sheet is a marker: it is still there afterwards only if the second
    // call left the pixels alone.
    spaced.SetText("Fire 2 x");
    EXPECT_EQ(spaced.windowSheet.Row(10)[10], 99);
    spaced.Hide();
    EXPECT_EQ(spaced.text(), "");
}

TEST_F(TLcfWindowTest, PicturesOfOpeningAndScrolledWindows) {
    TVeloraBoard& board = game.game().board();
    board.Clear(0);
    // Three stages of opening, side by side; then a two-column list scrolled by one row.
    for (int stage = 0; stage < 3; ++stage) {
        TListWindow window(game.game(), 3);
        window.Open(8 + 104 * stage, 8, 80, 96, true);
        // The stages get 0, 3 and 6 frames, all short of the seven that complete an opening.
        for (int i = 0; i < 3 * stage; ++i) Frame(window);
        window.Draw();
    }
    TListWindow list(game.game(), 14);
    // The columns are set before Open because its refresh already lays out the items.
    list.columns = 2;
    list.Open(8, 112, 80, 304, false);
    // Item 6 is in row 3, the last visible one, so down moves to item 8 in row 4 and starts a
    // slide. Two frames later it is halfway, at -8 of 16 pixels.
    list.SetIndex(6);
    Settle(list);
    Frame(list, btDown);
    Frame(list);  // mid-slide
    list.Draw();
    ExpectGolden(board, "ui", "window_open_and_scroll");
}

TEST_F(TLcfWindowTest, PictureOfTheSkillListInTheMenu) {
    TGameContext& g = game.game();
    TLcfDataBase& db = g.database();
    db.actors.ResetEntries(1);
    db.actors.ById(1).name = "Ayla";
    // Equal values on all fifty levels keep the picture independent of the actor's level.
    for (int32_t level = 1; level <= 50; ++level) {
        db.actors.ById(1).SetStat(0, level, 120);
        db.actors.ById(1).SetStat(1, level, 30);
    }
    db.skills.ResetEntries(5);
    const char* names[] = {"Mend", "Fire", "Gate", "Cure", "Wind"};
    const int32_t costs[] = {3, 8, 40, 5, 12};
    for (int32_t id = 1; id <= 5; ++id) {
        TLcfSkillItem& skill = db.skills.ById(id);
        skill.name = names[id - 1];
        skill.spCost = costs[id - 1];
        skill.scope = ssOneAlly;
        skill.affectsHp = id != 2;  // Fire aims at nobody of the party: not usable here
        skill.description = std::string("About ") + names[id - 1] + " and more";
    }
    // The reset follows the filling of the database, and the graphic is installed again after it
    // although the fixture had set one, so the window is built on fresh state.
    g.state().ResetAll();
    g.state().system.systemGraphic().sheet() = MakeFixtureSystemGraphic();
    g.state().system.sceneNumber = scMenu;
    TLcfgPlayerItem& actor = g.state().actors.actorById(1);
    for (int32_t id = 1; id <= 5; ++id) actor.learnSkill(id);
    actor.hp = 25;  // a warning colour
    TLcfSkillWindow window(g);
    window.SetupFor(1, upMap);
    // The index counts from 0 and skill ids from 1, so index 3 is skill 4, Cure. Its description
    // reaches the help window with the spaces already turned into gaps.
    window.SetIndex(3);
    Settle(window);
    EXPECT_EQ(window.CurrentSkill(), 4);
    EXPECT_EQ(window.help.text(),
              "About\x01"
              "Cure\x01"
              "and\x01"
              "more");
    TVeloraBoard& board = g.board();
    board.Clear(0);
    window.Draw();
    ExpectGolden(board, "ui", "skill_list_in_menu");
}

}  // namespace
}  // namespace zan
