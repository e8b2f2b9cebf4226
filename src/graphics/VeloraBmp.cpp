// The BMP reader (1, 4, 8 and 24 bits; uncompressed, RLE4 and RLE8; either row order) and
// a BMP writer for 8-bit and 24-bit bitmaps.
#include <climits>
#include <cstring>

#include "data/StreamUtils.h"
#include "graphics/VeloraErrors.h"
#include "graphics/VeloraPicture.h"
#include "graphics/VeloraWriters.h"

namespace zan {

namespace {

// Converts between BMP bytes and TBitmap. ReadBmp has ReadHeader turn either header layout into a
// TBmpHeader, loads the palette, tests the claimed size against the bytes present, and then sizes
// the bitmap and hands it to ReadRows or ReadRunLength, which rely on those checks. Indices of 1
// and 4 bits are spread to one byte per pixel, and colours are swapped from the file's
// blue-green-red order. EncodeBmp builds the pixel data first, because the headers in front of it
// carry its length.
constexpr std::uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2;
// Run-length data gives at most 255 pixels per two bytes; beyond this (and a small slack) a
// header claims more pixels than its data can hold.
constexpr unsigned long long kMaxRunRatio = 256;
constexpr unsigned long long kSlack = 1 << 20;

[[noreturn]] void Invalid() {
    throw EVeloraInvalidGraphic(kInvalidBitmap);
}

// Width and height are 64-bit so that negating a stored height of -2147483648 cannot overflow;
// ReadHeader then refuses the result as above INT_MAX.
struct TBmpHeader {
    long long width = 0;
    long long height = 0;
    int bits = 0;
    std::uint32_t compression = kRgb;
    bool topDown = false;
    std::uint32_t colors = 0;
    int entrySize = 4;  // palette entries: 4 bytes, 3 in the oldest header
};

// Leaves the stream just behind the info header, where ReadBmp expects the palette to start.
TBmpHeader ReadHeader(TReadStream& in) {
    TBmpHeader h;
    const std::uint32_t infoSize = in.U32Le();
    // The 12-byte header has unsigned 16-bit sizes and no compression field, so the defaults
    // stand: uncompressed and bottom-up.
    if (infoSize == 12) {
        h.width = in.U16Le();
        h.height = in.U16Le();
        in.Skip(2);
        h.bits = in.U16Le();
        h.entrySize = 3;
    } else if (infoSize >= 40) {
        // The casts restore the sign, since a negative height marks rows stored from the top down.
        h.width = static_cast<std::int32_t>(in.U32Le());
        h.height = static_cast<std::int32_t>(in.U32Le());
        in.Skip(2);
        h.bits = in.U16Le();
        h.compression = in.U32Le();
        in.Skip(12);
        h.colors = in.U32Le();
        // Also passes whatever a longer header appends: a size of 40 skips 4 bytes, a size of 108
        // skips 72.
        in.Skip(4 + (infoSize - 40));
    } else {
        Invalid();
    }
    if (h.bits != 1 && h.bits != 4 && h.bits != 8 && h.bits != 24) Invalid();
    // RLE8 demands 8 bits and RLE4 demands 4; other codes must be plain, so bit-field pictures are
    // refused.
    if (h.compression == kRle8   ? h.bits != 8
        : h.compression == kRle4 ? h.bits != 4
                                 : h.compression != kRgb)
        Invalid();
    if (h.height < 0) {
        h.height = -h.height;
        h.topDown = true;
        if (h.compression != kRgb) Invalid();  // run-length pictures are bottom-up only
    }
    if (h.width < 0 || h.width > INT_MAX || h.height > INT_MAX) Invalid();
    return h;
}

void ReadRows(std::span<const std::uint8_t> data, const TBmpHeader& h, TBitmap& bitmap) {
    // The caller has checked that every row is there.
    const unsigned long long stride =
        (static_cast<unsigned long long>(h.width) * h.bits + 31) / 32 * 4;
    // Rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, giving (120 + 31) / 32 * 4 =
    // 16 bytes, one of them padding.
    for (long long r = 0; r < h.height; ++r) {
        const std::uint8_t* src = data.data() + r * stride;
        std::uint8_t* dst = bitmap.Row(static_cast<int>(h.topDown ? r : h.height - 1 - r));
        for (long long x = 0; x < h.width; ++x) {
            switch (h.bits) {
                case 1:
                    // The leftmost pixel sits in the highest bit: x = 0 shifts by 7, x = 7 by 0.
                    // The 4-bit case likewise takes the high half first.
                    dst[x] = (src[x / 8] >> (7 - x % 8)) & 1;
                    break;
                case 4:
                    dst[x] = (src[x / 2] >> (x % 2 ? 0 : 4)) & 15;
                    break;
                case 8:
                    dst[x] = src[x];
                    break;
                default:
                    dst[3 * x] = src[3 * x + 2];
                    dst[3 * x + 1] = src[3 * x + 1];
                    dst[3 * x + 2] = src[3 * x];
            }
        }
    }
}

// Run-length data as Windows decodes it: runs, absolute runs, end of line, end of picture
// and deltas; pixels off the picture are dropped and a short stream leaves the rest at 0.
void ReadRunLength(std::span<const std::uint8_t> data, const TBmpHeader& h, TBitmap& bitmap) {
    const bool four = h.compression == kRle4;
    // y counts rows from the bottom of the picture, as the file stores them; put turns it into a
    // bitmap row.
    long long x = 0, y = 0;
    std::size_t at = 0;
    const auto put = [&](int index) {
        // Upper bounds are enough, as x and y start at 0 and the deltas are unsigned bytes.
        if (x < h.width && y < h.height)
            bitmap.Row(static_cast<int>(h.height - 1 - y))[x] = static_cast<std::uint8_t>(index);
        ++x;
    };
    while (at + 2 <= data.size() && y < h.height) {
        const int count = data[at], value = data[at + 1];
        at += 2;
        if (count > 0) {
            // A run that passes the right edge is cut there and does not wrap. For RLE4 the two
            // halves alternate: count 3 with value 0x12 gives 1, 2, 1.
            for (int n = 0; n < count && x < h.width; ++n)
                put(four ? (n % 2 ? value & 15 : value >> 4) : value);
            continue;
        }
        // A zero count is an escape: second byte 0 ends the line, 1 ends the picture, 2 moves the
        // position, and 3 or more announces that many literal pixels.
        if (value == 0) {
            x = 0;
            ++y;
        } else if (value == 1) {
            return;
        } else if (value == 2) {
            if (at + 2 > data.size()) return;
            x += data[at];
            y += data[at + 1];
            at += 2;
        } else {
            // Five RLE4 pixels take (5 + 1) / 2 = 3 bytes, and the step below then moves on by 4.
            const std::size_t bytes = four ? (value + 1) / 2 : value;
            if (at + bytes > data.size()) return;
            for (int n = 0; n < value; ++n)
                put(four ? (n % 2 ? data[at + n / 2] & 15 : data[at + n / 2] >> 4) : data[at + n]);
            at += bytes + (bytes & 1);  // absolute runs end on a 16-bit boundary
        }
    }
}

}  // namespace

TBitmap ReadBmp(std::span<const std::uint8_t> bytes) {
    TReadStream in(bytes);
    if (std::memcmp(in.Take(2).data(), "BM", 2) != 0) Invalid();
    in.Skip(8);
    const std::uint32_t offBits = in.U32Le();
    const TBmpHeader h = ReadHeader(in);

    TBitmap bitmap;
    // A picture without pixels returns before the palette is read; ReadPictureFile is what turns
    // it into an error.
    if (h.width == 0 || h.height == 0) {
        bitmap.bitsPerPixel = h.bits;
        return bitmap;
    }
    if (h.bits <= 8) {
        // Zero colours means a full table for the depth, such as 16 entries at 4 bits. A longer
        // table is accepted up to 256 entries.
        const std::uint32_t count = h.colors == 0 ? 1u << h.bits : h.colors;
        if (count > (1u << h.bits) && count > 256) Invalid();
        const auto table = in.Take(static_cast<std::size_t>(count) * h.entrySize);
        for (std::uint32_t i = 0; i < count && i < 256; ++i) {
            const std::uint8_t* e = table.data() + i * h.entrySize;
            bitmap.palette[i] = {e[2], e[1], e[0], 0};
        }
    }
    // The pixels start where the file header says, when that is past the headers.
    if (offBits >= in.Position() && offBits <= bytes.size()) in.Seek(offBits);
    const auto data = in.Take(in.Remaining());

    const unsigned long long pixels = static_cast<unsigned long long>(h.width) * h.height;
    if (h.compression != kRgb && pixels > data.size() * kMaxRunRatio + kSlack) Invalid();
    if (h.compression == kRgb) {
        const unsigned long long bits = static_cast<unsigned long long>(h.width) * h.bits;
        const unsigned long long stride = (bits + 31) / 32 * 4;
        // The last row may lack its padding: two rows of 5 pixels at 24 bits need 16 + 15 = 31
        // bytes, not 32.
        if (stride * (h.height - 1) + (bits + 7) / 8 > data.size()) Invalid();
    }
    // Sized after the checks above, so a header claiming far more than the file holds is refused
    // before the allocation.
    bitmap.Resize(static_cast<int>(h.width), static_cast<int>(h.height), h.bits);
    if (h.compression == kRgb) {
        ReadRows(data, h, bitmap);
    } else {
        ReadRunLength(data, h, bitmap);
    }
    return bitmap;
}

namespace {

// Appends the lowest bytes of v, least significant first: 1024 in 4 bytes becomes 0, 4, 0, 0.
void PutLe(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

}  // namespace

std::vector<std::uint8_t> EncodeBmp(const TBitmap& bitmap, bool runLength) {
    const bool paletted = bitmap.Paletted();
    if (runLength && !paletted) throw EVeloraError(kImageFormatIllegal);
    std::vector<std::uint8_t> body;
    const std::size_t stride = (bitmap.Pitch() + 3) / 4 * 4;
    // The height is written as a positive number, which means bottom-up, so the last row goes out
    // first.
    for (int y = bitmap.height - 1; y >= 0; --y) {
        const std::uint8_t* row = bitmap.Row(y);
        if (runLength) {
            // Uses repeat runs alone, even for single pixels, so a row without repeats takes two
            // bytes per pixel. The count is one byte, so 300 equal pixels become runs of 255 and
            // 45.
            for (int x = 0; x < bitmap.width;) {
                int n = 1;
                while (x + n < bitmap.width && n < 255 && row[x + n] == row[x]) ++n;
                body.insert(body.end(), {static_cast<std::uint8_t>(n), row[x]});
                x += n;
            }
            body.insert(body.end(), {0, 0});
        } else if (paletted) {
            body.insert(body.end(), row, row + bitmap.width);
            body.resize(body.size() + stride - bitmap.Pitch(), 0);
        } else {
            for (int x = 0; x < bitmap.width; ++x)
                body.insert(body.end(), {row[3 * x + 2], row[3 * x + 1], row[3 * x]});
            body.resize(body.size() + stride - bitmap.Pitch(), 0);
        }
    }
    // The end-of-picture mark follows the last row's own end-of-line pair.
    if (runLength) body.insert(body.end(), {0, 1});

    const std::uint32_t paletteSize = paletted ? 1024 : 0;
    // Both headers and 256 entries of 4 bytes: 1078 for a paletted picture, 54 for truecolour.
    const std::uint32_t offBits = 14 + 40 + paletteSize;
    std::vector<std::uint8_t> out = {'B', 'M'};
    PutLe(out, offBits + static_cast<std::uint32_t>(body.size()), 4);
    PutLe(out, 0, 4);
    PutLe(out, offBits, 4);
    PutLe(out, 40, 4);
    PutLe(out, static_cast<std::uint32_t>(bitmap.width), 4);
    PutLe(out, static_cast<std::uint32_t>(bitmap.height), 4);
    PutLe(out, 1, 2);
    PutLe(out, paletted ? 8 : 24, 2);
    PutLe(out, runLength ? kRle8 : kRgb, 4);
    PutLe(out, static_cast<std::uint32_t>(body.size()), 4);
    PutLe(out, 2835, 4);
    PutLe(out, 2835, 4);
    PutLe(out, paletted ? 256 : 0, 4);
    PutLe(out, 0, 4);
    if (paletted) {
        for (const TPaletteEntry& e : bitmap.palette)
            out.insert(out.end(), {e.blue, e.green, e.red, 0});
    }
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

}  // namespace zan
