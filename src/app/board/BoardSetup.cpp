/*
 * Builds a board from level data in two phases. First setWidthAndHeight makes the cells and edges,
 * and the set methods place pieces, floors and gravity links on them. Then the init methods read
 * the result to work out directions, movability, fall columns, random pieces and the modes due
 * after a turn. The links are kept in pairs, one cell's down against the other's up, so a method
 * that redirects one also cuts the stale end. Entries that fall off the board are logged and
 * skipped.
 */
#include "app/board/BoardSetup.h"

#include <string>

#include "app/GameManager/ConstantsManager.h"
#include "app/MyTool/LevelGeometry.h"
#include "app/board/BoardPool.h"
#include "app/board/LogicLayer.h"
#include "app/define/ObsCollection.h"
#include "engine/core/base/Log.h"

namespace vex {

namespace {
using O = ObsCollection;
using K = ConstantsManager;

// getDir gives -1 for cells that do not touch. A link between such cells is a portal, which
// initDir and showTransDoor treat apart.
bool neighbours(LevelCell a, LevelCell b) { return LogicLayer::getDir(a, b) != -1; }
}  // namespace

// Callers return or skip when this is false, so a bad level entry costs only itself and never
// reaches the grid.
bool BoardSetup::onBoard(LevelCell c, const char* what) const {
    if (_grid.isValid(c)) return true;
    Log::warn(std::string("LogicLayer: ") + what + " off the board at (" + std::to_string(c.x) + "," +
              std::to_string(c.y) + ")");
    return false;
}

// Must run before the other methods, which need the cells it makes. Sizes below 1 become 1, and a
// width of 12 is cut to 9.
void BoardSetup::setWidthAndHeight(int w, int h) {
    if (w < 1) w = 1;
    if (h < 1) h = 1;
    if (w > LogicLayer::MAX_COLUMNS) {
        Log::warn("LogicLayer: width " + std::to_string(w) + " cut to 9");
        w = LogicLayer::MAX_COLUMNS;
    }
    LevelServices* host = _host;
    // In these two modes the cells are given the board's size at set-up and the top row is
    // flagged; in the others neither is passed.
    const bool linked = _board.boardMode() == 2 || _board.boardMode() == 4;
    _grid.resize(w, h);
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            Vec2 centre = _board.cellCenter(x, y);
            auto piece = std::make_unique<StructObjInfo>(host);
            // A placeholder: cells the level leaves alone keep this type until initConfig draws a
            // piece for them.
            piece->setObject(O::randomtype);
            auto cell = std::make_unique<StructPosInfo>(host);
            if (linked) {
                cell->initPosDef(x, y, w, h);
                cell->init(0, y == h - 1, centre);
            } else {
                cell->initPosDef(x, y);
                cell->init(0, false, centre);
            }
            piece->addTo(_board.boardView(), K::objZorder);
            piece->setPosition(centre);
            piece->setId({x, y});
            // The grid takes ownership and both pointers are empty afterwards, so everything set
            // through them comes before this.
            _grid.addCell(x, std::move(piece), std::move(cell));
        }
    }
    const float half = _board.cellSize() / 2.f;
    _grid.clearLines();
    // Upright edges, each at the left of its cell. x runs to w inclusive to close the last column
    // on its right: 9 columns need 10 edges a row.
    for (int x = 0; x <= w; ++x)
        for (int y = 0; y < h; ++y)
            _grid.addLine(x,
                          std::make_unique<StructLineInfo>(x, y, _board.cellCenter(x, y) - Vec2(half, 0), true, host));
    _grid.clearRows();
    // Level edges, each at the foot of its cell, with one extra row at y == h for the top of the
    // board.
    for (int x = 0; x < w; ++x)
        for (int y = 0; y <= h; ++y)
            _grid.addRow(x,
                         std::make_unique<StructLineInfo>(x, y, _board.cellCenter(x, y) - Vec2(0, half), false, host));
    // Gives each cell a pointer to the edge at its foot. It comes last because the edges must
    // exist first; rebuilding the rows later would leave these pointers dangling.
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) _grid.pos(x, y).rowInfo = &_grid.rowInfo(x, y);
}

// Turns the piece to stone and takes the cell out of the fall path: the cell above no longer feeds
// it and the one below no longer takes from it.
void BoardSetup::setStone(int x, int y) {
    if (!onBoard({x, y}, "stone")) return;
    StructPosInfo& cell = _grid.pos(x, y);
    _grid.obj(x, y).changeTo(O::stone);
    if (cell.up && _grid.isValid(*cell.up)) {
        StructPosInfo& above = _grid.pos(*cell.up);
        // Cut only if the link really points here; the neighbour may already have been joined to
        // another cell.
        if (above.down && *above.down == LevelCell{x, y}) above.down.reset();
    }
    if (cell.down && _grid.isValid(*cell.down)) {
        StructPosInfo& below = _grid.pos(*cell.down);
        if (below.up && *below.up == LevelCell{x, y}) below.up.reset();
    }
    _grid.rowInfo(x, y).setBlock(true);
}

// Places a piece whose `count` has two meanings: the arrow type for kinds from cat to special, and
// the number of layers or the like for the rest.
void BoardSetup::setObstruct(int type, int count, LevelCell cell, bool isInit) {
    if (!onBoard(cell, "piece")) return;
    StructObjInfo& piece = _grid.obj(cell);
    piece.changeTo(type);
    // An empty place needs no count. It keeps this type until initConfig makes it fillable.
    if (type == O::empty) return;
    if (type >= O::cat && type <= O::special)
        piece.setArrowType(count);
    else
        piece.setCount(count);
    if (isInit) piece.init = true;
    if (type == O::catstone && piece.obj) piece.obj->setLocalZOrder(20);
}

// Places one floor item; `count` is read by type, as layers, as a fence side or as the code of a
// conveyor's next cell. Unknown types are ignored.
void BoardSetup::setGround(int type, int count, LevelCell cell) {
    if (!onBoard(cell, "floor")) return;
    StructPosInfo& p = _grid.pos(cell);
    BoardNodeView* board = _board.boardView();
    auto addView = [&](const BoardNodeViewPtr& v, int z) {
        // A view that already has a parent is left where it is, so setting the same floor twice
        // does not add it twice.
        if (v && !v->getParent()) v->addTo(board, z, StructPosInfo::BOARD_VIEW_TAG);
    };
    switch (type) {
        case O::bubble:
            p.setCount(count);
            addView(p.bub, K::bubbleZorder);
            break;
        case O::spidernet:
            p.setLock(count);
            addView(p.lock, K::bubbleZorder + 1);
            break;
        case O::spidernetwhite:
            p.setSpider(count);
            addView(p.spider, K::bubbleZorder + 1);
            addView(p.spiderUp, K::bubbleZorder + 2);
            break;
        case O::line: {
            auto edge = LevelGeometry::fenceEdge(cell, count);
            if (!edge) {
                Log::warn("LogicLayer: fence side " + std::to_string(count) + " ignored");
                break;
            }
            // An upright fence lies in the column edges, a level one in the row edges.
            StructLineInfo* line = edge->vertical ? &_grid.lineInfo(edge->x, edge->y)
                                                  : &_grid.rowInfo(edge->x, edge->y);
            line->createLine(board);
            break;
        }
        case O::streak: {
            LevelCell next = LevelGeometry::conveyorNext(count, _grid.width());
            if (!onBoard(next, "conveyor step")) break;
            // The conveyor is linked both ways, so a step can be followed forwards and back.
            p.setNextPos(&_grid.pos(next));
            _grid.pos(next)._pre = &p;
            break;
        }
        case O::water:
            p.setWater(count > 0);
            p.setCount(count);
            addView(p.bub, 1);
            break;
        case O::pool: {
            if (count <= 0) break;
            // The pool reaches one cell to the right and one up from this one. On a board 9 wide,
            // x = 7 fits and x = 8 does not.
            if (cell.x + 1 >= _grid.width() || cell.y + 1 >= _grid.height()) {
                Log::warn("LogicLayer: pool off the board");
                break;
            }
            p.setPool(true);
            // Comes before the loop, which copies this cell's view and count to the others. They
            // share the one view, which is why clearPool removes it once.
            p.setCount(count);
            addView(p.bub, 1);
            for (LevelCell c : LevelGeometry::poolCells(cell)) {
                StructPosInfo& q = _grid.pos(c);
                if (&q != &p) {
                    q.setPool(true);
                    q.bub = p.bub;
                    q.backCount = p.backCount;
                }
                _grid.obj(c).changeTo(O::pool);
            }
            const float half = _board.cellSize() / 2.f;
            // The corner where the pool's cells meet, half a cell right and up from this cell's
            // centre. The flights in BoardPool start here.
            _pool.setPoolPos(p.getPosition() + Vec2(half, half));
            break;
        }
        default: break;
    }
}

// Joins two cells so that pieces fall from one to the other; they need not touch. If (2,4) was fed
// by (2,5) and is now joined to (6,1), the down link of (2,5) is cleared.
void BoardSetup::setConnect(LevelCell from, LevelCell to) {
    if (!onBoard(from, "link") || !onBoard(to, "link")) return;
    StructPosInfo& a = _grid.pos(from);
    StructPosInfo& b = _grid.pos(to);
    // The cell that fed `to` before would keep a link into a cell that no
    // longer takes from it: it would sit in no fall column and never refill.
    if (b.up && *b.up != from && _grid.isValid(*b.up)) {
        StructPosInfo& oldAbove = _grid.pos(*b.up);
        if (oldAbove.down && *oldAbove.down == to) oldAbove.down.reset();
    }
    a.down = to;
    b.up = from;
    // For a portal this is -1, which initDir later replaces where it can.
    b.dir = LogicLayer::getDir(from, to);
    // A cell fed by another is no longer a spawn cell.
    if (b.isTop) b.isTop = false;
}

// Makes the cell a source of new pieces and cuts the link from above, the reverse of what
// setConnect does.
void BoardSetup::setFallDownPos(LevelCell cell) {
    if (!onBoard(cell, "spawn cell")) return;
    StructPosInfo& p = _grid.pos(cell);
    p.isTop = true;
    if (p.up && _grid.isValid(*p.up)) {
        StructPosInfo& above = _grid.pos(*p.up);
        if (above.down && *above.down == cell) above.down.reset();
        p.up.reset();
    }
    if (p.down && _grid.isValid(*p.down)) {
        int d = LogicLayer::getDir(cell, *p.down);
        // Pieces leave along the link below. If that link is a portal there is no direction to
        // read, so the fall is taken as 1, downwards.
        p.dir = d == -1 ? 1 : d;
    }
}

// Fills in directions still at -1, so it belongs after the links are set. Directions already known
// are kept.
void BoardSetup::initDir() {
    for (int x = 0; x < _grid.width(); ++x) {
        for (int y = 0; y < _grid.height(); ++y) {
            StructPosInfo& p = _grid.pos(x, y);
            LevelCell c{x, y};
            if (p.dir == -1) {
                const bool upValid = p.up && _grid.isValid(*p.up);
                const bool downValid = p.down && _grid.isValid(*p.down);
                if (upValid && downValid) {
                    const bool upN = neighbours(c, *p.up), downN = neighbours(c, *p.down);
                    if (!upN && !downN) {
                        int dd = _grid.pos(*p.down).dir;
                        // Portals on both sides: the cell takes the direction of the one it feeds,
                        // or of the one that feeds it if the first is still unknown.
                        p.dir = dd >= 0 ? dd : _grid.pos(*p.up).dir;
                    } else if (downN) {
                        p.dir = LogicLayer::getDir(c, *p.down);
                    }
                } else if (upValid && !neighbours(c, *p.up)) {
                    // The cell comes out of a portal and ends there, so it goes on in the
                    // direction of the cell that feeds it.
                    p.dir = _grid.pos(*p.up).dir;
                } else if (downValid && !neighbours(c, *p.down)) {
                    p.dir = _grid.pos(*p.down).dir;
                }
            }
            p.initStreak(_board.boardView());
        }
    }
    for (int x = 0; x < _grid.width(); ++x)
        for (int y = 0; y < _grid.height(); ++y) {
            StructPosInfo& p = _grid.pos(x, y);
            // A second try for cells whose _moveDir is still -1, now that the first pass has been
            // over the whole board.
            if (p._moveDir == -1) p.initStreak(_board.boardView());
        }
}

// Puts the exit sign just outside the cell on the side pieces fall towards, so the cell's
// direction must be known by now. Directions are 1 down, 2 up, 3 right and 4 left; anything else
// is drawn as down.
void BoardSetup::setBox(LevelCell cell) {
    if (!onBoard(cell, "carrot exit")) return;
    StructPosInfo& p = _grid.pos(cell);
    p.setBox(true);
    BoardNodeViewPtr box = _host->makeIcon(O::box);
    const float off = 68.f * _host->screenScale();
    float rotation = 0.f;
    Vec2 at = p.getPosition();
    switch (p.dir) {
        case 2: rotation = 180.f, at.y += off; break;
        case 3: rotation = 270.f, at.x += off; break;
        case 4: rotation = 90.f, at.x -= off; break;
        default: at.y -= off; break;
    }
    box->setScale(0.5f);
    box->setRotation(rotation);
    box->setPosition(at);
    box->addTo(_board.boardView(), 0, O::box);
}

// Pins the pieces that must not fall and the locked cells, then has the grid build its fall
// columns. The links must be final by now, since the columns are built from them.
void BoardSetup::initPositionInfo() {
    for (int x = 0; x < _grid.width(); ++x)
        for (int y = 0; y < _grid.height(); ++y) {
            StructPosInfo& p = _grid.pos(x, y);
            const int t = _grid.obj(x, y).type;
            if (t == O::cabbage || t == O::grass || t == O::stone || t == O::fish || t == O::ice ||
                t == O::catstone)
                p.setMovable(false, t == O::stone);
            if (p.lock) p.setMovable(false);
        }
    // A loop is only reported; set-up goes on.
    if (!_grid.buildBaseArray()) Log::error("LogicLayer: the gravity links of this level form a loop");
}

// Draws a kind for each random cell and opens the empty ones for filling. The two cases exclude
// each other, so a cell just emptied is not drawn in the same pass. A second call would give a
// piece to those still unfilled.
void BoardSetup::initConfig() {
    for (int x = 0; x < _grid.width(); ++x)
        for (int y = 0; y < _grid.height(); ++y) {
            StructObjInfo& piece = _grid.obj(x, y);
            if (piece.type == O::randomtype) {
                piece.changeTo(_host->createObjType());
            } else if (piece.type == O::empty) {
                piece.type = O::randomtype;
                piece.setFillAble(true);
            }
        }
}

// Writes a key only for obstacles found on the board, so the others keep their value. With doing,
// modeCheck plays the moves after the turn; with done, it passes over them.
void BoardSetup::initMode(bool asDone) {
    const int state = asDone ? ModeState::done : ModeState::doing;
    BoardModes& m = _turn.modes();
    for (int x = 0; x < _grid.width(); ++x)
        for (int y = 0; y < _grid.height(); ++y) {
            const int t = _grid.obj(x, y).type;
            const StructPosInfo& p = _grid.pos(x, y);
            if (t == O::grass) m.grass = state;
            if (t == O::rat) m.rat = state;
            if (p.spiderCount > 0) m.spidernet = state;
            if (p._dirObj) m.streak = state;
            if (t == O::catstone) m.checkcat = state;
        }
    // The deer depends on the level's mode and not on anything in the grid.
    if (_host->getModeByLevel() == LevelServices::HOLIDAY) m.deer = state;
}

// Shows a door at each end of a portal link. It reads the cells' directions, so initDir must have
// run.
void BoardSetup::showTransDoor() {
    const float h = _board.cellSize() / 2.f;
    auto offset = [h](int dir) {
        switch (dir) {
            case 2: return Vec2(0, h);
            case 3: return Vec2(h, 0);
            case 4: return Vec2(-h, 0);
            default: return Vec2(0, -h);
        }
    };
    // A door lies along the edge it stands on: across the fall, turned for
    // cells that fall sideways.
    auto door = [this](int code, Vec2 at, int dir) {
        BoardNodeViewPtr view = _host->makeArmature(code);
        view->setPosition(at);
        if (dir == 3 || dir == 4) view->setRotation(90.f);
        view->addTo(_board.boardView(), 100, -1);
        view->play("play");
    };
    for (int x = 0; x < _grid.width(); ++x)
        for (int y = 0; y < _grid.height(); ++y) {
            StructPosInfo& p = _grid.pos(x, y);
            LevelCell c{x, y};
            // Pieces come in on the side opposite the fall and leave on the side of it. For a cell
            // falling down, the door for arrivals is at its top edge and the one for departures at
            // its bottom edge; a cell can have both.
            if (p.up && !neighbours(c, *p.up)) door(O::transtool_out, p.getPosition() - offset(p.dir), p.dir);
            if (p.down && !neighbours(c, *p.down)) door(O::transtool_in, p.getPosition() + offset(p.dir), p.dir);
        }
}

int BoardSetup::getCarrotCount() const {
    int n = 0;
    // Each comparison adds 0 or 1, so this counts the carrots on the board at the time of the
    // call.
    for (int x = 0; x < _grid.width(); ++x)
        for (int y = 0; y < _grid.height(); ++y) n += _grid.obj(x, y).type == O::carrot;
    return n;
}

}  // namespace vex
