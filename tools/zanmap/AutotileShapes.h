// Which of the 47 joined shapes an autotile cell takes, from the cells around it.
#pragma once

#include <array>

namespace zan::map {

// Neighbours of a cell that are of the same kind, one bit each.
enum TNeighbour {
    nbUp = 1,
    nbDown = 2,
    nbLeft = 4,
    nbRight = 8,
    nbUpLeft = 16,
    nbUpRight = 32,
    nbDownLeft = 64,
    nbDownRight = 128
};

// Where the four 8 by 8 quarters of a shape (0 to 46) come from in the autotile's picture:
// x, y of the top-left, top-right, bottom-left and bottom-right quarter, for water A and for a
// terrain block.
const std::array<int, 8>& WaterQuarters(int shape);
const std::array<int, 8>& TerrainQuarters(int shape);

// The shape (0 to 46) of a terrain autotile with these same-kind neighbours.
int TerrainShape(int neighbours);
// The shape (0 to 46) of a water autotile with these water neighbours.
int WaterShape(int neighbours);

}  // namespace zan::map
