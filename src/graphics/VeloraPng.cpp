// The PNG reader for 8-bit paletted and 24-bit truecolour pictures, decoding row by row.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "data/StreamUtils.h"
#include "graphics/TInflater.h"
#include "graphics/VeloraErrors.h"
#include "graphics/VeloraPicture.h"

namespace zan {

namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// As for XYZ: a header whose pixels the rest of the file could never inflate to is refused
// before anything is allocated.
constexpr unsigned long long kMaxInflateRatio = 1032;
constexpr unsigned long long kSlack = 1 << 20;

bool IsType(std::span<const std::uint8_t> type, const char* name) {
    return std::memcmp(type.data(), name, 4) == 0;
}

std::uint32_t Be32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
}

void Unfilter(std::uint8_t* row, const std::uint8_t* prior, std::size_t size, std::size_t dist,
              int filter) {
    switch (filter) {
        case 1:
            for (std::size_t i = dist; i < size; ++i) row[i] += row[i - dist];
            break;
        case 2:
            for (std::size_t i = 0; i < size; ++i) row[i] += prior[i];
            break;
        case 3:
            for (std::size_t i = 0; i < size; ++i) {
                const int left = i >= dist ? row[i - dist] : 0;
                row[i] += static_cast<std::uint8_t>((left + prior[i]) >> 1);
            }
            break;
        case 4:
            for (std::size_t i = 0; i < size; ++i) {
                const int a = i >= dist ? row[i - dist] : 0, b = prior[i];
                const int c = i >= dist ? prior[i - dist] : 0;
                const int p = a + b - c;
                const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                const int predictor = (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
                row[i] += static_cast<std::uint8_t>(predictor);
            }
            break;
        default:  // None, and unknown filters leave the row as it is
            break;
    }
}

class TPngDecoder {
public:
    explicit TPngDecoder(std::span<const std::uint8_t> bytes) : in_(bytes) {}

    TBitmap Decode() {
        if (std::memcmp(in_.Take(8).data(), kSignature, 8) != 0) Invalid();
        for (;;) {
            const std::uint32_t length = in_.U32Be();
            const auto type = in_.Take(4);
            if (IsType(type, "IEND")) {
                // Rows the image data did not reach stay 0.
                if (length != 0 || !haveHeader_) Invalid();
                return std::move(bitmap_);
            }
            const auto data = in_.Take(length);
            if (IsType(type, "IHDR")) {
                Header(data);
            } else if (IsType(type, "PLTE")) {
                Palette(data);
            } else if (IsType(type, "IDAT")) {
                if (!haveHeader_) Invalid();
                ImageData(data);
            }
            in_.Skip(4);  // the CRC, never checked
        }
    }

private:
    [[noreturn]] static void Invalid() { throw EVeloraInvalidGraphic(kInvalidPng); }

    void Header(std::span<const std::uint8_t> data) {
        if (haveHeader_ || data.size() != 13) Invalid();
        const std::uint32_t width = Be32(data.data()), height = Be32(data.data() + 4);
        const int depth = data[8], colorType = data[9], interlace = data[12];
        int bits = 0;
        if (colorType == 2 && depth == 8) {
            bits = 24;
        } else if (colorType == 3 && depth == 8) {
            bits = 8;
        } else {
            throw EVeloraInvalidGraphic(kUnsupportedPng);
        }
        if (interlace != 0) throw EVeloraInvalidGraphic(kUnsupportedPng);
        if (width > INT_MAX || height > INT_MAX) Invalid();
        const unsigned long long rowBytes = static_cast<unsigned long long>(width) * (bits / 8);
        if (rowBytes + 1 > UINT_MAX) Invalid();
        // The row buffers count too, even for a picture of no rows.
        const unsigned long long total = (rowBytes + 1) * std::max<std::uint32_t>(height, 1);
        if (total > in_.Remaining() * kMaxInflateRatio + kSlack) Invalid();
        bitmap_.Resize(static_cast<int>(width), static_cast<int>(height), bits);
        rowSize_ = static_cast<std::size_t>(rowBytes) + 1;
        distance_ = static_cast<std::size_t>(bits + 7) / 8;
        current_.assign(rowSize_, 0);
        previous_.assign(rowSize_, 0);
        haveHeader_ = true;
        StartRow();
    }

    void Palette(std::span<const std::uint8_t> data) {
        if (data.size() > 768) Invalid();
        TPalette palette{};
        for (std::size_t i = 0; i < data.size() / 3; ++i)
            palette[i] = {data[3 * i], data[3 * i + 1], data[3 * i + 2], 0};
        bitmap_.palette = palette;
    }

    void StartRow() {
        inflater_.z.next_out = current_.data();
        inflater_.z.avail_out = static_cast<uInt>(rowSize_);
    }

    bool RowStarted() const { return inflater_.z.avail_out < rowSize_; }

    // Feeds one IDAT chunk; a row left unfinished when the chunk runs out continues in the
    // chunk that must follow, a row boundary waits for the next IDAT wherever it is.
    void ImageData(std::span<const std::uint8_t> data) {
        if (streamEnded_) return;
        z_stream& z = inflater_.z;
        z.next_in = const_cast<Bytef*>(data.data());
        z.avail_in = static_cast<uInt>(data.size());
        while (row_ < bitmap_.height) {
            const uInt inBefore = z.avail_in, outBefore = z.avail_out;
            const int status = inflate(&z, Z_NO_FLUSH);
            if (z.avail_out == 0) {
                FinishRow();
                continue;
            }
            // The stream is over before the last row: the rows it did not complete stay 0 and
            // later image data is ignored.
            if (status == Z_STREAM_END) {
                streamEnded_ = true;
                return;
            }
            if (z.avail_in == 0) {
                if (!RowStarted()) return;
                NextImageChunk();
                continue;
            }
            if (z.avail_in == inBefore && z.avail_out == outBefore) {
                // A damaged stream: without this the decoder would spin.
                throw EVeloraError(kZlibError);
            }
        }
    }

    void NextImageChunk() {
        in_.Skip(4);
        const std::uint32_t length = in_.U32Be();
        if (!IsType(in_.Take(4), "IDAT")) Invalid();
        const auto data = in_.Take(length);
        inflater_.z.next_in = const_cast<Bytef*>(data.data());
        inflater_.z.avail_in = static_cast<uInt>(data.size());
    }

    void FinishRow() {
        Unfilter(current_.data() + 1, previous_.data() + 1, rowSize_ - 1, distance_, current_[0]);
        if (rowSize_ > 1) std::memcpy(bitmap_.Row(row_), current_.data() + 1, rowSize_ - 1);
        std::swap(current_, previous_);
        ++row_;
        StartRow();
    }

    TReadStream in_;
    TInflater inflater_;
    TBitmap bitmap_;
    bool haveHeader_ = false;
    bool streamEnded_ = false;
    int row_ = 0;
    std::size_t rowSize_ = 0;
    std::size_t distance_ = 1;
    std::vector<std::uint8_t> current_;
    std::vector<std::uint8_t> previous_;
};

}  // namespace

TBitmap ReadPng(std::span<const std::uint8_t> bytes) {
    return TPngDecoder(bytes).Decode();
}

}  // namespace zan
