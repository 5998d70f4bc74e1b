#pragma once
// Hits and removal: one hit on a marked piece (a lock absorbs it, a layer
// comes off, or the piece goes and a special queues its effect), the hits
// passed on to the obstacles beside a hit cell, the ground hit under a
// piece, and the one road of points to the level screen.
#include "app/board/LogicLayer.h"

namespace vex {

class BoardHits {
public:
    explicit BoardHits(LogicLayer& board) : _b(board) {}

    void runBack(StructObjInfo* piece);
    void roundCheck(int x, int y, LogicLayer::RoundFlags flags, int type);
    void showScore(int x, int y, int points, int type);
    void DecBubble(LevelCell c);

private:
    void catchRat(LevelCell c);
    LogicLayer& _b;
};

}  // namespace vex
