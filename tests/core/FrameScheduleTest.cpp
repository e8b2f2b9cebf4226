// The frame schedule's arithmetic: lag, whole-second anchoring, the draw rule.
#include <gtest/gtest.h>

#include "core/TFrameSchedule.h"

namespace zan {
namespace {

TFrameSchedule Sixty() {
    TFrameSchedule s;
    s.SetFrameRate(60);
    s.SetMaxLag(20);
    s.Reset(1000);
    return s;
}

TEST(FrameSchedule, LagAndDrawRule) {
    struct Case {
        std::uint64_t now;
        int lag;
        bool draw;
    };
    // Frame period 16.67 ms, schedule base 1000, no frame scheduled yet.
    const Case cases[] = {
        {1000, 0, true},   {992, 0, true},    {983, -1, true},
        {1008, 0, true},   {1009, 1, true},   {1150, 9, true},
        {1158, 9, true},   {1159, 10, false}, {1000 + 1000 / 3, 20, false},
        {1350, 21, false},
    };
    const TFrameSchedule s = Sixty();
    for (const Case& c : cases) {
        EXPECT_EQ(s.Lag(c.now), c.lag) << "now " << c.now;
        EXPECT_EQ(s.ShouldDraw(c.now), c.draw) << "now " << c.now;
    }
}

TEST(FrameSchedule, ReanchorsOnWholeSeconds) {
    TFrameSchedule s = Sixty();
    for (int i = 0; i < 59; ++i) s.Advance();
    EXPECT_EQ(s.index(), 59);
    EXPECT_NEAR(s.NextFrameTime(), 1000 + 59 * 1000.0 / 60, 1e-9);
    s.Advance();
    // After 60 frames the base moves by exactly one second, whatever the period's rounding.
    EXPECT_EQ(s.base(), 2000u);
    EXPECT_EQ(s.index(), 0);
    for (int i = 0; i < 600; ++i) s.Advance();
    EXPECT_EQ(s.base(), 12000u);
}

TEST(FrameSchedule, SettersIgnoreBadValues) {
    TFrameSchedule s;
    EXPECT_EQ(s.FrameRate(), 20);
    EXPECT_EQ(s.MaxLag(), 4);
    s.SetFrameRate(0);
    s.SetFrameRate(-5);
    EXPECT_EQ(s.FrameRate(), 20);
    s.SetMaxLag(1);
    EXPECT_EQ(s.MaxLag(), 1);
    s.SetMaxLag(0);
    EXPECT_EQ(s.MaxLag(), 1);
    // With a limit of 1 the draw rule needs a lag below 0: only when ahead of time.
    s.Reset(0);
    EXPECT_FALSE(s.ShouldDraw(0));
}

}  // namespace
}  // namespace zan
