/*
 * Scans the board once and turns each carrot into a walk towards an exit and each deer into an
 * urgency value. The walks share one table of carrot ids per cell. Carrots and deer are a
 * snapshot, so a changed board needs a new map.
 */
#include "TargetMap.h"

#include "app/board/LogicLayer.h"
#include "app/define/ObsCollection.h"

namespace vex {

namespace {
// Climbs a deer has left before it escapes: the up links to the top.
int climbsLeft(const LogicLayer& b, LevelCell c) {
    int n = 0;
    // The cap of twice the height ends the count even if the up links form a loop.
    for (auto up = b.pos(c).up; up && b.isValid(*up) && n < b.getHeight() * 2; up = b.pos(*up).up) ++n;
    return n;
}
}  // namespace

TargetMap::TargetMap(const LogicLayer& board)
    : _width(board.getWidth()), _height(board.getHeight()), _front(board),
      _carrotOf(static_cast<size_t>(board.getWidth() * board.getHeight()), -1),
      _deer(static_cast<size_t>(board.getWidth() * board.getHeight()), 0.0) {
    for (int x = 0; x < _width; ++x)
        for (int y = 0; y < _height; ++y) {
            const Cell c{x, y};
            const StructObjInfo& o = board.obj(c);
            if (o.type == ObsCollection::carrot) walkCarrot(board, c);
            if (o.isDeer() && o.isAnimal()) {
                const int left = climbsLeft(board, c);
                // For example, 1 climb left gives 4, 2 give 2 and 4 give 1.25.
                _deer[static_cast<size_t>(index(c))] = left <= 1 ? 4.0 : left <= 2 ? 2.0 : 1.0 + 1.0 / left;
                _anyDeer = true;
            }
        }
}

void TargetMap::walkCarrot(const LogicLayer& board, Cell from) {
    Carrot carrot{from, 0, false};
    const int id = static_cast<int>(_carrots.size());
    std::vector<char> seen(static_cast<size_t>(cells()), 0);
    Cell c = from;
    // Down links first (a link may lead anywhere); a cell with none that
    // rides a conveyor passes the carrot on without a clear.
    for (int steps = 0; steps < cells(); ++steps) {
        seen[static_cast<size_t>(index(c))] = 1;
        const StructPosInfo& p = board.pos(c);
        if (p.isBox()) {
            carrot.exit = true;
            break;
        }
        std::optional<Cell> next;
        bool cleared = false;
        if (p.down && board.isValid(*p.down)) {
            next = p.down;
            cleared = true;
        } else if (p.hasNext()) {
            next = p.getNextPos();
        }
        // Meeting a seen cell means the way loops, so the walk ends without an exit.
        if (!next || !inside(*next) || seen[static_cast<size_t>(index(*next))]) break;
        c = *next;
        if (cleared) {
            // This counts the cell entered, not the carrot's own: two down links to an exit give
            // 2.
            ++carrot.toExit;
            int& of = _carrotOf[static_cast<size_t>(index(c))];
            // Where ways cross, the first carrot scanned keeps the cell.
            if (of < 0) of = id;
        }
    }
    // Cells claimed on the way stay claimed even when no exit was found.
    if (!carrot.exit) carrot.toExit = FAR;
    _carrots.push_back(carrot);
}

}  // namespace vex
