#pragma once
// A level definition drawn as text, top row first.
#include <string>

#include "app/MyTool/LevelDefinition.h"

namespace vex {

class LevelBoardText {
public:
    static std::string render(const LevelDefinition& level);
    static const char* legend();
};

}  // namespace vex
