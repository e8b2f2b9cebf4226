// Parsing the symbol-glyph art into the 156 by 48 index picture.
#include "ui/TExFont.h"

#include <stdexcept>
#include <string>

namespace zan {

// Maps letters to glyph cells and builds the picture those cells lie in. Pixels parses the
// compiled-in art on its first call and returns the same buffer from then on. Parse collects the
// non-empty lines, checks their number, then sets a 1 for each "#", placing cell n at column n %
// 13 and row n / 13.
int TExFont::CellOf(char letter) {
    if (letter >= 'A' && letter <= 'Z') return letter - 'A';
    if (letter >= 'a' && letter <= 'z') return 26 + (letter - 'a');
    return -1;
}

const std::vector<std::uint8_t>& TExFont::Pixels() {
    // If Parse throws, the static stays uninitialised and the next call parses again.
    static const std::vector<std::uint8_t> pixels = Parse(kExFontArt);
    return pixels;
}

std::vector<std::uint8_t> TExFont::Parse(std::string_view art) {
    std::vector<std::string_view> lines;
    while (!art.empty()) {
        const std::size_t end = art.find('\n');
        std::string_view line = art.substr(0, end);
        // Accepts CRLF line ends; blank lines are dropped next, so they may separate blocks
        // freely.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty()) lines.push_back(line);
        if (end == std::string_view::npos) break;
        art.remove_prefix(end + 1);
    }
    // 52 blocks of 13 lines make 676. The check also keeps the indexing below in range.
    if (lines.size() != static_cast<std::size_t>(kGlyphs) * (kCell + 1))
        throw std::runtime_error("Symbol glyph art must hold 52 glyphs of 12 rows");
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kWidth) * kHeight, 0);
    for (int glyph = 0; glyph < kGlyphs; ++glyph) {
        // Glyph 30, the letter "e", lands at left 48 and top 24.
        const int left = (glyph % kColumns) * kCell;
        const int top = (glyph / kColumns) * kCell;
        for (int row = 0; row < kCell; ++row) {
            const std::string_view line = lines[glyph * (kCell + 1) + 1 + row];
            if (line.size() != static_cast<std::size_t>(kCell) ||
                line.find_first_not_of(".#") != std::string_view::npos)
                throw std::runtime_error("Symbol glyph art: bad row \"" + std::string(line) + "\"");
            for (int column = 0; column < kCell; ++column)
                if (line[column] == '#')
                    pixels[static_cast<std::size_t>(top + row) * kWidth + left + column] = 1;
        }
    }
    return pixels;
}

}  // namespace zan
