#include "app/board/BoardDeadEnd.h"

#include <algorithm>

#include "app/board/LogicLayer.h"
#include "app/define/ObsCollection.h"
#include "engine/core/base/Random.h"

namespace vex {

namespace {
using O = ObsCollection;
constexpr int TRIES = 11;
}  // namespace

BoardDeadEnd::BoardDeadEnd(LogicLayer& board, BoardGrid& grid, BoardTurn& turn, LevelServices* const& host,
                           BoardMatch& match)
    : _board(board), _grid(grid), _turn(turn), _host(host), _match(match) {
    _move.reserve(3);
    _cands.reserve(LogicLayer::MAX_COLUMNS * LogicLayer::MAX_COLUMNS);
    _done.reserve(1024);
    _fill.reserve(LogicLayer::MAX_COLUMNS * LogicLayer::MAX_COLUMNS);
    const size_t framed = (LogicLayer::MAX_COLUMNS + 2 * FRAME) * (LevelDefinition::MAX_HEIGHT + 2 * FRAME);
    _kind.reserve(framed);
    _facts.reserve(framed);
    _clouds.reserve(LogicLayer::MAX_COLUMNS * LevelDefinition::MAX_HEIGHT);
}

// An empty cell counts only when gravity can still bring it a piece: it
// spawns, or a cell it is fed from holds a piece that can move or can be
// filled itself. A piece leaves its cell over the edge below it, and a
// diagonal one also crosses the side edge of the cell it slides into.
bool BoardDeadEnd::fillable(int x, int y) {
    unsigned char& state = _fill[static_cast<size_t>(x * _grid.height() + y)];
    if (state == 2) return true;
    if (state == 3 || state == 1) return false;
    state = 1;
    StructPosInfo& cell = _grid.pos(x, y);
    bool yes = cell.isTopPos();
    auto from = [&](const StructPosInfo::Cell& s, const StructLineInfo* side) {
        if (yes || !s || !_grid.isValid(*s)) return;
        StructPosInfo& sp = _grid.pos(*s);
        if (sp.rowInfo && sp.rowInfo->isBlocked()) return;
        if (side && side->isBlocked()) return;
        if (!sp.isMovable()) return;
        const StructObjInfo& p = _grid.obj(*s);
        if (p.notNULL() ? p.type != O::stone : fillable(s->x, s->y)) yes = true;
    };
    from(cell.up, nullptr);
    from(cell.upLeft, &_grid.lineInfo(x, y));
    from(cell.upRight, &_grid.lineInfo(x + 1, y));
    state = yes ? 2 : 3;
    return yes;
}

bool BoardDeadEnd::readBoard() {
    const int w = _grid.width(), h = _grid.height();
    _stride = h + 2 * FRAME;
    const size_t cells = static_cast<size_t>((w + 2 * FRAME) * _stride);
    _kind.assign(cells, 0);
    _facts.assign(cells, 0);
    _clouds.clear();
    bool full = true;
    for (int x = 0; x < w; ++x) {
        const size_t column = static_cast<size_t>((x + FRAME) * _stride + FRAME);
        for (int y = 0; y < h; ++y) {
            const StructObjInfo& p = _grid.obj(x, y);
            const int t = p.type;
            const int arrow = p.arrowType;
            uint16_t f = 0;
            if (p.notNULL())
                f |= VIEW;
            else
                full = false;
            if (p.isMatchAble()) f |= MATCHABLE;
            if (O::isAnimal(t)) f |= ANIMAL;
            if (arrow > StructObjInfo::PLAIN) f |= SPECIAL;
            if (arrow >= 1 && arrow <= 3) f |= LINE_OR_CROSS;
            if (arrow == StructObjInfo::SUPER) f |= SUPER;
            const StructPosInfo& place = _grid.pos(x, y);
            if (t == O::changeBall && !place.isLocked())
                _clouds.push_back({x, y});
            else if ((f & VIEW) && place.isMovable())
                f |= MOVABLE;
            _kind[column + static_cast<size_t>(y)] = static_cast<int8_t>(t >= O::cat && t <= O::special ? t : 0);
            _facts[column + static_cast<size_t>(y)] = f;
        }
    }
    return full;
}

bool BoardDeadEnd::deathCheck(bool showHint) {
    const bool open = !readBoard();
    _waitedForFlight = false;
    if (open) {
        _fill.assign(static_cast<size_t>(_grid.width() * _grid.height()), 0);
        for (int x = 0; x < _grid.width(); ++x)
            for (int y = 0; y < _grid.height(); ++y) {
                const StructObjInfo& p = _grid.obj(x, y);
                if (!p.isNULL()) continue;
                if (p.toSetOff || fillable(x, y)) return false;
                if (!p.isFillAble()) _waitedForFlight = true;
            }
        if (_waitedForFlight) return false;
    }
    // Cloud balls outside nets count as held still while the search runs
    // (the copy has them so) and are movable once it ends.
    const bool found = search();
    for (LevelCell c : _clouds) _grid.pos(c).setMovable(true);
    if (found && showHint) {
        for (LevelCell c : _move) _grid.obj(c).playTishi();
        _turn.setCheckCounter(9999.f);
    }
    return !found;
}

bool BoardDeadEnd::search() {
    _move.clear();
    const int n = _grid.width() * _grid.height();
    const int h = _grid.height();
    auto visit = [&](int x, int y) {
        const int t = _kind[static_cast<size_t>((x + FRAME) * _stride + y + FRAME)];
        if (t != 0) patterns(x, y, t);
    };
    if (n % 2 == 0) {
        for (int i = n - 2; i >= 0 && _move.empty(); i -= 2) visit(i / h, i % h);
        for (int i = 1; i < n && _move.empty(); i += 2) visit(i / h, i % h);
    } else {
        // Column by column from the bottom left.
        for (int x = 0; x < _grid.width() && _move.empty(); ++x)
            for (int y = 0; y < h && _move.empty(); ++y) visit(x, y);
    }
    return !_move.empty();
}

void BoardDeadEnd::patterns(int x, int y, int t) {
    const size_t here = static_cast<size_t>((x + FRAME) * _stride + y + FRAME);
    const int8_t* kind = _kind.data() + here;
    const uint16_t* facts = _facts.data() + here;
    const int s = _stride;
    // Offsets from the cell: dx columns and dy rows.
    auto at = [s](int dx, int dy) { return dx * s + dy; };
    auto type = [&](int dx, int dy) { return kind[at(dx, dy)]; };
    auto mg = [&](int dx, int dy) { return (facts[at(dx, dy)] & MOVABLE) != 0; };
    // No fence between two neighbours on the board: callers test both
    // movable first, which no off-board cell is.
    auto open = [&](int ax, int ay, int bx, int by) {
        if (ay == by) return !_grid.lineInfo(x + std::max(ax, bx), y + ay).isLineBlocked();
        return !_grid.rowInfo(x + ax, y + std::max(ay, by)).isLineBlocked();
    };
    auto vp = [&](int dx, int dy) { return kind[at(dx, dy)] == t && (facts[at(dx, dy)] & MATCHABLE) != 0; };
    auto cell = [&](int dx, int dy) { return LevelCell{x + dx, y + dy}; };
    auto take = [&](std::initializer_list<LevelCell> cells) { _move.assign(cells); };
    // The third piece beside a gap cell g: at a, else at b, each unfenced from g and movable.
    auto beside = [&](int gx, int gy, int ax, int ay, int bx, int by, LevelCell p, LevelCell q) {
        if (vp(ax, ay) && mg(ax, ay) && open(gx, gy, ax, ay))
            take({p, q, cell(ax, ay)});
        else if (vp(bx, by) && mg(bx, by) && open(gx, gy, bx, by))
            take({p, q, cell(bx, by)});
    };
    const uint16_t self = facts[0];
    static constexpr int SIDES[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    if ((self & (SUPER | LINE_OR_CROSS)) && mg(0, 0)) {
        // A super takes an animal beside it, a line or cross special any special.
        const uint16_t wanted = (self & SUPER) ? ANIMAL : SPECIAL;
        for (const auto& d : SIDES)
            if ((facts[at(d[0], d[1])] & wanted) && mg(d[0], d[1]) && open(0, 0, d[0], d[1])) {
                take({cell(0, 0), cell(d[0], d[1])});
                break;
            }
    }
    const LevelCell c{x, y};
    if (type(1, 0) == t) {
        const LevelCell d = cell(1, 0);
        if (vp(3, 0) && mg(2, 0) && mg(3, 0) && open(2, 0, 3, 0)) take({c, d, cell(3, 0)});
        if (vp(-2, 0) && mg(-1, 0) && mg(-2, 0) && open(-1, 0, -2, 0)) take({c, d, cell(-2, 0)});
        if (mg(2, 0)) beside(2, 0, 2, 1, 2, -1, c, d);
        if (mg(-1, 0)) beside(-1, 0, -1, 1, -1, -1, c, d);
    }
    if (type(2, 0) == t && mg(1, 0)) beside(1, 0, 1, 1, 1, -1, c, cell(2, 0));
    if (type(0, 1) == t) {
        const LevelCell d = cell(0, 1);
        if (vp(0, 3) && mg(0, 2) && mg(0, 3) && open(0, 2, 0, 3)) take({c, d, cell(0, 3)});
        if (vp(0, -2) && mg(0, -1) && mg(0, -2) && open(0, -2, 0, -1)) take({c, d, cell(0, -2)});
        if (mg(0, 2)) beside(0, 2, 1, 2, -1, 2, c, d);
        if (mg(0, -1)) beside(0, -1, 1, -1, -1, -1, c, d);
    }
    if (type(0, 2) == t && mg(0, 1)) beside(0, 1, 1, 1, -1, 1, c, cell(0, 2));
}

void BoardDeadEnd::stopRemind() {
    for (int x = 0; x < _grid.width(); ++x)
        for (int y = 0; y < _grid.height(); ++y) {
            StructObjInfo& p = _grid.obj(x, y);
            if (p.isNULL())
                p.fillDone = false;
            else if (O::isHintable(p.type))
                p.playNormal();
        }
    _turn.setCheckCounter(999.f);
}

bool BoardDeadEnd::shufflePass() {
    const int m = static_cast<int>(_cands.size());
    Random& random = Random::getInstance();
    bool rejected = false;
    for (int i = 0; i + 1 < m; ++i) {
        for (int tries = 1; tries <= TRIES; ++tries) {
            const int j = random.nextInt(i + 1, m - 1);
            _grid.exChange(_cands[static_cast<size_t>(j)], _cands[static_cast<size_t>(i)]);
            _done.push_back({_cands[static_cast<size_t>(j)], _cands[static_cast<size_t>(i)]});
            if (!_match.isAroundMatch(_cands[static_cast<size_t>(i)])) break;
            if (tries == TRIES || (i == m - 2 && _match.isAroundMatch(_cands[static_cast<size_t>(m - 1)]))) {
                rejected = true;
                break;
            }
        }
    }
    if (rejected) return false;
    if (m >= 1 && _match.isAroundMatch(_cands[static_cast<size_t>(m - 1)])) return false;
    return !deathCheck(false);
}

void BoardDeadEnd::undo() {
    for (auto it = _done.rbegin(); it != _done.rend(); ++it) _grid.exChange(it->first, it->second);
    _done.clear();
}

int BoardDeadEnd::reArrange(int kind) {
    stopRemind();
    _turn.setCheckCounter(10000.f);
    if (_board.touchListener()) _board.touchListener()->setEnabled(false);
    int counts[7] = {0, 0, 0, 0, 0, 0, 0};
    for (int x = 0; x < _grid.width(); ++x)
        for (int y = 0; y < _grid.height(); ++y) {
            const int t = _grid.obj(x, y).type;
            if (O::isAnimal(t)) ++counts[t];
        }
    bool three = false;
    for (int k = 1; k <= 6; ++k) three = three || counts[k] >= 3;
    auto collect = [&] {
        _cands.clear();
        for (int x = 0; x < _grid.width(); ++x)
            for (int y = 0; y < _grid.height(); ++y) {
                StructObjInfo& p = _grid.obj(x, y);
                if (!p.isAnimal()) continue;
                const StructPosInfo& cell = _grid.pos(x, y);
                const bool placeable = cell.isMovable() || (kind == LogicLayer::REARRANGE_START && cell.lockCount > 0);
                if (!p.init && p.arrowType == 0 && !p.isDeer() && placeable)
                    _cands.push_back({x, y});
                else
                    p.init = false;
            }
    };
    bool accepted = false;
    _passes = 0;
    _done.clear();
    if (three) {
        collect();
        while (_passes < MAX_PASSES) {
            ++_passes;
            if (shufflePass()) {
                accepted = true;
                break;
            }
            // A retried start keeps its candidates: the level's preset pieces
            // stay where they are. Any other reshuffle takes in the pieces the
            // last collection freed.
            if (kind != LogicLayer::REARRANGE_START) collect();
        }
    }
    if (!accepted) {
        // Nothing moves: the arrangement the board had comes back.
        undo();
        if (_board.touchListener()) _board.touchListener()->setEnabled(true);
        if (kind == LogicLayer::REARRANGE_NONE) {
            _board.showEndLayer();
            _board.setInput(true);
        }
        return -1;
    }
    _done.clear();
    if (kind == LogicLayer::REARRANGE_NONE) _host->showNoMove();
    if (kind == LogicLayer::REARRANGE_BOOST) _host->showRequeue();
    moveViews(kind);
    return 0;
}

void BoardDeadEnd::moveViews(int kind) {
    auto* board = this;
    if (kind == LogicLayer::REARRANGE_START) {
        for (int x = 0; x < _grid.width(); ++x)
            for (int y = 0; y < _grid.height(); ++y) {
                StructObjInfo& p = _grid.obj(x, y);
                if (p.obj) p.setPosition(_grid.pos({x, y}).getPosition());
            }
        if (_board.touchListener()) _board.touchListener()->setEnabled(true);
        return;
    }
    _board.runLater(0.6f, [board] {
        for (int x = 0; x < board->_grid.width(); ++x)
            for (int y = 0; y < board->_grid.height(); ++y) {
                StructObjInfo& p = board->_grid.obj(x, y);
                if (p.obj) p.obj->moveFromTo(p.getPosition(), board->_grid.pos({x, y}).getPosition(), 0.5f);
            }
    });
    _board.runLater(1.1f, [board] {
        if (board->_board.touchListener()) board->_board.touchListener()->setEnabled(true);
    });
    BoardNodeViewPtr burst = _host->makeParticle("chongzulizi");
    burst->addTo(_board.boardView(), 1000, -1);
    _board.runLater(1.6f, [board] {
        if (board->_turn.gameState() == GameState::waitRearrange) board->_turn.setGameState(GameState::gameOverCheck);
    });
}

}  // namespace vex
