#pragma once
// Where the water of a board stands: the channel cells it has reached and,
// for every channel cell still closed, how many closed cells the water must
// open to get there (1 for the front). A cell is closed while its rock
// stands or an ice or fish piece stands on it.
#include <vector>

#include "app/MyTool/LevelDefinition.h"

namespace vex {

class LogicLayer;

class WaterFront {
public:
    using Cell = LevelCell;

    explicit WaterFront(const LogicLayer& board);

    // Some channel cell is still closed and water can reach it.
    bool any() const { return _any; }
    // 0 for a cell off the channel, full, or out of the water's reach.
    int rank(Cell c) const;
    // The value of opening one step at the cell: 1 at the front, a small
    // share of that one step further, nothing past a few steps.
    double weight(Cell c) const;
    // A channel cell whose rock still stands.
    bool underRock(Cell c) const;
    // An ice or fish piece on a channel cell: it keeps the water out.
    bool blocked(Cell c) const;

    static constexpr int REACH = 4;
    static constexpr double STEP_SHARE = 0.125;

private:
    const LogicLayer& _board;
    int _width = 0, _height = 0;
    std::vector<int> _rank;
    bool _any = false;
};

}  // namespace vex
