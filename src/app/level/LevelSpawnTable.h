#pragma once
// The spawn table of a level (`FallDownSet`): each spawn type entered
// `percent` times in list order. A draw takes a position over the whole
// table, so a table whose percentages do not add up to 100 still always
// gives a piece.
#include <vector>

#include "app/MyTool/LevelDefinition.h"
#include "engine/core/base/Random.h"

namespace vex {

class LevelSpawnTable {
public:
    void clear() { _types.clear(); }
    // Pushes type percent times.
    void addFallDownType(const LevelSpawn& entry);
    int size() const { return static_cast<int>(_types.size()); }
    // The type at position 1..size(); -1 (no piece) outside.
    int typeAt(int position) const;
    // A uniform position 1..size(); -1 for an empty table.
    int draw(Random& random) const;

private:
    std::vector<int> _types;
};

}  // namespace vex
