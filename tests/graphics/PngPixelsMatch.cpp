// Whether two picture files show the same pixels, for the scripted runs that check screenshots
// against goldens: status 0 when they do, 1 (with what differs on stdout) when not, 2 when a
// file cannot be read as a picture.
#include <cstdio>
#include <exception>

#include "PixelDifference.h"
#include "graphics/VeloraPicture.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: png_pixels_match GOT WANT\n");
        return 2;
    }
    zan::TBitmap got, want;
    try {
        got = zan::ReadPictureFile(argv[1]);
        want = zan::ReadPictureFile(argv[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "png_pixels_match: %s\n", e.what());
        return 2;
    }
    const std::string difference = zan::PixelDifference(got, want);
    if (difference.empty()) return 0;
    std::printf("%s\n", difference.c_str());
    return 1;
}
