#pragma once
// A simple greedy player: of the swaps the board offers, the one that clears
// the most of what the targets still need, then the one worth the most points.
#include <optional>
#include <utility>
#include <vector>

#include "app/MyTool/LevelDefinition.h"

namespace vex {

class LogicLayer;
class TargetCounter;

class GreedyPlayer {
public:
    using Cell = LevelCell;
    using Swap = std::pair<Cell, Cell>;

    // Nothing when the board offers no swap.
    std::optional<Swap> choose(LogicLayer& board, const TargetCounter& targets);

    // The value of one swap: target progress first, then points.
    struct Value {
        double target = 0.0;
        double points = 0.0;
        bool operator<(const Value& o) const { return target != o.target ? target < o.target : points < o.points; }
    };
    static Value evaluate(const LogicLayer& board, const TargetCounter& targets, Swap swap);

private:
    std::vector<Swap> _moves;
};

}  // namespace vex
