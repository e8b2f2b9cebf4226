// Reading picture files whole and choosing the reader by signature.
#include "graphics/VeloraPicture.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "graphics/VeloraErrors.h"

namespace zan {

std::vector<std::uint8_t> ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw EVeloraError("Cannot open file " + path);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    if (in.bad()) throw EVeloraError("Cannot open file " + path);
    return bytes;
}

TBitmap ReadPicture(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t kPng[4] = {0x89, 'P', 'N', 'G'};
    static constexpr std::uint8_t kXyz[4] = {'X', 'Y', 'Z', '1'};
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), kPng, 4) == 0) return ReadPng(bytes);
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), kXyz, 4) == 0) return ReadXyz(bytes);
    return ReadBmp(bytes);
}

TBitmap ReadPictureFile(const std::string& path) {
    const std::vector<std::uint8_t> bytes = ReadWholeFile(path);
    TBitmap bitmap = ReadPicture(bytes);
    if (bitmap.Empty()) throw EVeloraError(kBitmapEmpty);
    return bitmap;
}

}  // namespace zan
