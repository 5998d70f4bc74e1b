#pragma once
// Builds a board from a level definition: the grids, holes, first pieces,
// floors and fences, gravity links, portals, spawn cells and fall columns.
// Every cell an entry names is checked to be on the board first; an entry
// off the board is logged and left out.
#include "app/MyTool/LevelDefinition.h"

namespace vex {

class LogicLayer;

class BoardSetup {
public:
    explicit BoardSetup(LogicLayer& board) : _b(board) {}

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
    void initMode(bool asDone);
    void showTransDoor();
    int getCarrotCount() const;

private:
    bool onBoard(LevelCell c, const char* what) const;

    LogicLayer& _b;
};

}  // namespace vex
