#pragma once
// The pool new pieces are drawn from: each spawn code entered `percent`
// times in list order; a draw takes the code at a position 1 to 100.
#include <vector>

#include "app/MyTool/LevelConfig.h"
#include "engine/core/base/Random.h"

namespace vex {

class SpawnPool {
public:
    static constexpr int SIZE = 100;

    SpawnPool() = default;
    explicit SpawnPool(const LevelList<LevelSpawn>& spawns);

    int size() const { return static_cast<int>(_codes.size()); }
    // The code at position 1..size(); -1 (no piece) outside.
    int codeAt(int position) const;
    // The code of a new piece: a uniform position 1..size().
    int draw(Random& random) const { return codeAt(random.nextInt(1, size())); }

private:
    std::vector<int> _codes;
};

}  // namespace vex
