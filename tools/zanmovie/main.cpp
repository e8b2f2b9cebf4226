// zanmovie: writes the test movies of the tests and the demo, made from code, as "avi" or "mpg".
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "TLanternScene.h"
#include "TMoviePattern.h"
#include "platform/movie/TMovieEncoder.h"

namespace {

// Turns the command line into a format and a picture source, then hands both to Write, which takes
// a picture and its sound by turns. Bad arguments print this text and return 2; an exception while
// encoding is reported and returns 1.
const char* kUsage =
    "usage: zanmovie OUT.avi|OUT.mpg [SECONDS]\n"
    "       zanmovie --scene lantern OUT.avi|OUT.mpg\n"
    "  a 160x120 movie of 25 pictures a second with a 44.1 kHz stereo tone, SECONDS long\n"
    "  (default 2): MPEG-4 and PCM in an avi, MPEG-1 and MPEG audio layer II in an mpg;\n"
    "  or the demo's 5 seconds of the lantern lit in the cave, with a chime\n";

// Encodes every picture and its sound, then closes the file.
template <typename TSource>
void Write(const std::string& path, const zan::TMovieFormat& format, const TSource& source,
           int pictures) {
    zan::TMovieEncoder encoder(path, format);
    for (int n = 0; n < pictures; ++n) {
        encoder.AddPicture(source.Picture(n).data());
        const std::vector<float> sound = source.Sound(n);
        // Sound gives two floats a frame, and the count passed here is in frames: 3528 floats are
        // 1764.
        encoder.AddSound(sound.data(), sound.size() / 2);
    }
    encoder.Finish();
}

int WriteScene(const std::vector<std::string>& args) {
    if (args.size() != 3 || args[1] != "lantern") {
        std::fputs(kUsage, stderr);
        return 2;
    }
    using zan::movie::TLanternScene;
    try {
        const std::string& path = args[2];
        // The size test comes first because size() - 4 would wrap round on a shorter path. Any
        // ending but ".mpg" gets the avi rate.
        const bool mpg = path.size() >= 4 && path.compare(path.size() - 4, 4, ".mpg") == 0;
        const int rate = mpg ? TLanternScene::kMpgSampleRate : TLanternScene::kAviSampleRate;
        const zan::TMovieFormat format{TLanternScene::kWidth, TLanternScene::kHeight,
                                       TLanternScene::kFramesPerSecond, rate};
        // The scene and the format must share one rate, or the samples made for a picture would
        // not last as long as the picture.
        Write(path, format, TLanternScene(rate), TLanternScene::kPictures);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zanmovie: %s\n", e.what());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "--scene") return WriteScene(args);
    int seconds = 2;
    if (args.size() == 2) {
        try {
            seconds = std::stoi(args[1]);
        } catch (const std::exception&) {
            // Text that is no number, or one too big for int, becomes 0 and so fails the range
            // check below. stoi stops at the first non-digit, so "5s" counts as 5.
            seconds = 0;
        }
    }
    if (args.empty() || args.size() > 2 || seconds < 1 || seconds > 60) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    try {
        const zan::TMovieFormat format;
        const zan::movie::TMoviePattern pattern(format.width, format.height, format.framesPerSecond,
                                                format.sampleRate);
        // Whole seconds become pictures: 2 seconds at 25 a second are 50.
        Write(args[0], format, pattern, seconds * format.framesPerSecond);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zanmovie: %s\n", e.what());
        return 1;
    }
    return 0;
}
