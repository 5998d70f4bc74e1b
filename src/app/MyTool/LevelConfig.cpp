/*
 * Builds the level screen's record from a shared LevelDefinition, clears it, writes it out as JSON
 * and rates scores. The constructor copies the plain numbers but gives each list the definition's
 * shared_ptr and a pointer to one of its vectors, so records made from one definition share its
 * items. The JSON output goes through listJson, which pairs a list's count with its items in the
 * shape LevelDefinition::parse reads.
 */
#include "app/MyTool/LevelConfig.h"

#include <string>

#include "engine/core/base/Log.h"

namespace vex {

namespace {

using json = nlohmann::json;

json cellJson(const LevelCell& c) { return json{{"x", c.x}, {"y", c.y}}; }

json placedJson(const LevelPlaced& p) {
    // json::array is spelled out so that the braces are not left to the library's guess between a
    // list and a record.
    return json::array({json{{"type", p.type}, {"count", p.count}}, cellJson(p.cell)});
}

template <typename T, typename F>
json listJson(const LevelList<T>& list, F item) {
    json items = json::array();
    for (const auto& v : list) items.push_back(item(v));
    return json::array({list.getObjCounts(), items});
}

}  // namespace

LevelConfig::LevelConfig(std::shared_ptr<const LevelDefinition> definition, int levelNumber) {
    // A null definition leaves the member defaults in place (9 by 9, mode 2, no moves) and
    // levelNumber is not stored, so level stays 0.
    if (!definition) return;
    _definition = std::move(definition);
    const LevelDefinition& d = *_definition;
    width = d.width;
    height = d.height;
    mode = d.mode;
    move = d.move;
    level = levelNumber;
    target = {_definition, &d.target};
    starScore = {_definition, &d.starScore};
    fallTypeAndProp = {_definition, &d.fallTypeAndProp};
    stone = {_definition, &d.stone};
    obstruct = {_definition, &d.obstruct};
    ground = {_definition, &d.ground};
    fall = {_definition, &d.fall};
    connect = {_definition, &d.connect};
    box = {_definition, &d.box};
}

void LevelConfig::reset() {
    width = 9;
    height = 9;
    mode = 2;
    move = 0;
    level = 0;
    target = {};
    starScore = {};
    fallTypeAndProp = {};
    stone = {};
    obstruct = {};
    ground = {};
    fall = {};
    connect = {};
    box = {};
    _definition.reset();
}

nlohmann::json LevelConfig::getDataToSave() const {
    // nlohmann::json keeps a record's keys sorted by name, so the order of these assignments does
    // not show in the output.
    json out;
    out["width"] = width;
    out["height"] = height;
    out["mode"] = mode;
    out["move"] = move;
    out["target"] = listJson(target, [](const LevelTarget& t) { return json::array({t.code, t.count}); });
    out["starScore"] = listJson(starScore, [](int s) { return json(s); });
    out["fallTypeAndProp"] =
        listJson(fallTypeAndProp, [](const LevelSpawn& s) { return json::array({s.code, s.percent}); });
    out["stone"] = listJson(stone, cellJson);
    out["obstruct"] = listJson(obstruct, placedJson);
    out["ground"] = listJson(ground, placedJson);
    out["fall"] = listJson(fall, cellJson);
    out["connect"] = listJson(connect, [](const LevelLink& l) {
        return json::array({cellJson(l.from), cellJson(l.to)});
    });
    out["box"] = listJson(box, cellJson);
    if (level != 0) out["level"] = level;
    return out;
}

void LevelConfig::printInfo() const {
    if (!Log::enabled(LogLevel::Debug)) return;
    Log::debug("LevelConfig " + std::to_string(level) + ": " + getDataToSave().dump());
}

// Counts the scores reached, equality included. With 100, 200 and 300 stored, 250 gives 2 and 300
// gives 3; a record with fewer than three scores gives 0.
int LevelConfig::starsFor(long long score) const {
    if (starScore.getObjCounts() < 3) return 0;
    int stars = 0;
    for (int s : starScore)
        if (score >= s) ++stars;
    return stars;
}

}  // namespace vex
