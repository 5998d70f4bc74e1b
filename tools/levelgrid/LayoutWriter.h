#pragma once
// A level as a text layout: the header figures, the board one row a line
// from the top, then links, conveyor jumps, fences, and how the file lays
// out any list that does not take the layout's default form.
#include <string>

#include "LevelLayout.h"

namespace vex {

class LayoutWriter {
public:
    struct Result {
        std::string text;
        std::string error;  // what a layout cannot hold; "" when written
        bool ok() const { return error.empty(); }
    };
    static Result write(const LevelLayout& layout);

    static std::string cellName(LevelCell c);
    static const char* sideName(int side);  // fence sides 1 to 4; nullptr for others
};

}  // namespace vex
