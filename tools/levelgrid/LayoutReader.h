#pragma once
// Reads a text layout (see docs/levelgrid.md) into a level and the forms of
// its file's lists. The first fault stops the read and names its line and
// column.
#include <optional>
#include <string>
#include <string_view>

#include "LevelLayout.h"

namespace vex {

struct LayoutError {
    int line = 0;    // from 1; 0 for the layout as a whole
    int column = 0;  // from 1
    std::string text;
    // "<file>:<line>:<column>: <text>", or "<file>: <text>" for line 0.
    std::string message(std::string_view file) const;
};

class LayoutReader {
public:
    struct Result {
        std::optional<LevelLayout> layout;
        LayoutError error;
        bool ok() const { return layout.has_value(); }
    };
    static Result read(std::string_view text);
};

}  // namespace vex
