#pragma once
// A simple greedy player: of the swaps the board offers, the one that opens
// the most of the water's way on a board with water (the front first), then
// the one that does the most for what the targets still need, then the one
// worth the most points. A swap is valued by what it clears on the board as
// it stands: the matched or swept pieces and their grounds, the obstacles
// beside them that the hit reaches, the carrots it pulls along their way to
// an exit, the deer it takes, and the specials it makes or sets off.
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "app/MyTool/LevelDefinition.h"

namespace vex {

class LogicLayer;
class TargetCounter;
class TargetMap;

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

    // Off: the deer of a holiday board count for nothing, so they climb.
    void setKeepDeer(bool keep) { _keepDeer = keep; }
    // Off: only animals, bubbles, carrots straight above and the water count
    // (the player before it knew the other kinds); for comparisons.
    void setNaive(bool naive) { _naive = naive; }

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

    struct Options {
        bool keepDeer = true;
        bool naive = false;
    };
    static Value evaluate(const LogicLayer& board, const TargetMap& map, const Needs& needs, Swap swap,
                          Options options);

private:
    std::vector<Swap> _moves;
    bool _keepDeer = true;
    bool _naive = false;
};

}  // namespace vex
