/*
 * Builds a table of star totals once, on the first lookup, and answers from it with the isle
 * clamped to 1..ISLES, so slot 0 is not read.
 */
#include "app/GameModel/LevelUnlockConfig.h"

#include <algorithm>
#include <array>

namespace vex {

namespace {
std::array<int, LevelUnlockConfig::ISLES + 1> build() {
    std::array<int, LevelUnlockConfig::ISLES + 1> t{};
    const int first[8] = {36, 75, 115, 148, 188, 234, 256, 278};
    for (int n = 1; n <= 8; ++n) t[n] = first[n - 1];
    // The step shrinks by 2 per isle from 22 until it stays at 15: isle 9 gives 278 + 22 = 300,
    // isle 10 gives 320, isle 13 gives 354 + 15 = 369.
    for (int n = 9; n <= LevelUnlockConfig::ISLES; ++n) t[n] = t[n - 1] + std::max(15, 22 - 2 * (n - 9));
    return t;
}
}  // namespace

int LevelUnlockConfig::get(int isle) {
    static const auto table = build();
    return table[std::clamp(isle, 1, ISLES)];
}

}  // namespace vex
