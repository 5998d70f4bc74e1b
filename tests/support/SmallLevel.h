#pragma once
// A plain level definition for tests that need a board but not a particular one.
#include <nlohmann/json.hpp>

namespace vex::testfiles {

// A 5x5 level of four animals with no obstacles in the level format; `fields` replace its defaults.
inline nlohmann::json smallLevel(const nlohmann::json& fields = nlohmann::json::object()) {
    nlohmann::json d = {{"width", 5},
                        {"height", 5},
                        {"mode", 2},
                        {"move", 20},
                        {"target", {1, {{1, 10}}}},
                        {"starScore", {3, {1000, 2000, 3000}}},
                        {"fallTypeAndProp", {4, {{1, 25}, {2, 25}, {3, 25}, {4, 25}}}},
                        {"stone", {0, nlohmann::json::array()}},
                        {"obstruct", {0, nlohmann::json::array()}},
                        {"ground", {0, nlohmann::json::array()}},
                        {"fall", {0, nlohmann::json::array()}},
                        {"connect", {0, nlohmann::json::array()}},
                        {"box", {0, nlohmann::json::array()}}};
    for (auto& [k, v] : fields.items()) d[k] = v;
    return d;
}

}  // namespace vex::testfiles
