#include "GreedyPlayer.h"

#include <algorithm>

#include "TargetMap.h"
#include "WaterFront.h"
#include "app/board/LogicLayer.h"
#include "app/define/ObsCollection.h"
#include "app/level/TargetCounter.h"

namespace vex {

namespace {

using O = ObsCollection;
using Cell = LevelCell;

// The kind a cell matches as, -1 for none.
int kindAt(const LogicLayer& b, Cell c) {
    if (!b.isValid(c)) return -1;
    const StructObjInfo& o = b.obj(c);
    return o.isAnimal() ? o.type : -1;
}

// The board after the swap, for finding its lines.
struct Grid {
    const LogicLayer& board;
    Cell a, b;
    int kind(Cell c) const {
        if (c == a) return kindAt(board, b);
        if (c == b) return kindAt(board, a);
        return kindAt(board, c);
    }
    // The cells of the lines of three or more through c.
    void lines(Cell c, std::vector<Cell>& out, int& longest, bool& crossed) const {
        const int k = kind(c);
        if (k < 0) return;
        int runs = 0;
        for (auto [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
            Cell run[32];
            int n = 0;
            run[n++] = c;
            for (Cell m{c.x + dx, c.y + dy}; kind(m) == k && n < 32; m = Cell{m.x + dx, m.y + dy}) run[n++] = m;
            for (Cell m{c.x - dx, c.y - dy}; kind(m) == k && n < 32; m = Cell{m.x - dx, m.y - dy}) run[n++] = m;
            if (n < 3) continue;
            ++runs;
            longest = std::max(longest, n);
            for (int i = 0; i < n; ++i)
                if (std::find(out.begin(), out.end(), run[i]) == out.end()) out.push_back(run[i]);
        }
        crossed = crossed || runs == 2;
    }
};

// One swap's worth: each cell is cleared once and each obstacle hit once, as
// a piece marked twice in one frame takes one hit.
class SwapTally {
public:
    SwapTally(const LogicLayer& board, const TargetMap& map, const GreedyPlayer::Needs& needs,
              GreedyPlayer::Options options)
        : _b(board), _map(map), _left(needs), _options(options), _cleared(static_cast<size_t>(map.cells()), 0),
          _hit(static_cast<size_t>(map.cells()), 0), _pulled(map.carrots().size(), 0) {}

    GreedyPlayer::Value value;

    bool needs(int kind) const {
        auto it = _left.find(kind);
        return it != _left.end() && it->second > 0;
    }
    void take(int kind, double weight = 1.0) {
        auto it = _left.find(kind);
        if (it == _left.end() || it->second <= 0) return;
        --it->second;
        value.target += weight;
    }

    // A piece cleared from its cell: `piece` is what stands there after the
    // swap; `matchKind` the kind of the match that took it, -1 for a sweep.
    void clear(Cell c, const StructObjInfo& piece, int matchKind) {
        if (!_b.isValid(c) || once(_cleared, c)) return;
        const StructPosInfo& p = _b.pos(c);
        if (!_options.naive && (p.lockCount > 0 || p.spiderCount >= 2)) {
            // The lock takes the hit: the piece stays, its neighbours are not hit.
            if (p.spiderCount >= 2) webHit(needs(O::spidernetwhite) ? 0.6 : 0.2);
            else value.target += 0.3;
            value.points += 30.0;
            return;
        }
        const WaterFront& front = _map.front();
        if (piece.isAnimal()) {
            take(piece.type);
            if (piece.isDeer() && _options.keepDeer && !_options.naive) value.target += _map.deer(c);
            if (front.underRock(c) && !front.blocked(c) && !once(_hit, c)) value.water += front.weight(c);
            if (!_options.naive && piece.arrowType >= StructObjInfo::ROW_LINE && piece.arrowType <= StructObjInfo::CROSS)
                take(O::mix, 1.2);
        }
        ground(c);
        pullCarrots(c);
        value.points += 60.0;
        if (!piece.isAnimal()) return;
        for (Cell n : {Cell{c.x - 1, c.y}, Cell{c.x + 1, c.y}, Cell{c.x, c.y - 1}, Cell{c.x, c.y + 1}})
            if (_b.isValid(n) && !_cleared[static_cast<size_t>(_map.index(n))]) beside(n, matchKind, piece.type);
        setOff(c, piece);
    }

    // A special piece fires where it stands.
    void setOff(Cell c, const StructObjInfo& piece) {
        if (piece.isHorizon() || piece.isCross()) sweep(c, true);
        if (piece.isVert() || piece.isCross()) sweep(c, false);
    }

    // A line from c both ways; a coin stops it on its side.
    void sweep(Cell c, bool row) {
        const int dx = row ? 1 : 0, dy = row ? 0 : 1;
        for (int side : {-1, 1}) {
            for (int k = side < 0 ? 0 : 1;; ++k) {
                const Cell at{c.x + side * k * dx, c.y + side * k * dy};
                if (!_b.isValid(at)) break;
                const StructObjInfo& o = _b.obj(at);
                if (o.isAnimal())
                    clear(at, o, -1);
                else if (o.type > 0)
                    obstacle(at, o, true, -1);
                if (o.type == O::gamecoin && !_options.naive) break;
            }
        }
    }

    // Every piece of a kind (-2: every animal), as a super's collector takes them.
    void collect(int kind) {
        for (int x = 0; x < _b.getWidth(); ++x)
            for (int y = 0; y < _b.getHeight(); ++y) {
                const StructObjInfo& o = _b.obj(Cell{x, y});
                if (o.isAnimal() && (kind == -2 || o.type == kind)) clear(Cell{x, y}, o, -1);
            }
    }

    // The carrots this swap pulls along their way, and the one it delivers.
    void finish() {
        const auto& carrots = _map.carrots();
        if (!needs(O::carrot)) return;
        for (size_t i = 0; i < carrots.size(); ++i) {
            const int n = _pulled[i];
            if (n <= 0) continue;
            const int far = std::min(carrots[i].toExit, 12);
            value.target += n * (1.0 + 0.15 * (12 - far));
            if (carrots[i].exit && n >= carrots[i].toExit) value.target += 4.0;
        }
    }

private:
    bool once(std::vector<char>& marks, Cell c) {
        char& m = marks[static_cast<size_t>(_map.index(c))];
        if (m) return true;
        m = 1;
        return false;
    }

    void webHit(double weight) {
        value.target += weight + (_webHit ? 0.0 : 0.4);  // a hit web does not creep this turn
        _webHit = true;
    }

    // The ground of a cleared cell: a bubble layer, a one-layer web.
    void ground(Cell c) {
        const StructPosInfo& p = _b.pos(c);
        if (p.backCount > 0) {
            if (p.backCount == 1 || _options.naive)
                take(O::bubble, 1.5);
            else if (needs(O::bubble))
                value.target += 0.7;
        }
        if (p.spiderCount == 1 && !_options.naive) {
            take(O::spidernetwhite, 1.5);
            webHit(0.0);
        }
    }

    void pullCarrots(Cell c) {
        if (_options.naive) {
            if (_left.count(O::carrot))
                for (int y = c.y + 1; y < _b.getHeight(); ++y)
                    if (_b.obj(Cell{c.x, y}).type == O::carrot) value.target += 0.6 + 0.2 * (_b.getHeight() - y);
            return;
        }
        const int id = _map.carrotBelow(c);
        if (id >= 0) ++_pulled[static_cast<size_t>(id)];
    }

    // The neighbour of a cleared animal: which obstacles the hit reaches
    // depends on whether a match (and of which kind) or a sweep cleared it.
    void beside(Cell n, int matchKind, int clearedKind) {
        const StructObjInfo& o = _b.obj(n);
        const bool match = matchKind >= 0;
        switch (o.type) {
            case O::ice:
            case O::fish: obstacle(n, o, false, -1); break;
            case O::cabbage:
            case O::gamecoin:
            case O::catstone:
                if (match) obstacle(n, o, false, -1);
                break;
            case O::grass: obstacle(n, o, false, -1); break;
            case O::changeBall: obstacle(n, o, false, match ? matchKind : clearedKind); break;
            case O::rat:
                if (match && matchKind == O::cat) obstacle(n, o, false, -1);
                break;
            default: break;
        }
    }

    // One hit on an obstacle, beside a cleared cell or on a line's way.
    void obstacle(Cell n, const StructObjInfo& o, bool onLine, int turnsInto) {
        const WaterFront& front = _map.front();
        if (o.type == O::ice || o.type == O::fish) {
            if (once(_hit, n)) return;
            if (o.type == O::fish) value.points += 150.0;
            if (front.blocked(n)) value.water += front.weight(n) / std::max(1, o.count);
            return;
        }
        if (_options.naive || once(_hit, n)) return;
        const bool last = o.count <= 1;
        switch (o.type) {
            case O::cabbage:
                if (last) take(O::cabbage, 1.3);
                else if (needs(O::cabbage)) value.target += 0.6;
                value.points += 100.0;
                break;
            case O::rat:
                if (last) take(O::rat, 1.6);
                else if (needs(O::rat)) value.target += 0.8;
                value.points += 100.0;
                break;
            case O::gamecoin:
                value.target += 0.5;
                value.points += 100.0;
                break;
            case O::grass:
                value.target += 0.6;  // a hit grass does not spread this turn
                value.points += 100.0;
                break;
            case O::catstone: {
                // Charged stones throw cats; cats are what catch rats.
                const bool wanted = needs(O::rat) || needs(O::cat);
                if (o.count > 1) value.target += (wanted ? 0.6 : 0.15) * (o.count == 2 ? 1.5 : 1.0);
                value.points += 400.0;
                break;
            }
            case O::changeBall:
                if (onLine) break;
                value.target += 0.4 + (turnsInto >= 0 && needs(turnsInto) ? 0.6 : 0.0);
                break;
            default: break;
        }
    }

    const LogicLayer& _b;
    const TargetMap& _map;
    GreedyPlayer::Needs _left;
    GreedyPlayer::Options _options;
    std::vector<char> _cleared, _hit;
    std::vector<int> _pulled;
    bool _webHit = false;
};

}  // namespace

GreedyPlayer::Needs GreedyPlayer::needs(const TargetCounter& targets) {
    Needs left;
    for (const auto& e : targets.entries())
        if (e.num > 0) left[e.type] = e.num;
    return left;
}

GreedyPlayer::Value GreedyPlayer::evaluate(const LogicLayer& board, const TargetCounter& targets, Swap swap) {
    return evaluate(board, needs(targets), swap);
}

GreedyPlayer::Value GreedyPlayer::evaluate(const LogicLayer& board, const Needs& needs, Swap swap) {
    const TargetMap map(board);
    return evaluate(board, map, needs, swap, Options{});
}

GreedyPlayer::Value GreedyPlayer::evaluate(const LogicLayer& board, const TargetMap& map, const Needs& needs,
                                           Swap swap, Options options) {
    SwapTally t(board, map, needs, options);
    Value& v = t.value;
    const StructObjInfo& pa = board.obj(swap.first);
    const StructObjInfo& pb = board.obj(swap.second);
    if (pa.isSuper() || pb.isSuper()) {
        const StructObjInfo& other = pa.isSuper() ? pb : pa;
        const int kind = other.isSuper() ? -2 : other.type;
        t.collect(kind);
        // A super with a line or cross turns the kind into specials that fire.
        if (other.isSpecial() && !other.isSuper()) v.target += options.naive ? 0.0 : 2.0;
        v.target += 2.0;
        v.points += 3000.0;
        t.finish();
        return v;
    }
    if (pa.isSpecial() && pb.isSpecial()) {
        if (!options.naive) t.take(O::mix, 1.2), t.take(O::mix, 1.2);
        for (Cell c : {swap.first, swap.second}) {
            t.clear(c, board.obj(c), -1);
            t.sweep(c, true);
            t.sweep(c, false);
        }
        v.target += 2.0;
        v.points += 2000.0;
        t.finish();
        return v;
    }

    Grid g{board, swap.first, swap.second};
    std::vector<Cell> cleared;
    int longest = 0;
    bool crossed = false;
    g.lines(swap.first, cleared, longest, crossed);
    g.lines(swap.second, cleared, longest, crossed);
    for (Cell c : cleared) {
        // The pieces have traded places: the cell's new occupant is cleared.
        const Cell from = c == swap.first ? swap.second : c == swap.second ? swap.first : c;
        const StructObjInfo& o = board.obj(from);
        t.clear(c, o, o.type);
    }
    // A special made now serves the targets later.
    const double mix = !options.naive && t.needs(O::mix) ? 1.0 : 0.0;
    if (longest >= 5)
        v.target += 3.0 + mix, v.points += 1500.0;
    else if (crossed)
        v.target += 2.0 + mix, v.points += 1000.0;
    else if (longest == 4)
        v.target += 1.5 + mix, v.points += 600.0;
    // Lower swaps bring more falls and chains.
    v.points += 4.0 * (board.getHeight() - std::min(swap.first.y, swap.second.y));
    t.finish();
    return v;
}

std::optional<GreedyPlayer::Swap> GreedyPlayer::choose(LogicLayer& board, const TargetCounter& targets) {
    return choose(board, needs(targets));
}

std::optional<GreedyPlayer::Swap> GreedyPlayer::choose(LogicLayer& board, const Needs& needs) {
    board.findMoves(_moves);
    // Two specials side by side, or a super beside anything movable, also make a move.
    for (int x = 0; x < board.getWidth(); ++x)
        for (int y = 0; y < board.getHeight(); ++y) {
            const Cell a{x, y};
            for (Cell b : {Cell{x + 1, y}, Cell{x, y + 1}}) {
                if (!board.isValid(b) || !board.isMovableGrid(a.x, a.y) || !board.isMovableGrid(b.x, b.y)) continue;
                if (board.isPairBlocked(a, b)) continue;
                const StructObjInfo& pa = board.obj(a);
                const StructObjInfo& pb = board.obj(b);
                const bool combo = (pa.isSpecial() && pb.isSpecial()) ||
                                   (pa.isSuper() && pb.isAnimal()) || (pb.isSuper() && pa.isAnimal());
                if (combo && std::find(_moves.begin(), _moves.end(), Swap{a, b}) == _moves.end())
                    _moves.push_back({a, b});
            }
        }
    if (_moves.empty()) return std::nullopt;
    const TargetMap map(board);
    const Options options{_keepDeer, _naive};
    std::optional<Swap> best;
    Value bestValue;
    for (const Swap& s : _moves) {
        Value v = evaluate(board, map, needs, s, options);
        if (!best || bestValue < v) best = s, bestValue = v;
    }
    return best;
}

}  // namespace vex
