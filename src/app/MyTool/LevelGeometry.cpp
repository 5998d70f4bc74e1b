/*
 * Pure coordinate arithmetic for level items, with y growing upwards. Results may lie off the
 * board, so callers test them with onBoard.
 */
#include "app/MyTool/LevelGeometry.h"

#include <cstdlib>

namespace vex {

// With width 9, count 21 gives 21 % 9 = 3 and 21 / 9 = 2.
LevelCell LevelGeometry::conveyorNext(int count, int width) {
    if (width <= 0) return {-1, -1};
    if (count < 0) return {-1, -1};
    return {count % width, count / width};
}

// Neighbours name a shared edge alike: the right of (2, 3) and the left of (3, 3) are both
// vertical (3, 3).
std::optional<LevelEdge> LevelGeometry::fenceEdge(LevelCell cell, int side) {
    switch (side) {
        case SIDE_BOTTOM: return LevelEdge{false, cell.x, cell.y};
        case SIDE_RIGHT: return LevelEdge{true, cell.x + 1, cell.y};
        case SIDE_TOP: return LevelEdge{false, cell.x, cell.y + 1};
        case SIDE_LEFT: return LevelEdge{true, cell.x, cell.y};
        default: return std::nullopt;
    }
}

std::array<LevelCell, 2> LevelGeometry::edgeCells(LevelEdge edge) {
    if (edge.vertical) return {LevelCell{edge.x - 1, edge.y}, LevelCell{edge.x, edge.y}};
    return {LevelCell{edge.x, edge.y - 1}, LevelCell{edge.x, edge.y}};
}

std::array<LevelCell, 4> LevelGeometry::poolCells(LevelCell c) {
    return {LevelCell{c.x, c.y}, LevelCell{c.x + 1, c.y}, LevelCell{c.x, c.y + 1},
            LevelCell{c.x + 1, c.y + 1}};
}

// Diagonal cells have distance 2 and a cell to itself 0, so both are refused.
bool LevelGeometry::neighbours(LevelCell a, LevelCell b) {
    return std::abs(a.x - b.x) + std::abs(a.y - b.y) == 1;
}

}  // namespace vex
