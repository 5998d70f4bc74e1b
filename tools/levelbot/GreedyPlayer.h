#pragma once
// A simple greedy player: of the swaps the board offers, the one that opens
// the most of the water's way on a board with water (the front first), then
// the one that clears the most of what the targets still need, then the one
// worth the most points.
#include <map>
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

    // What each target kind still needs, by kind.
    using Needs = std::map<int, int>;
    static Needs needs(const TargetCounter& targets);

    // Nothing when the board offers no swap.
    std::optional<Swap> choose(LogicLayer& board, const TargetCounter& targets);
    std::optional<Swap> choose(LogicLayer& board, const Needs& needs);

    // The value of one swap: the water's way first, then target progress,
    // then points.
    struct Value {
        double water = 0.0;
        double target = 0.0;
        double points = 0.0;
        bool operator<(const Value& o) const {
            if (water != o.water) return water < o.water;
            return target != o.target ? target < o.target : points < o.points;
        }
    };
    static Value evaluate(const LogicLayer& board, const TargetCounter& targets, Swap swap);
    static Value evaluate(const LogicLayer& board, const Needs& needs, Swap swap);

private:
    std::vector<Swap> _moves;
};

}  // namespace vex
