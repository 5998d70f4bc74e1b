#pragma once
// The ten rules every map level of isles 8 to 13 (106 to 195) keeps. Each
// failure names its rule ("isles rule 1" .. "isles rule 10") and the item;
// rule 2 (stored counts) is the reader's own and reads as its "rule 7".
#include <vector>

#include "app/MyTool/LevelDefinition.h"

namespace vex {

class IsleCatalogueRules {
public:
    static bool holds(int level) { return level >= 106 && level <= 195; }
    static std::vector<LevelProblem> check(const LevelDefinition& definition, int level);
};

}  // namespace vex
