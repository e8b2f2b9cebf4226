// The PNG writer (8-bit paletted with a full palette, or 24-bit) and board screenshots.
#include "graphics/TPngWriter.h"

#include <zlib.h>

#include "graphics/TVeloraBoard.h"
#include "graphics/VeloraErrors.h"
#include "graphics/VeloraWriters.h"

namespace zan {

namespace {

// Turns a bitmap into a PNG in memory and writes it to disk; a board is first widened from 5-6-5
// to 24-bit. EncodePng filters and compresses the rows, then strings the chunks together through
// PutChunk, which relies on PutBe for the big-endian numbers that PNG requires.
void PutBe(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.insert(out.end(), {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
                           static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)});
}

void PutChunk(std::vector<std::uint8_t>& out, const char* type, const std::uint8_t* data,
              std::size_t size) {
    // The length counts the data alone, while the checksum below also covers the four type
    // letters, hence size + 4 from the remembered start.
    PutBe(out, static_cast<std::uint32_t>(size));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + size);
    const uLong crc = crc32(0, out.data() + start, static_cast<uInt>(size + 4));
    PutBe(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const TBitmap& bitmap) {
    const bool paletted = bitmap.Paletted();
    std::vector<std::uint8_t> raw;
    raw.reserve((bitmap.Pitch() + 1) * static_cast<std::size_t>(std::max(bitmap.height, 0)));
    for (int y = 0; y < bitmap.height; ++y) {
        raw.push_back(0);  // filter None on every row
        raw.insert(raw.end(), bitmap.Row(y), bitmap.Row(y) + bitmap.Pitch());
    }
    // The worst-case size goes in and compress2 replaces it with the real one, so the buffer must
    // be cut afterwards or stray bytes would land in the file.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()),
                  Z_DEFAULT_COMPRESSION) != Z_OK)
        throw EVeloraError(kZlibError);
    packed.resize(packedSize);

    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    PutBe(header, static_cast<std::uint32_t>(bitmap.width));
    PutBe(header, static_cast<std::uint32_t>(bitmap.height));
    // Depth is 8 even for 1 or 4 bit pictures, since the bitmap holds one byte per index. Colour
    // type 3 is paletted, 2 is truecolour; the zeros are compression, filter method and no
    // interlacing.
    header.insert(header.end(), {8, static_cast<std::uint8_t>(paletted ? 3 : 2), 0, 0, 0});
    PutChunk(out, "IHDR", header.data(), header.size());
    if (paletted) {
        std::vector<std::uint8_t> plte;
        for (const TPaletteEntry& e : bitmap.palette)
            plte.insert(plte.end(), {e.red, e.green, e.blue});
        // PNG wants the palette before the image data; all 256 entries are written, 768 bytes.
        PutChunk(out, "PLTE", plte.data(), plte.size());
    }
    constexpr std::size_t kIdatSize = 65536;
    // One zlib stream cut into pieces: 150000 bytes give chunks of 65536, 65536 and 18928.
    for (std::size_t at = 0; at < packed.size(); at += kIdatSize)
        PutChunk(out, "IDAT", packed.data() + at, std::min(kIdatSize, packed.size() - at));
    PutChunk(out, "IEND", nullptr, 0);
    return out;
}

void WritePng(const TBitmap& bitmap, const std::string& path) {
    WriteWholeFile(path, EncodePng(bitmap));
}

TBitmap BoardToBitmap(const TVeloraBoard& board) {
    TBitmap bitmap;
    bitmap.Resize(board.width(), board.height(), 24);
    for (int y = 0; y < board.height(); ++y) {
        const std::uint16_t* src = board.Row(y);
        std::uint8_t* dst = bitmap.Row(y);
        for (int x = 0; x < board.width(); ++x) {
            const int r = src[x] >> 11, g = (src[x] >> 5) & 63, b = src[x] & 31;
            // Repeating the high bits below stretches the range fully: 31 becomes 248 + 7 = 255,
            // 16 becomes 132 and 0 stays 0.
            dst[3 * x] = static_cast<std::uint8_t>(r << 3 | r >> 2);
            dst[3 * x + 1] = static_cast<std::uint8_t>(g << 2 | g >> 4);
            dst[3 * x + 2] = static_cast<std::uint8_t>(b << 3 | b >> 2);
        }
    }
    return bitmap;
}

void WriteBoardPng(const TVeloraBoard& board, const std::string& path) {
    WritePng(BoardToBitmap(board), path);
}

}  // namespace zan
