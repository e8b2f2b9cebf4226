// The board's place in windows and screens of every shape.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/BoardPlace.h"

namespace zan {

void PrintTo(const TBoardPlace& p, std::ostream* out) {
    *out << p.width << "x" << p.height << "+" << p.x << "+" << p.y;
}

namespace {

TEST(BoardPlace, WindowsTakeWholeMultiplesScreensTheLargestFit) {
    struct TCase {
        int width, height;
        bool wholeMultiple;
        TBoardPlace place;
    };
    const TCase cases[] = {
        {320, 240, true, {0, 0, 320, 240}},         // the plain window
        {640, 480, true, {0, 0, 640, 480}},         // the doubled window: exactly twice
        {1280, 960, true, {0, 0, 1280, 960}},       // the doubled window at double density
        {642, 484, true, {1, 2, 640, 480}},         // a window a frame larger than asked for
        {800, 600, true, {80, 60, 640, 480}},       // no uneven pixels in a window
        {300, 200, true, {17, 0, 266, 200}},        // smaller than the board: shrunk to fit
        {960, 720, false, {0, 0, 960, 720}},        // a screen three times the board
        {800, 600, false, {0, 0, 800, 600}},        // the same proportions, not a whole multiple
        {1920, 1080, false, {240, 0, 1440, 1080}},  // wide: black left and right
        {1280, 1024, false, {0, 32, 1280, 960}},    // tall: black above and below
        {0, 480, true, {}},                         // minimised
        {640, -1, false, {}},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(BoardPlace(c.width, c.height, 320, 240, c.wholeMultiple), c.place)
            << c.width << "x" << c.height << (c.wholeMultiple ? " window" : " screen");
    }
}

}  // namespace
}  // namespace zan
