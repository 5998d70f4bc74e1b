#pragma once
// Two specials swapped together go off as one larger blast: two lines
// crossing, three rows then three columns, five widening rings, or the
// sweep of two supers over the whole board.
#include "app/MyTool/LevelDefinition.h"

namespace vex {

class LogicLayer;

class BoardCombos {
public:
    explicit BoardCombos(LogicLayer& board) : _b(board) {}

    // Starts the combination the last swap recorded; first is where the touch began.
    void start(int matchType, LevelCell first, LevelCell second);
    void runLineAndLine(LevelCell centre, LevelCell other);
    void runCrossAndLine(LevelCell centre, LevelCell other);
    void runCrossAndCross(LevelCell other, LevelCell centre);
    void runSuperAndSuper(LevelCell a, LevelCell b);

private:
    // Counts a piece against the mixed target and leaves it plain.
    void spend(LevelCell c);
    void crossLines(LevelCell centre, bool columns);
    void sweepStep(LevelCell a, LevelCell b, int i);
    LogicLayer& _b;
};

}  // namespace vex
