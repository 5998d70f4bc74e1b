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
    // The search reads a copy of the board made once per check. It first
    // takes each piece's kind, special kind and view and its cell's movable
    // flag, and finds in row words the cells where a move may start,
    // counting every piece matchable and no fence. Only around those cells
    // does it copy the rest into the framed grid below, whose off-board
    // cells spare the patterns asking where they stand; fences are read
    // only where a pattern needs them.
    static constexpr int FRAME = 3;
    enum Fact : uint8_t {
        VIEW = 1,          // holds a view
        MATCHABLE = 2,     // not just matched, settled, not marked for removal
        ANIMAL = 4,        // cat to pig, plain or special
        SPECIAL = 8,       // any special
        LINE_OR_CROSS = 16,
        SUPER = 32,
        MOVABLE = 64,      // movable and holding a view; cloud balls outside nets not
        READ = 128,        // the cell is in the framed grid
    };
    // Row words, one per column framed by empty columns, for boards up to
    // WORD_ROWS high; a taller board has the patterns run on every cell.
    static constexpr int WORD_ROWS = 32;
    static constexpr int COLUMNS = 9;  // the board's widest
    static constexpr int WORD_COLUMNS = COLUMNS + 2 * FRAME;
    struct Piece {  // a record's fields
        int type;
        int arrow;
        bool view;
        bool movable;  // and holding a view; cloud balls outside nets not
    };
    struct Words {
        uint32_t kind[8][WORD_COLUMNS];  // by kind, 1 to 7
        uint32_t movable[WORD_COLUMNS];
        uint32_t animal[WORD_COLUMNS];
        uint32_t special[WORD_COLUMNS];
        uint32_t super[WORD_COLUMNS];
        uint32_t lineOrCross[WORD_COLUMNS];
    };
    // Takes the pieces' kinds and views and the cells' movable flags and
    // makes the row words; false when a cell has no view.
    bool readBoard();
    // Copies the cells the patterns at (x, y) look at.
    void readAround(int x, int y);
    // Marks the cells where a move may start; false when there is none.
    bool starts();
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
    struct Copy;
    static Copy& threadCopy();
    Copy* _copy = nullptr;            // this thread's, while a check runs
    std::vector<LevelCell> _clouds;   // cloud balls outside nets, held still for the search
    int _passes = 0;
    bool _waitedForFlight = false;
};

}  // namespace vex
