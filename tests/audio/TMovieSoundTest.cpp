// A movie's sound through the audio library: heard in the order written, beside the music,
// held while paused, dropped when the ring is full, and gone once the movie stops.
#include "audio/TMovieSound.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "audio/Melvox.h"

namespace zan {
namespace {

constexpr int kRate = 48000;

TEST(TMovieSoundTest, TakesFramesInOrderAddsThemAndHoldsWhilePaused) {
    TMovieSound sound(8);
    const std::vector<float> in = {0.1f, -0.1f, 0.2f, -0.2f, 0.3f, -0.3f};
    sound.Write(in.data(), 3);
    std::vector<float> out(4, 1.0f);
    sound.SetPaused(true);
    EXPECT_EQ(sound.Mix(out.data(), 2), 0u);
    EXPECT_EQ(out, std::vector<float>(4, 1.0f));
    sound.SetPaused(false);
    EXPECT_EQ(sound.Mix(out.data(), 2), 2u);
    // Added to what is there.
    EXPECT_FLOAT_EQ(out[0], 1.1f);
    EXPECT_FLOAT_EQ(out[1], 0.9f);
    EXPECT_FLOAT_EQ(out[2], 1.2f);
    EXPECT_FLOAT_EQ(out[3], 0.8f);
    EXPECT_EQ(sound.Queued(), 1u);
    // Taken unheard.
    EXPECT_EQ(sound.Mix(nullptr, 5), 1u);
    EXPECT_EQ(sound.Queued(), 0u);
}

TEST(TMovieSoundTest, WrapsAroundAndDropsWhatDoesNotFit) {
    TMovieSound sound(4);
    std::vector<float> in;
    for (int i = 0; i < 12; ++i) in.push_back(static_cast<float>(i) / 100);
    sound.Write(in.data(), 3);  // frames 0, 1, 2
    sound.Mix(nullptr, 2);
    sound.Write(in.data() + 6, 3);  // frames 3, 4, 5: all fit behind frame 2
    sound.Write(in.data(), 1);      // full: dropped
    std::vector<float> out(8, 0.0f);
    ASSERT_EQ(sound.Mix(out.data(), 4), 4u);
    for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(out[i], static_cast<float>(i + 4) / 100) << i;
}

TEST(TMovieSoundTest, TheMixerPlaysAMoviesSoundUntilItStops) {
    TMelvoxOptions options;
    options.output = std::make_unique<TNullAudioOutput>(kRate);
    TMelvox melvox(std::move(options));
    MelvoxCreate(melvox);
    MelvoxInitMidi(melvox);
    MelvoxInitWave(melvox);
    TNullAudioOutput& out = *melvox.Headless();
    out.SetCapture(true);
    TMovieAudioSink* sink = melvox.StartMovieSound();
    ASSERT_NE(sink, nullptr);
    const std::vector<float> quarter(2 * 480, 0.25f);
    sink->Write(quarter.data(), 480);
    out.AdvanceFrames(960);
    const std::vector<float>& heard = out.Captured();
    ASSERT_EQ(heard.size(), 2u * 960);
    // 10 ms of the movie's level, then silence once its sound runs dry.
    EXPECT_NEAR(heard[0], 0.25f, 0.01f);
    EXPECT_NEAR(heard[2 * 479 + 1], 0.25f, 0.01f);
    EXPECT_FLOAT_EQ(heard[2 * 480], 0.0f);
    melvox.StopMovieSound();
    sink->Write(quarter.data(), 480);
    out.ClearCaptured();
    out.AdvanceFrames(480);
    for (float v : out.Captured()) ASSERT_EQ(v, 0.0f);
}

}  // namespace
}  // namespace zan
