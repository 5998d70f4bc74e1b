#pragma once
// What the catalogue gives for one level: its figures and the counts of its
// lists, and further facts where given.
#include <array>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "app/MyTool/LevelDefinition.h"

namespace vex {

// Cells that hold a kind with a count: `exact` when no other cell does.
struct CellFact {
    int kind = 0;
    int count = 0;
    bool exact = false;
    std::vector<LevelCell> cells;
};

struct LevelRow {
    // A `streak` ground is counted whatever cell it names.
    static constexpr int ANY_COUNT = -1;

    int level = 0;
    int width = 0;
    int height = 0;
    int moves = 0;
    std::array<int, 3> stars{};
    std::vector<std::pair<int, int>> targets;  // code, count; stored order
    std::vector<std::pair<int, int>> spawn;    // code, percent; stored order
    int holes = 0;
    std::map<std::pair<int, int>, int> contents;  // (code, count) -> cells
    std::map<std::pair<int, int>, int> grounds;   // (code, count) -> items
    int entries = 0;
    int links = 0;
    int exits = 0;
    // Further facts.
    std::optional<int> swaps;             // swaps that make a line
    std::optional<std::vector<int>> loops;  // cells per conveyor loop, longest first
    std::optional<int> channel;           // water channel cells
    std::optional<int> covered;           // of those, under ice or a fish
    std::optional<int> sources;           // cells where new pieces appear
    std::optional<int> straight;          // links straight down across holes
    // Named cells.
    std::vector<CellFact> placed;                    // at / all kind/count cells
    std::optional<std::vector<LevelCell>> holeCells;   // stone: the exact set
    std::optional<std::vector<LevelCell>> spawnCells;  // fall: the exact set
    std::optional<std::vector<LevelCell>> exitCells;   // box: the exact set
    std::optional<std::vector<LevelCell>> exitOrder;   // exits: box in this order
    std::optional<std::vector<LevelLink>> linkCells;   // connect: the exact set
    std::optional<int> mirror;  // lists symmetric about the middle column (LayoutFacts)
    std::optional<int> turn;    // lists symmetric under a half turn
    std::optional<std::vector<LevelCell>> sealed;  // start empty and stay so after the first drop
};

}  // namespace vex
