/*
 * Works out and places the still scenery of a board. initBack is the entry point: it lays a square
 * sprite on each cell that is not stone, then asks borders for the edge sprites, which come from a
 * four-bit number computed at each corner point and translated by piecesFor. After that it shifts
 * the views that set-up left on the board layer into the piece layer, so set-up must have placed
 * them before. The grid is read for cell types, and each cell record receives its square as its
 * back view.
 */
#include "app/board/BoardView.h"

#include "app/board/LogicLayer.h"
#include "app/define/ObsCollection.h"

namespace vex {

bool BoardView::boardCell(int x, int y) const {
    // The range test comes first, so callers may ask about cells one step outside the grid; those
    // count as holes, just as stone does.
    return _grid.isValid(x, y) && _grid.obj(x, y).type != ObsCollection::stone;
}

// Each of the four cells touching the point owns one bit, so the sum from 0 to 15 names the exact
// pattern. A lone board cell (0, 0) gives 2 at point (0, 0), 1 at (1, 0), 4 at (0, 1) and 8 at (1,
// 1).
int BoardView::borderNumber(int cx, int cy) const {
    int n = 0;
    if (boardCell(cx - 1, cy)) n += 1;      // top-left
    if (boardCell(cx, cy)) n += 2;          // top-right
    if (boardCell(cx, cy - 1)) n += 4;      // bottom-right
    if (boardCell(cx - 1, cy - 1)) n += 8;  // bottom-left
    return n;
}

std::vector<int> BoardView::piecesFor(int number) {
    // With no board cell around the point, or with all four, no edge passes through it.
    if (number == 0 || number == 15) return {};
    // Two board cells that touch only diagonally are drawn as two overlaid pieces, each with three
    // bits set. 5 is top-left plus bottom-right, and both 7 (1+2+4) and 13 (1+4+8) contain those
    // two bits; 10 is split into 11 and 14 in the same way.
    if (number == 5) return {7, 13};
    if (number == 10) return {11, 14};
    return {number};
}

std::vector<BoardView::BorderPiece> BoardView::borders() const {
    std::vector<BorderPiece> out;
    const float h = _board.cellSize() / 2.f;
    // Both loops include the upper bound because a row of n cells has n + 1 corner points; the
    // outermost points give the board its outer edge.
    for (int cx = 0; cx <= _grid.width(); ++cx)
        for (int cy = 0; cy <= _grid.height(); ++cy) {
            const int n = borderNumber(cx, cy);
            // Half a cell left and down from the centre is the lower left corner of the cell. This
            // also holds for cx or cy one past the grid, since cellCenter is plain arithmetic.
            Vec2 at = _board.cellCenter(cx, cy) - Vec2(h, h);
            for (int piece : piecesFor(n)) out.push_back({piece, at});
        }
    return out;
}

void BoardView::moveFloorsIntoPieceLayer() {
    BoardNodeView* board = _board.boardView();
    BoardNodeView* pieces = _board.white();
    // white() falls back to the board layer when there is no piece layer, and then there is
    // nowhere to move to.
    if (board == pieces) return;
    // Only views sitting directly on the board layer are moved, so empty slots and views with
    // another parent are left alone. The depth is carried over to keep their order among each
    // other.
    auto move = [&](const BoardNodeViewPtr& v) {
        if (v && v->getParent() == board) v->addTo(pieces, v->getLocalZOrder(), StructObjInfo::BOARD_VIEW_TAG);
    };
    for (int x = 0; x < _grid.width(); ++x)
        for (int y = 0; y < _grid.height(); ++y) {
            const StructObjInfo& piece = _grid.obj(x, y);
            move(piece.obj);
            const StructPosInfo& cell = _grid.pos(x, y);
            for (const BoardNodeViewPtr* v : {&cell.bub, &cell.lock, &cell.spider, &cell.spiderUp, &cell._dirObj})
                move(*v);
        }
    _grid.eachEdge([&](const StructLineInfo& edge) { move(edge._line); });
}

void BoardView::initBack() {
    LevelServices* host = _host;
    // The squares and the borders each go into a holder put where the first
    // of them would go; they draw as before, and their drawing can be kept
    // while pieces and effects change around them.
    _squareHolder = host->makeHolder(_board.white(), 0);
    _borderHolder = host->makeHolder(_board.boardView(), 0);
    // Without a holder the sprites go straight onto the layer the holder would have been put on.
    BoardNodeView* squares = _squareHolder ? _squareHolder.get() : _board.white();
    BoardNodeView* borderLayer = _borderHolder ? _borderHolder.get() : _board.boardView();
    for (int x = 0; x < _grid.width(); ++x)
        for (int y = 0; y < _grid.height(); ++y) {
            if (!boardCell(x, y)) continue;
            BoardNodeViewPtr square = host->makeBoardSprite("SQUARE:" + squareShader(x, y));
            square->setPosition(_board.cellCenter(x, y));
            square->setScale(SPRITE_SCALE);
            square->addTo(squares, 0, SQUARE_TAG);
            // The cell record shares the square, so later code can reach it through the cell;
            // stone cells get none.
            _grid.pos(x, y).back = square;
        }
    for (const BorderPiece& piece : borders()) {
        BoardNodeViewPtr border = host->makeBoardSprite("BORDER_" + std::to_string(piece.number));
        border->setPosition(piece.at);
        border->setScale(SPRITE_SCALE);
        border->addTo(borderLayer, 0, SQUARE_TAG);
    }
    moveFloorsIntoPieceLayer();
    _setup.initMode(false);
    // The emptiness test guards the front() call below.
    if (host->getModeByLevel() == LevelServices::HOLIDAY && !_grid.baseArray().empty()) {
        const float down = 25.f * host->screenScale();
        for (LevelCell c : _grid.baseArray().front()) {
            // Each cell of the first base row gets two snow sprites at the same point, 25 scaled
            // units below its centre: one in the piece layer at depth 0, the other on the board
            // layer at depth 20.
            Vec2 at = _board.cellCenter(c.x, c.y) - Vec2(0, down);
            auto low = host->makeBoardSprite("SNOW1");
            low->setPosition(at), low->setScale(SPRITE_SCALE), low->addTo(_board.white(), 0, -1);
            auto high = host->makeBoardSprite("SNOW2");
            high->setPosition(at), high->setScale(SPRITE_SCALE), high->addTo(_board.boardView(), 20, -1);
        }
    }
}

}  // namespace vex
