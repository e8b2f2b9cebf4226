// The SDL platform's clock: real time, or a multiple of it while fast-forwarding, never leaping.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/sdl/TSdlPlatform.h"

namespace zan {
namespace {

TEST(SdlClock, RunsAtTheRateItIsGivenFromWhereItStands) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    const std::unique_ptr<IPlatform> platform = CreateSdlPlatform();
    // Game milliseconds over a stretch of real time, with the real milliseconds it took.
    const auto stretch = [&platform](std::uint64_t& game, double& real) {
        const auto realStart = std::chrono::steady_clock::now();
        const std::uint64_t start = platform->NowMs();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        game = platform->NowMs() - start;
        real =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - realStart)
                .count();
    };
    for (int rate : {1, 4, 1}) {
        const std::uint64_t before = platform->NowMs();
        platform->SetClockRate(rate);
        const std::uint64_t after = platform->NowMs();
        EXPECT_GE(after, before);
        EXPECT_LE(after, before + 5);  // no leap either way
        std::uint64_t game = 0;
        double real = 0;
        stretch(game, real);
        EXPECT_NEAR(static_cast<double>(game), rate * real, 2.0 * rate) << rate;
    }
    unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
}  // namespace zan
