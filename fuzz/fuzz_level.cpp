// The level file reader: a definition it accepts keeps its own rules, every
// cell it names lies on the board, and a configuration can be made from it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "app/MyTool/LevelConfig.h"
#include "app/MyTool/LevelDefinition.h"

using vex::LevelCell;
using vex::LevelDefinition;

namespace {

// A definition with empty lists passes. Entries of obstruct and ground are tested through their
// cell member, while a connect entry has two cells and both must lie on the board. A new list that
// names cells needs its own loop here.
bool allOnBoard(const LevelDefinition& d) {
    for (const LevelCell& c : d.stone)
        if (!d.onBoard(c)) return false;
    for (const LevelCell& c : d.fall)
        if (!d.onBoard(c)) return false;
    for (const LevelCell& c : d.box)
        if (!d.onBoard(c)) return false;
    for (const auto& p : d.obstruct)
        if (!d.onBoard(p.cell)) return false;
    for (const auto& p : d.ground)
        if (!d.onBoard(p.cell)) return false;
    for (const auto& l : d.connect)
        if (!d.onBoard(l.from) || !d.onBoard(l.to)) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const LevelDefinition::Result result = LevelDefinition::parse(text);
    // Both directions are tested: an accepted result that still carries problems fails, and so
    // does a refusal without one.
    FUZZ_CHECK(result.ok() == result.problems.empty(), "a refusal names its problems, an acceptance none");
    if (!result.ok()) return 0;
    // The definition may be dereferenced here because refused results have returned above.
    const LevelDefinition& d = *result.definition;
    FUZZ_CHECK(d.check().empty(), "an accepted level passes the reader's own rules");
    FUZZ_CHECK(d.width >= 1 && d.width <= LevelDefinition::MAX_WIDTH, "width in range");
    FUZZ_CHECK(d.height >= 1 && d.height <= LevelDefinition::MAX_HEIGHT, "height in range");
    FUZZ_CHECK(allOnBoard(d), "every named cell is on the board");
    const size_t most = LevelDefinition::MAX_ITEMS;
    // The cap holds for each of the six lists on its own, not for their sum.
    FUZZ_CHECK(d.ground.size() <= most && d.obstruct.size() <= most && d.stone.size() <= most &&
                   d.connect.size() <= most && d.fall.size() <= most && d.box.size() <= most,
               "lists are bounded");
    // The 5 comes from this call and not from the input, so the check below has to repeat the same
    // number.
    const vex::LevelConfig config(result.definition, 5);
    FUZZ_CHECK(config.level == 5, "a configuration takes its number");
    // A second parse would be refused if the first one left state behind that changes the outcome.
    FUZZ_CHECK(LevelDefinition::parse(text).ok(), "the same text is accepted again");
    return 0;
}
