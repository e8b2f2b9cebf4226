// A recorded window run's platform keeps a headless run's time base, paced to the wall clock, and
// gives the game only the keys taken from the real one at each frame wait.
#include <gtest/gtest.h>

#include <chrono>
#include <initializer_list>

#include "KeySets.h"
#include "app/TPacedPlatform.h"
#include "core/TVeloraDraw.h"

namespace zan {
namespace {

// The real platform: keys as a test holds them, a window that may lose the focus.
class TFakeWindow final : public THeadlessPlatform {
public:
    bool IsActive() override { return active; }
    void WaitEvent() override {
        ++waits;
        active = true;  // the player comes back
    }
    bool active = true;
    int waits = 0;
};

TEST(PacedPlatform, FrameWaitsKeepTheHeadlessTimeBaseAtTheWallClocksPace) {
    THeadlessPlatform headless;
    TFakeWindow window;
    window.SetStartDate(45000.25);
    TPacedPlatform paced(window, {}, {});
    int headlessSamples = 0, pacedSamples = 0;
    headless.StartSampler(10, [&] { ++headlessSamples; });
    paced.StartSampler(10, [&] { ++pacedSamples; });
    TVeloraDraw headlessDraw(headless), pacedDraw(paced);
    for (TVeloraDraw* draw : {&headlessDraw, &pacedDraw}) {
        draw->schedule().SetFrameRate(60);
        draw->schedule().SetMaxLag(20);
    }
    const auto start = std::chrono::steady_clock::now();
    constexpr int kWaits = 30;  // half a second at 60 a second
    for (int i = 0; i < kWaits; ++i) {
        headlessDraw.WaitFrame();
        pacedDraw.WaitFrame();
        ASSERT_EQ(paced.NowMs(), headless.NowMs()) << "wait " << i + 1;
        ASSERT_EQ(pacedSamples, headlessSamples) << "wait " << i + 1;
    }
    // The first frame is due at the schedule's start, so 29 periods of 1000/60 ms have passed,
    // and the clock stands 1 ms past the last frame's time: floor(29 * 1000 / 60) + 1. As much
    // has passed on the wall (a loaded machine may take longer, never shorter).
    EXPECT_EQ(paced.NowMs(), 484u);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(470));
    // Dates run from the real one's at the start, by the virtual clock.
    EXPECT_DOUBLE_EQ(paced.LocalDateTime(),
                     45000.25 + static_cast<double>(paced.NowMs()) / 86400000.0);
}

TEST(PacedPlatform, TheTimeStandsStillWhileAnotherProgramIsActive) {
    TFakeWindow window;
    TPacedPlatform paced(window, {}, {});
    int samples = 0;
    paced.StartSampler(10, [&] { ++samples; });
    window.active = false;
    paced.Idle(100);
    EXPECT_EQ(paced.NowMs(), 0u);
    EXPECT_EQ(samples, 0);
    EXPECT_EQ(window.waits, 1);
    EXPECT_TRUE(paced.IsActive());  // to the game: it never saw the time go by
    paced.Idle(100);
    EXPECT_EQ(paced.NowMs(), 100u);
    EXPECT_EQ(samples, 10);
}

TEST(PacedPlatform, TheGameHoldsTheKeysTakenAtAFrameWait) {
    const TKeySet fastForward = Keys({TKey::Shift, TKey::Tab});
    const TKeySet screenshot = Keys({TKey::F11});
    struct Case {
        TKeySet real;
        TKeySet script;  // what the recording writes
        TKeySet held;    // what the game's platform holds
    };
    const Case cases[] = {
        {Keys({TKey::Z}), Keys({TKey::Enter}), Keys({TKey::Enter})},
        // the player's own keys act, but are not the game's
        {Keys({TKey::Shift, TKey::Tab, TKey::Down}), Keys({TKey::Down}),
         Keys({TKey::Shift, TKey::Tab, TKey::Down})},
        {Keys({TKey::F11, TKey::A}), {}, Keys({TKey::F11})},
    };
    for (const Case& c : cases) {
        TFakeWindow window;
        TPacedPlatform paced(window, fastForward, screenshot);
        window.SetHeldKeys(c.real);
        EXPECT_EQ(paced.TakeKeys(), c.script);
        EXPECT_EQ(paced.HeldKeys(), c.held);
        EXPECT_EQ(paced.SampleKeys(), c.held);
    }

    // A key pressed and released between two frame waits is held for one.
    TFakeWindow window;
    TPacedPlatform paced(window, fastForward, screenshot);
    window.SetHeldKeys(Keys({TKey::X}));
    window.SetHeldKeys({});
    EXPECT_EQ(paced.TakeKeys(), Keys({TKey::Escape}));
    EXPECT_EQ(paced.TakeKeys(), TKeySet());

    // The window's own key presses never reach the game, its closing does.
    std::vector<TPlatformEvent> events;
    window.SetHeldKeys(Keys({TKey::F12}));
    window.RequestQuit();
    paced.PumpEvents(events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, TPlatformEvent::evQuit);
}

}  // namespace
}  // namespace zan
