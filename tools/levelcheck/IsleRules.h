#pragma once
// The rules of each isle from 8 to 13, beyond those every level of these
// isles keeps: counts in use, kinds an isle leaves out, spawn splits, link
// and spawn point geometry, where empty cells stand. Each failure names the
// isle and its rule ("isle 12 rule 6") and the item.
#include <vector>

#include "app/MyTool/LevelDefinition.h"

namespace vex {

class IsleRules {
public:
    // The isle of a map level: floor((level - 1) / 15) + 1.
    static int isle(int level) { return (level - 1) / 15 + 1; }
    static std::vector<LevelProblem> check(const LevelDefinition& definition, int level);
};

}  // namespace vex
