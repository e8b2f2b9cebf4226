// Pictures drawn by the tests themselves.
#include "FixtureArt.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "../graphics/PixelDifference.h"
#include "graphics/VeloraPicture.h"
#include "graphics/VeloraWriters.h"

namespace zan {

namespace {

// A file that cannot be opened gives an empty string, which ExpectGolden relies on to notice a
// missing golden.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

std::uint32_t FixtureTimerColor(int cell) {
    return 0xC00000u | static_cast<std::uint32_t>(20 * cell) << 8 |
           static_cast<std::uint32_t>(250 - 20 * cell);
}

TVeloraSheet MakeFixtureSystemGraphic() {
    TVeloraSheet sheet(160, 80);
    // Palette: 1-15 wallpaper blues, 16-19 frame greys, 20-23 cursor, 24 arrows, 32 + c swatch c.
    for (int i = 1; i < 16; ++i) sheet.SetPaletteEntry(i, 8 * i, 16 + 8 * i, 120 + 8 * i);
    for (int i = 0; i < 4; ++i)
        sheet.SetPaletteEntry(16 + i, 150 + 30 * i, 150 + 30 * i, 160 + 30 * i);
    sheet.SetPaletteEntry(20, 255, 220, 64);
    sheet.SetPaletteEntry(21, 255, 160, 32);
    sheet.SetPaletteEntry(22, 255, 255, 160);
    sheet.SetPaletteEntry(23, 200, 100, 0);
    sheet.SetPaletteEntry(24, 255, 255, 255);
    sheet.SetPaletteEntry(25, 16, 16, 16);  // text shadow
    sheet.SetPaletteEntry(26, 40, 40, 80);  // backdrop
    for (int c = 0; c < 20; ++c) {
        sheet.SetPaletteEntry(32 + c, (c * 53) % 256, 255 - (c * 29) % 200, (c * 97) % 256);
    }
    sheet.SetPaletteEntry(32, 255, 255, 255);  // colour 0 white
    sheet.SetPaletteEntry(35, 128, 128, 128);  // colour 3 grey (disabled)
    for (int yy = 0; yy < 32; ++yy)
        for (int xx = 0; xx < 32; ++xx)
            sheet.Row(yy)[xx] = static_cast<std::uint8_t>(1 + (xx + yy) * 14 / 62);
    // Frame: an outer light line and an inner dark one, index 0 inside.
    for (int yy = 0; yy < 32; ++yy)
        for (int xx = 0; xx < 32; ++xx) {
            const int edge = std::min(std::min(xx, yy), std::min(31 - xx, 31 - yy));
            sheet.Row(yy)[32 + xx] = edge == 0 ? 19 : edge == 1 ? 16 : 0;
        }
    // Arrows inside the frame region's middle (40, 8) and (40, 16): small triangles.
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 16; ++col) {
            sheet.Row(8 + row)[40 + col] = std::abs(col - 8) < row - 1 && row < 7 ? 24 : 0;
            sheet.Row(16 + row)[40 + col] = std::abs(col - 8) < 7 - row && row > 0 ? 24 : 0;
        }
    for (int f = 0; f < 2; ++f)
        for (int yy = 0; yy < 32; ++yy)
            for (int xx = 0; xx < 32; ++xx) {
                const int edge = std::min(std::min(xx, yy), std::min(31 - xx, 31 - yy));
                sheet.Row(yy)[64 + 32 * f + xx] = static_cast<std::uint8_t>(edge == 0   ? 20 + 2 * f
                                                                            : edge == 1 ? 21 + 2 * f
                                                                                        : 0);
            }
    sheet.Row(32)[0] = 26;
    sheet.Row(32)[16] = 25;
    for (int c = 0; c < 20; ++c)
        for (int yy = 0; yy < 16; ++yy)
            for (int xx = 0; xx < 16; ++xx)
                sheet.Row(48 + 16 * (c / 10) + yy)[16 * (c % 10) + xx] = 32 + c;
    // Timer digits 0 to 9 and the colon, 8 by 16 each from (32, 32): a block of colour 60 + cell.
    for (int cell = 0; cell <= 10; ++cell) {
        const int c = static_cast<int>(FixtureTimerColor(cell));
        sheet.SetPaletteEntry(60 + cell, c >> 16, (c >> 8) & 0xFF, c & 0xFF);
        for (int yy = 4; yy < 12; ++yy)
            for (int xx = 2; xx < 6; ++xx)
                sheet.Row(32 + yy)[32 + 8 * cell + xx] = static_cast<std::uint8_t>(60 + cell);
    }
    // Airship shadow: a dark disc on both layers.
    for (int yy = 0; yy < 16; ++yy)
        for (int xx = 0; xx < 16; ++xx) {
            const int dx = xx - 8, dy = yy - 8;
            if (dx * dx + 4 * dy * dy < 40)
                sheet.Row(32 + yy)[128 + xx] = sheet.Row(32 + yy)[144 + xx] = 25;
        }
    // Shop icons, 8 by 8 from (128, 0): row r of four frames, each a shape of colour 80 + r
    // that bobs by a pixel in frames 1 and 3: stronger up, the same a bar, weaker down, worn a box.
    const int iconColors[4][3] = {{40, 220, 40}, {200, 200, 200}, {230, 40, 40}, {240, 200, 40}};
    for (int r = 0; r < 4; ++r) {
        sheet.SetPaletteEntry(80 + r, iconColors[r][0], iconColors[r][1], iconColors[r][2]);
        for (int f = 0; f < 4; ++f)
            for (int yy = 0; yy < 7; ++yy)
                for (int xx = 0; xx < 7; ++xx) {
                    const int dx = std::abs(xx - 3);
                    const bool ink = r == 0   ? yy >= dx + 1 && yy < 6
                                     : r == 1 ? yy == 3 || yy == 4
                                     : r == 2 ? 6 - yy >= dx + 1 && yy > 0
                                              : std::max(std::abs(xx - 3), std::abs(yy - 3)) == 2;
                    if (ink) sheet.Row(8 * r + yy + f % 2)[128 + 8 * f + xx] = 80 + r;
                }
    }
    sheet.RecomputeColors();
    return sheet;
}

void ExpectGolden(const TVeloraBoard& board, const std::string& folder, const std::string& name) {
    const char* source = std::getenv("ZAN_SOURCE_DIR");
    ASSERT_NE(source, nullptr) << "ZAN_SOURCE_DIR is not set";
    const std::string golden =
        std::string(source) + "/tests/" + folder + "/goldens/" + name + ".png";
    const TBitmap shown = BoardToBitmap(board);
    const std::string bytes = ReadAll(golden);
    std::string difference = "there is no golden";
    if (!bytes.empty()) {
        try {
            difference = PixelDifference(shown, ReadPng(AsBytes(bytes)));
        } catch (const std::exception& e) {
            difference = std::string("the golden cannot be read: ") + e.what();
        }
    }
    if (difference.empty()) return;
    const char* update = std::getenv("ZAN_UPDATE_GOLDENS");
    if (update && std::string(update) == "1") {
        // Only a golden whose pixels changed is rewritten, and the test says so: a run that
        // rewrote a golden has checked nothing there, and the new picture wants a look.
        std::filesystem::create_directories(std::filesystem::path(golden).parent_path());
        WritePng(shown, golden);
        ADD_FAILURE() << "rewrote " << golden << " (" << difference
                      << "); look at it, then run again without ZAN_UPDATE_GOLDENS";
        return;
    }
    // A differing picture stays for a look.
    const std::string actual = (std::filesystem::temp_directory_path() /
                                ("zan-" + std::to_string(getpid()) + "-" + name + ".png"))
                                   .string();
    WritePng(shown, actual);
    ADD_FAILURE() << "board differs from " << golden << ": " << difference << " (see " << actual
                  << ")";
}

}  // namespace zan
