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
    static_assert(COLUMNS == LogicLayer::MAX_COLUMNS, "the row words hold every column");
    _move.reserve(3);
    _cands.reserve(LogicLayer::MAX_COLUMNS * LogicLayer::MAX_COLUMNS);
    _done.reserve(1024);
    _fill.reserve(LogicLayer::MAX_COLUMNS * LogicLayer::MAX_COLUMNS);
    _clouds.reserve(LogicLayer::MAX_COLUMNS * LevelDefinition::MAX_HEIGHT);
}

// The copy a check works on, one per thread and shared by every board: a
// check runs to its end before the next one starts, and the copy stays near
// at hand from one board's check to another's.
struct BoardDeadEnd::Copy {
    int stride = 0;              // cells of one framed column
    std::vector<int8_t> kind;    // the type of a cat..special piece, else 0
    std::vector<uint8_t> facts;
    std::vector<Piece> pieces;   // column by column
    Words words{};
    uint32_t starts[WORD_COLUMNS] = {};  // cells where a move may start

    Copy() {
        const size_t framed = (COLUMNS + 2 * FRAME) * (LevelDefinition::MAX_HEIGHT + 2 * FRAME);
        kind.reserve(framed);
        facts.reserve(framed);
        pieces.reserve(COLUMNS * LevelDefinition::MAX_HEIGHT);
    }
};

BoardDeadEnd::Copy& BoardDeadEnd::threadCopy() {
    static thread_local Copy copy;
    return copy;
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
    Copy& copy = *_copy;
    const int w = _grid.width(), h = _grid.height();
    _clouds.clear();
    copy.pieces.resize(static_cast<size_t>(w * h));
    // Every field read below is asked for from memory at once, then the
    // records are read column by column into the copy and the row words.
    const std::unique_ptr<StructObjInfo>* pieces = _grid.pieceColumn(0);
    const bool* movables = _grid.movableColumn(0);
    for (int i = 0; i < w * h; ++i) __builtin_prefetch(&pieces[i]->type);
    // The frame's words are stored too, as a narrower board left them.
    const bool words = h <= WORD_ROWS;
    bool full = true;
    Piece* out = copy.pieces.data();
    for (int wx = 0; wx < WORD_COLUMNS; ++wx) {
        const int x = wx - FRAME;
        uint32_t kinds[8] = {};
        uint32_t movable = 0, animal = 0, special = 0, super = 0, lineOrCross = 0;
        if (x >= 0 && x < w) {
            for (int y = 0; y < h; ++y, ++out, ++pieces, ++movables) {
                const StructObjInfo& p = **pieces;
                const int t = p.type;
                const int arrow = p.arrowType;
                const bool view = p.notNULL();
                bool mov = view && *movables;
                full &= view;
                // Cloud balls outside nets are held still.
                if (t == O::changeBall && !_grid.pos(x, y).isLocked()) {
                    _clouds.push_back({x, y});
                    mov = false;
                }
                *out = Piece{t, arrow, view, mov};
                if (!words) continue;
                const uint32_t bit = 1u << y;
                kinds[t >= O::cat && t <= O::special ? t : 0] |= bit;
                movable |= mov ? bit : 0;
                animal |= O::isAnimal(t) ? bit : 0;
                special |= arrow > StructObjInfo::PLAIN ? bit : 0;
                lineOrCross |= arrow >= 1 && arrow <= 3 ? bit : 0;
                super |= arrow == StructObjInfo::SUPER ? bit : 0;
            }
        }
        if (!words) continue;
        for (int k = O::cat; k <= O::special; ++k) copy.words.kind[k][wx] = kinds[k];
        copy.words.movable[wx] = movable;
        copy.words.animal[wx] = animal;
        copy.words.special[wx] = special;
        copy.words.super[wx] = super;
        copy.words.lineOrCross[wx] = lineOrCross;
    }
    return full;
}

void BoardDeadEnd::readAround(int x, int y) {
    Copy& copy = *_copy;
    // Every cell patterns() looks at, from (x, y).
    static constexpr int8_t AROUND[][2] = {
        {0, 0},  {1, 0},  {2, 0},  {3, 0},   {-1, 0},  {-2, 0}, {0, 1},  {0, 2},  {0, 3},  {0, -1},
        {0, -2}, {1, 1},  {-1, 1}, {1, -1},  {-1, -1}, {2, 1},  {2, -1}, {1, 2},  {-1, 2},
    };
    const int h = _grid.height();
    uint8_t* facts = copy.facts.data();
    auto index = [&](int cx, int cy) { return static_cast<size_t>((cx + FRAME) * copy.stride + cy + FRAME); };
    auto wanted = [&](int cx, int cy) { return _grid.isValid(cx, cy) && !(facts[index(cx, cy)] & READ); };
    for (const auto& d : AROUND) {
        const int cx = x + d[0], cy = y + d[1];
        if (wanted(cx, cy)) __builtin_prefetch(&_grid.obj(cx, cy).fillDone);
    }
    for (const auto& d : AROUND) {
        const int cx = x + d[0], cy = y + d[1];
        if (!wanted(cx, cy)) continue;
        const Piece& in = copy.pieces[static_cast<size_t>(cx * h + cy)];
        const StructObjInfo& p = _grid.obj(cx, cy);
        const int t = in.type;
        const int arrow = in.arrow;
        uint8_t f = READ;
        if (in.view) f |= VIEW;
        if (p.isMatchAble()) f |= MATCHABLE;
        if (O::isAnimal(t)) f |= ANIMAL;
        if (arrow > StructObjInfo::PLAIN) f |= SPECIAL;
        if (arrow >= 1 && arrow <= 3) f |= LINE_OR_CROSS;
        if (arrow == StructObjInfo::SUPER) f |= SUPER;
        if (in.movable) f |= MOVABLE;
        copy.kind[index(cx, cy)] = static_cast<int8_t>(t >= O::cat && t <= O::special ? t : 0);
        facts[index(cx, cy)] = f;
    }
}

bool BoardDeadEnd::deathCheck(bool showHint) {
    _copy = &threadCopy();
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

// The patterns below in row bits, all at once for every cell of a kind, on
// the copy as first read and with no fence: a cell outside these starts no
// move.
bool BoardDeadEnd::starts() {
    Copy& copy = *_copy;
    const Words& s = copy.words;
    const uint32_t* mv = s.movable;
    uint32_t any = 0;
    for (int x = 0; x < WORD_COLUMNS; ++x) copy.starts[x] = 0;
    const int last = FRAME + _grid.width();
    uint32_t third[WORD_COLUMNS];  // movable pieces of the kind
    for (int t = O::cat; t <= O::special; ++t) {
        const uint32_t* k = s.kind[t];
        uint32_t present = 0;
        for (int x = 0; x < WORD_COLUMNS; ++x) {
            third[x] = k[x] & mv[x];
            present |= k[x];
        }
        if (!present) continue;
        for (int x = FRAME; x < last; ++x) {
            const uint32_t k0 = k[x];
            const uint32_t* v = third;
            // A pair along the row, the third from beyond either end or beside the cell past it.
            const uint32_t row = k0 & k[x + 1];
            uint32_t found = row & ((v[x + 3] & mv[x + 2]) | (v[x - 2] & mv[x - 1]) |
                                    (mv[x + 2] & (v[x + 2] >> 1 | v[x + 2] << 1)) |
                                    (mv[x - 1] & (v[x - 1] >> 1 | v[x - 1] << 1)));
            // Two with a gap along the row, the third beside the gap.
            found |= k0 & k[x + 2] & mv[x + 1] & (v[x + 1] >> 1 | v[x + 1] << 1);
            // The same up the column.
            const uint32_t up = k0 & k0 >> 1;
            const uint32_t sides = v[x - 1] | v[x + 1];
            found |= up & ((v[x] >> 3 & mv[x] >> 2) | (v[x] << 2 & mv[x] << 1) | (mv[x] >> 2 & sides >> 2) |
                           (mv[x] << 1 & sides << 1));
            found |= k0 & k0 >> 2 & mv[x] >> 1 & sides >> 1;
            copy.starts[x] |= found;
            any |= found;
        }
    }
    // A super beside a movable animal, a line or cross special beside a movable special.
    for (int x = FRAME; x < last; ++x) {
        uint32_t kinds = 0;
        for (int t = O::cat; t <= O::special; ++t) kinds |= s.kind[t][x];
        auto beside = [&](const uint32_t* f) {
            const uint32_t l = f[x - 1] & mv[x - 1], r = f[x + 1] & mv[x + 1], c = f[x] & mv[x];
            return l | r | c >> 1 | c << 1;
        };
        const uint32_t found =
            kinds & mv[x] & ((s.super[x] & beside(s.animal)) | (s.lineOrCross[x] & beside(s.special)));
        copy.starts[x] |= found;
        any |= found;
    }
    return any != 0;
}

bool BoardDeadEnd::search() {
    Copy& copy = *_copy;
    _move.clear();
    const int n = _grid.width() * _grid.height();
    const int h = _grid.height();
    const bool words = h <= WORD_ROWS;
    if (words && !starts()) return false;
    // The framed copy starts empty; readAround() fills it.
    copy.stride = h + 2 * FRAME;
    const size_t cells = static_cast<size_t>((_grid.width() + 2 * FRAME) * copy.stride);
    copy.kind.assign(cells, 0);
    copy.facts.assign(cells, 0);
    auto visit = [&](int x, int y) {
        if (words && !(copy.starts[x + FRAME] >> y & 1u)) return;
        const int type = copy.pieces[static_cast<size_t>(x * h + y)].type;
        if (type < O::cat || type > O::special) return;
        readAround(x, y);
        patterns(x, y, type);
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
    Copy& copy = *_copy;
    const size_t here = static_cast<size_t>((x + FRAME) * copy.stride + y + FRAME);
    const int8_t* kind = copy.kind.data() + here;
    const uint8_t* facts = copy.facts.data() + here;
    const int s = copy.stride;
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
    const uint8_t self = facts[0];
    static constexpr int SIDES[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    if ((self & (SUPER | LINE_OR_CROSS)) && mg(0, 0)) {
        // A super takes an animal beside it, a line or cross special any special.
        const uint8_t wanted = (self & SUPER) ? ANIMAL : SPECIAL;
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
    auto* self = this;
    if (kind == LogicLayer::REARRANGE_START) {
        for (int x = 0; x < _grid.width(); ++x)
            for (int y = 0; y < _grid.height(); ++y) {
                StructObjInfo& p = _grid.obj(x, y);
                if (p.obj) p.setPosition(_grid.pos({x, y}).getPosition());
            }
        if (_board.touchListener()) _board.touchListener()->setEnabled(true);
        return;
    }
    _board.runLater(0.6f, [self] {
        for (int x = 0; x < self->_grid.width(); ++x)
            for (int y = 0; y < self->_grid.height(); ++y) {
                StructObjInfo& p = self->_grid.obj(x, y);
                if (p.obj) p.obj->moveFromTo(p.getPosition(), self->_grid.pos({x, y}).getPosition(), 0.5f);
            }
    });
    _board.runLater(1.1f, [self] {
        if (self->_board.touchListener()) self->_board.touchListener()->setEnabled(true);
    });
    BoardNodeViewPtr burst = _host->makeParticle("chongzulizi");
    burst->addTo(_board.boardView(), 1000, -1);
    _board.runLater(1.6f, [self] {
        if (self->_turn.gameState() == GameState::waitRearrange) self->_turn.setGameState(GameState::gameOverCheck);
    });
}

}  // namespace vex
