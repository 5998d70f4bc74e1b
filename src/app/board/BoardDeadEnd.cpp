#include "app/board/BoardDeadEnd.h"

#include "app/board/LogicLayer.h"
#include "app/define/ObsCollection.h"
#include "engine/core/base/Random.h"

namespace vex {

namespace {
using O = ObsCollection;
constexpr int TRIES = 11;
}  // namespace

BoardDeadEnd::BoardDeadEnd(LogicLayer& board) : _b(board) {
    _move.reserve(3);
    _cands.reserve(LogicLayer::MAX_COLUMNS * LogicLayer::MAX_COLUMNS);
    _done.reserve(1024);
    _fill.reserve(LogicLayer::MAX_COLUMNS * LogicLayer::MAX_COLUMNS);
}

// An empty cell counts only when gravity can still bring it a piece: it
// spawns, or a cell it is fed from holds a piece that can move or can be
// filled itself. A piece leaves its cell over the edge below it, and a
// diagonal one also crosses the side edge of the cell it slides into.
bool BoardDeadEnd::fillable(int x, int y) {
    unsigned char& state = _fill[static_cast<size_t>(x * _b.height + y)];
    if (state == 2) return true;
    if (state == 3 || state == 1) return false;
    state = 1;
    StructPosInfo& cell = *_b._posInfo[x][y];
    bool yes = cell.isTopPos();
    auto from = [&](const StructPosInfo::Cell& s, const StructLineInfo* side) {
        if (yes || !s || !_b.isValid(*s)) return;
        StructPosInfo& sp = _b.pos(*s);
        if (sp.rowInfo && sp.rowInfo->isBlocked()) return;
        if (side && side->isBlocked()) return;
        if (!sp.isMovable()) return;
        const StructObjInfo& p = _b.obj(*s);
        if (p.notNULL() ? p.type != O::stone : fillable(s->x, s->y)) yes = true;
    };
    from(cell.up, nullptr);
    from(cell.upLeft, _b._lineInfo[x][y].get());
    from(cell.upRight, _b._lineInfo[x + 1][y].get());
    state = yes ? 2 : 3;
    return yes;
}

bool BoardDeadEnd::deathCheck(bool showHint) {
    bool open = false;
    for (int x = 0; x < _b.width && !open; ++x)
        for (int y = 0; y < _b.height; ++y)
            if (_b._objInfo[x][y]->isNULL()) {
                open = true;
                break;
            }
    _waitedForFlight = false;
    if (open) {
        _fill.assign(static_cast<size_t>(_b.width * _b.height), 0);
        for (int x = 0; x < _b.width; ++x)
            for (int y = 0; y < _b.height; ++y) {
                const StructObjInfo& p = *_b._objInfo[x][y];
                if (!p.isNULL()) continue;
                if (p.toSetOff || fillable(x, y)) return false;
                if (!p.isFillAble()) _waitedForFlight = true;
            }
        if (_waitedForFlight) return false;
    }
    _b.setChangeBallMovable(false);
    const bool found = search();
    _b.setChangeBallMovable(true);
    if (found && showHint) {
        for (LevelCell c : _move) _b.obj(c).playTishi();
        _b._checkCounter = 9999.f;
    }
    return !found;
}

bool BoardDeadEnd::search() {
    _move.clear();
    const int n = _b.width * _b.height;
    const int h = _b.height;
    auto visit = [&](int index) {
        const int x = index / h, y = index % h;
        const int t = _b._objInfo[x][y]->type;
        if (t >= O::cat && t <= O::special) patterns(x, y, t);
    };
    if (n % 2 == 0) {
        for (int i = n - 2; i >= 0 && _move.empty(); i -= 2) visit(i);
        for (int i = 1; i < n && _move.empty(); i += 2) visit(i);
    } else {
        for (int i = 0; i < n && _move.empty(); ++i) visit(i);
    }
    return !_move.empty();
}

void BoardDeadEnd::patterns(int x, int y, int t) {
    LogicLayer& b = _b;
    auto type = [&](int cx, int cy) { return b.isValid(cx, cy) ? b._objInfo[cx][cy]->type : -1000; };
    auto mg = [&](int cx, int cy) { return b.isMovableGrid(cx, cy); };
    auto open = [&](int ax, int ay, int bx, int by) { return !b.isPairBlocked({ax, ay}, {bx, by}); };
    auto vp = [&](int cx, int cy) { return b.validPair(cx, cy, t); };
    auto take = [&](std::initializer_list<LevelCell> cells) { _move.assign(cells); };
    // The third piece beside a gap cell g: at a, else at b, each unfenced from g and movable.
    auto beside = [&](int gx, int gy, int ax, int ay, int bx, int by, LevelCell p, LevelCell q) {
        if (open(gx, gy, ax, ay) && mg(ax, ay) && vp(ax, ay))
            take({p, q, {ax, ay}});
        else if (open(gx, gy, bx, by) && mg(bx, by) && vp(bx, by))
            take({p, q, {bx, by}});
    };
    const StructObjInfo& self = *b._objInfo[x][y];
    const LevelCell sides[4] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
    if (mg(x, y) && self.isSuper()) {
        for (LevelCell s : sides)
            if (b.isValid(s) && mg(s.x, s.y) && open(x, y, s.x, s.y) && O::isAnimal(b.obj(s).type)) {
                take({{x, y}, s});
                break;
            }
    } else if (mg(x, y) && self.arrowType >= 1 && self.arrowType <= 3) {
        for (LevelCell s : sides)
            if (b.isValid(s) && mg(s.x, s.y) && open(x, y, s.x, s.y) && b.obj(s).isSpecial()) {
                take({{x, y}, s});
                break;
            }
    }
    const LevelCell c{x, y};
    if (type(x + 1, y) == t) {
        const LevelCell d{x + 1, y};
        if (open(x + 2, y, x + 3, y) && mg(x + 2, y) && mg(x + 3, y) && vp(x + 3, y)) take({c, d, {x + 3, y}});
        if (open(x - 1, y, x - 2, y) && mg(x - 1, y) && mg(x - 2, y) && vp(x - 2, y)) take({c, d, {x - 2, y}});
        if (mg(x + 2, y)) beside(x + 2, y, x + 2, y + 1, x + 2, y - 1, c, d);
        if (mg(x - 1, y)) beside(x - 1, y, x - 1, y + 1, x - 1, y - 1, c, d);
    }
    if (type(x + 2, y) == t && mg(x + 1, y)) beside(x + 1, y, x + 1, y + 1, x + 1, y - 1, c, {x + 2, y});
    if (type(x, y + 1) == t) {
        const LevelCell d{x, y + 1};
        if (open(x, y + 2, x, y + 3) && mg(x, y + 2) && mg(x, y + 3) && vp(x, y + 3)) take({c, d, {x, y + 3}});
        if (open(x, y - 2, x, y - 1) && mg(x, y - 1) && mg(x, y - 2) && vp(x, y - 2)) take({c, d, {x, y - 2}});
        if (mg(x, y + 2)) beside(x, y + 2, x + 1, y + 2, x - 1, y + 2, c, d);
        if (mg(x, y - 1)) beside(x, y - 1, x + 1, y - 1, x - 1, y - 1, c, d);
    }
    if (type(x, y + 2) == t && mg(x, y + 1)) beside(x, y + 1, x + 1, y + 1, x - 1, y + 1, c, {x, y + 2});
}

void BoardDeadEnd::stopRemind() {
    for (int x = 0; x < _b.width; ++x)
        for (int y = 0; y < _b.height; ++y) {
            StructObjInfo& p = *_b._objInfo[x][y];
            if (p.isNULL())
                p.fillDone = false;
            else if (O::isHintable(p.type))
                p.playNormal();
        }
    _b._checkCounter = 999.f;
}

bool BoardDeadEnd::shufflePass() {
    const int m = static_cast<int>(_cands.size());
    Random& random = Random::getInstance();
    bool rejected = false;
    for (int i = 0; i + 1 < m; ++i) {
        for (int tries = 1; tries <= TRIES; ++tries) {
            const int j = random.nextInt(i + 1, m - 1);
            _b.exChange(_cands[static_cast<size_t>(j)], _cands[static_cast<size_t>(i)]);
            _done.push_back({_cands[static_cast<size_t>(j)], _cands[static_cast<size_t>(i)]});
            if (!_b.isAroundMatch(_cands[static_cast<size_t>(i)])) break;
            if (tries == TRIES || (i == m - 2 && _b.isAroundMatch(_cands[static_cast<size_t>(m - 1)]))) {
                rejected = true;
                break;
            }
        }
    }
    if (rejected) return false;
    if (m >= 1 && _b.isAroundMatch(_cands[static_cast<size_t>(m - 1)])) return false;
    return !_b.deathCheck(false);
}

void BoardDeadEnd::undo() {
    for (auto it = _done.rbegin(); it != _done.rend(); ++it) _b.exChange(it->first, it->second);
    _done.clear();
}

int BoardDeadEnd::reArrange(int kind) {
    stopRemind();
    _b._checkCounter = 10000.f;
    if (_b.listener) _b.listener->setEnabled(false);
    int counts[7] = {0, 0, 0, 0, 0, 0, 0};
    for (int x = 0; x < _b.width; ++x)
        for (int y = 0; y < _b.height; ++y) {
            const int t = _b._objInfo[x][y]->type;
            if (O::isAnimal(t)) ++counts[t];
        }
    bool three = false;
    for (int k = 1; k <= 6; ++k) three = three || counts[k] >= 3;
    auto collect = [&] {
        _cands.clear();
        for (int x = 0; x < _b.width; ++x)
            for (int y = 0; y < _b.height; ++y) {
                StructObjInfo& p = *_b._objInfo[x][y];
                if (!p.isAnimal()) continue;
                const StructPosInfo& cell = *_b._posInfo[x][y];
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
        if (_b.listener) _b.listener->setEnabled(true);
        if (kind == LogicLayer::REARRANGE_NONE) {
            _b.showEndLayer();
            _b.setInput(true);
        }
        return -1;
    }
    _done.clear();
    if (kind == LogicLayer::REARRANGE_NONE) _b.BackGround->showNoMove();
    if (kind == LogicLayer::REARRANGE_BOOST) _b.BackGround->showRequeue();
    moveViews(kind);
    return 0;
}

void BoardDeadEnd::moveViews(int kind) {
    LogicLayer* board = &_b;
    if (kind == LogicLayer::REARRANGE_START) {
        for (int x = 0; x < _b.width; ++x)
            for (int y = 0; y < _b.height; ++y) {
                StructObjInfo& p = *_b._objInfo[x][y];
                if (p.obj) p.setPosition(_b.pos({x, y}).getPosition());
            }
        if (_b.listener) _b.listener->setEnabled(true);
        return;
    }
    _b.runLater(0.6f, [board] {
        for (int x = 0; x < board->width; ++x)
            for (int y = 0; y < board->height; ++y) {
                StructObjInfo& p = *board->_objInfo[x][y];
                if (p.obj) p.obj->moveFromTo(p.getPosition(), board->pos({x, y}).getPosition(), 0.5f);
            }
    });
    _b.runLater(1.1f, [board] {
        if (board->listener) board->listener->setEnabled(true);
    });
    BoardNodeViewPtr burst = _b.BackGround->makeParticle("chongzulizi");
    burst->addTo(_b.boardView(), 1000, -1);
    _b.runLater(1.6f, [board] {
        if (board->_gameState == GameState::waitRearrange) board->_gameState = GameState::gameOverCheck;
    });
}

}  // namespace vex
