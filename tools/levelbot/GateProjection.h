#pragma once
// Each isle's stars as the bot sees them: the stars of one first win per
// level (the mean stars of the level's won plays) summed over the isle, and
// with the isles before it against the total that opens the isle's gate.
#include <map>
#include <ostream>
#include <vector>

namespace vex {

class GateProjection {
public:
    static constexpr int LEVELS_PER_ISLE = 15;
    // Every isle has its total, the last one (369 after isle 13) too.
    static constexpr int GATED_ISLES = 13;

    // A level of the run: its wins and the stars its wins took in all.
    void add(int level, int wins, int winStars);

    struct Isle {
        int isle = 0;
        int played = 0;           // of the isle's 15 levels
        int neverWon = 0;         // of those played
        double expected = 0.0;    // the isle's levels played
        bool allBefore = false;   // every level from 1 to the isle's last was played
        double total = 0.0;       // levels 1 to the isle's last, when allBefore
        int gate = 0;
        bool reachable() const { return allBefore && total >= gate; }
    };
    // The isles with a gate of which some level was played, in order.
    std::vector<Isle> isles() const;
    void print(std::ostream& out) const;

private:
    struct Level {
        int wins = 0;
        int winStars = 0;
    };
    double expected(int level) const;
    std::map<int, Level> _levels;
};

}  // namespace vex
