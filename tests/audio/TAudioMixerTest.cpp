// The mixer on its own: a play request alone waits one block for what follows it; the limiter.
#include "audio/TAudioMixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "AudioFixtures.h"

namespace zan {
namespace {

std::shared_ptr<TWaveData> LevelWave(float level, std::size_t frames = 4800) {
    auto wave = std::make_shared<TWaveData>();
    wave->sampleRate = 48000;
    wave->samples.assign(2 * frames, level);
    return wave;
}

std::unique_ptr<TMusicStream> LevelMusic() {
    return std::make_unique<TWaveMusicStream>(LevelWave(0.5f), 48000);
}

TEST(TAudioMixerTest, LonePlayRequestWaitsOneBlockOnALiveOutput) {
    struct Case {
        bool hold;
        bool withFadeIn;
        double firstBlock;  // level (root mean square) of the first block
    };
    // A fade-in over exactly one block ramps 0.5 up from silence: 0.5 / sqrt(3).
    for (const Case c :
         {Case{true, false, 0}, Case{true, true, 0.5 / std::sqrt(3.0)}, Case{false, false, 0.5}}) {
        SCOPED_TRACE(testing::Message() << "hold " << c.hold << ", fade-in " << c.withFadeIn);
        TAudioMixer mixer(48000);
        mixer.SetHoldLonePlay(c.hold);
        mixer.Post(TMixPlayMusic{LevelMusic(), 1});
        if (c.withFadeIn) mixer.Post(TMixFadeInMusic{20});
        std::vector<float> block(2 * 960);
        mixer.Render(block.data(), 960);
        EXPECT_NEAR(test::Rms(block, 0), c.firstBlock, 2e-3);
        EXPECT_TRUE(mixer.Status().playing);
        mixer.Render(block.data(), 960);
        EXPECT_NEAR(test::Rms(block, 0), 0.5, 1e-3);
    }
}

TEST(TAudioMixerTest, LoudSumsBendBelowFullScaleAndRecover) {
    for (int sounds : {1, 2, 4, 8}) {
        SCOPED_TRACE(sounds);
        TAudioMixer mixer(48000);
        mixer.Post(TMixPlayMusic{LevelMusic(), 1});
        // Sounds of 0.1 s at level 0.5 (a gain of 1), over music at 0.5 that goes on.
        for (int i = 0; i < sounds; ++i) mixer.Post(TMixPlaySound{LevelWave(0.5f), 100, 100, 50});
        std::vector<float> loud(2 * 4800);
        mixer.Render(loud.data(), 4800);
        float top = 0;
        for (float v : loud) top = std::max(top, std::abs(v));
        const float sum = 0.5f * static_cast<float>(1 + sounds);
        EXPECT_NEAR(top, TAudioMixer::LimitedPeak(sum), 1e-4);
        EXPECT_LT(top, 0.99f);
        if (sum <= 0.7f) {
            EXPECT_FLOAT_EQ(top, sum);
        }
        // Once the sounds are over the music comes back to its own level.
        std::vector<float> after(2 * 48000);
        mixer.Render(after.data(), 48000);
        EXPECT_NEAR(after.back(), 0.5f, 1e-3);
    }
    EXPECT_FLOAT_EQ(TAudioMixer::LimitedPeak(0.3f), 0.3f);
    EXPECT_LT(TAudioMixer::LimitedPeak(100.0f), 0.99f);
    EXPECT_GT(TAudioMixer::LimitedPeak(1.0f), TAudioMixer::LimitedPeak(0.9f));
}

}  // namespace
}  // namespace zan
