#pragma once
// Reads the JSON text of a level file in one pass. Refuses a NUL byte, nesting
// deeper than a level's shape, a list longer than the largest board can use and
// a key given twice in any record (the top one or one inside an item).
// Messages quote at most a short excerpt of the text.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/MyTool/LevelDefinition.h"

namespace vex {

class LevelJson {
public:
    // A definition nests five deep (record, list, items, item, cell); the
    // rest is slack for a wrong form that the form checks name better.
    static constexpr std::size_t MAX_DEPTH = 8;
    static constexpr std::size_t EXCERPT_BYTES = 32;

    struct Result {
        nlohmann::json value;  // discarded when the text is refused outright
        std::vector<LevelProblem> problems;
    };

    // maxItems bounds every list of the text.
    static Result parse(std::string_view text, std::size_t maxItems);

    // At most `most` bytes of text, other bytes than printable ASCII as '?',
    // with "..." when cut.
    static std::string excerpt(std::string_view text, std::size_t most = EXCERPT_BYTES);
};

}  // namespace vex
