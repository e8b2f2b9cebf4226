// Picture files: the readers of the three formats and the choice between them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/TBitmap.h"

namespace zan {

// Reads a whole picture file, choosing the reader by its first four bytes; a picture without
// pixels raises "A bitmap is empty", a missing file "Cannot open file %s".
TBitmap ReadPictureFile(const std::string& path);
// The same choice on bytes in memory, without the emptiness check.
TBitmap ReadPicture(std::span<const std::uint8_t> bytes);

TBitmap ReadXyz(std::span<const std::uint8_t> bytes);
TBitmap ReadPng(std::span<const std::uint8_t> bytes);
TBitmap ReadBmp(std::span<const std::uint8_t> bytes);

// The bytes of a file read whole (data/StreamUtils.h's ReadWholeFile), as the readers take them.
inline std::span<const std::uint8_t> AsBytes(std::string_view bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

}  // namespace zan
