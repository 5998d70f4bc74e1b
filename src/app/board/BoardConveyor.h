#pragma once
// The conveyors: after each turn everything on a loop's cells (the piece
// records, the floors that lie on the cells, the locks and blocks) moves
// one cell forward; the views slide after it and the board is matched again.
namespace vex {

class BoardGrid;
class BoardMatch;
class BoardTurn;
class LogicLayer;

class BoardConveyor {
public:
    BoardConveyor(LogicLayer& board, BoardGrid& grid, BoardTurn& turn, BoardMatch& match)
        : _board(board), _grid(grid), _turn(turn), _match(match) {}

    // Moves every loop one step; `streak` is done once the slide has ended
    // and the board has been matched again (at once on a board without loops).
    void moveStreak();

    static constexpr float SLIDE_SECONDS = 0.8f;
    static constexpr float REMATCH_SECONDS = 0.82f;
    // The gate after the rematch: a fall when something matched, else a settle.
    static constexpr float FALL_AFTER_MATCH = 0.32f;
    static constexpr float SETTLE_AFTER_NONE = 0.1f;

private:
    // False when the board has no loop.
    bool moveRecords();
    void slideViews(int x, int y);
    void rematch();

    LogicLayer& _board;
    BoardGrid& _grid;
    BoardTurn& _turn;
    BoardMatch& _match;
};

}  // namespace vex
