/*
 * Compares a holiday board with one fixed frame of size, mode, moves, target, star scores and
 * spawn, and reports each departure from it. The four layout lists that must stay empty go through
 * one shared helper. The links and the mirror symmetry are then tested on a grid built from the
 * definition, and all findings end up in the same list.
 */
#include "HolidayRules.h"

#include <iterator>
#include <string>

#include "LayoutFacts.h"
#include "LevelGrid.h"
#include "RuleText.h"
#include "app/define/ObsCollection.h"

namespace vex {

namespace {

using O = ObsCollection;
using T = RuleText;

// The failure texts below spell these values out as words, so a change here needs the same change
// there.
constexpr int MOVES = 12;
constexpr int HATS = 10;
constexpr int STARS[] = {100, 2500, 5600};
// Order counts: entry i of the definition is compared with entry i here, so the same five kinds in
// another order fail.
constexpr int SPAWN[] = {O::duck, O::dog, O::ox, O::rabbit, O::pig};

}  // namespace

std::vector<LevelProblem> HolidayRules::check(const LevelDefinition& d) {
    std::vector<LevelProblem> out;
    auto frame = [&](std::string item, std::string text) { out.push_back({"holiday frame", std::move(item), std::move(text)}); };
    if (d.width != 9 || d.height != 9)
        frame("width", "board " + std::to_string(d.width) + " x " + std::to_string(d.height) + "; every holiday board is 9 x 9");
    if (d.mode != 2) frame("mode", "mode " + std::to_string(d.mode) + "; every holiday board plays mode 2");
    if (d.move != MOVES) frame("move", "move " + std::to_string(d.move) + "; every holiday board has 12 moves");
    // The size test stands first so that target[0] is read only when there is exactly one target.
    if (d.target.size() != 1 || d.target[0].code != O::hat || d.target[0].count != HATS)
        frame("target", "targets " + T::targets(d) + "; every holiday board has the one target hat x 10");
    if (d.starScore != std::vector<int>(std::begin(STARS), std::end(STARS)))
        frame("starScore", "star scores " + T::stars(d) + "; every holiday board has 100 / 2500 / 5600");
    // Equal sizes are needed before the loop, which indexes SPAWN by the definition's own
    // position. The loop stops at the first mismatch, so a wrong spawn gives one failure however
    // many entries differ.
    bool spawn = d.fallTypeAndProp.size() == std::size(SPAWN);
    for (size_t i = 0; spawn && i < d.fallTypeAndProp.size(); ++i)
        spawn = d.fallTypeAndProp[i].code == SPAWN[i] && d.fallTypeAndProp[i].percent == 20;
    if (!spawn)
        frame("fallTypeAndProp",
              "spawn " + T::spawn(d) + "; every holiday board spawns duck 20, dog 20, ox 20, rabbit 20, pig 20");
    // Gives one failure for a whole list, with its size, not one for each entry.
    auto none = [&](const char* list, size_t n, const char* one, const char* many) {
        if (n > 0) frame(list, T::count(n, one, many) + "; a holiday board has none");
    };
    none("obstruct", d.obstruct.size(), "starting piece", "starting pieces");
    none("ground", d.ground.size(), "ground item", "ground items");
    none("fall", d.fall.size(), "spawn point", "spawn points");
    none("box", d.box.size(), "exit", "exits");

    LevelGrid grid(d);
    for (size_t i = 0; i < d.connect.size(); ++i) {
        const LevelLink& l = d.connect[i];
        // A link must step over exactly one hole in its own column: from (4, 5) to (4, 3) it needs
        // a hole at (4, 4) and both ends open. A longer drop or a change of column fails.
        LevelCell hole{l.from.x, l.from.y - 1};
        bool over = l.to.x == l.from.x && l.to.y == l.from.y - 2 && grid.hole(hole) && grid.open(l.from) && grid.open(l.to);
        if (!over)
            out.push_back({"holiday links", T::item("connect", i),
                           "link " + T::cell(l.from) + " -> " + T::cell(l.to) +
                               " does not start right above a hole and end right below it"});
    }
    // The mask names only holes and links, as any piece, ground, spawn point or exit has already
    // been reported above.
    for (auto& f : LayoutFacts(grid).asymmetries(false, LayoutFacts::HOLES | LayoutFacts::LINKS))
        out.push_back({"holiday mirror", std::move(f.item), std::move(f.text)});
    return out;
}

}  // namespace vex
