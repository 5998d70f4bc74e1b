/*
 * Judges one tutorial board and derives, from the guide file's name, the two cells its hand swaps.
 * The check gathers holes, fixed pieces and spawn points into coordinate sets, walks the grid once
 * against them, then tests the hand's swap on a grid built from the same definition. Problems
 * collect in one list, so a failure in one part does not hide those in the next.
 */
#include "GuideRules.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "BoardFacts.h"
#include "LevelGrid.h"
#include "RuleText.h"
#include "app/define/ObsCollection.h"

namespace vex {

namespace {
using O = ObsCollection;

std::string at(const LevelCell& c) { return RuleText::cell(c); }
}  // namespace

bool GuideRules::isGuideFile(std::string_view path) {
    const size_t slash = path.find_last_of('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    constexpr std::string_view prefix = "levelConfig_guide";
    constexpr std::string_view suffix = ".json";
    // The strict size test asks for at least one character between prefix and suffix, so
    // "levelConfig_guide.json" is refused. It also runs first, which keeps the suffix offset from
    // wrapping below zero on a short name.
    return name.size() > prefix.size() + suffix.size() && name.substr(0, prefix.size()) == prefix &&
           name.substr(name.size() - suffix.size()) == suffix;
}

std::pair<LevelCell, LevelCell> GuideRules::handSwap(std::string_view path) {
    const size_t slash = path.find_last_of('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    constexpr std::string_view prefix = "levelConfig_guide";
    // The clamp matters because removing more characters than the view holds is undefined; a
    // shorter name just becomes empty, reads as level 0 and gets the default pair.
    name.remove_prefix(std::min(prefix.size(), name.size()));
    int level = 0;
    // Reads leading digits only: "106_1.json" stops at the underscore and gives 106. Six digits at
    // most keep the value at or below 999999, so the int cannot overflow.
    for (size_t i = 0; i < name.size() && i < 6 && name[i] >= '0' && name[i] <= '9'; ++i) level = level * 10 + (name[i] - '0');
    switch (level) {
        case 2: case 16: case 26: case 31: case 56: case 65: return {{5, 5}, {5, 4}};
        case 3: return {{3, 2}, {3, 3}};
        case 5: return {{3, 4}, {4, 4}};
        case 11: return {{5, 4}, {5, 3}};
        case 106: return {{6, 6}, {5, 6}};
        case 136: case 151: return {{4, 6}, {4, 5}};
        default: break;
    }
    if (level >= 2001 && level <= 2005) return {{4, 3}, {4, 4}};
    return {{4, 5}, {4, 4}};
}

std::vector<LevelProblem> GuideRules::check(const LevelDefinition& d, std::string_view path) {
    std::vector<LevelProblem> out;
    auto fail = [&out](std::string item, std::string text) { out.push_back({"guide", std::move(item), std::move(text)}); };
    if (d.mode != 2) fail("mode", "a tutorial board plays in mode 2, not " + std::to_string(d.mode));
    std::set<std::pair<int, int>> holes, pieces, spawns;
    for (const LevelCell& c : d.stone) holes.insert({c.x, c.y});
    // Random and empty entries are left out of the set, so the walk below reports their cells as
    // lacking a piece.
    for (const LevelPlaced& p : d.obstruct)
        if (p.type != O::randomtype && p.type != O::empty) pieces.insert({p.cell.x, p.cell.y});
    for (const LevelCell& c : d.fall) {
        spawns.insert({c.x, c.y});
        // Rows count upward from 0 at the bottom, so height - 1 is the top row.
        if (c.y != d.height - 1) fail("fall " + at(c), "new pieces enter at the top row only");
    }
    for (int x = 0; x < d.width; ++x)
        for (int y = 0; y < d.height; ++y) {
            if (holes.count({x, y})) continue;
            const LevelCell c{x, y};
            if (!pieces.count({x, y})) fail("cell " + at(c), "a playable cell without its piece");
            if (y == d.height - 1 && !spawns.count({x, y})) fail("cell " + at(c), "a top-row cell where no new piece enters");
        }
    auto [a, b] = handSwap(path);
    LevelGrid grid(d);
    const LevelPlaced* pa = grid.piece(a);
    const LevelPlaced* pb = grid.piece(b);
    // The null test comes first because a cell may have no piece to look up. An animal or special
    // under a net does not count as movable.
    auto movable = [&](const LevelPlaced* p) {
        return p && grid.open(p->cell) && (O::isAnimal(p->type) || p->type == O::special) &&
               !grid.ground(p->cell, O::spidernet);
    };
    // A count above 0 marks an animal as a special piece, and 4 as the super one.
    auto special = [](const LevelPlaced* p) { return p->type == O::special || p->count > 0; };
    auto super = [](const LevelPlaced* p) { return p->type == O::special || p->count == 4; };
    std::string swap = "swap " + at(a) + " " + at(b);
    // The order of the branches matters: special() and super() dereference both pointers, which
    // only this test proves non-null. An animal of count 1 beside a plain one still needs a line;
    // an animal of count 4 beside a plain one does not.
    if (!movable(pa) || !movable(pb))
        fail(swap, "the hand swaps cells that do not both hold a movable animal or special");
    // Two specials, or a super special with an animal, play without a line.
    else if (!(special(pa) && special(pb)) && !super(pa) && !super(pb) && !BoardFacts(grid).swapMakesLine(a, b))
        fail(swap, "the hand's swap of these cells makes no line of placed animals");
    return out;
}

}  // namespace vex
