// The mixer on its own: a play request alone waits one block for what follows it.
#include "script/audio/TAudioMixer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "AudioFixtures.h"

namespace zan {
namespace {

std::unique_ptr<TMusicStream> LevelMusic() {
    auto wave = std::make_shared<TWaveData>();
    wave->sampleRate = 48000;
    wave->samples.assign(2 * 4800, 0.5f);
    return std::make_unique<TWaveMusicStream>(std::move(wave), 48000);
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

}  // namespace
}  // namespace zan
