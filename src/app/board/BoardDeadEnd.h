#pragma once
// Dead ends: the move finder with its hint, the hint reset, and the
// reshuffle that rearranges the plain animals until no line of three stands
// and a move exists.
#include <array>
#include <utility>
#include <vector>

#include "app/MyTool/LevelDefinition.h"

namespace vex {

class LogicLayer;

class BoardDeadEnd {
public:
    // Shuffle passes tried before a board counts as one that cannot be reshuffled.
    static constexpr int MAX_PASSES = 200;

    explicit BoardDeadEnd(LogicLayer& board);

    // True when no move exists; false when one does or the board is not settled.
    bool deathCheck(bool showHint);
    void stopRemind();
    // -1 when the board could not be reshuffled (nothing is moved then), else 0.
    int reArrange(int kind);

    // True when the last deathCheck answered false only because an emptied
    // cell still waits for its piece's flight before it may refill.
    bool waitedForFlight() const { return _waitedForFlight; }

    // The move the last search found (two or three cells), for the hint.
    const std::vector<LevelCell>& lastMove() const { return _move; }
    // Shuffle passes the last reshuffle took.
    int lastPasses() const { return _passes; }

private:
    bool search();
    void patterns(int x, int y, int t);
    bool fillable(int x, int y);
    bool shufflePass();
    void undo();
    void moveViews(int kind);

    LogicLayer& _b;
    std::vector<LevelCell> _move;
    std::vector<LevelCell> _cands;
    std::vector<std::pair<LevelCell, LevelCell>> _done;
    std::vector<unsigned char> _fill;
    int _passes = 0;
    bool _waitedForFlight = false;
};

}  // namespace vex
