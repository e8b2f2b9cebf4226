// Picture writers: PNG (paletted or truecolour), XYZ and BMP, and the board screenshot.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/StreamUtils.h"
#include "graphics/TBitmap.h"

namespace zan {

class TVeloraBoard;

// A paletted bitmap becomes an 8-bit PNG with all 256 palette entries and its indices kept;
// a truecolour one a 24-bit PNG.
std::vector<std::uint8_t> EncodePng(const TBitmap& bitmap);
// An 8-bit bitmap in the XYZ layout.
std::vector<std::uint8_t> EncodeXyz(const TBitmap& bitmap);
// A bottom-up BMP: 8-bit (uncompressed or run-length coded) or 24-bit.
std::vector<std::uint8_t> EncodeBmp(const TBitmap& bitmap, bool runLength = false);

// The board as 24-bit truecolour, each 5-6-5 channel widened by repeating its top bits.
TBitmap BoardToBitmap(const TVeloraBoard& board);

void WritePng(const TBitmap& bitmap, const std::string& path);

}  // namespace zan
