#pragma once
// Facts of a layout's shape: its symmetries, and which cells the first drop
// can fill, by the board's fall rules (straight falls from the cell above or
// through a link, diagonal slides into cells closed from above; holes,
// fences, nets, top webs and fixed pieces stop them).
#include <vector>

#include "BoardFacts.h"
#include "LevelGrid.h"

namespace vex {

class LayoutFacts {
public:
    // Lists of a layout that a symmetry may cover.
    static constexpr int HOLES = 1;
    static constexpr int PIECES = 2;
    static constexpr int GROUNDS = 4;
    static constexpr int SPAWNS = 8;
    static constexpr int LINKS = 16;
    static constexpr int EXITS = 32;
    static constexpr int ALL = 63;

    explicit LayoutFacts(const LevelGrid& grid);

    // Items without their image: about the middle column (mirror) or under
    // a half turn about the centre. Conveyor steps are left out (their
    // direction is not the shape).
    std::vector<BoardFault> asymmetries(bool halfTurn, int parts) const;

    // Whether a piece can be on the cell once the first drop has settled:
    // it starts with one that stays, or one falls or slides in.
    bool filled(LevelCell c) const;
    // Spawn cells: open top-row cells that no link enters, and spawn points.
    bool spawns(LevelCell c) const;

private:
    size_t index(LevelCell c) const { return static_cast<size_t>(c.y * _grid.level().width + c.x); }
    bool fixedPiece(LevelCell c) const;
    bool locked(LevelCell c) const;
    bool startsWithPiece(LevelCell c) const;
    bool fenced(LevelCell a, LevelCell b) const;  // a fence on the edge between neighbours a and b
    void settle();

    const LevelGrid& _grid;
    std::vector<char> _spawn;
    std::vector<char> _feeds;     // passes pieces on downwards
    std::vector<char> _receives;  // a piece falls or slides in
};

}  // namespace vex
