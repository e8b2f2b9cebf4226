// The scene base: frame counts of fades and flashes, when showing cross-fades, and the pictures
// of every transition at three of its steps, shown and erased.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "../ui/FixtureArt.h"
#include "TTestGame.h"
#include "scene/TLcfScene.h"
#include "scene/TScreenTransition.h"

namespace zan {
namespace {

// Packs 5, 6 and 5 bit channels without masking, so red and blue must stay within 0 to 31 and
// green within 0 to 63, or a value spills into its neighbour. The scene scales to fit: x * 63 /
// 320 reaches 62 at x 319.
std::uint16_t Rgb(int r, int g, int b) {
    return static_cast<std::uint16_t>(r << 11 | g << 5 | b);
}

// The scene's picture: a bright checkerboard of gradients with a dark ring.
class TPatternScene : public TLcfScene {
public:
    using TLcfScene::TLcfScene;
    void Update() override {}
    void Draw() override {
        TVeloraBoard& board = game().board();
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x) {
                const int dx = x - 160, dy = y - 120;
                const int d = dx * dx + dy * dy;
                // Compares squared distances, so no root is needed: the ring lies between radii 60
                // and 75 about the centre, and it wins over the checkerboard.
                const bool ring = d > 60 * 60 && d < 75 * 75;
                const bool check = ((x / 20) + (y / 20)) % 2 == 0;
                board.Row(y)[x] = ring    ? Rgb(4, 8, 4)
                                  : check ? Rgb(31, x * 63 / 320, 8)
                                          : Rgb(y * 31 / 240, 40, 31);
            }
        ++draws;
    }
    int draws = 0;
};

// What the screen held before: thin diagonal stripes.
void PaintOld(TVeloraBoard& board) {
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x)
            board.Row(y)[x] = ((x + y) / 6) % 2 ? Rgb(20, 60, 0) : Rgb(0, 10, 12);
}

class TransitionTest : public testing::Test {
protected:
    TransitionTest() : scene(game.game()) {}

    // Counts frame waits during `run`.
    template <typename Run>
    long WaitsOf(Run run) {
        // The counter runs on through the whole test, so taking the difference lets one test
        // measure several runs.
        const long before = game.draw.frameWaits();
        run();
        return game.draw.frameWaits() - before;
    }

    // Members are built in declaration order, so `game` has to stay above `scene`, whose
    // constructor takes the game from it.
    TTestGame game;
    TPatternScene scene;
};

TEST_F(TransitionTest, FadesAndFlashTakeTheirFrames) {
    TVeloraBoard& board = game.game().board();
    board.SetBrightness(0);
    EXPECT_EQ(WaitsOf([&] { scene.FadeIn(10); }), 10);
    EXPECT_EQ(board.brightness(), 100);
    // Starts from the 100 that the fade-in left: 33 steps of 3 take off 99, and a 34th takes the
    // last 1.
    EXPECT_EQ(WaitsOf([&] { scene.FadeOut(3); }), 34);  // 100 / 3, rounded up
    EXPECT_EQ(board.brightness(), 0);
    EXPECT_EQ(WaitsOf([&] { scene.Flash(); }), 20);
    EXPECT_EQ(board.brightness(), 100);
}

TEST_F(TransitionTest, ShowingByFadeFadesInAfterAnEraseAndCrossFadesOtherwise) {
    TVeloraBoard& board = game.game().board();
    // The erase leaves brightness 0, so the first ShowScreen fades in; the second starts at 100
    // and cross-fades instead, which shows in its 41 waits against 34.
    scene.EraseScreen(ttFade);
    EXPECT_EQ(board.brightness(), 0);
    EXPECT_EQ(WaitsOf([&] { scene.ShowScreen(ttFade); }), 34);
    EXPECT_EQ(board.brightness(), 100);

    PaintOld(board);
    const std::uint16_t oldPixel = board.Row(0)[0];
    std::uint16_t midway = 0;
    // Keeps the first corner colour that differs from the stripes, with 0 meaning none seen yet.
    game.draw.onFrameWait = [&](long) {
        if (midway == 0 && board.Row(0)[0] != oldPixel) midway = board.Row(0)[0];
    };
    EXPECT_EQ(WaitsOf([&] { scene.ShowScreen(ttFade); }), 41);
    // The hook refers to locals of this test, and `game` outlives them, so it is taken off once
    // the run is over.
    game.draw.onFrameWait = nullptr;
    // The first step (e = 0, w = 256) leaves old·256/256 + new/256: old, but for rounding.
    EXPECT_NE(midway, 0);
    EXPECT_EQ(board.Row(0)[0], scene.newPicture.Row(0)[0]);
}

TEST_F(TransitionTest, UnknownTypesPassFortyOneFramesUnchanged) {
    TVeloraBoard& board = game.game().board();
    PaintOld(board);
    const std::vector<std::uint16_t> before(board.Pixels(), board.Pixels() + 320 * 240);
    EXPECT_EQ(WaitsOf([&] { scene.RunTransition(true, 21); }), 41);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), board.Pixels()));
}

TEST_F(TransitionTest, BlockOrdersAreEveryBlockOnce) {
    TVeloraBoard a(320, 240), b(320, 240);
    for (int type : {ttRandomBlocks, ttBlocksDown, ttBlocksUp}) {
        TScreenTransition transition(true, type, a, b, game.game().random());
        // The set drops duplicates, so 4800 distinct values running from 0 to 4799 leave no block
        // number out.
        const std::set<int> blocks(transition.blockOrder().begin(), transition.blockOrder().end());
        EXPECT_EQ(blocks.size(), 4800u) << type;
        EXPECT_EQ(*blocks.begin(), 0);
        EXPECT_EQ(*blocks.rbegin(), 4799);
    }
}

TEST_F(TransitionTest, InstantShowsTheNewPictureInOneUnwaitedFrame) {
    PaintOld(game.game().board());
    EXPECT_EQ(WaitsOf([&] { scene.ShowScreen(ttInstant); }), 0);
    // The pixel tells the pictures apart: at (10, 120) the stripes hold Rgb(20, 60, 0) and the
    // scene draws Rgb(31, 1, 8).
    EXPECT_EQ(game.game().board().Row(120)[10], scene.newPicture.Row(120)[10]);
}

// Steps 10, 20 and 30 of showing (top row) and erasing (bottom row), side by side.
TEST_F(TransitionTest, PicturesOfEveryTransition) {
    TVeloraBoard& board = game.game().board();
    const int steps[] = {10, 20, 30};
    for (int type = ttRandomBlocks; type <= ttRasterWave; ++type) {
        TVeloraBoard sheet(960, 480);
        for (int show = 1; show >= 0; --show) {
            // Both passes must start from the same stripes at full brightness, and an erase can
            // leave the brightness at 0, as ttFade does.
            board.SetBrightness(100);
            PaintOld(board);
            const long start = game.draw.frameWaits();
            game.draw.onFrameWait = [&](long number) {
                for (int k = 0; k < 3; ++k) {
                    // Step 0 is the first wait after `start`, so step 10 is on the board at wait
                    // start + 11.
                    if (number == start + steps[k] + 1) {
                        sheet.CopyFromBoard(320 * k, show ? 0 : 240, {0, 0, 320, 240}, board);
                    }
                }
            };
            if (show) {
                scene.ShowScreen(type);
            } else {
                scene.EraseScreen(type);
            }
            game.draw.onFrameWait = nullptr;
        }
        ExpectGolden(sheet, "field", "transition_" + std::to_string(type));
    }
}

}  // namespace
}  // namespace zan
