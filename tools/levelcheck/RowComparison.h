#pragma once
// Holds a level definition to its catalogue row: every figure, list count
// and computed fact that differs is one problem of rule "row".
#include <vector>

#include "LevelRow.h"
#include "app/MyTool/LevelDefinition.h"

namespace vex {

class RowComparison {
public:
    static std::vector<LevelProblem> compare(const LevelDefinition& definition, const LevelRow& row);
};

}  // namespace vex
