// Movies on the display device: where the picture goes on the board, the movie's own time on
// the virtual clock, its end, the skip keys, the global keys and closing during a movie, and a
// file that cannot be played.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "TScriptedMovie.h"
#include "core/TVeloraDraw.h"
#include "core/VeloraExceptions.h"
#include "graphics/TVeloraBoard.h"
#include "platform/headless/THeadlessPlatform.h"

namespace zan {
namespace {

constexpr std::uint16_t kRed = 0xF800;
constexpr std::uint16_t kGreen = 0x07E0;

TKeySet Keys(TKey key) {
    TKeySet keys;
    keys.Set(key);
    return keys;
}

struct TMovieDevice {
    TMovieDevice() {
        draw.schedule().SetFrameRate(60);
        draw.schedule().SetMaxLag(20);
        draw.SetMoviePlayer(&movies);
        draw.Open();
        // The schedule runs, as in a game: the first frame after opening comes at once.
        draw.WaitFrame();
        draw.onFrameWait = [this](long) { ++waits; };
    }
    std::uint16_t Pixel(int x, int y) { return draw.board().View().pixels[y * 320 + x]; }

    THeadlessPlatform platform;
    TVeloraDraw draw{platform};
    TScriptedMovieOpener movies;
    long waits = 0;
};

TEST(MoviePlay, ThePictureFillsItsRectangleOfTheBoardCutAtTheEdges) {
    const struct {
        int x, y, w, h;
        int left, top, right, bottom;  // the board pixels it covers; empty: none
    } cases[] = {
        {0, 0, 320, 240, 0, 0, 320, 240},
        {100, 50, 40, 30, 100, 50, 140, 80},
        {-10, -20, 30, 40, 0, 0, 20, 20},
        {300, 230, 40, 40, 300, 230, 320, 240},
        {0, 0, 0, 100, 0, 0, 0, 0},
        {400, 0, 50, 50, 0, 0, 0, 0},
        {-2147483647, 5, 2147483647, 10, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        TMovieDevice d;
        d.movies.length = 0.05;
        d.draw.PlayMovie("Movie/Test.avi", c.x, c.y, c.w, c.h, {});
        int inside = 0;
        for (int y = 0; y < 240; ++y) {
            for (int x = 0; x < 320; ++x) {
                const bool in = x >= c.left && x < c.right && y >= c.top && y < c.bottom;
                EXPECT_EQ(d.Pixel(x, y), in ? kRed : 0)
                    << c.x << "," << c.y << " at " << x << "," << y;
                if (d.Pixel(x, y) != (in ? kRed : 0)) goto next;
                inside += in;
            }
        }
        EXPECT_EQ(inside, (c.right - c.left) * (c.bottom - c.top));
        ASSERT_EQ(d.movies.opened.size(), 1u);
        EXPECT_EQ(d.movies.opened[0].path, "Movie/Test.avi");
    next:;
    }
}

TEST(MoviePlay, PicturesComeAtTheMoviesOwnTimeOnTheVirtualClock) {
    TMovieDevice d;
    d.movies.pictures = {{0.0, kRed}, {0.5, kGreen}};
    d.movies.length = 1.0;
    std::vector<std::uint16_t> shown;
    std::vector<long> numbers;
    d.draw.onFrameWait = [&](long) {
        shown.push_back(d.Pixel(10, 10));
        numbers.push_back(d.draw.moviePicture());
        EXPECT_TRUE(d.draw.moviePlaying());
        EXPECT_EQ(d.draw.movieFile(), "Intro.mpg");
        EXPECT_EQ(d.draw.movieRect(), (TRect{8, 6, 58, 46}));
    };
    d.draw.PlayMovie("Intro.mpg", 8, 6, 50, 40, {});
    const std::vector<double>& times = d.movies.times;
    // A second at 60 frames a second: the movie's time moves one frame period at each wait.
    ASSERT_GE(times.size(), 59u);
    ASSERT_LE(times.size(), 62u);
    EXPECT_EQ(times.front(), 0.0);
    EXPECT_GE(times.back(), 1.0);
    for (std::size_t i = 1; i < times.size(); ++i) {
        EXPECT_NEAR(times[i] - times[i - 1], 1.0 / 60, 0.0015) << i;
    }
    // Each wait shows the picture due at the time advanced to just before it.
    ASSERT_EQ(shown.size(), times.size() - 1);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i], times[i] >= 0.5 ? kGreen : kRed) << i;
        EXPECT_EQ(numbers[i], times[i] >= 0.5 ? 2 : 1) << i;
    }
    // Over: the device holds no movie.
    EXPECT_FALSE(d.draw.moviePlaying());
    EXPECT_TRUE(d.draw.movieRect().Empty());
    EXPECT_EQ(d.draw.moviePicture(), 0);
}

TEST(MoviePlay, TheSkipKeyEndsAMovieWhenTheSettingAllows) {
    for (const bool allowed : {true, false}) {
        TMovieDevice d;
        d.draw.movieSkip = allowed;
        int asked = 0;
        TMovieCall call;
        call.skipPressed = [&] { return ++asked == 10; };
        d.draw.PlayMovie("Test.avi", 0, 0, 320, 240, call);
        EXPECT_EQ(d.waits, allowed ? 10 : static_cast<long>(d.movies.times.size()) - 1) << allowed;
        EXPECT_EQ(asked, allowed ? 10 : 0);
        EXPECT_FALSE(d.draw.moviePlaying());
    }
}

TEST(MoviePlay, ResetAndClosingActDuringAMovie) {
    {
        TMovieDevice d;
        d.draw.inMain = true;
        d.draw.onFrameWait = [&](long n) {
            if (n == 5) d.platform.SetHeldKeys(Keys(TKey::F12));
        };
        EXPECT_THROW(d.draw.PlayMovie("Test.avi", 0, 0, 320, 240, {}), EVeloraDrawReset);
        EXPECT_FALSE(d.draw.moviePlaying());
        EXPECT_TRUE(d.draw.movieRect().Empty());
    }
    {
        TMovieDevice d;
        d.draw.onFrameWait = [&](long n) {
            if (n == 3) d.platform.RequestQuit();
        };
        EXPECT_THROW(d.draw.PlayMovie("Test.avi", 0, 0, 320, 240, {}), EVeloraDrawAbort);
        EXPECT_FALSE(d.draw.moviePlaying());
    }
    {
        // F5 changes the zoom and the movie goes on to its end.
        TMovieDevice d;
        d.draw.inMain = true;
        d.draw.SetScreenZoom(true);
        d.draw.onFrameWait = [&](long n) {
            if (n == 5) d.platform.SetHeldKeys(Keys(TKey::F5));
        };
        d.draw.PlayMovie("Test.avi", 0, 0, 320, 240, {});
        EXPECT_FALSE(d.draw.ScreenZoom());
        EXPECT_GE(d.movies.times.back(), 1.0);
    }
}

// The headless platform, but for a while another program is the active one.
class TAwayPlatform final : public IPlatform {
public:
    std::uint64_t NowMs() override { return inner.NowMs(); }
    void SleepMs(std::uint32_t ms) override { inner.SleepMs(ms); }
    void Idle(std::uint64_t untilMs) override { inner.Idle(untilMs); }
    void SetClockRate(int times) override { inner.SetClockRate(times); }
    void StartSampler(std::uint32_t periodMs, std::function<void()> sample) override {
        inner.StartSampler(periodMs, std::move(sample));
    }
    void StopSampler() override { inner.StopSampler(); }
    void PumpEvents(std::vector<TPlatformEvent>& events) override { inner.PumpEvents(events); }
    void WaitEvent() override { inner.WaitEvent(); }
    void ApplyScreenMode(bool fullScreen, bool zoom) override {
        inner.ApplyScreenMode(fullScreen, zoom);
    }
    void Present(const TPixelView& picture) override { inner.Present(picture); }
    void SetCaption(const std::string& caption) override { inner.SetCaption(caption); }
    void ShowMessage(const std::string& caption, const std::string& text) override {
        inner.ShowMessage(caption, text);
    }
    // Asked once or more at every frame wait; false while `awayFor` lasts.
    bool IsActive() override {
        if (awayFor <= 0) return true;
        --awayFor;
        return false;
    }
    TKeySet SampleKeys() override { return inner.SampleKeys(); }
    TKeySet HeldKeys() override { return inner.HeldKeys(); }
    TJoystickCaps JoystickCaps() override { return {}; }
    bool ReadJoystick(TJoystickState&) override { return false; }

    THeadlessPlatform inner;
    int awayFor = 0;
};

class TPauseLog : public TMovieAudioSink {
public:
    void Write(const float*, std::size_t) override {}
    void SetPaused(bool paused) override { log.push_back(paused); }
    std::vector<bool> log;
};

TEST(MoviePlay, BehindAnotherProgramTheMovieAndItsSoundHold) {
    TAwayPlatform platform;
    TVeloraDraw draw{platform};
    TScriptedMovieOpener movies;
    draw.schedule().SetFrameRate(60);
    draw.SetMoviePlayer(&movies);
    draw.Open();
    draw.WaitFrame();
    TPauseLog sound;
    TMovieCall call;
    call.audio = &sound;
    draw.onFrameWait = [&](long n) {
        // From the 10th frame of the movie on, about half a second away: standing still, the
        // wait looks for the window about once a millisecond.
        if (n == 11) platform.awayFor = 500;
    };
    std::vector<bool> pausedAtWait;
    draw.afterFrameWait = [&](long n) {
        if (n == 11) pausedAtWait = sound.log;
    };
    const std::uint64_t start = platform.NowMs();
    draw.PlayMovie("Test.avi", 0, 0, 320, 240, call);
    // Paused while away, going on after.
    EXPECT_EQ(pausedAtWait, (std::vector<bool>{true, false}));
    // A second of movie took half a second more.
    EXPECT_GT(platform.NowMs() - start, 1400u);
    // The movie's time passed over the half second: one frame period at each wait, that one too.
    const std::vector<double>& times = movies.times;
    for (std::size_t i = 1; i < times.size(); ++i) {
        EXPECT_LE(times[i] - times[i - 1], 1.0 / 60 + 0.0015) << i;
    }
    EXPECT_NEAR(static_cast<double>(times.size()), 61, 2);
}

TEST(MoviePlay, AFileThatCannotPlayRaisesItsErrorAndLeavesNoMovie) {
    TMovieDevice d;
    d.movies.failure = "Invalid data found when processing input";
    try {
        d.draw.PlayMovie("Broken.avi", 0, 0, 320, 240, {});
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "DirectShow Error(Invalid data found when processing input)");
    }
    EXPECT_FALSE(d.draw.moviePlaying());
    EXPECT_TRUE(d.draw.movieRect().Empty());
    EXPECT_EQ(d.waits, 0);
}

TEST(MoviePlay, WithoutAMoviePlayerAMovieIsPassedOver) {
    THeadlessPlatform platform;
    TVeloraDraw draw{platform};
    long waits = 0;
    draw.onFrameWait = [&](long) { ++waits; };
    draw.PlayMovie("Test.avi", 0, 0, 320, 240, {});
    EXPECT_EQ(waits, 0);
    EXPECT_FALSE(draw.moviePlaying());
}

}  // namespace
}  // namespace zan
