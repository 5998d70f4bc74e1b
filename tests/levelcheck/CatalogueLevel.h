#pragma once
// Small levels that keep every catalogue rule; tests replace keys of them.
#include <initializer_list>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

namespace vex::test {

inline const char* CATALOGUE_LEVEL = R"({
  "width": 5, "height": 4, "mode": 2, "move": 10,
  "target": [1, [[2, 5]]],
  "starScore": [3, [100, 200, 300]],
  "fallTypeAndProp": [4, [[2, 25], [3, 25], [4, 25], [5, 25]]],
  "stone": [0, []], "obstruct": [0, []], "ground": [0, []],
  "fall": [0, []], "connect": [0, []], "box": [0, []]
})";

// A tournament board that keeps every rule: the shared frame, a channel from
// the source in the top left corner down the left edge to the pool in the
// bottom left corner, a fish on the channel and two specials.
inline const char* TOURNAMENT_PIECES = R"(
  [{"type": 24, "count": 1}, {"x": 0, "y": 5}],
  [{"type": 3, "count": 1}, {"x": 4, "y": 4}],
  [{"type": 5, "count": 2}, {"x": 5, "y": 4}])";
inline const char* TOURNAMENT_WATER = R"(
  [{"type": 26, "count": 1}, {"x": 0, "y": 0}],
  [{"type": 25, "count": 2}, {"x": 0, "y": 8}],
  [{"type": 25, "count": 1}, {"x": 0, "y": 7}], [{"type": 25, "count": 1}, {"x": 0, "y": 6}],
  [{"type": 25, "count": 1}, {"x": 0, "y": 5}], [{"type": 25, "count": 1}, {"x": 0, "y": 4}],
  [{"type": 25, "count": 1}, {"x": 0, "y": 3}], [{"type": 25, "count": 1}, {"x": 0, "y": 2}])";

inline std::string tournamentLevel() {
    return std::string(R"({
  "width": 9, "height": 9, "mode": 2, "move": 28,
  "target": [1, [[24, 1]]],
  "starScore": [3, [1500, 7800, 25000]],
  "fallTypeAndProp": [5, [[3, 20], [4, 20], [5, 20], [2, 20], [6, 20]]],
  "stone": [0, []], "obstruct": [3, [)") +
           TOURNAMENT_PIECES + R"(]], "ground": [8, [)" + TOURNAMENT_WATER + R"(]],
  "fall": [0, []], "connect": [0, []], "box": [0, []]
})";
}

// The level with keys replaced by JSON values; the count of a list is set
// from its items when the value gives items alone ([...] without a count).
inline std::string levelWith(const std::string& base,
                             std::initializer_list<std::pair<const char*, const char*>> keys) {
    auto level = nlohmann::json::parse(base);
    for (const auto& [key, value] : keys) {
        auto v = nlohmann::json::parse(value);
        bool items = v.is_array() && !(v.size() == 2 && v[0].is_number() && v[1].is_array());
        level[key] = items && level[key].is_array() ? nlohmann::json::array({v.size(), v}) : v;
    }
    return level.dump();
}

inline std::string catalogueLevelWith(std::initializer_list<std::pair<const char*, const char*>> keys) {
    return levelWith(CATALOGUE_LEVEL, keys);
}

inline std::string tournamentLevelWith(std::initializer_list<std::pair<const char*, const char*>> keys) {
    return levelWith(tournamentLevel(), keys);
}

}  // namespace vex::test
