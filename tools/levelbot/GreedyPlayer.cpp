#include "GreedyPlayer.h"

#include "WaterFront.h"

#include <algorithm>
#include <map>
#include <set>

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

struct Grid {
    const LogicLayer& board;
    Cell a, b;
    int kind(Cell c) const {
        if (c == a) return kindAt(board, b);
        if (c == b) return kindAt(board, a);
        return kindAt(board, c);
    }
    // The cells of the lines of three or more through c.
    void lines(Cell c, std::set<std::pair<int, int>>& out, int& longest, bool& crossed) const {
        const int k = kind(c);
        if (k < 0) return;
        int runs = 0;
        for (auto [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
            std::vector<Cell> run{c};
            for (Cell n{c.x + dx, c.y + dy}; kind(n) == k; n = Cell{n.x + dx, n.y + dy}) run.push_back(n);
            for (Cell n{c.x - dx, c.y - dy}; kind(n) == k; n = Cell{n.x - dx, n.y - dy}) run.push_back(n);
            if (run.size() < 3) continue;
            ++runs;
            longest = std::max(longest, static_cast<int>(run.size()));
            for (Cell r : run) out.insert({r.x, r.y});
        }
        crossed = crossed || runs == 2;
    }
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
    Needs left = needs;
    Value v;
    // The water's way: a rock breaks under a cleared animal, ice and fish on
    // the channel take hits; each cell counts once, by its distance from the
    // water. Fish hits anywhere add a little, as they are collected.
    const WaterFront front(board);
    std::set<std::pair<int, int>> hitCells;
    auto hit = [&](Cell c) {
        if (!board.isValid(c) || !hitCells.insert({c.x, c.y}).second) return;
        const StructObjInfo& o = board.obj(c);
        if (o.type == O::fish) v.points += 150.0;
        if (front.blocked(c)) v.water += front.weight(c) / std::max(1, o.count);
    };
    auto breakRock = [&](Cell c, const StructObjInfo& cleared) {
        if (cleared.isAnimal() && front.underRock(c) && !front.blocked(c) && hitCells.insert({c.x, c.y}).second)
            v.water += front.weight(c);
    };
    auto take = [&](int kind, double weight = 1.0) {
        auto it = left.find(kind);
        if (it == left.end() || it->second <= 0) return;
        --it->second;
        v.target += weight;
    };
    // Cleared pieces on cells: animals and bubbles the targets need, and the
    // pull on carrots standing above.
    auto clearCell = [&](Cell c) {
        const StructObjInfo& o = board.obj(c);
        if (o.isAnimal()) take(o.type);
        if (o.type == O::ice || o.type == O::fish) hit(c);
        breakRock(c, o);
        if (board.pos(c).backCount > 0) take(O::bubble, 1.5);
        if (left.count(O::carrot))
            for (int y = c.y + 1; y < board.height; ++y)
                if (board.obj(Cell{c.x, y}).type == O::carrot) v.target += 0.6 + 0.2 * (board.height - y);
        v.points += 60.0;
    };
    auto clearLine = [&](int x, int y, bool row) {
        const int n = row ? board.width : board.height;
        for (int i = 0; i < n; ++i) {
            Cell c = row ? Cell{i, y} : Cell{x, i};
            if (board.isValid(c) && board.obj(c).type > 0) clearCell(c);
        }
    };
    auto setOff = [&](Cell c) {
        const StructObjInfo& o = board.obj(c);
        if (o.isHorizon() || o.isCross()) clearLine(c.x, c.y, true);
        if (o.isVert() || o.isCross()) clearLine(c.x, c.y, false);
    };

    const StructObjInfo& pa = board.obj(swap.first);
    const StructObjInfo& pb = board.obj(swap.second);
    if (pa.isSuper() || pb.isSuper()) {
        const StructObjInfo& other = pa.isSuper() ? pb : pa;
        const int kind = other.isSuper() ? -2 : other.type;
        for (int x = 0; x < board.width; ++x)
            for (int y = 0; y < board.height; ++y) {
                const StructObjInfo& o = board.obj(Cell{x, y});
                if (o.isAnimal() && (kind == -2 || o.type == kind)) clearCell(Cell{x, y});
            }
        v.target += 2.0;
        v.points += 3000.0;
        return v;
    }
    if (pa.isSpecial() && pb.isSpecial()) {
        for (Cell c : {swap.first, swap.second}) {
            clearLine(c.x, c.y, true);
            clearLine(c.x, c.y, false);
        }
        v.target += 2.0;
        v.points += 2000.0;
        return v;
    }

    Grid g{board, swap.first, swap.second};
    std::set<std::pair<int, int>> cleared;
    int longest = 0;
    bool crossed = false;
    g.lines(swap.first, cleared, longest, crossed);
    g.lines(swap.second, cleared, longest, crossed);
    for (auto [x, y] : cleared) {
        // The pieces have traded places: the cell's new occupant is cleared.
        Cell c{x, y};
        Cell from = c == swap.first ? swap.second : c == swap.second ? swap.first : c;
        const StructObjInfo& o = board.obj(from);
        if (o.isAnimal()) take(o.type);
        breakRock(c, o);
        if (o.isAnimal())
            for (Cell n : {Cell{x - 1, y}, Cell{x + 1, y}, Cell{x, y - 1}, Cell{x, y + 1}})
                if (board.isValid(n) && !cleared.count({n.x, n.y})) {
                    const int t = board.obj(n).type;
                    if (t == O::ice || t == O::fish) hit(n);
                }
        if (board.pos(c).backCount > 0) take(O::bubble, 1.5);
        if (left.count(O::carrot))
            for (int yy = c.y + 1; yy < board.height; ++yy)
                if (board.obj(Cell{c.x, yy}).type == O::carrot) v.target += 0.6 + 0.2 * (board.height - yy);
        v.points += 60.0;
        if (from != c || o.isSpecial()) setOff(from);
    }
    // A special made now serves the targets later.
    if (longest >= 5)
        v.target += 3.0, v.points += 1500.0;
    else if (crossed)
        v.target += 2.0, v.points += 1000.0;
    else if (longest == 4)
        v.target += 1.5, v.points += 600.0;
    // Lower swaps bring more falls and chains.
    v.points += 4.0 * (board.height - std::min(swap.first.y, swap.second.y));
    return v;
}

std::optional<GreedyPlayer::Swap> GreedyPlayer::choose(LogicLayer& board, const TargetCounter& targets) {
    return choose(board, needs(targets));
}

std::optional<GreedyPlayer::Swap> GreedyPlayer::choose(LogicLayer& board, const Needs& needs) {
    board.findMoves(_moves);
    // Two specials side by side, or a super beside anything movable, also make a move.
    for (int x = 0; x < board.width; ++x)
        for (int y = 0; y < board.height; ++y) {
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
    std::optional<Swap> best;
    Value bestValue;
    for (const Swap& s : _moves) {
        Value v = evaluate(board, needs, s);
        if (!best || bestValue < v) best = s, bestValue = v;
    }
    return best;
}

}  // namespace vex
