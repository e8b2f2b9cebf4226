// Map cells from the chipset: quarters of water and terrain autotiles for every shape, water
// and tile animation, opaque and empty tiles, and a picture of every shape.
#include <gtest/gtest.h>

#include <vector>

#include "../ui/FixtureArt.h"
#include "FieldFixtures.h"
#include "core/TResourceLookup.h"
#include "field/TLcfChipSetGraphic.h"
#include "graphics/TVeloraBoard.h"

namespace zan {
namespace {

class TileMapTest : public testing::Test {
protected:
    TileMapTest() {
        picture = MakeQuarterChipset();
        chipset.SetPicture(picture, "Fixture");
    }

    // Whether the 8 by 8 quarter at (x, y) of the board shows the picture's quarter at (sx, sy).
    bool ShowsQuarter(int x, int y, int sx, int sy) {
        for (int j = 0; j < 8; ++j)
            for (int i = 0; i < 8; ++i) {
                if (board.Row(y + j)[x + i] != picture.colorTable()[picture.Row(sy + j)[sx + i]])
                    return false;
            }
        return true;
    }
    // Draws `tile` at (0, 0) and checks its four quarters.
    void ExpectQuarters(int tile, std::uint32_t frame, const std::vector<std::array<int, 2>>& at) {
        board.Clear(0);
        chipset.DrawTile(board, 0, 0, tile, frame);
        for (int q = 0; q < 4; ++q) {
            EXPECT_TRUE(ShowsQuarter(8 * (q % 2), 8 * (q / 2), at[q][0], at[q][1]))
                << "tile " << tile << " frame " << frame << " quarter " << q;
        }
    }

    TVeloraSheet picture;
    TLcfChipSetGraphic chipset;
    TVeloraBoard board{320, 240};
};

TEST_F(TileMapTest, WaterQuartersEdgesAndKinds) {
    ExpectQuarters(1005, 0, {{48, 48}, {8, 64}, {0, 72}, {56, 56}});
    ExpectQuarters(2050, 0, {{0, 96}, {8, 112}, {0, 120}, {8, 120}});
    ExpectQuarters(49, 0, {{0, 0}, {8, 0}, {0, 8}, {8, 8}});
    ExpectQuarters(2049, 0, {{0, 96}, {8, 96}, {0, 104}, {8, 104}});
    // All four edge bits on water A replace every quarter; bit 4 is ignored.
    ExpectQuarters(15 * 50 + 3, 0, {{0, 80}, {8, 80}, {0, 88}, {8, 88}});
    ExpectQuarters(16 * 50 + 3, 0, {{0, 48}, {8, 48}, {0, 72}, {8, 72}});
}

TEST_F(TileMapTest, WaterAnimatesBySpeedAndPattern) {
    struct TCase {
        int pattern, speed;
        std::uint32_t frame;
        int shift;
    };
    const std::vector<TCase> cases = {
        {0, 0, 0, 0},  {0, 0, 23, 0}, {0, 0, 24, 16}, {0, 0, 48, 32}, {0, 0, 72, 16},
        {0, 0, 96, 0}, {1, 0, 72, 0}, {1, 0, 48, 32}, {0, 1, 12, 16}, {1, 1, 36, 0},
    };
    for (const TCase& c : cases) {
        chipset.waterPattern = c.pattern;
        chipset.waterSpeed = c.speed;
        ExpectQuarters(
            0, c.frame,
            {{0 + c.shift, 64}, {8 + c.shift, 64}, {0 + c.shift, 72}, {8 + c.shift, 72}});
    }
}

TEST_F(TileMapTest, TerrainAndAnimatedTiles) {
    // Terrain autotile 5 lies at (144, 0); shape 17 is (0,32) (40,0) (0,40) (8,40) of it.
    ExpectQuarters(4000 + 5 * 50 + 17, 0, {{144, 32}, {184, 0}, {144, 40}, {152, 40}});
    ExpectQuarters(4000 + 11 * 50 + 48, 0, {{160, 224}, {168, 224}, {160, 232}, {168, 232}});
    // Animated tile 2 at x 80, frame (f div 6) mod 4.
    ExpectQuarters(3000 + 2 * 50, 6 * 5, {{80, 80}, {88, 80}, {80, 88}, {88, 88}});
}

TEST_F(TileMapTest, OpaqueAndEmptyTiles) {
    EXPECT_TRUE(chipset.IsOpaque(5000));
    EXPECT_FALSE(chipset.IsOpaque(5005));  // one transparent pixel
    EXPECT_TRUE(chipset.IsOpaque(1234));
    EXPECT_TRUE(chipset.UpperEmpty(3));
    EXPECT_FALSE(chipset.UpperEmpty(2));
    board.Clear(0x1234);
    chipset.DrawTile(board, 0, 0, 10003, 0);
    chipset.DrawTile(board, 0, 0, 20000, 0);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) ASSERT_EQ(board.Row(y)[x], 0x1234);
}

TEST_F(TileMapTest, LoadingTheLoadedPictureAgainKeepsIt) {
    chipset.sheet().Row(0)[0] = 77;
    chipset.SetPicture(picture, "Fixture");
    EXPECT_NE(chipset.sheet().Row(0)[0], 77);
    chipset.sheet().Row(0)[0] = 77;
    // The lookup is not asked when the name is unchanged.
    TResourceLookup lookup("/nonexistent/", "");
    chipset.LoadChipsetPicture("Fixture", lookup);
    EXPECT_EQ(chipset.sheet().Row(0)[0], 77);
}

// Rows of twenty shapes: terrain autotile 0, water A, B and C, then water A with each edge set.
TEST_F(TileMapTest, PictureOfEveryShape) {
    chipset.SetPicture(MakeFixtureChipset(), "Drawn");
    board.Clear(0);
    int cell = 0;
    auto put = [&](int tile) {
        chipset.DrawTile(board, 16 * (cell % 20), 16 * (cell / 20), tile, 0);
        ++cell;
    };
    for (int base : {4000, 4600, 0, 1000, 2000}) {
        for (int s = 0; s < 50; ++s) put(base + s);
        cell = (cell + 19) / 20 * 20;
    }
    for (int e = 0; e < 16; ++e) put(e * 50);
    for (int e = 0; e < 16; ++e) put(2000 + e * 50);
    ExpectGolden(board, "field", "autotile_shapes");
}

}  // namespace
}  // namespace zan
