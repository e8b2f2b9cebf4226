// The title, the new game into the field, the field's picture and the game over, on a game
// folder the test writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../ui/FixtureArt.h"
#include "FixtureGame.h"
#include "TBlockPicture.h"
#include "TTempFolder.h"
#include "TTestGame.h"
#include "core/VeloraExceptions.h"
#include "data/TLcfAnimation.h"
#include "data/TLcfDataBase.h"
#include "field/FieldWorld.h"
#include "field/TLcfgParty.h"
#include "party/TLcfgPartyInfo.h"
#include "party/TScriptState.h"
#include "scenes/TLcfFieldScene.h"
#include "scenes/TLcfGameOverScene.h"
#include "scenes/TLcfTitleScene.h"
#include "state/TLcfgScreen.h"
#include "state/TLcfgSystem.h"
#include "ui/message/TLcfMessageWindow.h"

namespace zan {
namespace {

class ScenesTest : public testing::Test {
protected:
    // One game folder per test process (tests run in parallel), removed when the process ends.
    static std::string Folder() {
        static const test::TTempFolder temp("zan-scenes-game");
        static const std::string folder = [] {
            const std::string written = WriteFixtureGame(temp.path().string());
            // A battle picture for the map's animations: one cell in colour 20.
            std::filesystem::create_directories(std::filesystem::path(written) / "Battle");
            test::WriteBlockPicture(
                (std::filesystem::path(written) / "Battle" / "Spark.bmp").string(),
                test::BlockPicture(1, 1, 96, 96, 20));
            return written;
        }();
        return folder;
    }

    ScenesTest() : game({.gameFolder = Folder(), .seed = 0, .codePage = 1252}) {
        game.game().showLogos() = false;
        game.game().input().Start();
        game.game().SetScene(scField, &field);
        game.game().SetScene(scTitle, &title);
        game.game().SetScene(scGameOver, &gameOver);
        game.game().board().SetBrightness(0);
    }

    // A main-loop frame of the current scene, with the given buttons pressed.
    void Frame(std::uint16_t pressed = 0) {
        TGameContext& g = game.game();
        const std::uint8_t number = g.state().system.sceneNumber;
        ++g.state().system.frameCount;
        g.input().Poll();
        g.input().pressedButtons |= pressed;
        g.input().repeatButtons |= pressed;
        TLcfScene* scene = g.scene(number);
        scene->Update();
        if (g.state().system.sceneNumber != number) return;
        scene->Draw();
        g.draw().WaitFrame();
    }

    TTestGame game;
    TLcfFieldScene field{game.game()};
    TLcfTitleScene title{game.game()};
    TLcfGameOverScene gameOver{game.game()};
};

TEST_F(ScenesTest, TitleWindowSizeAndContinueRule) {
    game.game().state().system.sceneNumber = scTitle;
    Frame();
    // "New Game", "Continue", "Shutdown": 8 bytes at most, 6 × 8 + 16 wide.
    EXPECT_EQ(title.window.width, 64);
    EXPECT_EQ(title.window.x, 128);
    EXPECT_EQ(title.window.y, 148);
    EXPECT_FALSE(title.continueEnabled);
    EXPECT_FALSE(title.window.commands[1].enabled);
    for (int i = 0; i < 8; ++i) Frame();
    EXPECT_TRUE(title.window.IsOpen());
    ExpectGolden(game.game().board(), "field", "title");
}

TEST_F(ScenesTest, NewGameEntersTheFieldAtTheStartAndTheHeroWalks) {
    TGameContext& g = game.game();
    g.state().system.sceneNumber = scTitle;
    for (int i = 0; i < 10; ++i) Frame();
    Frame(btDecision);
    EXPECT_EQ(g.state().system.sceneNumber, scField);
    EXPECT_EQ(g.state().party.mapId, 1);
    EXPECT_EQ(g.state().party.x, 8);
    EXPECT_EQ(g.board().brightness(), 100);
    Frame();  // the field's first update fades in (already lit)
    ExpectGolden(g.board(), "field", "field_start");

    // Walk right for a second.
    TKeySet right;
    right.Set(TKey::Right);
    game.platform.SetHeldKeys(right);
    for (int i = 0; i < 60; ++i) Frame();
    game.platform.SetHeldKeys({});
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_GT(g.state().party.x, 8);
    ExpectGolden(g.board(), "field", "field_walked");
}

// The board's colour of a 0xRRGGBB colour at full brightness (5-6-5).
std::uint16_t BoardColor(std::uint32_t rgb) {
    return static_cast<std::uint16_t>((rgb >> 19) << 11 | ((rgb >> 10) & 0x3F) << 5 |
                                      ((rgb >> 3) & 0x1F));
}

// The fixture's timer cells for "12:34" (digits 1 and 2, the colon, 3 and 4) at (x, y).
bool ShowsTwelveThirtyFour(const TVeloraBoard& board, int x, int y) {
    const int cells[5] = {1, 2, 10, 3, 4};
    for (int k = 0; k < 5; ++k) {
        if (board.Row(y + 8)[x + 8 * k + 3] != BoardColor(FixtureTimerColor(cells[k])))
            return false;
    }
    return true;
}

TEST_F(ScenesTest, TheTimerShowsInTheCornerAwayFromTheMessageWindow) {
    const struct {
        const char* name;
        bool visible;
        int window;  // -1 none, else its position: 0 top, 1 middle, 2 bottom
        bool atTop;  // at (4, 4); else at (4, 220)
    } cases[] = {
        {"no window", true, -1, true},           {"window at the top", true, 0, false},
        {"window in the middle", true, 1, true}, {"window at the bottom", true, 2, true},
        {"timer hidden", false, -1, false},
    };
    TGameContext& g = game.game();
    g.state().ResetAll();
    PlacePartyAtStart(g);
    g.state().system.sceneNumber = scField;
    TLcfMessageWindow& window = g.messageWindow();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window.Hide();
        if (c.window >= 0) {
            SetScriptMessageOptions(g, {.transparent = 0,
                                        .position = c.window,
                                        .autoPosition = false,
                                        .eventsMove = false});
            window.Prepare();
            window.AddLine("Hi");
        }
        // 12 minutes 34 seconds, and one tick in the frame: the colon shows at 58 frames.
        g.state().partyInfo.setTimer(754);
        g.state().partyInfo.startTimer(c.visible, false);
        Frame();
        EXPECT_EQ(ShowsTwelveThirtyFour(g.board(), 4, 4), c.visible && c.atTop);
        EXPECT_EQ(ShowsTwelveThirtyFour(g.board(), 4, 220), c.visible && !c.atTop);
    }
}

// A battle animation on the hero stands on the hero's feet (bottom alignment) and moves with the
// screen's shake.
TEST_F(ScenesTest, AMapAnimationIsDrawnOnItsCharacter) {
    TGameContext& g = game.game();
    TLcfAnimationItem& spark = g.database().battleAnimations.FindOrCreate(50);
    spark.fileName = "Spark";
    spark.alignment = 2;
    spark.frames.ResetEntries(4);
    spark.frames.ItemAt(0)->cells.ResetEntries(1);
    spark.frames.ItemAt(0)->cells.ItemAt(0)->zoom = 25;
    g.state().ResetAll();
    PlacePartyAtStart(g);
    g.state().system.sceneNumber = scField;
    Frame();
    TLcfgScreen& screen = g.state().screen;
    screen.ShowMapAnimation(50, 10001, false);
    screen.shakeOffset = 2;
    field.Draw();
    const int x = g.state().party.ScreenX() + 2, y = g.state().party.ScreenY();
    EXPECT_EQ(g.board().Row(y - 12)[x - 12], test::BlockColor(20));
    EXPECT_EQ(g.board().Row(y + 11)[x + 11], test::BlockColor(20));
    EXPECT_NE(g.board().Row(y + 12)[x + 12], test::BlockColor(20));
    ExpectGolden(g.board(), "field", "map_animation_on_hero");
}

TEST_F(ScenesTest, GameOverShowsItsPictureThenResets) {
    TGameContext& g = game.game();
    g.state().system.sceneNumber = scGameOver;
    Frame();
    EXPECT_TRUE(gameOver.prepared);
    EXPECT_EQ(g.board().brightness(), 100);
    ExpectGolden(g.board(), "field", "game_over");
    EXPECT_THROW(Frame(btDecision), EVeloraDrawReset);
    EXPECT_FALSE(gameOver.prepared);
}

}  // namespace
}  // namespace zan
