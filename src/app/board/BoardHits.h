#pragma once
// Hits and removal: one hit on a marked piece (a lock absorbs it, a layer
// comes off, or the piece goes and a special queues its effect), the hits
// passed on to the obstacles beside a hit cell, the ground hit under a
// piece, and the one road of points to the level screen.
#include "app/MyTool/LevelDefinition.h"

namespace vex {

class BoardGrid;
class BoardMatch;
class BoardSpecials;
class BoardTurn;
class LevelServices;
class LogicLayer;
class StructObjInfo;

class BoardHits {
public:
    struct RoundFlags {
        bool cabbageEnable = false;
        bool grassEnable = false;
        bool ratEnable = false;
    };

    BoardHits(LogicLayer& board, BoardGrid& grid, BoardTurn& turn, LevelServices* const& host, BoardMatch& match,
              BoardSpecials& specials)
        : _board(board), _grid(grid), _turn(turn), _host(host), _match(match), _specials(specials) {}

    void runBack(StructObjInfo* piece);
    void roundCheck(int x, int y, RoundFlags flags, int type = -1);
    void showScore(int x, int y, int points, int type);
    void DecBubble(LevelCell c);

private:
    void catchRat(LevelCell c);
    LogicLayer& _board;
    BoardGrid& _grid;
    BoardTurn& _turn;
    LevelServices* const& _host;
    BoardMatch& _match;
    BoardSpecials& _specials;
};

}  // namespace vex
