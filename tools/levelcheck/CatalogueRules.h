#pragma once
// The rules every level of the first catalogue (1 to 105, tournament boards 1001
// to 1007) keeps, beyond those the level reader enforces on any definition (rules 1
// to 8). Each failure names its rule ("rule 9" .. "rule 26") and the item.
#include <vector>

#include "app/MyTool/LevelDefinition.h"

namespace vex {

class CatalogueRules {
public:
    // Tournament boards: numbers 1000 to 1999.
    static bool tournament(int level) { return level >= 1000 && level < 2000; }
    // The first catalogue: map levels 1 to 105 and tournament boards 1001 to
    // 1007; the later isles and the holiday boards have rule sets of their own.
    static bool catalogued(int level) { return (level >= 1 && level <= 105) || (level >= 1001 && level <= 1007); }

    // `level` is the number the definition's file gives.
    static std::vector<LevelProblem> check(const LevelDefinition& definition, int level);
};

}  // namespace vex
