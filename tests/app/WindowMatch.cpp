// Whether an X screen dump (xwd) shows a board screenshot, at the zoom and place given or else at
// every place and zoom 1 to 3; status 0 when at least 98% of sampled pixels match, 1 otherwise.
// A board of one colour is refused, so a blank window cannot pass.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "graphics/VeloraPicture.h"

namespace {

std::uint32_t Be32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::uint32_t{b[at]} << 24 | std::uint32_t{b[at + 1]} << 16 |
           std::uint32_t{b[at + 2]} << 8 | b[at + 3];
}

struct TScreen {
    int width = 0, height = 0;
    std::vector<std::uint32_t> rgb;  // 0xRRGGBB
};

// A 24- or 32-bit ZPixmap dump, as xwd writes it.
bool ReadXwd(const std::string& path, TScreen& screen) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> b((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
    if (b.size() < 100) return false;
    const std::uint32_t headerSize = Be32(b, 0), format = Be32(b, 8);
    const int width = static_cast<int>(Be32(b, 16)), height = static_cast<int>(Be32(b, 20));
    const std::uint32_t byteOrder = Be32(b, 28), bitsPerPixel = Be32(b, 44),
                        bytesPerLine = Be32(b, 48);
    const std::uint32_t colors = Be32(b, 76);
    if (format != 2 || (bitsPerPixel != 32 && bitsPerPixel != 24)) return false;
    const std::size_t start = headerSize + 12u * colors;
    if (b.size() < start + std::size_t{bytesPerLine} * height) return false;
    screen.width = width;
    screen.height = height;
    screen.rgb.resize(static_cast<std::size_t>(width) * height);
    const std::size_t step = bitsPerPixel / 8;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = &b[start + std::size_t{bytesPerLine} * y + step * x];
            // Blue first in memory when the dump is least significant byte first.
            const std::uint32_t v = byteOrder == 0
                                        ? (p[2] << 16 | p[1] << 8 | p[0])
                                        : (p[step - 3] << 16 | p[step - 2] << 8 | p[step - 1]);
            screen.rgb[static_cast<std::size_t>(y) * width + x] = v;
        }
    return true;
}

bool Near(std::uint32_t a, std::uint32_t b) {
    for (int shift : {0, 8, 16}) {
        if (std::abs(static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255)) >
            12)
            return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 6) {
        std::fprintf(stderr, "usage: window_match SCREEN.xwd BOARD.png [ZOOM X Y]\n");
        return 2;
    }
    TScreen screen;
    if (!ReadXwd(argv[1], screen)) {
        std::fprintf(stderr, "window_match: cannot read %s\n", argv[1]);
        return 2;
    }
    const zan::TBitmap board = zan::ReadPictureFile(argv[2]);
    if (board.Paletted()) return 2;
    auto boardAt = [&](int x, int y) {
        const std::uint8_t* p = board.Row(y) + 3 * x;  // red, green, blue
        return std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
    };
    std::vector<std::pair<int, int>> samples;
    bool varied = false;
    for (int y = 2; y < board.height; y += 7)
        for (int x = 3; x < board.width; x += 9) {
            samples.push_back({x, y});
            varied = varied || boardAt(x, y) != boardAt(3, 2);
        }
    if (!varied) {
        std::fprintf(stderr, "window_match: the board is one colour; nothing to recognise\n");
        return 1;
    }
    // The share of samples that match with the board at zoom `zoom` and top left (ox, oy); only
    // a quick look at a few samples when `quick`.
    auto score = [&](int zoom, int ox, int oy, bool quick) {
        if (ox < 0 || oy < 0 || ox + board.width * zoom > screen.width ||
            oy + board.height * zoom > screen.height)
            return 0.0;
        const std::size_t step = quick ? 61 : 1;
        int hits = 0, tried = 0;
        for (std::size_t k = 0; k < samples.size(); k += step, ++tried) {
            const auto [x, y] = samples[k];
            hits += Near(
                screen.rgb[static_cast<std::size_t>(oy + zoom * y) * screen.width + ox + zoom * x],
                boardAt(x, y));
        }
        return static_cast<double>(hits) / tried;
    };
    double best = 0;
    int bestZoom = 0, bestX = 0, bestY = 0;
    auto consider = [&](int zoom, int ox, int oy) {
        if (score(zoom, ox, oy, true) < 0.8) return;
        const double s = score(zoom, ox, oy, false);
        if (s > best) {
            best = s;
            bestZoom = zoom;
            bestX = ox;
            bestY = oy;
        }
    };
    if (argc == 6) {
        // The one place the board must fill.
        consider(std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]));
    } else {
        for (int zoom = 1; zoom <= 3; ++zoom)
            for (int oy = 0; oy + board.height * zoom <= screen.height; ++oy)
                for (int ox = 0; ox + board.width * zoom <= screen.width; ++ox)
                    consider(zoom, ox, oy);
    }
    std::printf("window_match: best match %.1f%% (zoom %d at %d, %d)\n", 100 * best, bestZoom,
                bestX, bestY);
    return best >= 0.98 ? 0 : 1;
}
