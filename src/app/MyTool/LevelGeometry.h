#pragma once
// Where level items land on the board: conveyor steps, fence edges, pools.
#include <array>
#include <optional>

#include "app/MyTool/LevelDefinition.h"

namespace vex {

// An edge in the board's edge grids: vertical = the edge left of cell (x, y),
// otherwise the edge below cell (x, y).
struct LevelEdge {
    bool vertical = false;
    int x = 0;
    int y = 0;
    bool operator==(const LevelEdge&) const = default;
};

class LevelGeometry {
public:
    // Fence sides of a `line` ground item.
    static constexpr int SIDE_BOTTOM = 1;
    static constexpr int SIDE_RIGHT = 2;
    static constexpr int SIDE_TOP = 3;
    static constexpr int SIDE_LEFT = 4;

    // The next conveyor cell named by a `streak` count: x + y * width.
    static LevelCell conveyorNext(int count, int width);
    // The edge a fence on `side` of `cell` stands on; nothing for another side.
    static std::optional<LevelEdge> fenceEdge(LevelCell cell, int side);
    // The two cells an edge lies between (left/right or below/above).
    static std::array<LevelCell, 2> edgeCells(LevelEdge edge);
    // The four cells of a pool given at its lower left cell.
    static std::array<LevelCell, 4> poolCells(LevelCell lowerLeft);
    static bool neighbours(LevelCell a, LevelCell b);
};

}  // namespace vex
