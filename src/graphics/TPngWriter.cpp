// Interim PNG writer.
#include "graphics/TPngWriter.h"

#include <zlib.h>

#include <fstream>
#include <stdexcept>
#include <vector>

#include "graphics/TVeloraBoard.h"

namespace zan {
namespace {
void Chunk(std::ofstream& out, const char* type, const std::vector<unsigned char>& data) {
    const auto be = [&](std::uint32_t v) {
        const unsigned char b[4] = {
            static_cast<unsigned char>(v >> 24), static_cast<unsigned char>(v >> 16),
            static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)};
        out.write(reinterpret_cast<const char*>(b), 4);
    };
    be(static_cast<std::uint32_t>(data.size()));
    out.write(type, 4);
    out.write(reinterpret_cast<const char*>(data.data()),
              static_cast<std::streamsize>(data.size()));
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
    crc = crc32(crc, data.data(), static_cast<uInt>(data.size()));
    be(static_cast<std::uint32_t>(crc));
}
}  // namespace

void WriteBoardPng(const TVeloraBoard& board, const std::string& path) {
    const TPixelView v = board.View();
    std::vector<unsigned char> raw;
    for (int y = 0; y < v.height; ++y) {
        raw.push_back(0);
        for (int x = 0; x < v.width; ++x) {
            const std::uint16_t p = v.pixels[y * v.pitch + x];
            const int r = p >> 11, g = (p >> 5) & 63, b = p & 31;
            raw.push_back(static_cast<unsigned char>((r << 3) | (r >> 2)));
            raw.push_back(static_cast<unsigned char>((g << 2) | (g >> 4)));
            raw.push_back(static_cast<unsigned char>((b << 3) | (b >> 2)));
        }
    }
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<unsigned char> z(size);
    compress(z.data(), &size, raw.data(), static_cast<uLong>(raw.size()));
    z.resize(size);
    std::ofstream out(path, std::ios::binary);
    if (!out) throw std::runtime_error("Cannot create file " + path);
    out.write("\x89PNG\r\n\x1a\n", 8);
    const auto w = static_cast<std::uint32_t>(v.width), h = static_cast<std::uint32_t>(v.height);
    Chunk(out, "IHDR",
          {static_cast<unsigned char>(w >> 24), static_cast<unsigned char>(w >> 16),
           static_cast<unsigned char>(w >> 8), static_cast<unsigned char>(w),
           static_cast<unsigned char>(h >> 24), static_cast<unsigned char>(h >> 16),
           static_cast<unsigned char>(h >> 8), static_cast<unsigned char>(h), 8, 2, 0, 0, 0});
    Chunk(out, "IDAT", z);
    Chunk(out, "IEND", {});
}

}  // namespace zan
