// The movie reader on our own test movies: the picture due at a time, scaled to the rectangle,
// the sound beside it, the end, and the errors of a file that cannot be played.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/EDirectShowError.h"
#include "platform/movie/TFfmpegMovie.h"

namespace zan {
namespace {

const std::string kMovies = ZAN_TEST_MOVIES;

class TRecordingSink : public TMovieAudioSink {
public:
    void Write(const float* stereo, std::size_t frames) override {
        samples.insert(samples.end(), stereo, stereo + frames * 2);
    }
    void SetPaused(bool) override {}
    std::vector<float> samples;
};

// 0xRRGGBB of a 5-6-5 pixel, the low bits filled from the high ones.
std::uint32_t Rgb(std::uint16_t p) {
    const std::uint32_t r = (p >> 11) & 31, g = (p >> 5) & 63, b = p & 31;
    return ((r << 3 | r >> 2) << 16) | ((g << 2 | g >> 4) << 8) | (b << 3 | b >> 2);
}

// Lossy codecs bring flat colours back close, not exact.
::testing::AssertionResult Near(std::uint32_t got, std::uint32_t want) {
    for (int shift : {16, 8, 0}) {
        const int a = static_cast<int>((got >> shift) & 255);
        const int b = static_cast<int>((want >> shift) & 255);
        if (std::abs(a - b) > 24) {
            return ::testing::AssertionFailure()
                   << std::hex << "0x" << got << " is not near 0x" << want;
        }
    }
    return ::testing::AssertionSuccess();
}

std::uint32_t At(const TMovie& movie, int x, int y) {
    const TPixelView p = movie.Picture();
    return Rgb(p.pixels[y * p.pitch + x]);
}

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string Message(const std::string& bytes) {
    try {
        TFfmpegMovie movie(std::string_view(bytes), 160, 120, nullptr, 0);
        while (movie.AdvanceTo(0.1)) break;
    } catch (const EDirectShowError& e) {
        return e.what();
    }
    return "no error";
}

TEST(MovieReader, PicturesComeByTheirTimesAtTheRectanglesSize) {
    for (const char* name : {"Test.avi", "Test.mpg"}) {
        SCOPED_TRACE(name);
        TFfmpegMovie movie(kMovies + "/" + name, 160, 120, nullptr, 0);
        EXPECT_EQ(movie.Picture().pixels, nullptr);
        // 0.3 s is picture 8 (times 0, 0.04, ..., 0.28): blue, the square's left edge at 4 x 7.
        ASSERT_TRUE(movie.AdvanceTo(0.3));
        EXPECT_EQ(movie.PictureNumber(), 8);
        ASSERT_EQ(movie.Picture().width, 160);
        ASSERT_EQ(movie.Picture().height, 120);
        EXPECT_TRUE(Near(At(movie, 100, 20), 0x2040C0));
        EXPECT_TRUE(Near(At(movie, 28 + 8, 52 + 8), 0xFFFFFF));
        EXPECT_TRUE(Near(At(movie, 28 + 24, 52 + 8), 0x2040C0));
        // The second second is red; picture 33 (1.28 s) has the square at 4 x 32 = 128.
        ASSERT_TRUE(movie.AdvanceTo(1.3));
        EXPECT_EQ(movie.PictureNumber(), 33);
        EXPECT_TRUE(Near(At(movie, 20, 100), 0xC04020));
        EXPECT_TRUE(Near(At(movie, 128 + 8, 52 + 8), 0xFFFFFF));
    }
}

TEST(MovieReader, APictureIsScaledToTheRectangle) {
    TFfmpegMovie movie(kMovies + "/Test.avi", 320, 60, nullptr, 0);
    ASSERT_TRUE(movie.AdvanceTo(0));
    ASSERT_EQ(movie.Picture().width, 320);
    ASSERT_EQ(movie.Picture().height, 60);
    // Twice as wide, half as high: picture 1's square spans x 0..32, y 26..34.
    EXPECT_TRUE(Near(At(movie, 16, 30), 0xFFFFFF));
    EXPECT_TRUE(Near(At(movie, 48, 30), 0x2040C0));
    EXPECT_TRUE(Near(At(movie, 16, 10), 0x2040C0));
}

TEST(MovieReader, TheSoundComesBesideThePicturesAndTheMovieEndsAfterItsLastPicture) {
    for (const char* name : {"Test.avi", "Test.mpg"}) {
        SCOPED_TRACE(name);
        TRecordingSink sink;
        TFfmpegMovie movie(kMovies + "/" + name, 160, 120, &sink, 48000);
        int frames = 0;
        while (movie.AdvanceTo(frames / 60.0)) {
            // Never far ahead of the picture.
            EXPECT_LE(sink.samples.size() / 2.0 / 48000, frames / 60.0 + 0.4) << frames;
            ++frames;
        }
        // 50 pictures of 1/25 s: two seconds.
        EXPECT_NEAR(frames, 120, 2);
        EXPECT_EQ(movie.PictureNumber(), 50);
        // Two seconds of a 440 Hz tone at a quarter of full scale, resampled to 48 kHz.
        const std::size_t count = sink.samples.size() / 2;
        EXPECT_NEAR(static_cast<double>(count) / 48000, 2.0, 0.06);
        double sum = 0;
        const std::size_t from = 4800, to = std::min<std::size_t>(count, 86400);
        for (std::size_t i = from; i < to; ++i) sum += sink.samples[2 * i] * sink.samples[2 * i];
        EXPECT_NEAR(std::sqrt(sum / static_cast<double>(to - from)), 0.25 / std::sqrt(2.0), 0.02);
    }
}

TEST(MovieReader, AFileThatCannotPlayGivesTheErrorWithTheDecodersReason) {
    try {
        TFfmpegMovie movie(kMovies + "/NoSuchMovie.avi", 160, 120, nullptr, 0);
        ADD_FAILURE() << "opened";
    } catch (const EDirectShowError& e) {
        EXPECT_STREQ(e.what(), "DirectShow Error(No such file or directory)");
    }
    const std::string avi = Bytes(kMovies + "/Test.avi");
    ASSERT_GT(avi.size(), 1000u);
    std::string unknownCodec = avi;
    for (std::size_t at = unknownCodec.find("FMP4"); at != std::string::npos;
         at = unknownCodec.find("FMP4", at)) {
        unknownCodec.replace(at, 4, "QQQQ");
    }
    std::string noPictures = avi;
    // Every byte after the header lists is damaged: nothing in the file decodes.
    const std::size_t movi = noPictures.find("movi");
    ASSERT_NE(movi, std::string::npos);
    for (std::size_t i = movi + 4; i < noPictures.size(); ++i) noPictures[i] = '\x55';
    const struct {
        std::string bytes;
        const char* message;
    } cases[] = {
        {"not a movie at all, only some words",
         "DirectShow Error(Invalid data found when processing input)"},
        {"", "DirectShow Error(Invalid data found when processing input)"},
        {unknownCodec, "DirectShow Error(Decoder not found)"},
        {noPictures, "DirectShow Error(Invalid data found when processing input)"},
    };
    for (const auto& c : cases) EXPECT_EQ(Message(c.bytes), c.message) << c.bytes.size();
}

TEST(MovieReader, AMovieInMemoryPlaysAsItsFile) {
    const std::string bytes = Bytes(kMovies + "/Test.mpg");
    TFfmpegMovie fromFile(kMovies + "/Test.mpg", 80, 60, nullptr, 0);
    TFfmpegMovie fromMemory(std::string_view(bytes), 80, 60, nullptr, 0);
    for (double t : {0.1, 0.5, 1.5}) {
        ASSERT_TRUE(fromFile.AdvanceTo(t));
        ASSERT_TRUE(fromMemory.AdvanceTo(t));
        const TPixelView a = fromFile.Picture(), b = fromMemory.Picture();
        for (int y = 0; y < 60; ++y) {
            for (int x = 0; x < 80; ++x) {
                ASSERT_EQ(a.pixels[y * a.pitch + x], b.pixels[y * b.pitch + x]) << t;
            }
        }
    }
}

}  // namespace
}  // namespace zan
