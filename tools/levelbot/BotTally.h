#pragma once
// The figures of one level over its plays, and the report's table.
#include <ostream>
#include <string>
#include <vector>

namespace vex {

class BotTally {
public:
    struct Play {
        bool won = false;
        int stars = 0;
        int movesUsed = 0;
        double simulatedSeconds = 0.0;
        double wallSeconds = 0.0;
    };

    explicit BotTally(std::string level) : _level(std::move(level)) {}
    void add(const Play& p);

    const std::string& level() const { return _level; }
    int plays() const { return _plays; }
    int wins() const { return _wins; }
    // Share of all plays that ended with exactly n stars (1 to 3).
    double starShare(int n) const;
    double meanMoves() const;
    // Board time per second of the CPU time spent playing, on one core.
    double speed() const;

    static void printHeader(std::ostream& out);
    void printRow(std::ostream& out) const;

private:
    std::string _level;
    int _plays = 0;
    int _wins = 0;
    int _stars[4] = {0, 0, 0, 0};
    long long _moves = 0;
    double _simulated = 0.0;
    double _wall = 0.0;
};

}  // namespace vex
