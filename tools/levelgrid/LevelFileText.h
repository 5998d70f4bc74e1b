#pragma once
// A level file's text in the shipped style: the thirteen keys one a line,
// two spaces in, every list as [count, [items]] on the lines its form gives.
#include <string>
#include <string_view>

#include "LevelLayout.h"

namespace vex {

class LevelFileText {
public:
    static std::string write(const LevelLayout& layout);
    // The form of each cell list as a file in the shipped style lays it out;
    // `text` is that file and `level` its parsed definition.
    static LevelLayout readForms(std::string_view text, const LevelDefinition& level);
    // The first line (from 1) where two texts differ; 0 when equal.
    static int firstDifference(std::string_view a, std::string_view b);
};

}  // namespace vex
