// Reading picture files whole and choosing the reader by signature.
#include "graphics/VeloraPicture.h"

#include <cstring>

#include "data/StreamUtils.h"
#include "graphics/VeloraErrors.h"

namespace zan {

TBitmap ReadPicture(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t kPng[4] = {0x89, 'P', 'N', 'G'};
    static constexpr std::uint8_t kXyz[4] = {'X', 'Y', 'Z', '1'};
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), kPng, 4) == 0) return ReadPng(bytes);
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), kXyz, 4) == 0) return ReadXyz(bytes);
    return ReadBmp(bytes);
}

TBitmap ReadPictureFile(const std::string& path) {
    std::string bytes;
    try {
        bytes = ReadWholeFile(path);
    } catch (const std::runtime_error& e) {
        // The same message, as the picture error that sheet loading may quietly swallow.
        throw EVeloraError(e.what());
    }
    TBitmap bitmap = ReadPicture(AsBytes(bytes));
    if (bitmap.Empty()) throw EVeloraError(kBitmapEmpty);
    return bitmap;
}

}  // namespace zan
