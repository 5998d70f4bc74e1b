/*
 * Collects wins and their stars per level, then walks the isles in order, adding each isle's
 * expected stars to a running total that is compared with its gate. The total counts only while no
 * level has been missed.
 */
#include "GateProjection.h"

#include <cstdio>

#include "app/GameModel/LevelUnlockConfig.h"

namespace vex {

void GateProjection::add(int level, int wins, int winStars) {
    if (level < 1 || level > LEVELS_PER_ISLE * GATED_ISLES) return;
    Level& l = _levels[level];
    // Repeated calls for a level add up, and one with no wins still creates the entry that marks
    // it as played.
    l.wins += wins;
    l.winStars += winStars;
}

double GateProjection::expected(int level) const {
    auto it = _levels.find(level);
    // A level never won adds no stars: 3 wins with 7 stars give 2.33, 0 wins give 0.
    if (it == _levels.end() || it->second.wins == 0) return 0.0;
    return static_cast<double>(it->second.winStars) / it->second.wins;
}

std::vector<GateProjection::Isle> GateProjection::isles() const {
    std::vector<Isle> out;
    bool allSoFar = true;
    double total = 0.0;
    for (int isle = 1; isle <= GATED_ISLES; ++isle) {
        Isle i;
        i.isle = isle;
        // Isle 2 covers levels 16 to 30.
        for (int level = (isle - 1) * LEVELS_PER_ISLE + 1; level <= isle * LEVELS_PER_ISLE; ++level) {
            auto it = _levels.find(level);
            if (it == _levels.end()) continue;
            ++i.played;
            if (it->second.wins == 0) ++i.neverWon;
            i.expected += expected(level);
        }
        // One missing level turns this false for its isle and all later ones.
        allSoFar = allSoFar && i.played == LEVELS_PER_ISLE;
        total += i.expected;
        i.allBefore = allSoFar;
        i.total = allSoFar ? total : 0.0;
        i.gate = LevelUnlockConfig::get(isle);
        // An isle without plays is left out, but has already cleared allSoFar for those after it.
        if (i.played > 0) out.push_back(i);
    }
    return out;
}

void GateProjection::print(std::ostream& out) const {
    const std::vector<Isle> all = isles();
    if (all.empty()) return;
    out << "isle gates (expected stars from one first win per level)\n";
    out << "isle  levels  never won  isle stars  stars to here  gate  reachable\n";
    for (const Isle& i : all) {
        char line[160];
        if (i.allBefore)
            std::snprintf(line, sizeof line, "%4d  %3d/%-2d  %9d  %10.1f  %13.1f  %4d  %s\n", i.isle, i.played,
                          LEVELS_PER_ISLE, i.neverWon, i.expected, i.total, i.gate, i.reachable() ? "yes" : "no");
        else
            std::snprintf(line, sizeof line, "%4d  %3d/%-2d  %9d  %10.1f  %13s  %4d  %s\n", i.isle, i.played,
                          LEVELS_PER_ISLE, i.neverWon, i.expected, "-", i.gate, "unknown (levels not played)");
        out << line;
    }
}

}  // namespace vex
