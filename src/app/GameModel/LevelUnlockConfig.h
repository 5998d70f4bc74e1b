#pragma once
// The total stars, over levels 1 to the current level, that open the gate
// after an isle.
namespace vex {

class LevelUnlockConfig {
public:
    static constexpr int ISLES = 100;
    // T(isle) for 1..100; isles outside take the nearest end.
    static int get(int isle);
};

}  // namespace vex
