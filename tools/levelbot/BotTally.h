#pragma once
// The figures of one level over its plays, and the report's tables. A level
// that starts a tournament run has its own table: the pools filled (boards
// completed) and the fish collected per run; a run counts as won when at
// least one pool filled. A holiday board has a table of its own too: the
// hats counted, the deer stage reached and the plays that ended with an
// escaping deer.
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
        bool run = false;
        int pools = 0;
        int fish = 0;
        bool holiday = false;
        int hats = 0;
        int stage = 0;
        bool escaped = false;
    };

    explicit BotTally(std::string level) : _level(std::move(level)) {}
    void add(const Play& p);

    const std::string& level() const { return _level; }
    int plays() const { return _plays; }
    int wins() const { return _wins; }
    // Some play was a tournament run.
    bool isRun() const { return _runs > 0; }
    bool isHoliday() const { return _holidays > 0; }
    // The stars the won plays took, in all.
    int winStars() const { return _winStars; }
    // Share of all plays that ended with exactly n stars (1 to 3).
    double starShare(int n) const;
    double meanMoves() const;
    double meanPools() const;
    int maxPools() const { return _maxPools; }
    double meanFish() const;
    double meanHats() const;
    int maxHats() const { return _maxHats; }
    double meanStage() const;
    int escapes() const { return _escapes; }
    // Board time per second of the CPU time spent playing, on one core.
    double speed() const;

    static void printHeader(std::ostream& out);
    void printRow(std::ostream& out) const;
    static void printRunHeader(std::ostream& out);
    void printRunRow(std::ostream& out) const;
    static void printHolidayHeader(std::ostream& out);
    void printHolidayRow(std::ostream& out) const;

private:
    std::string _level;
    int _plays = 0;
    int _wins = 0;
    int _runs = 0;
    int _stars[4] = {0, 0, 0, 0};
    long long _moves = 0;
    long long _pools = 0;
    int _maxPools = 0;
    long long _fish = 0;
    int _winStars = 0;
    int _holidays = 0;
    long long _hats = 0;
    int _maxHats = 0;
    long long _stages = 0;
    int _escapes = 0;
    double _simulated = 0.0;
    double _wall = 0.0;
};

}  // namespace vex
