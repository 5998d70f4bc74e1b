/*
 * Indexes a level's holes, pieces and grounds by cell, so that lookups need not search the lists.
 * The tables hold pointers into the level's own vectors, so the level must outlive the grid and
 * its lists must not change.
 */
#include "LevelGrid.h"

namespace vex {

LevelGrid::LevelGrid(const LevelDefinition& level) : _level(level) {
    // A negative size counts as 0 and gives empty tables.
    size_t cells = static_cast<size_t>(level.width > 0 ? level.width : 0) *
                   static_cast<size_t>(level.height > 0 ? level.height : 0);
    _holes.assign(cells, 0);
    _pieces.assign(cells, nullptr);
    _grounds.assign(cells, {});
    for (const auto& c : level.stone)
        if (onBoard(c)) _holes[index(c)] = 1;
    for (const auto& p : level.obstruct)
        if (onBoard(p.cell) && !_pieces[index(p.cell)]) _pieces[index(p.cell)] = &p;
    for (const auto& g : level.ground)
        if (onBoard(g.cell)) _grounds[index(g.cell)].push_back(&g);
}

bool LevelGrid::hole(LevelCell c) const { return onBoard(c) && _holes[index(c)] != 0; }

const LevelPlaced* LevelGrid::piece(LevelCell c) const { return onBoard(c) ? _pieces[index(c)] : nullptr; }

const LevelPlaced* LevelGrid::ground(LevelCell c, int type) const {
    if (!onBoard(c)) return nullptr;
    for (const LevelPlaced* g : _grounds[index(c)])
        if (g->type == type) return g;
    return nullptr;
}

}  // namespace vex
