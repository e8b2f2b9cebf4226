// The symbol glyphs "EXFONT": 52 cells of 12 by 12 in 4 rows of 13, built from text art.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace zan {

struct TExFont {
    static constexpr int kCell = 12;
    static constexpr int kColumns = 13;
    static constexpr int kRows = 4;
    static constexpr int kWidth = kCell * kColumns;  // 156
    static constexpr int kHeight = kCell * kRows;    // 48
    static constexpr int kGlyphs = kColumns * kRows;

    // Cell of a letter: "A" to "Z" are 0 to 25, "a" to "z" 26 to 51; -1 for anything else.
    static int CellOf(char letter);

    // The 156 by 48 index picture, row by row: 0 background, 1 ink. Built from the art compiled
    // into the program.
    static const std::vector<std::uint8_t>& Pixels();

    // Parses art of 52 blocks, each a name line followed by 12 lines of 12 "." or "#"; raises
    // std::runtime_error when the art is malformed.
    static std::vector<std::uint8_t> Parse(std::string_view art);
};

// The text of exfont.txt, compiled in at build time.
extern const char* const kExFontArt;

}  // namespace zan
