#pragma once
// What boosts and powers do to the board: the shovel, the arrow pair, the
// clear-all pass, every plain animal made special, and a draw of distinct
// numbers.
#include <vector>

#include "engine/core/math/Vec2.h"

namespace vex {

class BoardDeadEnd;
class BoardDeer;
class BoardGrid;
class BoardHits;
class BoardSwap;
class BoardTurn;
class LevelServices;
class LogicLayer;

class BoardBoosts {
public:
    BoardBoosts(LogicLayer& board, BoardGrid& grid, BoardTurn& turn, LevelServices* const& host, BoardSwap& swap,
                BoardHits& hits, BoardDeadEnd& deadEnd, BoardDeer& deer)
        : _board(board), _grid(grid), _turn(turn), _host(host), _swap(swap), _hits(hits), _deadEnd(deadEnd),
          _deer(deer) {}

    // True when the cell's piece is one the shovel takes.
    bool forceRemove(int x, int y);
    // From an accepted shovel until its hit has opened the gravity gate.
    bool shovelling() const { return _shovelling; }
    void reset() { _shovelling = false; }
    // Two sparks from `from`: one plain animal becomes a line, another a cross.
    void initTwo(Vec2 from);
    void clearAll();
    void allSpecial();
    // k different whole numbers from 1 to n (k above n is cut to n).
    static std::vector<int> getRandomInArea(int n, int k);

private:
    LogicLayer& _board;
    BoardGrid& _grid;
    BoardTurn& _turn;
    LevelServices* const& _host;
    BoardSwap& _swap;
    BoardHits& _hits;
    BoardDeadEnd& _deadEnd;
    BoardDeer& _deer;
    bool _shovelling = false;
};

}  // namespace vex
