// The art tool's own 5 by 7 letter shapes, for titles and logos drawn by the "text" command.
#pragma once

#include <array>
#include <string_view>

namespace zan::art {

constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 7;

// Rows of the glyph for c, top first, '#' for ink; nullptr when c has no shape (lower-case
// letters share the capitals).
const std::array<std::string_view, kGlyphHeight>* FindGlyph(char c);

}  // namespace zan::art
