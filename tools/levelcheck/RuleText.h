#pragma once
// Words the rule sets share for their messages: item names, kinds, cells.
#include <string>
#include <vector>

#include "app/MyTool/LevelDefinition.h"

namespace vex {

class RuleText {
public:
    // "obstruct item 3" for index 2.
    static std::string item(const char* list, size_t index);
    // The kind's name, or its code when it has none.
    static std::string kind(int code);
    static std::string cell(LevelCell c);
    // "3 holes", "1 hole".
    static std::string count(size_t n, const char* one, const char* many);
    static std::string targets(const LevelDefinition& d);
    static std::string spawn(const LevelDefinition& d);
    static std::string stars(const LevelDefinition& d);
};

}  // namespace vex
