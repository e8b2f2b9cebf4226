// A logged board adds what each blit, clear and fill wrote after clipping, and nothing once the
// logging stops.
#include <gtest/gtest.h>

#include <vector>

#include "PictureFixtures.h"
#include "graphics/TVeloraBoard.h"

namespace zan {
namespace {

TEST(BoardWork, LogsTheClippedDestinationsAndTheFilledPixels) {
    TVeloraBoard board(20, 16);
    TVeloraSheet sheet = test::IndexSheet(10, 10);
    TBoardWork work;
    board.LogWorkTo(&work);
    board.DrawSheet(15, -3, sheet, {0, 0, 10, 10});  // cut by the board: 5 by 7 at (15, 0)
    board.DrawSheet(3, 4, sheet, {8, 8, 14, 12});    // cut by the sheet: 2 by 2 at (3, 4)
    board.DrawSheet(30, 0, sheet, {0, 0, 10, 10});   // off the board: nothing
    board.DrawSheetStretched({-5, 10, 8, 30}, sheet, {0, 0, 10, 10});  // to (0, 10)-(8, 16)
    board.Clear();                                                     // 20 * 16
    board.FillRect({18, 14, 25, 20}, 0xFFFFFF);                        // 2 by 2
    board.LogWorkTo(nullptr);
    board.DrawSheet(0, 0, sheet, {0, 0, 10, 10});
    board.Clear();
    const std::vector<TRect> expected{{15, 0, 20, 7}, {3, 4, 5, 6}, {0, 10, 8, 16}};
    EXPECT_EQ(work.blits, expected);
    EXPECT_EQ(work.filledPixels, 324);
}

}  // namespace
}  // namespace zan
