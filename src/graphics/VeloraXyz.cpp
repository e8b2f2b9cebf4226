// The XYZ picture format: a small header and one zlib stream of palette and pixels.
#include <zlib.h>

#include <climits>
#include <cstring>

#include "data/StreamUtils.h"
#include "graphics/TInflater.h"
#include "graphics/VeloraErrors.h"
#include "graphics/VeloraPicture.h"
#include "graphics/VeloraWriters.h"

namespace zan {

namespace {

// Deflate cannot expand data by more than this factor; a header asking for more pixels than
// its stream could ever give (beyond a small slack) describes no real file.
constexpr unsigned long long kMaxInflateRatio = 1032;
constexpr unsigned long long kSlack = 1 << 20;

}  // namespace

// The unpacked stream is 768 palette bytes followed by one index byte per pixel, row after row.
TBitmap ReadXyz(std::span<const std::uint8_t> bytes) {
    TReadStream in(bytes);
    if (std::memcmp(in.Take(4).data(), "XYZ1", 4) != 0) throw EVeloraInvalidGraphic(kInvalidXyz);
    const int width = in.U16Le();
    const int height = in.U16Le();
    const std::span<const std::uint8_t> packed = in.Take(in.Remaining());

    // A 320 by 240 picture needs 76800 + 768 = 77568 bytes. Even 65535 by 65535 stays below
    // UINT_MAX, so the size fits zlib's 32-bit avail_out.
    const unsigned long long size = static_cast<unsigned long long>(width) * height + 768;
    if (size > packed.size() * kMaxInflateRatio + kSlack || packed.size() > UINT_MAX)
        throw EVeloraInvalidGraphic(kInvalidXyz);

    TInflater inflater;
    // Zero-filled, so a stream that ends early leaves the remaining pixels at index 0.
    std::vector<std::uint8_t> buffer(size, 0);
    inflater.z.next_in = const_cast<Bytef*>(packed.data());
    inflater.z.avail_in = static_cast<uInt>(packed.size());
    inflater.z.next_out = buffer.data();
    inflater.z.avail_out = static_cast<uInt>(size);
    // Z_FINISH unpacks everything in one call. A stream that is cut off, or holds more than the
    // buffer takes, gives the negative Z_BUF_ERROR and is refused.
    if (inflate(&inflater.z, Z_FINISH) < 0) throw EVeloraError(kZlibError);

    TBitmap bitmap;
    bitmap.Resize(width, height, 8);
    for (int i = 0; i < 256; ++i)
        bitmap.palette[i] = {buffer[3 * i], buffer[3 * i + 1], buffer[3 * i + 2], 0};
    // A picture of zero width or height has no pixels to copy, and the test keeps memcpy from
    // getting a null pointer.
    if (!bitmap.pixels.empty())
        std::memcpy(bitmap.pixels.data(), buffer.data() + 768, bitmap.pixels.size());
    return bitmap;
}

std::vector<std::uint8_t> EncodeXyz(const TBitmap& bitmap) {
    // The header stores each side in 16 bits, so a larger one could not be written.
    if (bitmap.bitsPerPixel != 8 || bitmap.width > 65535 || bitmap.height > 65535)
        throw EVeloraError(kImageFormatIllegal);
    std::vector<std::uint8_t> raw;
    raw.reserve(768 + bitmap.pixels.size());
    for (const TPaletteEntry& e : bitmap.palette) raw.insert(raw.end(), {e.red, e.green, e.blue});
    raw.insert(raw.end(), bitmap.pixels.begin(), bitmap.pixels.end());

    // compressBound gives the worst-case length, so the buffer has room behind the 8 header bytes;
    // compress2 then sets packedSize to the real length and the resize trims the rest.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> out(8 + packedSize);
    std::memcpy(out.data(), "XYZ1", 4);
    // Low byte first, as ReadXyz reads it: width 320 is stored as 64, 1.
    out[4] = static_cast<std::uint8_t>(bitmap.width);
    out[5] = static_cast<std::uint8_t>(bitmap.width >> 8);
    out[6] = static_cast<std::uint8_t>(bitmap.height);
    out[7] = static_cast<std::uint8_t>(bitmap.height >> 8);
    if (compress2(out.data() + 8, &packedSize, raw.data(), static_cast<uLong>(raw.size()),
                  Z_DEFAULT_COMPRESSION) != Z_OK)
        throw EVeloraError(kZlibError);
    out.resize(8 + packedSize);
    return out;
}

}  // namespace zan
