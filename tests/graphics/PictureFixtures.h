// Small pictures made by the tests: PNG chunks, zlib streams and sheets with known contents.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/TVeloraSheet.h"

namespace zan::test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes Deflate(const Bytes& raw) {
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    Bytes out(size);
    compress(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()));
    out.resize(size);
    return out;
}

inline void PutBe32(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// One chunk with a correct CRC, or a deliberately wrong one.
inline Bytes Chunk(const std::string& type, const Bytes& data, bool goodCrc = true) {
    Bytes out;
    PutBe32(out, static_cast<std::uint32_t>(data.size()));
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0, out.data() + 4, static_cast<uInt>(data.size() + 4));
    PutBe32(out, static_cast<std::uint32_t>(goodCrc ? crc : crc ^ 0x5A5A5A5A));
    return out;
}

inline Bytes Header(std::uint32_t width, std::uint32_t height, int depth, int colorType,
                    int interlace = 0) {
    Bytes data;
    PutBe32(data, width);
    PutBe32(data, height);
    data.insert(data.end(), {static_cast<std::uint8_t>(depth), static_cast<std::uint8_t>(colorType),
                             0, 0, static_cast<std::uint8_t>(interlace)});
    return Chunk("IHDR", data);
}

inline Bytes Png(const std::vector<Bytes>& chunks) {
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (const Bytes& c : chunks) out.insert(out.end(), c.begin(), c.end());
    return out;
}

inline Bytes Cat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A sheet whose index at (x, y) is 1 + x + 16 y and whose colour table maps index i to i
// (green i / 32, blue i mod 32), so board pixels name the source pixel they came from.
inline TVeloraSheet IndexSheet(int width, int height) {
    TVeloraSheet sheet(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) sheet.Row(y)[x] = static_cast<std::uint8_t>(1 + x + 16 * y);
    for (int i = 0; i < 256; ++i) sheet.SetPaletteEntry(i, 0, (i >> 5) << 2, (i & 31) << 3);
    sheet.RecomputeColors();
    return sheet;
}

inline int IndexAt(int x, int y) {
    return 1 + x + 16 * y;
}

}  // namespace zan::test
