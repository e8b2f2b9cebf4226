// Pictures the field tests draw for themselves.
#include "FieldFixtures.h"

#include <cstdlib>

namespace zan {

namespace {

void HuePalette(TVeloraSheet& sheet, int shift) {
    for (int i = 1; i < 256; ++i) {
        const int h = (i * 7 + shift) % 192;
        const int r = h < 64 ? 255 - 4 * h : h < 128 ? 0 : 4 * (h - 128);
        const int g = h < 64 ? 4 * h : h < 128 ? 255 - 4 * (h - 64) : 0;
        const int b = h < 64 ? 0 : h < 128 ? 4 * (h - 64) : 255 - 4 * (h - 128);
        const int light = 40 + (i % 4) * 40;
        sheet.SetPaletteEntry(i, std::min(255, r / 2 + light), std::min(255, g / 2 + light),
                              std::min(255, b / 2 + light));
    }
}

// Paints a 16 by 16 cell at (left, top): ground colour, a 2-pixel border on the sides named
// (bits 1 top, 2 right, 4 bottom, 8 left) and 2 by 2 notches in the corners when asked.
void PaintCell(TVeloraSheet& sheet, int left, int top, int ground, int border, int sides,
               bool notches) {
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool edge = ((sides & 1) && y < 2) || ((sides & 2) && x >= 14) ||
                              ((sides & 4) && y >= 14) || ((sides & 8) && x < 2);
            const bool notch = notches && (x < 2 || x >= 14) && (y < 2 || y >= 14);
            const int wave = (x + y / 2) % 8 == 0 ? 1 : 0;
            sheet.Row(top + y)[left + x] =
                static_cast<std::uint8_t>(edge || notch ? border : ground + wave);
        }
}

// A water column (16 wide, at x) in the quarter layout the water tables read.
void PaintWater(TVeloraSheet& sheet, int x, int ground, int border, int shore) {
    PaintCell(sheet, x, 0, ground, border, 15, false);
    PaintCell(sheet, x, 16, ground, border, 2 | 8, false);
    PaintCell(sheet, x, 32, ground, border, 1 | 4, false);
    PaintCell(sheet, x, 48, ground, border, 0, true);
    PaintCell(sheet, x, 64, ground, border, 0, false);
    PaintCell(sheet, x, 80, ground, shore, 15, false);
}

}  // namespace

TVeloraSheet MakeQuarterChipset() {
    TVeloraSheet sheet(480, 256);
    HuePalette(sheet, 0);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 480; ++x) {
            const int shade = ((x % 8) + (y % 8)) / 4;  // 0 to 3, a diagonal in every quarter
            sheet.Row(y)[x] =
                static_cast<std::uint8_t>(1 + ((x / 8 * 5 + y / 8 * 11) % 60) * 4 + shade);
        }
    for (int y = 128; y < 144; ++y)
        for (int x = 336; x < 352; ++x) sheet.Row(y)[x] = 0;  // upper tile 3: empty
    for (int y = 128; y < 136; ++y) sheet.Row(y)[320] = 0;    // upper tile 2: partly
    sheet.Row(7)[272 + 7] = 0;                                // plain lower tile 5: one pixel
    sheet.RecomputeColors();
    return sheet;
}

TVeloraSheet MakeFixtureChipset() {
    TVeloraSheet sheet(480, 256);
    HuePalette(sheet, 0);
    // Borders: 250 dark (water A, terrain), 252 red (water B), 251 white (shores).
    for (int frame = 0; frame < 3; ++frame) {
        PaintWater(sheet, 16 * frame, 100 + 2 * frame, 250, 251);
        PaintWater(sheet, 48 + 16 * frame, 100 + 2 * frame, 252, 251);
        // Water C: its full cell and edges at y 96, its ground at y 112.
        PaintCell(sheet, 16 * frame, 96, 130 + 2 * frame, 251, 15, false);
        PaintCell(sheet, 16 * frame, 112, 130 + 2 * frame, 60, 0, false);
    }
    // The three animated tiles: four frames stacked, a bar moving down.
    for (int a = 0; a < 3; ++a)
        for (int f = 0; f < 4; ++f) {
            PaintCell(sheet, 48 + 16 * a, 64 + 16 * f, 150 + 8 * a, 20, 0, false);
            for (int x = 0; x < 16; ++x) sheet.Row(64 + 16 * f + 4 * f)[48 + 16 * a + x] = 20;
        }
    // Terrain autotiles: an island at (0, 0), inner corners at (32, 0), a 48 by 48 field.
    const int origins[12][2] = {{0, 128}, {48, 128}, {0, 192},  {48, 192},  {96, 0},   {144, 0},
                                {96, 64}, {144, 64}, {96, 128}, {144, 128}, {96, 192}, {144, 192}};
    for (int t = 0; t < 12; ++t) {
        const int ox = origins[t][0], oy = origins[t][1];
        const int ground = 160 + 6 * t, border = 250;
        PaintCell(sheet, ox, oy, ground, border, 15, false);
        PaintCell(sheet, ox + 16, oy, ground, border, 15, true);
        PaintCell(sheet, ox + 32, oy, ground, border, 0, true);
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                const int sides =
                    (j == 0 ? 1 : 0) | (i == 2 ? 2 : 0) | (j == 2 ? 4 : 0) | (i == 0 ? 8 : 0);
                PaintCell(sheet, ox + 16 * i, oy + 16 + 16 * j, ground, border, sides, false);
            }
    }
    // Plain lower tiles: checks in their own colours; upper tiles: a round figure on nothing.
    for (int k = 0; k < 144; ++k) {
        const int left = k < 96 ? 192 + 16 * (k % 6) : 288 + 16 * (k % 6);
        const int top = k < 96 ? 16 * (k / 6) : 16 * ((k - 96) / 6);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                sheet.Row(top + y)[left + x] =
                    static_cast<std::uint8_t>(200 + (k % 12) * 4 + ((x / 4 + y / 4) % 2) * 2);
    }
    for (int k = 0; k < 144; ++k) {
        const int left = k < 48 ? 288 + 16 * (k % 6) : 384 + 16 * (k % 6);
        const int top = k < 48 ? 128 + 16 * (k / 6) : 16 * ((k - 48) / 6);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const int dx = x - 8, dy = y - 8;
                const bool figure = k != 3 && dx * dx + dy * dy < 20 + 4 * (k % 5);
                sheet.Row(top + y)[left + x] =
                    static_cast<std::uint8_t>(figure ? 70 + (k % 20) * 2 + (dy < 0) : 0);
            }
    }
    sheet.SetPaletteEntry(250, 20, 20, 30);
    sheet.SetPaletteEntry(251, 250, 250, 250);
    sheet.SetPaletteEntry(252, 200, 30, 30);
    sheet.Row(7)[272 + 7] = 0;
    sheet.RecomputeColors();
    return sheet;
}

TVeloraSheet MakeFixtureCharSet(int hue) {
    TVeloraSheet sheet(288, 256);
    HuePalette(sheet, hue);
    for (int character = 0; character < 8; ++character)
        for (int facing = 0; facing < 4; ++facing)
            for (int frame = 0; frame < 3; ++frame) {
                const int left = 72 * (character % 4) + 24 * frame;
                const int top = 128 * (character / 4) + 32 * facing;
                const int body = 1 + (character * 12 + facing * 3 + frame) * 2;
                for (int y = 0; y < 32; ++y)
                    for (int x = 0; x < 24; ++x) {
                        const int dx = x - 12;
                        const bool head = dx * dx + (y - 8) * (y - 8) < 30;
                        const bool torso = std::abs(dx) < 7 - y / 8 + 3 && y >= 13 && y < 28;
                        // Legs swing by frame; the facing shows as a dot on the head.
                        const bool legs = y >= 28 && (std::abs(dx - 3 + frame * 2) < 2 ||
                                                      std::abs(dx + 3 - frame * 2) < 2);
                        const bool eye = y == 7 &&
                                         dx == (facing == 1   ? 3
                                                : facing == 3 ? -3
                                                              : 0) &&
                                         facing != 0;
                        std::uint8_t index = 0;
                        if (head || torso || legs)
                            index = static_cast<std::uint8_t>(body + (y >= 21));
                        if (eye) index = 255;
                        sheet.Row(top + y)[left + x] = index;
                    }
            }
    sheet.SetPaletteEntry(255, 0, 0, 0);
    sheet.RecomputeColors();
    return sheet;
}

}  // namespace zan
