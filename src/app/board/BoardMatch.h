#pragma once
// Match detection at one cell: row and column runs of three to five with
// their L, T and cross extensions, the new special and its cell, the fence
// cuts, the points and the combo sound.
#include <vector>

#include "app/MyTool/LevelDefinition.h"

namespace vex {

class BoardGrid;
class BoardHits;
class BoardTurn;

class BoardMatch {
public:
    BoardMatch(BoardGrid& grid, BoardTurn& turn, BoardHits& hits)
        : _grid(grid), _turn(turn), _hits(hits) {
        _run.reserve(16);
        _ext.reserve(4);
    }

    bool singleMatch(LevelCell c);
    bool isAroundMatch(LevelCell c) const;
    bool isPairBlocked(LevelCell a, LevelCell b) const;
    // The base points of a match of n cells making `kind`.
    static int baseScore(int n, int kind);

private:
    // Up to two consecutive matching cells each way from c along (dx, dy).
    void extension(LevelCell c, int dx, int dy, int type);
    bool valid(int x, int y, int type) const;

    BoardGrid& _grid;
    BoardTurn& _turn;
    BoardHits& _hits;
    std::vector<LevelCell> _run;
    std::vector<LevelCell> _ext;
};

}  // namespace vex
