#pragma once
// Dead ends: the move finder with its hint, the hint reset, and the
// reshuffle that rearranges the plain animals until no line of three stands
// and a move exists.
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "app/MyTool/LevelDefinition.h"

namespace vex {

class BoardGrid;
class BoardMatch;
class BoardTurn;
class LevelServices;
class LogicLayer;

class BoardDeadEnd {
public:
    // Shuffle passes tried before a board counts as one that cannot be reshuffled.
    static constexpr int MAX_PASSES = 200;

    BoardDeadEnd(LogicLayer& board, BoardGrid& grid, BoardTurn& turn, LevelServices* const& host, BoardMatch& match);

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
    // The search reads a copy of the board made once per check: each cell's
    // kind and facts, framed by off-board cells so that no pattern asks
    // where it stands. Fences are read only where a pattern needs them.
    static constexpr int FRAME = 3;
    enum Fact : uint16_t {
        VIEW = 1,          // holds a view
        MATCHABLE = 2,     // not just matched, settled, not marked for removal
        ANIMAL = 4,        // cat to pig, plain or special
        SPECIAL = 8,       // any special
        LINE_OR_CROSS = 16,
        SUPER = 32,
        MOVABLE = 64,      // movable and holding a view; cloud balls outside nets not
    };
    // Copies the board; false when a cell has no view.
    bool readBoard();
    bool search();
    void patterns(int x, int y, int t);
    bool fillable(int x, int y);
    bool shufflePass();
    void undo();
    void moveViews(int kind);

    LogicLayer& _board;
    BoardGrid& _grid;
    BoardTurn& _turn;
    LevelServices* const& _host;
    BoardMatch& _match;
    std::vector<LevelCell> _move;
    std::vector<LevelCell> _cands;
    std::vector<std::pair<LevelCell, LevelCell>> _done;
    std::vector<unsigned char> _fill;
    int _stride = 0;                  // cells of one framed column
    std::vector<int8_t> _kind;        // the type of a cat..special piece, else 0
    std::vector<uint16_t> _facts;
    std::vector<LevelCell> _clouds;   // cloud balls outside nets, held still for the search
    int _passes = 0;
    bool _waitedForFlight = false;
};

}  // namespace vex
