#pragma once
// Gravity and refill: straight falls along the gravity links (portals
// included), new pieces at the spawn cells, diagonal slides into cells
// nothing reaches from above, the cells that stay empty, and the landing.
#include "app/MyTool/LevelDefinition.h"

namespace vex {

class BoardGrid;
class BoardMatch;
class BoardObstacles;
class BoardSetup;
class BoardTurn;
class LevelServices;
class LogicLayer;

class BoardGravity {
public:
    BoardGravity(LogicLayer& board, BoardGrid& grid, BoardTurn& turn, LevelServices* const& host, BoardSetup& setup,
                 BoardMatch& match, BoardObstacles& obstacles)
        : _board(board), _grid(grid), _turn(turn), _host(host), _setup(setup), _match(match), _obstacles(obstacles) {}

    // One frame of gravity: fall steps, fill, slides, landing, edge blocks.
    void step(float dt);
    void fill();
    void fillEmpty();
    bool fillTilt();
    bool tiltFall(LevelCell source, LevelCell target);
    void beganFall();

private:
    void spawn(LevelCell t);
    LogicLayer& _board;
    BoardGrid& _grid;
    BoardTurn& _turn;
    LevelServices* const& _host;
    BoardSetup& _setup;
    BoardMatch& _match;
    BoardObstacles& _obstacles;
};

}  // namespace vex
