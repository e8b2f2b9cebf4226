// The name entry: the built-in table, the cursor's wrapping and skipping, the slot rule, the
// 12-byte limit and the empty name; an event's name entry played over frames on a fixture game;
// and a picture of the grid.
#include <gtest/gtest.h>

#include <memory>

#include "../field/FieldFixture.h"
#include "FixtureArt.h"
#include "ScriptFixtures.h"
#include "core/TMultiInput.h"
#include "party/TLcfgPartyInfo.h"
#include "party/TLcfgPlayerItem.h"
#include "party/TScriptState.h"
#include "scenes/TLcfFieldScene.h"
#include "scenes/TLcfNameScene.h"
#include "script/TLcfgScripter.h"
#include "state/TLcfgSystem.h"
#include "ui/TCodePage.h"
#include "ui/TLcfSystemGraphic.h"

namespace zan {
namespace {

using TGrid = TLcfNameInputWindow;

TEST(NameSceneTest, TheTableHoldsTwoPagesOfTwoByteCellsAndTheCommandCells) {
    const struct {
        int page, row, column;
        const char* cell;  // null: empty
    } cases[] = {
        {0, 0, 0, "A\xA0"},
        {0, 0, 9, "J "},
        {0, 2, 5, "Z "},
        {0, 2, 6, "  "},
        {0, 5, 0, "u "},
        {0, 6, 9, "0 "},
        {0, 7, 4, "  "},
        {0, 7, 5, ". "},
        {0, 8, 3, "@ "},
        {0, 8, 5, "? "},
        {0, 8, 6, "<\xD0\xF3\xF1\xF1>"},
        {0, 8, 7, nullptr},
        {0, 8, 8, "<Done>"},
        {0, 8, 9, nullptr},
        {1, 0, 0, "\xC0 "},
        {1, 0, 6, "\xA8 "},
        {1, 1, 9, "\xD2 "},
        {1, 3, 2, "\xDF "},
        {1, 3, 3, "  "},
        {1, 4, 6, "\xB8 "},
        {1, 6, 9, "\xFC "},
        {1, 7, 2, "\xFF "},
        {1, 7, 5, ". "},
        {1, 8, 4, "  "},
        {1, 8, 5, "? "},
        {1, 8, 6, "<Engl>"},
        {1, 8, 7, nullptr},
        {1, 8, 8, "<Done>"},
        {1, 8, 9, nullptr},
    };
    for (const auto& c : cases) {
        const char* cell = TGrid::Cell(c.page, c.row, c.column);
        if (!c.cell) {
            EXPECT_EQ(cell, nullptr) << c.page << c.row << c.column;
        } else {
            ASSERT_NE(cell, nullptr) << c.page << c.row << c.column;
            EXPECT_STREQ(cell, c.cell) << c.page << c.row << c.column;
        }
    }
    // Every other cell is one character and its padding.
    for (int page = 0; page < 2; ++page)
        for (int row = 0; row < 9; ++row)
            for (int column = 0; column < 10; ++column) {
                const char* cell = TGrid::Cell(page, row, column);
                if (row == 8 && column >= 6) continue;
                ASSERT_NE(cell, nullptr);
                EXPECT_EQ(std::string(cell).size(), 2u) << page << row << column;
            }
}

TEST(NameSceneTest, TheSlotRuleKeepsWholeCellsAndNeverSplitsACharacter) {
    const TCodePage western(1252);
    const TCodePage japanese(932);
    const struct {
        const TCodePage& page;
        std::string name, kept;
    } cases[] = {
        {western, "A\xA0", "A\xA0"},
        {western, "B o b ", "B o b "},
        {western,
         "A\xA0"
         "B C D E F ",
         "A\xA0"
         "B C D E F "},
        {western, "abcdefghijklmn", "abcdefghijkl"},
        {japanese, "\x82\xA0\x82\xA2", "\x82\xA0\x82\xA2"},
        {japanese, "a b c d e \x82\xA0\x82\xA2", "a b c d e \x82\xA0"},
        {japanese, "a b c d e f\x82\xA0", "a b c d e f"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TLcfNameViewWindow::CutToSlots(c.name, c.page), c.kept) << c.name;
    }
}

// A name entry opened for actor 1 on its own, in a game of one map.
class NameSceneWorld : public testing::Test {
protected:
    NameSceneWorld() {
        f.AddMap(1, 20, 15);
        f.tree.start.partyMapId = 1;
        f.db.actors.ResetEntries(1);
        f.db.actors.ById(1).name = "Hero";
        // A folder of its own: the tests run side by side.
        test = f.Start(std::string("name_") +
                       testing::UnitTest::GetInstance()->current_test_info()->name());
        TGameContext& g = game();
        g.state().system.systemGraphic().sheet() = MakeFixtureSystemGraphic();
        field = std::make_unique<TLcfFieldScene>(g);
        entry = std::make_unique<TLcfNameScene>(g);
        g.input().Start();
        g.SetScene(scField, field.get());
        g.SetScene(scName, entry.get());
        g.state().partyInfo.members = {1};
    }

    TGameContext& game() { return test->game(); }
    TLcfgSystem& system() { return game().state().system; }
    TLcfgPlayerItem& hero() { return game().state().actors.actorById(1); }

    void Frame(std::uint16_t pressed = 0) { SceneFrame(game(), pressed); }
    void Open(int page = 0) {
        entry->actor = 1;
        entry->page = page;
        system().sceneNumber = scName;
        Frame();
    }
    void Press(std::uint16_t key, int times) {
        for (int i = 0; i < times; ++i) Frame(key);
    }

    TFieldFixture f;
    std::unique_ptr<TTestGame> test;
    std::unique_ptr<TLcfFieldScene> field;
    std::unique_ptr<TLcfNameScene> entry;
};

TEST_F(NameSceneWorld, TheCursorWrapsAndPassesOverEmptyCells) {
    const struct {
        int row, column;
        std::uint16_t key;
        int toRow, toColumn;
    } cases[] = {
        {7, 7, btDown, 8, 6},   // onto the empty cell: the one before it, the toggle
        {7, 9, btDown, 8, 8},   // the finish
        {8, 6, btRight, 8, 8},  // over the empty cell
        {8, 8, btRight, 8, 0},  // over the last empty cell and round
        {8, 8, btLeft, 8, 6},   // back over the empty cell
        {8, 0, btLeft, 8, 8},   // round onto the empty last cell, on to the finish
        {0, 0, btUp, 8, 0},    {0, 0, btLeft, 0, 9}, {0, 9, btRight, 0, 0}, {8, 3, btDown, 0, 3},
    };
    Open();
    for (const auto& c : cases) {
        entry->grid.MoveTo(c.row, c.column);
        Frame(c.key);
        EXPECT_EQ(entry->grid.row(), c.toRow) << c.row << "," << c.column << " key " << c.key;
        EXPECT_EQ(entry->grid.column(), c.toColumn) << c.row << "," << c.column << " key " << c.key;
    }
}

TEST_F(NameSceneWorld, TwelveBytesAtMostThenTheCursorIsOnTheFinish) {
    Open();
    Press(btDecision, 6);
    EXPECT_EQ(entry->nameView.name(), std::string(6 * 2, 'A')
                                          .replace(1, 1, "\xA0")
                                          .replace(3, 1, "\xA0")
                                          .replace(5, 1, "\xA0")
                                          .replace(7, 1, "\xA0")
                                          .replace(9, 1, "\xA0")
                                          .replace(11, 1, "\xA0"));
    EXPECT_EQ(entry->grid.row(), 8);
    EXPECT_EQ(entry->grid.column(), 8);
    Frame(btUp);  // "=" above the finish
    Frame(btDecision);
    EXPECT_EQ(entry->nameView.name().size(), 12u) << "the buzzer, nothing added";
}

TEST_F(NameSceneWorld, AnEmptyNameKeepsTheSceneOpenAndShowsTheCurrentName) {
    Open();
    Frame(btUp);
    Frame(btLeft);  // round to the empty last cell and on to the finish
    ASSERT_EQ(entry->grid.column(), 8);
    Frame(btDecision);
    EXPECT_EQ(system().sceneNumber, scName);
    EXPECT_EQ(entry->nameView.name(), "Hero");
    Frame(btDecision);
    EXPECT_EQ(system().sceneNumber, scField);
    EXPECT_EQ(hero().nameOverride, TLcfgPlayerItem::kDatabaseText) << "the database's name";
}

TEST_F(NameSceneWorld, TheTogglePagesBetweenLatinAndCyrillic) {
    Open();
    entry->grid.MoveTo(8, 6);
    Frame(btDecision);
    EXPECT_EQ(entry->grid.page, 1);
    Frame(btUp);
    Frame(btDecision);  // row 7, column 6 of page 1: "!"
    Frame(btUp);
    Frame(btUp);
    Frame(btDecision);  // row 5, column 6: the letter 0xEF
    EXPECT_EQ(entry->nameView.name(), "! \xEF ");
    entry->grid.MoveTo(8, 6);
    Frame(btDecision);
    EXPECT_EQ(entry->grid.page, 0);
}

// The event's command names actor 1, starting empty; three letters typed with one taken back.
TEST_F(NameSceneWorld, AnEventNamesTheActorAndGoesOn) {
    game().state().scripter.Start(
        0, Script({{10740, 0, {1, 0, 0}}, {kVariables, 0, {0, 1, 1, 0, 0, 1}}}));
    Frame();
    ASSERT_EQ(system().sceneNumber, scName);
    Frame();            // opens
    Frame(btDecision);  // A
    Frame(btRight);     // B
    Frame(btDecision);
    Frame(btCancel);  // B taken back
    Frame(btRight);   // C
    Frame(btDecision);
    Frame(btDown);  // M
    Frame(btDecision);
    EXPECT_EQ(entry->nameView.name(),
              "A\xA0"
              "C M ");
    Frame(btDown);
    Frame(btDown);
    Frame(btDown);
    Frame(btDown);
    Frame(btDown);
    Frame(btDown);
    Frame(btDown);      // row 8, column 2
    Press(btRight, 5);  // to the finish, over the empty cell
    ASSERT_EQ(entry->grid.column(), 8);
    Frame(btDecision);
    ASSERT_EQ(system().sceneNumber, scField);
    EXPECT_EQ(hero().name(),
              "A\xA0"
              "C M ");
    Frame();
    EXPECT_EQ(Variable(game(), 1), 1);
}

TEST_F(NameSceneWorld, PictureOfTheGrid) {
    Open();
    Press(btDecision, 2);
    Frame(btDown);
    Frame(btRight);
    game().board().SetBrightness(100);
    entry->Draw();
    ExpectGolden(game().board(), "scenes", "name_entry_grid");
}

}  // namespace
}  // namespace zan
