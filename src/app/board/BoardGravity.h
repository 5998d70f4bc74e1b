#pragma once
// Gravity and refill: straight falls along the gravity links (portals
// included), new pieces at the spawn cells, diagonal slides into cells
// nothing reaches from above, the cells that stay empty, and the landing.
#include "app/MyTool/LevelDefinition.h"

namespace vex {

class LogicLayer;

class BoardGravity {
public:
    explicit BoardGravity(LogicLayer& board) : _b(board) {}

    // One frame of gravity: fall steps, fill, slides, landing, edge blocks.
    void step(float dt);
    void fill();
    void fillEmpty();
    bool fillTilt();
    bool tiltFall(LevelCell source, LevelCell target);
    void beganFall();

private:
    void spawn(LevelCell t);
    LogicLayer& _b;
};

}  // namespace vex
