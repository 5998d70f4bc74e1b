#pragma once
// What a tutorial board needs to play its demonstration: board mode 2, an
// explicit piece on every playable cell, and new pieces entering at the top
// row, and on the two cells the tutorial's hand swaps, pieces whose swap
// makes a line. Each failure names the rule "guide" and the item.
#include <string_view>
#include <utility>
#include <vector>

#include "app/MyTool/LevelDefinition.h"

namespace vex {

class GuideRules {
public:
    // "levelConfig_guide<name>.json", with or without folders before it.
    static bool isGuideFile(std::string_view path);
    // The cells the hand swaps on the tutorial of a guide file's level
    // ("levelConfig_guide106_1.json" is level 106); levels without a swap of
    // their own show level 1's.
    static std::pair<LevelCell, LevelCell> handSwap(std::string_view path);
    static std::vector<LevelProblem> check(const LevelDefinition& definition, std::string_view path);
};

}  // namespace vex
