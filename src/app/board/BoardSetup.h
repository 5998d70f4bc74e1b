#pragma once
// Builds a board from a level definition: the grids, holes, first pieces,
// floors and fences, gravity links, portals, spawn cells and fall columns.
// Every cell an entry names is checked to be on the board first; an entry
// off the board is logged and left out.
#include "app/MyTool/LevelDefinition.h"

namespace vex {

class BoardGrid;
class BoardPool;
class BoardTurn;
class LevelServices;
class LogicLayer;

class BoardSetup {
public:
    BoardSetup(LogicLayer& board, BoardGrid& grid, BoardTurn& turn, LevelServices* const& host, BoardPool& pool)
        : _board(board), _grid(grid), _turn(turn), _host(host), _pool(pool) {}

    void setWidthAndHeight(int w, int h);
    void setStone(int x, int y);
    void setObstruct(int type, int count, LevelCell cell, bool isInit);
    void setGround(int type, int count, LevelCell cell);
    void setConnect(LevelCell from, LevelCell to);
    void setFallDownPos(LevelCell cell);
    void initDir();
    void setBox(LevelCell cell);
    void initPositionInfo();
    void initConfig();
    void initMode(bool asDone = false);
    void showTransDoor();
    int getCarrotCount() const;

private:
    bool onBoard(LevelCell c, const char* what) const;

    LogicLayer& _board;
    BoardGrid& _grid;
    BoardTurn& _turn;
    LevelServices* const& _host;
    BoardPool& _pool;
};

}  // namespace vex
