#pragma once
// A level definition indexed by cell: holes, the piece placed on each cell
// and its grounds. Cells off the board read as empty.
#include <optional>
#include <vector>

#include "app/MyTool/LevelDefinition.h"

namespace vex {

class LevelGrid {
public:
    explicit LevelGrid(const LevelDefinition& level);

    const LevelDefinition& level() const { return _level; }
    bool onBoard(LevelCell c) const { return _level.onBoard(c); }
    bool hole(LevelCell c) const;
    // The first `obstruct` item on the cell.
    const LevelPlaced* piece(LevelCell c) const;
    // The first ground item of that type on the cell.
    const LevelPlaced* ground(LevelCell c, int type) const;
    // Open: on the board and not a hole.
    bool open(LevelCell c) const { return onBoard(c) && !hole(c); }

private:
    size_t index(LevelCell c) const { return static_cast<size_t>(c.y * _level.width + c.x); }

    const LevelDefinition& _level;
    std::vector<char> _holes;
    std::vector<const LevelPlaced*> _pieces;
    std::vector<std::vector<const LevelPlaced*>> _grounds;
};

}  // namespace vex
