// The demo's movie of the lantern lit in the cave: its pictures and sound as drawn, and the
// movie files the demo is built with, as the player reads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "TLanternScene.h"
#include "platform/movie/TFfmpegMovie.h"

namespace zan {
namespace {

using movie::TLanternScene;

struct TRgb {
    int r, g, b;
};

TRgb Split(std::uint32_t p) {
    return {static_cast<int>(p >> 16 & 255), static_cast<int>(p >> 8 & 255),
            static_cast<int>(p & 255)};
}

TRgb At(const std::vector<std::uint32_t>& picture, int x, int y) {
    return Split(picture[static_cast<std::size_t>(y) * TLanternScene::kWidth + x]);
}

int Brightest(TRgb c) {
    return std::max({c.r, c.g, c.b});
}

double Mean(const std::vector<std::uint32_t>& picture) {
    double sum = 0;
    for (std::uint32_t p : picture) {
        const TRgb c = Split(p);
        sum += c.r + c.g + c.b;
    }
    return sum / static_cast<double>(picture.size());
}

// A warm light: red over green over blue, and not dim.
::testing::AssertionResult Warm(TRgb c, int least) {
    if (c.r > c.g && c.g > c.b && c.r >= least) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << c.r << ", " << c.g << ", " << c.b
                                         << ") is not a warm light of at least " << least;
}

TEST(LanternScene, TheCaveIsDarkUntilTheSparkAtTheWick) {
    const TLanternScene scene(11025);
    // 0.8 s at 25 pictures a second: pictures 0 to 19 are dark all over.
    for (int n = 0; n < 20; ++n) {
        const std::vector<std::uint32_t> picture = scene.Picture(n);
        int brightest = 0;
        for (std::uint32_t p : picture) brightest = std::max(brightest, Brightest(Split(p)));
        EXPECT_LT(brightest, 8) << "picture " << n;
    }
    // The spark: bright at the wick, the rock away from it still dark.
    const std::vector<std::uint32_t> spark = scene.Picture(20);
    int atWick = 0;
    for (int y = TLanternScene::kFlameY; y <= TLanternScene::kFlameY + 8; ++y) {
        for (int x = TLanternScene::kFlameX - 4; x <= TLanternScene::kFlameX + 4; ++x) {
            atWick = std::max(atWick, Brightest(At(spark, x, y)));
        }
    }
    EXPECT_GT(atWick, 200);
    for (auto [x, y] : {std::pair{20, 20}, {140, 20}, {30, 100}, {140, 100}}) {
        EXPECT_LT(Brightest(At(spark, x, y)), 16) << x << "," << y;
    }
}

TEST(LanternScene, TheLightSpreadsAsTheFlameGrowsThenHoldsWithThePartyDarkAgainstIt) {
    const TLanternScene scene(11025);
    // From the flame catching (1.4 s) to the flame grown (3 s, picture 75), every step brighter.
    double before = Mean(scene.Picture(35));
    for (int n = 40; n <= 75; n += 5) {
        const double now = Mean(scene.Picture(n));
        EXPECT_GT(now, before + 1) << "picture " << n;
        before = now;
    }
    // Grown: a bright yellow-white flame, warm light on the rock near and far, the party's
    // figures (left and right of the lantern) far darker than the rock between them.
    const std::vector<std::uint32_t> grown = scene.Picture(100);
    const TRgb flame = At(grown, TLanternScene::kFlameX, TLanternScene::kFlameY + 6);
    EXPECT_GT(flame.r, 240);
    EXPECT_GT(flame.g, 200);
    EXPECT_TRUE(Warm(At(grown, 100, 60), 0x60));
    EXPECT_TRUE(Warm(At(grown, 60, 60), 0x60));
    EXPECT_TRUE(Warm(At(grown, 80, 100), 0x50));
    const int rock = Brightest(At(grown, 115, 95));
    for (auto [x, y] : {std::pair{30, 95}, {50, 92}, {128, 95}}) {
        EXPECT_LT(Brightest(At(grown, x, y)) * 3, rock) << x << "," << y;
    }
    // The rock's light holds once grown; only the flame moves.
    for (int n : {75, 100, TLanternScene::kPictures - 1}) {
        const std::vector<std::uint32_t> picture = scene.Picture(n);
        for (auto [x, y] : {std::pair{100, 60}, {20, 20}, {140, 100}}) {
            EXPECT_EQ(picture[y * TLanternScene::kWidth + x], grown[y * TLanternScene::kWidth + x])
                << "picture " << n << " at " << x << "," << y;
        }
    }
}

// Where the sound crosses zero going up between two times.
int Crossings(const std::vector<float>& mono, int rate, double from, double to) {
    int count = 0;
    for (auto i = static_cast<std::size_t>(from * rate) + 1; i < to * rate; ++i) {
        if (mono[i - 1] < 0 && mono[i] >= 0) ++count;
    }
    return count;
}

float Peak(const std::vector<float>& mono, int rate, double from, double to) {
    float peak = 0;
    for (auto i = static_cast<std::size_t>(from * rate); i < to * rate && i < mono.size(); ++i) {
        peak = std::max(peak, std::abs(mono[i]));
    }
    return peak;
}

TEST(LanternScene, TheSoundIsSilentInTheDarkThenCracklesRisesAndChimes) {
    for (int rate : {TLanternScene::kAviSampleRate, TLanternScene::kMpgSampleRate}) {
        SCOPED_TRACE(rate);
        const TLanternScene scene(rate);
        std::vector<float> mono;
        for (int n = 0; n < TLanternScene::kPictures; ++n) {
            const std::vector<float> stereo = scene.Sound(n);
            for (std::size_t i = 0; i < stereo.size(); i += 2) {
                EXPECT_EQ(stereo[i], stereo[i + 1]);
                mono.push_back(stereo[i]);
            }
        }
        // Five seconds exactly, whatever the rate.
        ASSERT_EQ(mono.size(), static_cast<std::size_t>(5 * rate));
        EXPECT_EQ(Peak(mono, rate, 0, 0.79), 0.0f);
        EXPECT_GT(Peak(mono, rate, 0.8, 0.85), 0.08f);  // the spark's crackle
        EXPECT_GT(Peak(mono, rate, 1.5, 2.5), 0.05f);   // the tone
        EXPECT_GT(Peak(mono, rate, 3.0, 3.3), 0.1f);    // the chime
        EXPECT_LT(Peak(mono, rate, 0, 5), 0.5f);        // soft, never near clipping
        EXPECT_LT(Peak(mono, rate, 4.99, 5), 0.01f);    // faded out by the end
        // The tone rises: about 256 Hz at 1.5 s, about 387 Hz at 2.8 s.
        EXPECT_NEAR(Crossings(mono, rate, 1.4, 1.6), 0.2 * 256, 4);
        EXPECT_NEAR(Crossings(mono, rate, 2.7, 2.9), 0.2 * 387, 5);
    }
}

class TRecordingSink : public TMovieAudioSink {
public:
    void Write(const float* stereo, std::size_t frames) override {
        samples.insert(samples.end(), stereo, stereo + frames * 2);
    }
    void SetPaused(bool) override {}
    std::vector<float> samples;
};

TRgb Read(const TMovie& movie, int x, int y) {
    const TPixelView p = movie.Picture();
    const std::uint16_t v = p.pixels[y * p.pitch + x];
    const int r = v >> 11 & 31, g = v >> 5 & 63, b = v & 31;
    return {r << 3 | r >> 2, g << 2 | g >> 4, b << 3 | b >> 2};
}

TEST(LanternMovie, TheDemosMoviesPlayFiveSecondsFromDarknessToTheLanternsLight) {
    for (const char* name : {"Lantern.avi", "Lantern.mpg"}) {
        SCOPED_TRACE(name);
        TRecordingSink sink;
        TFfmpegMovie movie(std::string(ZAN_DEMO_GAME) + "/Movie/" + name, 160, 120, &sink, 48000);
        int frames = 0;
        while (movie.AdvanceTo(frames / 60.0)) {
            if (frames == 18) {  // 0.3 s: dark
                EXPECT_LT(Brightest(Read(movie, 40, 40)), 24);
                EXPECT_LT(Brightest(Read(movie, 100, 60)), 24);
            }
            if (frames == 240) {  // 4 s: the flame burns, the rock is lit
                EXPECT_GT(Read(movie, TLanternScene::kFlameX, TLanternScene::kFlameY + 6).r, 220);
                EXPECT_TRUE(Warm(Read(movie, 100, 60), 0x50));
            }
            ++frames;
        }
        EXPECT_NEAR(frames, 300, 2);
        EXPECT_EQ(movie.PictureNumber(), 125);
        const std::size_t count = sink.samples.size() / 2;
        EXPECT_NEAR(static_cast<double>(count) / 48000, 5.0, 0.1);
        float dark = 0, chime = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const float v = std::abs(sink.samples[2 * i]);
            if (i < 48000 * 7 / 10) dark = std::max(dark, v);
            if (i >= 48000 * 3 && i < 48000 * 7 / 2) chime = std::max(chime, v);
        }
        EXPECT_LT(dark, 0.02f);
        EXPECT_GT(chime, 0.08f);
    }
}

}  // namespace
}  // namespace zan
