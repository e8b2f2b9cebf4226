// Autotile shapes: each shape's four 8 by 8 quarters come from pieces of the autotile's picture;
// a piece shows the border on some of its sides, or an inner corner. Classifying every shape's
// pieces once gives, for any set of neighbours, the shape whose pieces show exactly the borders
// those neighbours call for.
#include "AutotileShapes.h"

#include <array>
#include <map>
#include <stdexcept>

namespace zan::map {

namespace {

enum TPiece { pcLeft = 1, pcRight = 2, pcTop = 4, pcBottom = 8, pcInner = 16 };

using TQuarters = std::array<int, 8>;  // x, y of the top-left, top-right, bottom-left, bottom-right

// clang-format off
constexpr TQuarters kWaterA[47] = {
    {0,64, 8,64, 0,72, 8,72}, {0,48, 8,64, 0,72, 8,72}, {0,64, 8,48, 0,72, 8,72},
    {0,48, 8,48, 0,72, 8,72}, {0,64, 8,64, 0,72, 8,56}, {0,48, 8,64, 0,72, 8,56},
    {0,64, 8,48, 0,72, 8,56}, {0,48, 8,48, 0,72, 8,56}, {0,64, 8,64, 0,56, 8,72},
    {0,48, 8,64, 0,56, 8,72}, {0,64, 8,48, 0,56, 8,72}, {0,48, 8,48, 0,56, 8,72},
    {0,64, 8,64, 0,56, 8,56}, {0,48, 8,64, 0,56, 8,56}, {0,64, 8,48, 0,56, 8,56},
    {0,48, 8,48, 0,56, 8,56}, {0,16, 8,64, 0,24, 8,72}, {0,16, 8,48, 0,24, 8,72},
    {0,16, 8,64, 0,24, 8,56}, {0,16, 8,48, 0,24, 8,56}, {0,32, 8,32, 0,72, 8,72},
    {0,32, 8,32, 0,72, 8,56}, {0,32, 8,32, 0,56, 8,72}, {0,32, 8,32, 0,56, 8,56},
    {0,64, 8,16, 0,72, 8,24}, {0,64, 8,16, 0,56, 8,24}, {0,48, 8,16, 0,72, 8,24},
    {0,48, 8,16, 0,56, 8,24}, {0,64, 8,64, 0,40, 8,40}, {0,48, 8,64, 0,40, 8,40},
    {0,64, 8,48, 0,40, 8,40}, {0,48, 8,48, 0,40, 8,40}, {0,16, 8,16, 0,24, 8,24},
    {0,32, 8,32, 0,40, 8,40}, {0,0, 8,32, 0,24, 8,72},   {0,0, 8,32, 0,24, 8,56},
    {0,32, 8,0, 0,72, 8,24},   {0,32, 8,0, 0,56, 8,24},   {0,64, 8,16, 0,40, 8,8},
    {0,48, 8,16, 0,40, 8,8},   {0,16, 8,64, 0,8, 8,40},   {0,16, 8,48, 0,8, 8,40},
    {0,0, 8,0, 0,24, 8,24},    {0,0, 8,32, 0,8, 8,40},    {0,16, 8,16, 0,8, 8,8},
    {0,32, 8,0, 0,40, 8,8},    {0,0, 8,0, 0,8, 8,8},
};
constexpr TQuarters kTerrain[47] = {
    {16,32, 24,32, 16,40, 24,40}, {32,0, 24,32, 16,40, 24,40}, {16,32, 40,0, 16,40, 24,40},
    {32,0, 40,0, 16,40, 24,40},   {16,32, 24,32, 16,40, 40,8}, {32,0, 24,32, 16,40, 40,8},
    {16,32, 40,0, 16,40, 40,8},   {32,0, 40,0, 16,40, 40,8},   {16,32, 24,32, 32,8, 24,40},
    {32,0, 24,32, 32,8, 24,40},   {16,32, 40,0, 32,8, 24,40},  {32,0, 40,0, 32,8, 24,40},
    {16,32, 24,32, 32,8, 40,8},   {32,0, 24,32, 32,8, 40,8},   {16,32, 40,0, 32,8, 40,8},
    {32,0, 40,0, 32,8, 40,8},     {0,32, 8,32, 0,40, 8,40},    {0,32, 40,0, 0,40, 8,40},
    {0,32, 8,32, 0,40, 40,8},     {0,32, 40,0, 0,40, 40,8},    {16,16, 24,16, 16,24, 24,24},
    {16,16, 24,16, 16,24, 40,8},  {16,16, 24,16, 32,8, 24,24}, {16,16, 24,16, 32,8, 40,8},
    {32,32, 40,32, 32,40, 40,40}, {32,32, 40,32, 32,8, 40,40}, {32,0, 40,32, 32,40, 40,40},
    {32,0, 40,32, 32,8, 40,40},   {16,48, 24,48, 16,56, 24,56}, {32,0, 24,48, 16,56, 24,56},
    {16,48, 40,0, 16,56, 24,56},  {32,0, 40,0, 16,56, 24,56},  {0,32, 40,32, 0,40, 40,40},
    {16,16, 24,16, 16,56, 24,56}, {0,16, 8,16, 0,24, 8,24},    {0,16, 8,16, 0,24, 40,8},
    {32,16, 40,16, 32,24, 40,24}, {32,16, 40,16, 32,8, 40,24}, {32,48, 40,48, 32,56, 40,56},
    {32,0, 40,48, 32,56, 40,56},  {0,48, 8,48, 0,56, 8,56},    {0,48, 40,0, 0,56, 8,56},
    {0,16, 40,16, 0,24, 40,24},   {0,16, 8,16, 0,56, 8,56},    {0,48, 40,48, 0,56, 40,56},
    {32,16, 40,16, 32,56, 40,56}, {0,16, 40,16, 0,56, 40,56},
};
// clang-format on

// Terrain pieces: the inner-corner block at (32, 0); below y 16 a 3 by 3 block of cells whose
// outer sides carry the border.
int TerrainPiece(int x, int y) {
    if (y < 16) return pcInner;
    const int cx = x / 16, cy = (y - 16) / 16, xm = x % 16, ym = y % 16;
    int piece = 0;
    if (cx == 0 && xm < 8) piece |= pcLeft;
    if (cx == 2 && xm >= 8) piece |= pcRight;
    if (cy == 0 && ym < 8) piece |= pcTop;
    if (cy == 2 && ym >= 8) piece |= pcBottom;
    return piece;
}

// Water pieces by 16-pixel row: a pond (border all round), two banks at the sides, two at the
// ends, inner corners, open water.
int WaterPiece(int x, int y) {
    const int side = x % 16 < 8 ? pcLeft : pcRight;
    const int end = y % 16 < 8 ? pcTop : pcBottom;
    switch (y / 16) {
        case 0:
            return side | end;
        case 1:
            return side;
        case 2:
            return end;
        case 3:
            return pcInner;
        default:
            return 0;
    }
}

// The pieces a cell needs: a missing side neighbour shows its border; with both sides of a
// corner present, a missing diagonal neighbour shows an inner corner.
std::array<int, 4> Wanted(int n) {
    const auto quarter = [n](int vertical, int horizontal, int diagonal, int vPiece, int hPiece) {
        int piece = 0;
        if (!(n & vertical)) piece |= vPiece;
        if (!(n & horizontal)) piece |= hPiece;
        if (piece == 0 && !(n & diagonal)) piece = pcInner;
        return piece;
    };
    return {quarter(nbUp, nbLeft, nbUpLeft, pcTop, pcLeft),
            quarter(nbUp, nbRight, nbUpRight, pcTop, pcRight),
            quarter(nbDown, nbLeft, nbDownLeft, pcBottom, pcLeft),
            quarter(nbDown, nbRight, nbDownRight, pcBottom, pcRight)};
}

using TShapeIndex = std::map<std::array<int, 4>, int>;

TShapeIndex IndexShapes(const TQuarters (&table)[47], int (*piece)(int, int)) {
    TShapeIndex index;
    for (int s = 0; s < 47; ++s) {
        std::array<int, 4> pieces{};
        for (int q = 0; q < 4; ++q) pieces[q] = piece(table[s][2 * q], table[s][2 * q + 1]);
        index.emplace(pieces, s);
    }
    return index;
}

int Find(const TShapeIndex& index, int neighbours) {
    const auto found = index.find(Wanted(neighbours));
    if (found == index.end()) throw std::logic_error("no autotile shape for these neighbours");
    return found->second;
}

}  // namespace

const std::array<int, 8>& WaterQuarters(int shape) {
    return kWaterA[shape];
}
const std::array<int, 8>& TerrainQuarters(int shape) {
    return kTerrain[shape];
}

int TerrainShape(int neighbours) {
    static const TShapeIndex index = IndexShapes(kTerrain, TerrainPiece);
    return Find(index, neighbours);
}

int WaterShape(int neighbours) {
    static const TShapeIndex index = IndexShapes(kWaterA, WaterPiece);
    return Find(index, neighbours);
}

}  // namespace zan::map
