#include "GuideRules.h"

#include <set>
#include <string>
#include <utility>

#include "app/define/ObsCollection.h"

namespace vex {

namespace {
using O = ObsCollection;

std::string at(const LevelCell& c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")"; }
}  // namespace

bool GuideRules::isGuideFile(std::string_view path) {
    const size_t slash = path.find_last_of('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    constexpr std::string_view prefix = "levelConfig_guide";
    constexpr std::string_view suffix = ".json";
    return name.size() > prefix.size() + suffix.size() && name.substr(0, prefix.size()) == prefix &&
           name.substr(name.size() - suffix.size()) == suffix;
}

std::vector<LevelProblem> GuideRules::check(const LevelDefinition& d) {
    std::vector<LevelProblem> out;
    auto fail = [&out](std::string item, std::string text) { out.push_back({"guide", std::move(item), std::move(text)}); };
    if (d.mode != 2) fail("mode", "a tutorial board plays in mode 2, not " + std::to_string(d.mode));
    std::set<std::pair<int, int>> holes, pieces, spawns;
    for (const LevelCell& c : d.stone) holes.insert({c.x, c.y});
    for (const LevelPlaced& p : d.obstruct)
        if (p.type != O::randomtype && p.type != O::empty) pieces.insert({p.cell.x, p.cell.y});
    for (const LevelCell& c : d.fall) {
        spawns.insert({c.x, c.y});
        if (c.y != d.height - 1) fail("fall " + at(c), "new pieces enter at the top row only");
    }
    for (int x = 0; x < d.width; ++x)
        for (int y = 0; y < d.height; ++y) {
            if (holes.count({x, y})) continue;
            const LevelCell c{x, y};
            if (!pieces.count({x, y})) fail("cell " + at(c), "a playable cell without its piece");
            if (y == d.height - 1 && !spawns.count({x, y})) fail("cell " + at(c), "a top-row cell where no new piece enters");
        }
    return out;
}

}  // namespace vex
