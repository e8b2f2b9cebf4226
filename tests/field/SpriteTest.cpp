// Character frames: the cell of a pattern and facing, transparency and bush depth, the cache
// and its pruning, and a picture of the bush depths and transparencies.
#include <gtest/gtest.h>

#include <string>

#include "../ui/FixtureArt.h"
#include "FieldFixtures.h"
#include "core/TResourceLookup.h"
#include "field/TLcfCharSetGraphic.h"
#include "graphics/TVeloraBoard.h"

namespace zan {
namespace {

class SpriteTest : public testing::Test {
protected:
    TResourceLookup lookup{"/nonexistent/", ""};
    TLcfCharSetGraphic cache{lookup};
    TVeloraBoard board{320, 240};
};

TEST_F(SpriteTest, FrameCells) {
    EXPECT_EQ(TLcfCharSetGraphic::FrameRect(3, 3, 5), RectOfSize(96, 224, 24, 32));
    EXPECT_EQ(TLcfCharSetGraphic::FrameRect(2, 0, 0), RectOfSize(48, 0, 24, 32));
    EXPECT_EQ(TLcfCharSetGraphic::FrameRect(0, 2, 7), RectOfSize(216, 192, 24, 32));
}

// One sheet pixel of colour white drawn over black shows the alpha in its red channel.
TEST_F(SpriteTest, TransparencyAndBushHalveTheLowerRows) {
    TVeloraSheet white(288, 256);
    white.SetPaletteEntry(1, 255, 255, 255);
    white.FillRect(white.Bounds(), 1);
    white.RecomputeColors();
    const int index = cache.AddCharSet("White", white);
    struct TCase {
        int transparency, bush, upperRed, lowerRed;
    };
    // Red of (e·31 + f·0) >> 8 with e = alpha + 1.
    auto red = [](int alpha) { return alpha > 254 ? 31 : ((alpha + 1) * 31) >> 8; };
    const TCase cases[] = {{0, 0, red(255), red(255)},
                           {7, 0, red(45), red(45)},
                           {7, 2, red(45), red(22)},
                           {0, 1, red(255), red(127)},
                           {0, 3, red(127), red(127)}};
    for (const TCase& c : cases) {
        board.Clear(0);
        cache.SetCharacterTransparency(c.transparency);
        cache.DrawCharacterFrame(board, 100, 100, c.bush, 0, 0, 0, index);
        EXPECT_EQ(board.Row(70)[100] >> 11, c.upperRed) << c.transparency << "/" << c.bush;
        EXPECT_EQ(board.Row(99)[100] >> 11, c.lowerRed) << c.transparency << "/" << c.bush;
        EXPECT_EQ(board.Row(100)[100], 0);
        EXPECT_EQ(board.Row(67)[100], 0);
    }
}

TEST_F(SpriteTest, PruningKeepsUsedNamesAndTheNewest) {
    const TVeloraSheet picture(288, 256);
    for (int i = 0; i < 22; ++i) cache.AddCharSet("Set" + std::to_string(i), picture);
    EXPECT_EQ(cache.CharSetIndex("set3"), 3);  // names compare without case
    cache.ClearUsedMarks();
    cache.LoadCharSet("Set1");
    cache.LoadCharSet("Set5");
    cache.PruneCache();
    // Removed oldest first while 20 or more: Set0, Set2, Set3 go; 19 remain.
    EXPECT_EQ(cache.size(), 19);
    EXPECT_EQ(cache.NameAt(0), "Set1");
    EXPECT_EQ(cache.NameAt(1), "Set4");
    EXPECT_EQ(cache.NameAt(18), "Set21");

    TLcfCharSetGraphic few(lookup);
    for (int i = 0; i < 5; ++i) few.AddCharSet("Few" + std::to_string(i), picture);
    few.ClearUsedMarks();
    few.PruneCache();
    EXPECT_EQ(few.size(), 5);
}

// Over a striped ground: bush depths 0 to 3 (left), transparencies 0 to 7 (right), all frames.
TEST_F(SpriteTest, PictureOfBushAndTransparency) {
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) board.Row(y)[x] = (x / 8 + y / 8) % 2 ? 0x2945 : 0x4A69;
    const int index = cache.AddCharSet("People", MakeFixtureCharSet(30));
    for (int bush = 0; bush < 4; ++bush)
        for (int pattern = 0; pattern < 4; ++pattern) {
            cache.SetCharacterTransparency(0);
            cache.DrawCharacterFrame(board, 20 + 28 * pattern, 50 + 56 * bush, bush, pattern,
                                     pattern, bush, index);
        }
    for (int t = 0; t < 8; ++t) {
        cache.SetCharacterTransparency(t);
        cache.DrawCharacterFrame(board, 150 + 40 * (t % 4), 80 + 100 * (t / 4), 0, 1, 2, 4 + t % 4,
                                 index);
    }
    ExpectGolden(board, "field", "sprite_bush_transparency");
}

}  // namespace
}  // namespace zan
