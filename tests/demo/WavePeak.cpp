// The peak of a 16-bit PCM wave file (the largest sample magnitude, 0 to 32768) on stdout, for
// the scripted run that checks the audio it rendered: status 0, or 2 when the file is no such
// wave.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "WaveSamples.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: wave_peak FILE\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const auto samples = zan::WaveSamples(std::string((std::istreambuf_iterator<char>(in)), {}));
    if (samples.empty()) {
        std::fprintf(stderr, "wave_peak: %s is no 16-bit wave with samples\n", argv[1]);
        return 2;
    }
    int peak = 0;
    for (const auto v : samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
    std::printf("%d\n", peak);
    return 0;
}
