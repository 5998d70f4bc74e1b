#pragma once
// The frame every holiday board (2001 to 2005) shares, its links and its
// symmetry. Failures name "holiday frame", "holiday links" or "holiday
// mirror" and the item.
#include <vector>

#include "app/MyTool/LevelDefinition.h"

namespace vex {

class HolidayRules {
public:
    static bool holds(int level) { return level >= 2001 && level <= 2005; }
    static std::vector<LevelProblem> check(const LevelDefinition& definition);
};

}  // namespace vex
