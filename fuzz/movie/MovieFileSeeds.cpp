// Writes a small seed corpus for the movie fuzz target: our test movie, short and small, as
// "avi" and "mpg".
#include <filesystem>
#include <vector>

#include "TMoviePattern.h"
#include "platform/movie/TMovieEncoder.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    const struct {
        const char* name;
        int sampleRate;  // the lowest each container's sound takes
    } movies[] = {{"pattern.avi", 8000}, {"pattern.mpg", 32000}};
    for (const auto& m : movies) {
        zan::TMovieFormat format;
        format.width = 32;
        format.height = 24;
        format.sampleRate = m.sampleRate;
        const zan::movie::TMoviePattern pattern(format.width, format.height, format.framesPerSecond,
                                                format.sampleRate);
        zan::TMovieEncoder encoder((dir / m.name).string(), format);
        for (int n = 0; n < 10; ++n) {
            encoder.AddPicture(pattern.Picture(n).data());
            const std::vector<float> sound = pattern.Sound(n);
            encoder.AddSound(sound.data(), sound.size() / 2);
        }
        encoder.Finish();
    }
    return 0;
}
