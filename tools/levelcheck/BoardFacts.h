#pragma once
// Facts the checker computes from a level definition: swaps that make a
// line on the placed pieces, conveyor loops, the water channel and the cells
// where new pieces appear.
#include <string>
#include <vector>

#include "LevelGrid.h"

namespace vex {

// A fault found while computing a fact: the item it concerns and why.
struct BoardFault {
    std::string item;
    std::string text;
};

class BoardFacts {
public:
    explicit BoardFacts(const LevelGrid& grid) : _grid(grid) {}

    // Every open cell starts with a placed piece: nothing is filled at random.
    bool fullyPlaced() const;
    // Swaps of two neighbouring placed animals that leave three or more of a
    // kind in a row or column. Cells filled at random take part in no line.
    int lineSwaps() const;
    // Whether swapping the placed animals of two neighbouring cells makes a line.
    bool swapMakesLine(LevelCell a, LevelCell b) const;
    // Placed animals that already stand three or more of a kind in a line:
    // one entry per line, naming its first cell and its kind.
    std::vector<BoardFault> placedLines() const;

    struct Conveyors {
        std::vector<int> loops;  // cells per closed loop, longest first
        std::vector<BoardFault> faults;
    };
    Conveyors conveyors() const;

    struct Water {
        bool present = false;  // any water or pool item
        int channel = 0;       // channel cells from the source to the pool
        int covered = 0;       // of those, cells starting under ice or a fish
        std::vector<BoardFault> faults;
    };
    Water water() const;

    // Top-row cells that are neither holes nor link targets, and entry cells.
    int pieceSources() const;
    // Links that run straight down their column across a run of holes.
    int straightLinks() const;

    // The same cell twice in `stone`, `fall` or `box`, a ground kind twice
    // on a cell, a fence twice on an edge.
    std::vector<BoardFault> repeatedCells() const;
    // Pieces, grounds, entry cells, link ends and exits on holes.
    std::vector<BoardFault> onHoles() const;

    static std::string cellText(LevelCell c);

private:
    // The animal kind a cell holds for lines: its placed animal, else 0.
    int kindAt(LevelCell c) const;
    bool swappable(LevelCell c) const;
    bool inLine(LevelCell c, const std::vector<int>& kinds) const;
    std::vector<int> kinds() const;  // kindAt of every cell, row by row
    bool swapMakesLine(LevelCell a, LevelCell b, std::vector<int>& kinds) const;

    const LevelGrid& _grid;
};

}  // namespace vex
