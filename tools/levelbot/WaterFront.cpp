/*
 * Runs a 0-1 breadth-first search from the water through side-by-side channel cells, then keeps
 * the costs of closed cells as ranks for weight to grade. Ranks are fixed at construction, while
 * underRock and blocked read the board through a stored reference, so the board must outlive this
 * object.
 */
#include "WaterFront.h"

#include <deque>
#include <limits>

#include "app/board/LogicLayer.h"
#include "app/define/ObsCollection.h"

namespace vex {

namespace {
using O = ObsCollection;

bool channel(const LogicLayer& b, LevelCell c) {
    if (!b.isValid(c)) return false;
    const StructPosInfo& p = b.pos(c);
    // Testing bub here lets underRock dereference it.
    return p._isWater && p.bub;
}
}  // namespace

WaterFront::WaterFront(const LogicLayer& board) : _board(board), _width(board.getWidth()), _height(board.getHeight()) {
    constexpr int FAR = std::numeric_limits<int>::max();
    std::vector<int> cost(static_cast<size_t>(_width * _height), FAR);
    auto at = [this](Cell c) { return static_cast<size_t>(c.x * _height + c.y); };
    // Cheapest count of closed cells from the water to each channel cell:
    // open dry cells cost nothing to pass.
    std::deque<Cell> queue;
    for (int x = 0; x < _width; ++x)
        for (int y = 0; y < _height; ++y) {
            const Cell c{x, y};
            if (channel(board, c) && board.pos(c).isWaterGrid()) {
                cost[at(c)] = 0;
                queue.push_back(c);
            }
        }
    while (!queue.empty()) {
        const Cell c = queue.front();
        queue.pop_front();
        for (Cell n : {Cell{c.x - 1, c.y}, Cell{c.x + 1, c.y}, Cell{c.x, c.y - 1}, Cell{c.x, c.y + 1}}) {
            if (!channel(board, n) || board.pos(n).isWaterGrid()) continue;
            // A cell with both a rock and a blocking piece still costs 1.
            const int step = underRock(n) || blocked(n) ? 1 : 0;
            // Queued cells have a finite cost, so adding the step cannot overflow FAR.
            if (cost[at(c)] + step >= cost[at(n)]) continue;
            cost[at(n)] = cost[at(c)] + step;
            // Free steps go to the front so that cells leave the queue in order of cost.
            if (step == 0)
                queue.push_front(n);
            else
                queue.push_back(n);
        }
    }
    _rank.assign(cost.size(), 0);
    for (int x = 0; x < _width; ++x)
        for (int y = 0; y < _height; ++y) {
            const Cell c{x, y};
            const int k = cost[at(c)];
            // An open dry cell behind one closed cell has cost 1 but keeps rank 0, having nothing
            // to open.
            if (k == FAR || k == 0 || !(underRock(c) || blocked(c))) continue;
            _rank[at(c)] = k;
            _any = true;
        }
}

int WaterFront::rank(Cell c) const {
    if (c.x < 0 || c.x >= _width || c.y < 0 || c.y >= _height) return 0;
    return _rank[static_cast<size_t>(c.x * _height + c.y)];
}

double WaterFront::weight(Cell c) const {
    const int k = rank(c);
    if (k <= 0 || k > REACH) return 0.0;
    // Rank 1 gives 1, rank 2 gives 0.125, rank 3 gives 0.015625.
    double w = 1.0;
    for (int i = 1; i < k; ++i) w *= STEP_SHARE;
    return w;
}

bool WaterFront::underRock(Cell c) const {
    if (!channel(_board, c)) return false;
    const StructPosInfo& p = _board.pos(c);
    return !p.isWaterGrid() && !p.bub->isWaterAble();
}

// Unlike underRock, this can be true for a cell that already holds water.
bool WaterFront::blocked(Cell c) const {
    if (!channel(_board, c)) return false;
    const int t = _board.obj(c).type;
    return t == O::ice || t == O::fish;
}

}  // namespace vex
