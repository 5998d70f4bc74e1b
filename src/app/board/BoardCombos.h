#pragma once
// Two specials swapped together go off as one larger blast: two lines
// crossing, three rows then three columns, five widening rings, or the
// sweep of two supers over the whole board.
#include "app/MyTool/LevelDefinition.h"
#include "app/Struct/BoardNodeView.h"

namespace vex {

class BoardGrid;
class BoardHits;
class BoardSpecials;
class BoardTurn;
class LevelServices;
class LogicLayer;

class BoardCombos {
public:
    BoardCombos(LogicLayer& board, BoardGrid& grid, BoardTurn& turn, LevelServices* const& host, BoardHits& hits,
                BoardSpecials& specials)
        : _board(board), _grid(grid), _turn(turn), _host(host), _hits(hits), _specials(specials) {}

    // Starts the combination the last swap recorded; first is where the touch began.
    void start(int matchType, LevelCell first, LevelCell second);
    void runLineAndLine(LevelCell centre, LevelCell other);
    void runCrossAndLine(LevelCell centre, LevelCell other);
    void runCrossAndCross(LevelCell other, LevelCell centre);
    void runSuperAndSuper(LevelCell a, LevelCell b);

private:
    // The cross sweep over the centre cell, turned for the columns, with
    // the animal's icon under it; the sweep is given back.
    BoardNodeViewPtr showCross(const BoardNodeViewPtr& icon, LevelCell centre, bool turned);
    // Counts a piece against the mixed target and leaves it plain.
    void spend(LevelCell c);
    void crossLines(LevelCell centre, bool columns);
    void sweepStep(LevelCell a, LevelCell b, int i);
    LogicLayer& _board;
    BoardGrid& _grid;
    BoardTurn& _turn;
    LevelServices* const& _host;
    BoardHits& _hits;
    BoardSpecials& _specials;
};

}  // namespace vex
