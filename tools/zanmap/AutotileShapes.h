// Which of the 47 joined shapes an autotile cell takes, from the cells around it.
#pragma once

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

// The shape (0 to 46) of a terrain autotile with these same-kind neighbours.
int TerrainShape(int neighbours);
// The shape (0 to 46) of a water autotile with these water neighbours.
int WaterShape(int neighbours);

}  // namespace zan::map
