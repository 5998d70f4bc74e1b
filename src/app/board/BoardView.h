#pragma once
// The board's look: a chequered square under every board cell, border
// pieces on the corner points between board cells and holes, and the
// clipped piece layer that shows pieces only over the squares.
#include <string>
#include <vector>

#include "app/Struct/BoardNodeView.h"
#include "engine/core/math/Vec2.h"

namespace vex {

class BoardGrid;
class BoardSetup;
class LevelServices;
class LogicLayer;

class BoardView {
public:
    static constexpr int SQUARE_TAG = 20;
    static constexpr float SPRITE_SCALE = 0.5f;

    // One border sprite: its resource key ("BORDER_<n>") at a corner point.
    struct BorderPiece {
        int number = 0;
        Vec2 at;
    };

    BoardView(LogicLayer& board, BoardGrid& grid, LevelServices* const& host, BoardSetup& setup)
        : _board(board), _grid(grid), _host(host), _setup(setup) {}

    void initBack();
    // The border number of the corner point at the lower left of cell (cx, cy):
    // 1 top-left, 2 top-right, 4 bottom-right, 8 bottom-left board cells.
    int borderNumber(int cx, int cy) const;
    // The border pieces of the board, corner by corner, lower left first.
    std::vector<BorderPiece> borders() const;
    // The pieces drawn for a border number (two for 5 and 10, none for 0 and 15).
    static std::vector<int> piecesFor(int number);
    static std::string squareShader(int x, int y) { return (x + y) % 2 == 0 ? "green" : "white"; }
    // The views set-up put on the board layer (pieces, floors, nets, webs,
    // fences, conveyor tiles) go into the clipped piece layer.
    void moveFloorsIntoPieceLayer();

private:
    bool boardCell(int x, int y) const;
    LogicLayer& _board;
    BoardGrid& _grid;
    LevelServices* const& _host;
    BoardSetup& _setup;
    // What holds the squares and the borders, when the host gives holders.
    BoardNodeViewPtr _squareHolder, _borderHolder;
};

}  // namespace vex
