// The party menu's member blocks: each block's contents lie where its cursor does, and a picture
// of the overview and the target list on a small party.
#include "scenes/TLcfMenuWindows.h"

#include <gtest/gtest.h>

#include "FixtureArt.h"
#include "TBattleWorld.h"
#include "data/TLcfDataBase.h"
#include "graphics/TVeloraBoard.h"
#include "party/TLcfgPartyInfo.h"
#include "state/TLcfgSystem.h"
#include "ui/window/TLcfSkillWindow.h"

namespace zan {
namespace {

struct MenuWindowsWorld : TBattleWorld {
    MenuWindowsWorld() {
        const char* names[] = {"Ayla", "Bram", "Cora"};
        const char* titles[] = {"Knight", "Scholar", "Wanderer"};
        for (int32_t id = 1; id <= 3; ++id) {
            ActorRecord(id).name = names[id - 1];
            ActorRecord(id).title = titles[id - 1];
            FlatStat(id, 0, 120);
            FlatStat(id, 1, 30);
        }
        db.vocabulary.levelShort = "L";
        db.vocabulary.hpShort = "H";
        db.vocabulary.spShort = "S";
        db.vocabulary.expShort = "E";
        db.vocabulary.normalCondition = "Normal";
        NewGame();
        state.system.systemGraphic().sheet() = MakeFixtureSystemGraphic();
        state.system.sceneNumber = scMenu;
        state.partyInfo.members = {1, 2, 3};
        Actor(2).hp = 20;  // a warning colour
        Actor(3).sp = 0;
    }
};

TEST(MenuWindowsTest, ContentsOfABlockStartAtItsCursor) {
    MenuWindowsWorld w;
    struct Case {
        bool wide;
        bool all;
    } cases[] = {{true, false}, {false, false}, {false, true}};
    for (const Case& c : cases) {
        TLcfMenuStatusWindow window(w.game, c.wide);
        window.SetupMembers(0, 0, c.wide ? 232 : 184, 240);
        window.coversAll = c.all;
        for (int n = 0; n < 3; ++n) {
            const TRect cursor = window.CursorRect(n);
            const TRect contents = window.ContentsRect(n);
            EXPECT_EQ(contents.left, cursor.left) << c.wide << c.all << n;
            EXPECT_EQ(contents.top, cursor.top) << c.wide << c.all << n;
            // Every text line of the block, shadow included, lies inside.
            const int last = c.all ? 2 : n;
            EXPECT_GE(contents.bottom, last * 58 + 40 + 15) << c.wide << c.all << n;
            EXPECT_GE(contents.right, (c.wide ? 200 : 152) + 6 * 4 + 1) << c.wide << c.all << n;
        }
    }
}

// A block's text lines lie at t + 8, 24 and 40 (t = n × 58); the cursor starts at the first line
// and its 48 rows hold the three 16-pixel lines, as a list's cursor starts at its first row.
TEST(MenuWindowsTest, TheCursorHoldsTheBlocksThreeLines) {
    MenuWindowsWorld w;
    struct Case {
        bool wide;
        bool all;
        int n;
        TRect expected;
    } cases[] = {
        {true, false, 0, RectOfSize(60, 8, 168, 48)},
        {true, false, 2, RectOfSize(60, 124, 168, 48)},
        {false, false, 1, RectOfSize(60, 66, 120, 48)},
        // Three members: 3 × 58 − 10 rows from the first block's first line.
        {false, true, 1, RectOfSize(60, 8, 120, 164)},
    };
    for (const Case& c : cases) {
        TLcfMenuStatusWindow window(w.game, c.wide);
        window.SetupMembers(0, 0, c.wide ? 232 : 184, 240);
        window.coversAll = c.all;
        const TRect cursor = window.CursorRect(c.n);
        EXPECT_EQ(cursor.left, c.expected.left) << c.wide << c.all << c.n;
        EXPECT_EQ(cursor.top, c.expected.top) << c.wide << c.all << c.n;
        EXPECT_EQ(cursor.Width(), c.expected.Width()) << c.wide << c.all << c.n;
        EXPECT_EQ(cursor.Height(), c.expected.Height()) << c.wide << c.all << c.n;
    }
}

// At their places in the menu: the overview with the cursor on the second member, and the target
// list with a cursor over the whole party.
TEST(MenuWindowsTest, PicturesOfTheOverviewAndTheTargetList) {
    MenuWindowsWorld w;
    TVeloraBoard& board = w.game.board();
    {
        TLcfMenuStatusWindow overview(w.game, true);
        overview.SetupMembers(88, 0, 232, 240);
        overview.SetIndex(1);
        overview.SetCursorVisible(true);
        board.Clear(0);
        overview.Draw();
        ExpectGolden(board, "scenes", "menu_status_overview");
    }
    TLcfMenuStatusWindow targets(w.game, false);
    targets.SetupMembers(136, 0, 184, 240);
    targets.coversAll = true;
    targets.SetCursorVisible(true);
    board.Clear(0);
    targets.Draw();
    ExpectGolden(board, "scenes", "menu_target_list");
}

}  // namespace
}  // namespace zan
