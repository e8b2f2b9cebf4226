// zanmovie: writes the test movies of the tests and the demo, made from code, as "avi" or "mpg".
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "TMoviePattern.h"
#include "platform/movie/TMovieEncoder.h"

namespace {

const char* kUsage =
    "usage: zanmovie OUT.avi|OUT.mpg [SECONDS]\n"
    "  a 160x120 movie of 25 pictures a second with a 44.1 kHz stereo tone, SECONDS long\n"
    "  (default 2): MPEG-4 and PCM in an avi, MPEG-1 and MPEG audio layer II in an mpg\n";

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    int seconds = 2;
    if (args.size() == 2) {
        try {
            seconds = std::stoi(args[1]);
        } catch (const std::exception&) {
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
        zan::TMovieEncoder encoder(args[0], format);
        for (int n = 0; n < seconds * format.framesPerSecond; ++n) {
            encoder.AddPicture(pattern.Picture(n).data());
            const std::vector<float> sound = pattern.Sound(n);
            encoder.AddSound(sound.data(), sound.size() / 2);
        }
        encoder.Finish();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zanmovie: %s\n", e.what());
        return 1;
    }
    return 0;
}
