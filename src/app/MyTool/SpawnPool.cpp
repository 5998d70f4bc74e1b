/*
 * Flattens spawn weights into a list, so a uniform position gives weighted odds.
 */
#include "app/MyTool/SpawnPool.h"

#include "app/define/ObsCollection.h"

namespace vex {

SpawnPool::SpawnPool(const LevelList<LevelSpawn>& spawns) {
    // Entries past SIZE are cut: percents 70 and 50 give 70 and 30.
    for (const auto& s : spawns)
        for (int i = 0; i < s.percent && static_cast<int>(_codes.size()) < SIZE; ++i) _codes.push_back(s.code);
}

int SpawnPool::codeAt(int position) const {
    if (position < 1 || position > size()) return ObsCollection::randomtype;
    return _codes[static_cast<size_t>(position - 1)];
}

}  // namespace vex
