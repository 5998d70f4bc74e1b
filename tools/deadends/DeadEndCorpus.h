#pragma once
// A corpus of boards for the move finder: each entry a level layout (see
// docs/levelgrid.md) with the finder's answer on its board, "dead" or the
// move it hints. An entry opens with its own line:
//   === <name> dead
//   === <name> move (x,y) (x,y) [(x,y)]
// and its layout follows up to the next such line.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/MyTool/LevelDefinition.h"

namespace vex {

struct DeadEndEntry {
    std::string name;
    LevelDefinition level;
    bool dead = true;
    std::vector<LevelCell> move;  // the hinted move, in the finder's order
};

class DeadEndCorpus {
public:
    struct Result {
        std::vector<DeadEndEntry> entries;
        std::string error;  // "line N: what is wrong"; "" when read
        bool ok() const { return error.empty(); }
    };
    static Result read(std::string_view text);
    // Lines before the first entry, each starting with "# ", come first.
    static std::string write(const std::vector<DeadEndEntry>& entries, const std::string& comment = "");
};

}  // namespace vex
