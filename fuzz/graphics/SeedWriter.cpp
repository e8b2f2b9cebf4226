// Writes a small seed corpus of pictures made with the project's own writers into a folder.
#include <iostream>
#include <string>
#include <vector>

#include "graphics/VeloraWriters.h"

namespace {

// Encodes synthetic bitmaps in the format that SEED_KIND selects at compile time and writes them
// to the given folder as seed0, seed1 and so on. Sample derives each pixel byte from its index
// alone, so repeated runs encode the same pictures; index 5 gives (35 + 1) % 37 = 36, the largest
// value possible.
zan::TBitmap Sample(int width, int height, int bits) {
    zan::TBitmap bitmap;
    bitmap.Resize(width, height, bits);
    for (std::size_t i = 0; i < bitmap.pixels.size(); ++i)
        bitmap.pixels[i] = static_cast<std::uint8_t>((i * 7 + i / 5) % 37);
    for (int i = 0; i < 256; ++i)
        bitmap.palette[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                             static_cast<std::uint8_t>(i * 3), 0};
    return bitmap;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " FOLDER\n";
        return 1;
    }
    const std::string folder = argv[1];
    const std::string kind = SEED_KIND;
    int n = 0;
    const auto put = [&](const std::vector<std::uint8_t>& bytes) {
        zan::WriteWholeFile(folder + "/seed" + std::to_string(n++), bytes);
    };
    // Widths 1, 7 and 33 leave BMP rows that need padding to four bytes at both depths; width 16
    // needs none.
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{1, 1}, {7, 3}, {16, 16}, {33, 9}}) {
        if (kind == "png") {
            put(zan::EncodePng(Sample(w, h, 8)));
            put(zan::EncodePng(Sample(w, h, 24)));
        } else if (kind == "xyz") {
            put(zan::EncodeXyz(Sample(w, h, 8)));
        } else {
            put(zan::EncodeBmp(Sample(w, h, 8)));
            put(zan::EncodeBmp(Sample(w, h, 8), true));
            put(zan::EncodeBmp(Sample(w, h, 24)));
        }
    }
    return 0;
}
