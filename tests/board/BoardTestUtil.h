#pragma once
// Small helpers shared by the board tests.
#include <string>

#include "support/TestFiles.h"

namespace vex::test {

inline std::string fixtureLevelPath(const std::string& name) {
    return std::string(VEX_TEST_FIXTURES) + "/levels/" + name;
}

using testfiles::readFile;

// The smallest definition every check accepts; tests replace one key.
inline const char* MINIMAL_LEVEL = R"({
  "width": 5, "height": 4, "mode": 2, "move": 10,
  "target": [1, [[2, 5]]],
  "starScore": [3, [100, 200, 300]],
  "fallTypeAndProp": [2, [[2, 50], [3, 50]]],
  "stone": [0, []], "obstruct": [0, []], "ground": [0, []],
  "fall": [0, []], "connect": [0, []], "box": [0, []]
})";

}  // namespace vex::test
