// The PNG, XYZ and BMP readers: decoding, chunk splitting, refusals with their messages.
#include <gtest/gtest.h>

#include <functional>

#include "PictureFixtures.h"
#include "graphics/VeloraErrors.h"
#include "graphics/VeloraPicture.h"
#include "graphics/VeloraWriters.h"

namespace zan {
namespace {

using test::Bytes;
using test::Chunk;
using test::Png;

// Rows of a 5 by 4 paletted picture, each with a different filter, and the pixels they give.
const int kWidth = 5, kHeight = 4;

// The 20 values run from 7 to 254 in steps of 13, so none repeats, wraps or is 0. A row the reader
// leaves unwritten therefore differs from the true one.
Bytes Expected8() {
    Bytes pixels;
    for (int i = 0; i < kWidth * kHeight; ++i)
        pixels.push_back(static_cast<std::uint8_t>(i * 13 + 7));
    return pixels;
}

// Filters the expected rows with None, Sub, Up, Average and Paeth in turn.
Bytes Filtered(const Bytes& pixels, int width, int height, int bpp) {
    const int stride = width * bpp;
    Bytes out;
    for (int y = 0; y < height; ++y) {
        const int filter = y % 5;
        out.push_back(static_cast<std::uint8_t>(filter));
        for (int i = 0; i < stride; ++i) {
            const int x = pixels[y * stride + i];
            // a is the same channel of the pixel to the left, b the byte above and c the one above
            // a. Neighbours outside the picture count as 0, and all three come from the unfiltered
            // pixels, which is what a decoder has rebuilt by then.
            const int a = i >= bpp ? pixels[y * stride + i - bpp] : 0;
            const int b = y > 0 ? pixels[(y - 1) * stride + i] : 0;
            const int c = (i >= bpp && y > 0) ? pixels[(y - 1) * stride + i - bpp] : 0;
            int predictor = 0;
            if (filter == 1) predictor = a;
            if (filter == 2) predictor = b;
            if (filter == 3) predictor = (a + b) / 2;
            if (filter == 4) {
                // Paeth picks the neighbour nearest to a + b - c, with ties going to a, then b,
                // then c. For a = 10, b = 20, c = 10 the estimate is 20, so b wins.
                const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b),
                          pc = std::abs(p - c);
                predictor = (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
            }
            // The difference is kept modulo 256: 3 - 5 is stored as 254, and the decoder's
            // addition wraps back to 3.
            out.push_back(static_cast<std::uint8_t>(x - predictor));
        }
    }
    return out;
}

// Green wraps from entry 128 on, so entry 200 has green 400 - 256 = 144. The constant blue of 9
// tells a stored entry from a default one, even at entry 0.
Bytes Palette(int entries) {
    Bytes data;
    for (int i = 0; i < entries; ++i)
        data.insert(data.end(),
                    {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(2 * i), 9});
    return data;
}

// The compressed image data cut into IDAT chunks at the given offsets.
std::vector<Bytes> SplitIdat(const Bytes& packed, std::vector<std::size_t> cuts) {
    // Cuts must not decrease and must stay within the data. The full size is added as the last
    // cut, so an empty list gives one chunk, and 0, 0, 5 gives two empty chunks, one of five bytes
    // and the rest.
    std::vector<Bytes> chunks;
    std::size_t from = 0;
    cuts.push_back(packed.size());
    for (std::size_t cut : cuts) {
        chunks.push_back(Chunk("IDAT", Bytes(packed.begin() + from, packed.begin() + cut)));
        from = cut;
    }
    return chunks;
}

// goodCrc applies to PLTE and IEND; the other chunks keep correct CRCs. The pixels use indices
// beyond the 16 palette entries, and the tEXt chunk has to be skipped on the way to the image
// data.
Bytes PalettedPng(const std::vector<std::size_t>& cuts, bool goodCrc = true) {
    const Bytes packed = test::Deflate(Filtered(Expected8(), kWidth, kHeight, 1));
    std::vector<Bytes> chunks = {test::Header(kWidth, kHeight, 8, 3),
                                 Chunk("PLTE", Palette(16), goodCrc),
                                 Chunk("tEXt", Bytes{'a', 0, 'b'})};
    for (Bytes& c : SplitIdat(packed, cuts)) chunks.push_back(c);
    chunks.push_back(Chunk("IEND", {}, goodCrc));
    return Png(chunks);
}

TEST(PngReader, PalettedWithEveryFilter) {
    const TBitmap bitmap = ReadPng(PalettedPng({}));
    EXPECT_EQ(bitmap.bitsPerPixel, 8);
    EXPECT_EQ(bitmap.width, kWidth);
    EXPECT_EQ(bitmap.pixels, Expected8());
    EXPECT_EQ(bitmap.palette[15], (TPaletteEntry{15, 30, 9, 0}));
    EXPECT_EQ(bitmap.palette[16], (TPaletteEntry{}));  // past a 16-entry palette: black
    EXPECT_EQ(bitmap.palette[255], (TPaletteEntry{}));
}

TEST(PngReader, IdatSplitAnywhereDecodesTheSame) {
    // Packed again here just for its size; the same input gives PalettedPng the same bytes. A cut
    // at 1 divides the two-byte zlib header, and one at size - 1 divides the checksum at the end.
    const Bytes packed = test::Deflate(Filtered(Expected8(), kWidth, kHeight, 1));
    const std::vector<std::vector<std::size_t>> splits = {
        {1}, {2, 3, 4}, {packed.size() / 2}, {packed.size() - 1}, {0, 0, 5}};
    for (const auto& cuts : splits) {
        SCOPED_TRACE(cuts.front());
        EXPECT_EQ(ReadPng(PalettedPng(cuts)).pixels, Expected8());
    }
    // Every single cut position, inside rows and on row boundaries alike.
    for (std::size_t cut = 0; cut <= packed.size(); ++cut)
        EXPECT_EQ(ReadPng(PalettedPng({cut})).pixels, Expected8()) << cut;
}

TEST(PngReader, RowBoundaryWaitsForALaterIdat) {
    // Stored (uncompressed) deflate blocks let the data end exactly after row 2.
    const Bytes raw = Filtered(Expected8(), kWidth, kHeight, 1);
    const std::size_t half = 2 * (kWidth + 1);
    z_stream z{};
    deflateInit(&z, 0);
    Bytes packed(256);
    z.next_in = const_cast<Bytef*>(raw.data());
    z.avail_in = static_cast<uInt>(half);
    z.next_out = packed.data();
    z.avail_out = static_cast<uInt>(packed.size());
    // The full flush pushes out all pending input and ends on a byte boundary, so the bytes
    // written so far decode to exactly two rows while the stream stays open. The output position
    // must be noted before the next call, which goes on writing from there.
    deflate(&z, Z_FULL_FLUSH);
    const std::size_t firstPart = packed.size() - z.avail_out;
    z.next_in = const_cast<Bytef*>(raw.data() + half);
    z.avail_in = static_cast<uInt>(raw.size() - half);
    deflate(&z, Z_FINISH);
    packed.resize(packed.size() - z.avail_out);
    deflateEnd(&z);
    std::vector<Bytes> chunks = {test::Header(kWidth, kHeight, 8, 3)};
    chunks.push_back(Chunk("IDAT", Bytes(packed.begin(), packed.begin() + firstPart)));
    // Another kind of chunk between two IDATs is accepted at a row boundary; the refusal cases
    // hold the same situation in the middle of a row.
    chunks.push_back(Chunk("gAMA", Bytes{0, 0, 0, 1}));
    chunks.push_back(Chunk("IDAT", Bytes(packed.begin() + firstPart, packed.end())));
    chunks.push_back(Chunk("IEND", {}));
    EXPECT_EQ(ReadPng(Png(chunks)).pixels, Expected8());
}

TEST(PngReader, ImageDataEndingEarlyLeavesTheOtherRowsAtZero) {
    const Bytes raw = Filtered(Expected8(), kWidth, kHeight, 1);
    const std::size_t rowBytes = kWidth + 1;
    const Bytes header = test::Header(kWidth, kHeight, 8, 3), end = Chunk("IEND", {});
    // The first two rows in stored blocks, flushed so the chunk ends on the row boundary.
    z_stream z{};
    deflateInit(&z, 0);
    Bytes firstRows(256);
    z.next_in = const_cast<Bytef*>(raw.data());
    z.avail_in = static_cast<uInt>(2 * rowBytes);
    z.next_out = firstRows.data();
    z.avail_out = static_cast<uInt>(firstRows.size());
    deflate(&z, Z_FULL_FLUSH);
    firstRows.resize(firstRows.size() - z.avail_out);
    deflateEnd(&z);
    const Bytes expected = Expected8();
    const auto rowsOf = [&](int count) {
        Bytes pixels(expected.begin(), expected.begin() + count * kWidth);
        pixels.resize(expected.size(), 0);
        return pixels;
    };
    struct Case {
        const char* name;
        Bytes file;
        int rows;  // decoded rows; the rest are index 0
    };
    // A short picture is accepted, and rows without complete data stay 0. In the last case the
    // first stream holds 3 * 6 + 3 = 21 bytes: the half row is dropped, and since that stream has
    // ended, the complete one in the second IDAT isn't used.
    const Case cases[] = {
        {"no image data", Png({header, end}), 0},
        {"IEND after a row boundary", Png({header, Chunk("IDAT", firstRows), end}), 2},
        {"stream of two rows",
         Png({header, Chunk("IDAT", test::Deflate(Bytes(raw.begin(), raw.begin() + 2 * rowBytes))),
              end}),
         2},
        {"stream ending inside a row",
         Png({header,
              Chunk("IDAT",
                    test::Deflate(Bytes(raw.begin(), raw.begin() + 3 * rowBytes + rowBytes / 2))),
              Chunk("IDAT", test::Deflate(raw)), end}),
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TBitmap bitmap = ReadPng(c.file);
        EXPECT_EQ(bitmap.width, kWidth);
        EXPECT_EQ(bitmap.height, kHeight);
        EXPECT_EQ(bitmap.pixels, rowsOf(c.rows));
    }
}

// The filters look back three bytes here, so each channel is predicted from its own kind. The
// bytes come back in file order, unlike the blue-first pixels of a BMP.
TEST(PngReader, TruecolourKeepsRedGreenBlue) {
    Bytes rgb;
    for (int i = 0; i < 3 * 4 * 3; ++i) rgb.push_back(static_cast<std::uint8_t>(i * 7));
    const Bytes png =
        Png({test::Header(3, 4, 8, 2), Chunk("IDAT", test::Deflate(Filtered(rgb, 3, 4, 3))),
             Chunk("IEND", {})});
    const TBitmap bitmap = ReadPng(png);
    EXPECT_EQ(bitmap.bitsPerPixel, 24);
    EXPECT_EQ(bitmap.pixels, rgb);
}

TEST(PngReader, WrongCrcsAreIgnored) {
    EXPECT_EQ(ReadPng(PalettedPng({3}, false)).pixels, Expected8());
}

struct TRefusal {
    const char* name;
    Bytes file;
    const char* message;
};

std::vector<TRefusal> PngRefusals() {
    const Bytes idat = Chunk("IDAT", test::Deflate(Filtered(Expected8(), kWidth, kHeight, 1)));
    const Bytes header = test::Header(kWidth, kHeight, 8, 3), end = Chunk("IEND", {});
    const Bytes packed = test::Deflate(Filtered(Expected8(), kWidth, kHeight, 1));
    // Six bytes are the zlib header and four bytes of data, too few to complete the first row.
    Bytes shortData(packed.begin(), packed.begin() + 6);
    const Bytes full = Png({header, idat, end});
    // Two sizes sit just past the limit: IHDR has 14 bytes instead of 13, and 771 bytes of PLTE
    // are 257 colours. The 60000 by 60000 header would need 10.8 billion bytes, so it is refused
    // instead of giving a picture of zeros. Dropping 20 bytes from the full file removes the
    // 12-byte IEND, the CRC of IDAT and its last 4 data bytes.
    return {
        {"bad signature", Bytes{0x89, 'P', 'N', 'G', 0, 0, 0, 0, 0, 0}, "Invalid PNG Image"},
        {"interlaced", Png({test::Header(5, 4, 8, 3, 1), idat, end}), "Unsupported PNG Image"},
        {"bit depth 4", Png({test::Header(5, 4, 4, 3), idat, end}), "Unsupported PNG Image"},
        {"16-bit truecolour", Png({test::Header(5, 4, 16, 2), idat, end}), "Unsupported PNG Image"},
        {"grey", Png({test::Header(5, 4, 8, 0), idat, end}), "Unsupported PNG Image"},
        {"IDAT before IHDR", Png({idat, header, idat, end}), "Invalid PNG Image"},
        {"second IHDR", Png({header, header, idat, end}), "Invalid PNG Image"},
        {"long IHDR", Png({Chunk("IHDR", Bytes(14, 1)), idat, end}), "Invalid PNG Image"},
        {"long PLTE", Png({header, Chunk("PLTE", Bytes(771, 1)), idat, end}), "Invalid PNG Image"},
        {"IEND with data", Png({header, idat, Chunk("IEND", {1})}), "Invalid PNG Image"},
        {"row split before a non-IDAT",
         Png({header, Chunk("IDAT", shortData), Chunk("tEXt", {}), end}), "Invalid PNG Image"},
        {"huge header, tiny file", Png({test::Header(60000, 60000, 8, 2), idat, end}),
         "Invalid PNG Image"},
        {"damaged stream",
         Png({header, Chunk("IDAT", Bytes{0x78, 0x9C, 0xFF, 0xFF, 0xFF, 0xFF}), end}),
         "Zlib Error"},
        {"cut inside a chunk", Bytes(full.begin(), full.end() - 20), "Stream read error"},
        {"no IEND", Png({header, idat}), "Stream read error"},
    };
}

void ExpectRefusal(const std::function<TBitmap(std::span<const std::uint8_t>)>& read,
                   const TRefusal& r) {
    SCOPED_TRACE(r.name);
    try {
        read(r.file);
        // Reported without stopping, so the cases after this one still run. An exception outside
        // runtime_error isn't caught here and ends the test.
        ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {  // a picture error, or the shared reader's
        EXPECT_STREQ(e.what(), r.message);
    }
}

TEST(PngReader, Refusals) {
    for (const TRefusal& r : PngRefusals()) ExpectRefusal(ReadPng, r);
}

// The size is stored low byte first: a width of 300 becomes 44, 1. raw is the unpacked content,
// 768 palette bytes followed by one byte per pixel.
Bytes Xyz(int width, int height, const Bytes& raw) {
    Bytes file = {'X',
                  'Y',
                  'Z',
                  '1',
                  static_cast<std::uint8_t>(width),
                  static_cast<std::uint8_t>(width >> 8),
                  static_cast<std::uint8_t>(height),
                  static_cast<std::uint8_t>(height >> 8)};
    return test::Cat(file, test::Deflate(raw));
}

TEST(XyzReader, PaletteAndPixels) {
    Bytes raw = Palette(256);
    for (int i = 0; i < 6; ++i) raw.push_back(static_cast<std::uint8_t>(40 + i));
    const TBitmap bitmap = ReadXyz(Xyz(3, 2, raw));
    EXPECT_EQ(bitmap.palette[200], (TPaletteEntry{200, 144, 9, 0}));
    EXPECT_EQ(bitmap.Row(1)[2], 45);
    EXPECT_EQ(ReadXyz(EncodeXyz(bitmap)).pixels, bitmap.pixels);
}

TEST(XyzReader, ShortStreamLeavesZeros) {
    // The stream ends properly after the 768 palette bytes, so the missing pixels read as 0. A
    // stream cut off before its end is an error instead.
    const TBitmap bitmap = ReadXyz(Xyz(4, 4, Palette(256)));
    EXPECT_EQ(bitmap.pixels, Bytes(16, 0));
    EXPECT_EQ(bitmap.palette[3], (TPaletteEntry{3, 6, 9, 0}));
}

TEST(XyzReader, ZeroSizeIsEmpty) {
    // The reader itself returns an empty bitmap for a zero width; loading through ReadPictureFile
    // is what turns emptiness into an error.
    EXPECT_TRUE(ReadXyz(Xyz(0, 5, Palette(256))).Empty());
    WriteWholeFile("zero.xyz", Xyz(7, 0, Palette(256)));
    try {
        ReadPictureFile("zero.xyz");
        FAIL();
    } catch (const EVeloraError& e) {
        EXPECT_STREQ(e.what(), "A bitmap is empty");
    }
}

TEST(XyzReader, Refusals) {
    const Bytes good = Xyz(4, 4, Palette(256));
    // Cutting 5 bytes takes the 4-byte checksum and one byte of data. A 1 by 1 picture holds 768 +
    // 1 = 769 bytes, so 900 are too many. A size of 65535 by 65535 with four bytes behind it is
    // refused, not filled with zeros.
    const std::vector<TRefusal> refusals = {
        {"short header", Bytes{'X', 'Y', 'Z', '1', 1, 0}, "Stream read error"},
        {"bad signature", Bytes{'X', 'Y', 'Z', '2', 1, 0, 1, 0}, "Invalid XYZ Image"},
        {"truncated stream", Bytes(good.begin(), good.end() - 5), "Zlib Error"},
        {"not zlib", Bytes{'X', 'Y', 'Z', '1', 1, 0, 1, 0, 1, 2, 3, 4}, "Zlib Error"},
        {"more data than the size", Xyz(1, 1, Bytes(900, 1)), "Zlib Error"},
        {"huge header, tiny file", Bytes{'X', 'Y', 'Z', '1', 255, 255, 255, 255, 0x78, 0x9C, 3, 0},
         "Invalid XYZ Image"},
    };
    for (const TRefusal& r : refusals) ExpectRefusal(ReadXyz, r);
}

// Builds a BMP from a 14-byte file header, a 40-byte info header, the colours and the data. data
// goes in as given, so callers supply the padding of rows to 4 bytes themselves. A negative height
// is stored in two's complement and means rows run from the top.
Bytes Bmp(int width, int height, int bits, std::uint32_t compression, int colors,
          const Bytes& data) {
    Bytes out = {'B', 'M'};
    const auto le = [&](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    const std::uint32_t offBits = 14 + 40 + 4 * colors;
    le(offBits + static_cast<std::uint32_t>(data.size()), 4);
    le(0, 4);
    le(offBits, 4);
    le(40, 4);
    le(static_cast<std::uint32_t>(width), 4);
    le(static_cast<std::uint32_t>(height), 4);
    le(1, 2);
    le(bits, 2);
    le(compression, 4);
    le(static_cast<std::uint32_t>(data.size()), 4);
    le(0, 4);
    le(0, 4);
    le(colors, 4);
    le(0, 4);
    for (int i = 0; i < colors; ++i) le(0x00102030u + i, 4);  // blue, green, red, reserved
    return test::Cat(out, data);
}

struct TBmpCase {
    const char* name;
    Bytes file;
    int width, height, bits;
    Bytes pixels;  // rows from the top
};

TEST(BmpReader, Decodes) {
    // RLE8, rows from the bottom: 2, 5 writes 5 5; 0, 3 copies 6 7 1, where the 1 falls past the
    // width of 4, and a pad byte follows. 0, 0 ends the line; 0, 2, 1, 1 moves one right and one
    // up, so 1, 4 lands at x = 1 of the top row. RLE4 spreads 0x12 over three pixels as 1 2 1,
    // then copies 4 5 6 and loses the 6.
    const std::vector<TBmpCase> cases = {
        {"8-bit bottom-up",
         Bmp(3, 2, 8, 0, 4, {1, 2, 3, 0, 3, 2, 1, 0}),
         3,
         2,
         8,
         {3, 2, 1, 1, 2, 3}},
        {"8-bit top-down",
         Bmp(3, -2, 8, 0, 4, {1, 2, 3, 0, 3, 2, 1, 0}),
         3,
         2,
         8,
         {1, 2, 3, 3, 2, 1}},
        {"1-bit",
         Bmp(10, 1, 1, 0, 2, {0b10110000, 0b01000000, 0, 0}),
         10,
         1,
         1,
         {1, 0, 1, 1, 0, 0, 0, 0, 0, 1}},
        {"4-bit", Bmp(3, 1, 4, 0, 16, {0x12, 0x30, 0, 0}), 3, 1, 4, {1, 2, 3}},
        {"24-bit", Bmp(1, 1, 24, 0, 0, {10, 20, 30, 0}), 1, 1, 24, {30, 20, 10}},
        {"RLE8 runs, absolute, delta, end of line",
         Bmp(4, 3, 8, 1, 8, {2, 5, 0, 3, 6, 7, 1, 0, 0, 0, 0, 2, 1, 1, 1, 4, 0, 1}),
         4,
         3,
         8,
         {0, 4, 0, 0, 0, 0, 0, 0, 5, 5, 6, 7}},
        {"RLE8 short data leaves zeros", Bmp(2, 2, 8, 1, 8, {2, 3}), 2, 2, 8, {0, 0, 3, 3}},
        {"RLE4", Bmp(5, 1, 4, 2, 16, {3, 0x12, 0, 3, 0x45, 0x60, 0, 1}), 5, 1, 4, {1, 2, 1, 4, 5}},
    };
    for (const TBmpCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TBitmap bitmap = ReadBmp(c.file);
        EXPECT_EQ(bitmap.width, c.width);
        EXPECT_EQ(bitmap.height, c.height);
        EXPECT_EQ(bitmap.bitsPerPixel, c.bits);
        EXPECT_EQ(bitmap.pixels, c.pixels);
        if (c.bits <= 8) {
            EXPECT_EQ(bitmap.palette[1], (TPaletteEntry{0x10, 0x20, 0x31, 0}));
        }
    }
}

TEST(BmpReader, WriterRoundTrips) {
    TBitmap bitmap;
    bitmap.Resize(300, 3, 8);
    // Each value repeats seven times, which gives the run-length writer real runs. ReadPicture
    // below has to tell the format from the bytes alone.
    for (std::size_t i = 0; i < bitmap.pixels.size(); ++i)
        bitmap.pixels[i] = static_cast<std::uint8_t>(i / 7);
    bitmap.palette[9] = {1, 2, 3, 0};
    for (bool runLength : {false, true}) {
        const TBitmap back = ReadPicture(EncodeBmp(bitmap, runLength));
        EXPECT_EQ(back.pixels, bitmap.pixels);
        EXPECT_EQ(back.palette, bitmap.palette);
    }
}

TEST(BmpReader, Refusals) {
    // Uncompressed data must hold the rows in full: 4 by 9 needs 36 bytes and has 12. Short RLE
    // data is allowed, but not for a size far beyond it. A width of 0x7FFFFFFF at 3 bytes a pixel
    // overflows 32 bits, and INT32_MIN has no positive counterpart to use as a height.
    const std::vector<TRefusal> refusals = {
        {"short", Bytes{'B', 'M', 0, 0}, "Stream read error"},
        {"not a bitmap", Bytes(60, 'x'), "Bitmap image is not valid"},
        {"16 bits", Bmp(1, 1, 16, 0, 0, {0, 0, 0, 0}), "Bitmap image is not valid"},
        {"RLE8 on 4 bits", Bmp(1, 1, 4, 1, 16, {0, 1}), "Bitmap image is not valid"},
        {"RLE top-down", Bmp(1, -1, 8, 1, 2, {0, 1}), "Bitmap image is not valid"},
        {"rows missing", Bmp(4, 9, 8, 0, 2, Bytes(12, 0)), "Bitmap image is not valid"},
        {"huge size, little data", Bmp(0x7FFFFFFF, 0x7FFFFFFF, 8, 1, 2, {0, 1}),
         "Bitmap image is not valid"},
        {"overflowing size", Bmp(0x7FFFFFFF, 0x7FFFFFFF, 24, 0, 0, {0, 1}),
         "Bitmap image is not valid"},
        {"lowest height", Bmp(1, INT32_MIN, 8, 0, 2, {0, 1}), "Bitmap image is not valid"},
    };
    for (const TRefusal& r : refusals) ExpectRefusal(ReadBmp, r);
}

}  // namespace
}  // namespace zan
