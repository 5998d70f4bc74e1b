#pragma once
// The sprite host while a level screen runs: the game's host, and the
// board's z-order and hint timer on the running level screen (a boost slot
// lifts the board above the boost curtain while it is armed), the rock
// particle of a water cell and the water power after the bottle drained.
#include "app/sprites/GameSpriteHost.h"

namespace vex {

class LevelSpriteHost : public GameSpriteHost {
public:
    void setBoardZOrder(int z) override;
    void stopRemind() override;
    void setCheckCounter(float seconds) override;
    void runParticle(int code, Vec2 pos) override;
    void playWater() override;
};

}  // namespace vex
