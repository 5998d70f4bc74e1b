/*
 * Keeps running totals of a level's plays and divides them only when a figure is asked for, so
 * plays may be added in any order and rows printed in between. The means and star shares divide by
 * all plays, lost ones included. The three tables each pair a header with a row function whose
 * column widths must match it.
 */
#include "BotTally.h"

#include <algorithm>
#include <cstdio>

namespace vex {

void BotTally::add(const Play& p) {
    ++_plays;
    // The comma keeps both updates under the condition; the star buckets below count lost plays
    // too.
    if (p.won) ++_wins, _winStars += p.stars;
    if (p.holiday) {
        ++_holidays;
        _hats += p.hats;
        _maxHats = std::max(_maxHats, p.hats);
        _stages += p.stage;
        if (p.escaped) ++_escapes;
    }
    if (p.run) ++_runs;
    // The range test guards the four-element array; a play outside it still counts in _plays, so
    // the shares then add up to less.
    if (p.stars >= 0 && p.stars <= 3) ++_stars[p.stars];
    _moves += p.movesUsed;
    _pools += p.pools;
    _maxPools = std::max(_maxPools, p.pools);
    _fish += p.fish;
    _simulated += p.simulatedSeconds;
    _wall += p.wallSeconds;
}

// A fraction, not a percentage: 4 three-star plays out of 10 give 0.4, which the rows multiply by
// 100.
double BotTally::starShare(int n) const {
    if (_plays == 0 || n < 1 || n > 3) return 0.0;
    return static_cast<double>(_stars[n]) / _plays;
}

// The cast comes before the division, so 7 moves in 2 plays give 3.5 and not 3.
double BotTally::meanMoves() const { return _plays == 0 ? 0.0 : static_cast<double>(_moves) / _plays; }

double BotTally::meanPools() const { return _plays == 0 ? 0.0 : static_cast<double>(_pools) / _plays; }

double BotTally::meanFish() const { return _plays == 0 ? 0.0 : static_cast<double>(_fish) / _plays; }

double BotTally::meanHats() const { return _plays == 0 ? 0.0 : static_cast<double>(_hats) / _plays; }

double BotTally::meanStage() const { return _plays == 0 ? 0.0 : static_cast<double>(_stages) / _plays; }

// 3600 simulated seconds played in 2 give 1800; with no time measured the result is 0 instead of a
// division by zero.
double BotTally::speed() const { return _wall > 0.0 ? _simulated / _wall : 0.0; }

void BotTally::printHeader(std::ostream& out) {
    out << "level        plays   wins   1 star  2 stars  3 stars  mean moves  sim s/wall s\n";
}

void BotTally::printRow(std::ostream& out) const {
    char line[200];
    // A level name longer than 12 characters is not cut but pushes its row's columns right.
    std::snprintf(line, sizeof line, "%-12s %5d  %5d   %5.1f%%   %5.1f%%   %5.1f%%  %10.1f  %12.0f\n",
                  _level.c_str(), _plays, _wins, 100.0 * starShare(1), 100.0 * starShare(2), 100.0 * starShare(3),
                  meanMoves(), speed());
    out << line;
}

void BotTally::printRunHeader(std::ostream& out) {
    out << "tournament runs to their result (won: at least one pool filled; pools: boards completed)\n";
    out << "run from     plays   wins   1 star  2 stars  3 stars  mean moves  mean pools  max pools  mean fish  "
           "sim s/wall s\n";
}

void BotTally::printRunRow(std::ostream& out) const {
    char line[240];
    std::snprintf(line, sizeof line,
                  "%-12s %5d  %5d   %5.1f%%   %5.1f%%   %5.1f%%  %10.1f  %10.2f  %9d  %9.1f  %12.0f\n", _level.c_str(),
                  _plays, _wins, 100.0 * starShare(1), 100.0 * starShare(2), 100.0 * starShare(3), meanMoves(),
                  meanPools(), _maxPools, meanFish(), speed());
    out << line;
}

void BotTally::printHolidayHeader(std::ostream& out) {
    out << "holiday boards played until a deer escapes (won: the hat target reached)\n";
    out << "board        plays   wins  escaped  mean hats  max hats  mean stage  mean moves  sim s/wall s\n";
}

void BotTally::printHolidayRow(std::ostream& out) const {
    char line[240];
    // The escapes are printed as a count of plays, while hats, stage and moves are means.
    std::snprintf(line, sizeof line, "%-12s %5d  %5d  %7d  %9.1f  %8d  %10.2f  %10.1f  %12.0f\n", _level.c_str(),
                  _plays, _wins, _escapes, meanHats(), _maxHats, meanStage(), meanMoves(), speed());
    out << line;
}

}  // namespace vex
