// The display device's own keys: fast-forward makes the clock run four times as fast, runs every
// frame and shows one in four; the screenshot key asks for a picture once per press.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "KeySets.h"
#include "TCountingPlatform.h"
#include "core/TVeloraDraw.h"

namespace zan {
namespace {

struct TDevice {
    TDevice() {
        draw.schedule().SetFrameRate(60);
        draw.schedule().SetMaxLag(20);
        draw.fastForwardKeys = Keys({TKey::Shift, TKey::Tab});
        draw.onSpeedChange = [this](int times) { speeds.push_back(times); };
        draw.Open();
        draw.WaitFrame();
    }
    void Hold(std::initializer_list<TKey> keys) { platform.inner.SetHeldKeys(Keys(keys)); }
    // Frames as a game loop runs them: a picture, then the wait.
    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) {
            draw.Present();
            draw.WaitFrame();
        }
    }

    test::TCountingPlatform platform;
    TVeloraDraw draw{platform};
    std::vector<int> speeds;
};

TEST(FastForward, HeldRunsEveryFrameFourTimesAsFastAndShowsOneInFour) {
    TDevice d;
    d.Hold({TKey::Shift, TKey::Tab});
    d.draw.WaitFrame();  // the wait that finds the keys held
    EXPECT_EQ(d.draw.speed(), 4);
    EXPECT_EQ(d.platform.rates, std::vector<int>{4});
    const long presentsBefore = d.platform.presents;
    const std::uint64_t start = d.platform.NowMs();
    const long wait = d.draw.frameWaits();
    d.RunFrames(240);
    // Four seconds of the player's clock, every frame of them, a picture shown for one in four.
    EXPECT_EQ(d.draw.frameWaits(), wait + 240);
    EXPECT_NEAR(static_cast<double>(d.platform.NowMs() - start), 4000.0, 2.0);
    EXPECT_EQ(d.draw.schedule().FrameRate(), 60);
    EXPECT_EQ(d.platform.presents - presentsBefore, 60);

    // Let go: the game's own rate again, every picture shown, the last one passed over too.
    d.draw.Present();  // at a frame that shows none
    d.Hold({});
    d.draw.WaitFrame();
    EXPECT_EQ(d.draw.speed(), 1);
    EXPECT_EQ(d.platform.rates, (std::vector<int>{4, 1}));
    const long presentsAfter = d.platform.presents;
    d.draw.WaitFrame();
    EXPECT_EQ(d.platform.presents, presentsAfter + 1);
    d.RunFrames(60);
    EXPECT_EQ(d.platform.presents, presentsAfter + 1 + 60);
    EXPECT_EQ(d.speeds, (std::vector<int>{4, 1}));
}

TEST(FastForward, OnlyTheWholeCombinationCounts) {
    const struct {
        std::initializer_list<TKey> held;
        bool fastForwardOn;  // the device has fast-forward keys
        int speed;
    } cases[] = {
        {{TKey::Shift, TKey::Tab}, true, 4},
        {{TKey::Shift, TKey::Tab, TKey::Enter}, true, 4},
        {{TKey::Tab}, true, 1},
        {{TKey::Shift}, true, 1},
        {{}, true, 1},
        {{TKey::Shift, TKey::Tab}, false, 1},
    };
    for (const auto& c : cases) {
        TDevice d;
        if (!c.fastForwardOn) d.draw.fastForwardKeys = {};
        d.platform.inner.SetHeldKeys(Keys(c.held));
        d.draw.WaitFrame();
        EXPECT_EQ(d.draw.speed(), c.speed);
        EXPECT_EQ(d.platform.inner.clockRate(), c.speed);
    }
}

TEST(Screenshot, OncePerPressOfTheWholeCombination) {
    const struct {
        std::initializer_list<TKey> combination;
        std::initializer_list<TKey> held;
        int shots;  // over two presses
    } cases[] = {
        {{TKey::F11}, {TKey::F11}, 2},
        {{TKey::F11}, {TKey::Shift, TKey::F11}, 2},
        {{TKey::Ctrl, TKey::F11}, {TKey::F11}, 0},
        {{TKey::Ctrl, TKey::F11}, {TKey::Ctrl, TKey::F11}, 2},
        {{TKey::Ctrl, TKey::F11}, {TKey::Ctrl}, 0},
        {{}, {TKey::F11}, 0},
    };
    for (const auto& c : cases) {
        TDevice d;
        int shots = 0;
        d.draw.screenshotKeys = Keys(c.combination);
        d.draw.onScreenshot = [&shots] { ++shots; };
        for (int press = 0; press < 2; ++press) {
            d.platform.inner.SetHeldKeys(Keys(c.held));
            d.RunFrames(3);  // held for three frames: still one press
            d.Hold({});
            d.RunFrames(1);
        }
        EXPECT_EQ(shots, c.shots);
    }
}

}  // namespace
}  // namespace zan
