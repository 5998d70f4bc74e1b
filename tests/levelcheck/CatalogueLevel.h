#pragma once
// A small level that keeps every catalogue rule; tests replace keys of it.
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

// The level with keys replaced by JSON values; the count of a list is set
// from its items when the value gives items alone ([...] without a count).
inline std::string catalogueLevelWith(std::initializer_list<std::pair<const char*, const char*>> keys) {
    auto level = nlohmann::json::parse(CATALOGUE_LEVEL);
    for (const auto& [key, value] : keys) {
        auto v = nlohmann::json::parse(value);
        bool items = v.is_array() && !(v.size() == 2 && v[0].is_number() && v[1].is_array());
        level[key] = items && level[key].is_array() ? nlohmann::json::array({v.size(), v}) : v;
    }
    return level.dump();
}

}  // namespace vex::test
