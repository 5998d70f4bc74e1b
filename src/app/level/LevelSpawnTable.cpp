/*
 * Weights the draw by repetition: a type with percent 20 fills 20 entries, so a uniform position
 * picks it in proportion.
 */
#include "app/level/LevelSpawnTable.h"

#include "app/define/ObsCollection.h"

namespace vex {

namespace {
// Bounds a hostile percent; a definition's percentages add up to 100.
constexpr int MAX_PERCENT = 1000;
}  // namespace

void LevelSpawnTable::addFallDownType(const LevelSpawn& entry) {
    const int n = entry.percent < 0 ? 0 : entry.percent > MAX_PERCENT ? MAX_PERCENT : entry.percent;
    _types.insert(_types.end(), static_cast<size_t>(n), entry.code);
}

int LevelSpawnTable::typeAt(int position) const {
    if (position < 1 || position > size()) return ObsCollection::randomtype;
    // Positions count from 1 and entries from 0: after 20 entries of one type, position 21 is the
    // next type's first.
    return _types[static_cast<size_t>(position - 1)];
}

int LevelSpawnTable::draw(Random& random) const {
    if (_types.empty()) return ObsCollection::randomtype;
    return typeAt(random.nextInt(1, size()));
}

}  // namespace vex
