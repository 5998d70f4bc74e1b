#pragma once
// What a tutorial board needs to play its demonstration: board mode 2, an
// explicit piece on every playable cell, and new pieces entering at the top
// row. Each failure names the rule "guide" and the item.
#include <string_view>
#include <vector>

#include "app/MyTool/LevelDefinition.h"

namespace vex {

class GuideRules {
public:
    // "levelConfig_guide<name>.json", with or without folders before it.
    static bool isGuideFile(std::string_view path);
    static std::vector<LevelProblem> check(const LevelDefinition& definition);
};

}  // namespace vex
