/*
 * Works out at construction which cells of a level can pass pieces on and which can receive them,
 * and separately lists the items that break a symmetry. The constructor marks the spawn cells,
 * then settle() spreads the flow from them and from the starting pieces until nothing changes;
 * filled() and spawns() just read the stored flags. asymmetries() does not use those flags: it
 * compares the level's own lists with their images. The object keeps a reference to the grid, so
 * the grid must outlive it.
 */
#include "LayoutFacts.h"

#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "RuleText.h"
#include "app/MyTool/LevelGeometry.h"
#include "app/define/ObsCollection.h"

namespace vex {

namespace {

using O = ObsCollection;
using T = RuleText;
using G = LevelGeometry;
using Key = std::tuple<int, int, int, int>;  // x, y, kind, count

}  // namespace

LayoutFacts::LayoutFacts(const LevelGrid& grid) : _grid(grid) {
    const auto& d = grid.level();
    size_t cells = static_cast<size_t>(d.width * d.height);
    _spawn.assign(cells, 0);
    _feeds.assign(cells, 0);
    _receives.assign(cells, 0);
    std::set<std::pair<int, int>> linkEnds;
    for (const auto& l : d.connect) linkEnds.insert({l.to.x, l.to.y});
    // Row height - 1 is the top. A top cell that a link enters takes its pieces from the link's
    // start, so it does not spawn by itself.
    for (int x = 0; x < d.width; ++x) {
        LevelCell c{x, d.height - 1};
        if (grid.open(c) && !linkEnds.count({c.x, c.y})) _spawn[index(c)] = 1;
    }
    // Added after the top row, so a spawn point counts even on a cell that a link enters.
    for (const auto& c : d.fall)
        if (grid.open(c)) _spawn[index(c)] = 1;
    // Needs _spawn complete, since spawn cells seed the sweeps.
    settle();
}

// open() goes first because index() checks no bounds: with width 9, (9, 0) would read the entry of
// (0, 1).
bool LayoutFacts::spawns(LevelCell c) const { return _grid.open(c) && _spawn[index(c)]; }

bool LayoutFacts::fixedPiece(LevelCell c) const {
    const LevelPlaced* p = _grid.piece(c);
    if (!p) return false;
    switch (p->type) {
        case O::cabbage: case O::grass: case O::catstone: case O::fish: case O::ice: return true;
        default: return false;
    }
}

// A net locks whatever its count, a top web from count 2 on; a web of count 1 leaves the cell free
// to pass pieces.
bool LayoutFacts::locked(LevelCell c) const {
    if (_grid.ground(c, O::spidernet)) return true;
    const LevelPlaced* web = _grid.ground(c, O::spidernetwhite);
    return web && web->count >= 2;
}

// A cell without an obstruct item counts as holding a piece; it takes an explicit empty item to
// make it start bare.
bool LayoutFacts::startsWithPiece(LevelCell c) const {
    const LevelPlaced* p = _grid.piece(c);
    return !p || p->type != O::empty;
}

bool LayoutFacts::fenced(LevelCell a, LevelCell b) const {
    for (const auto& g : _grid.level().ground) {
        if (g.type != O::line) continue;
        auto edge = G::fenceEdge(g.cell, g.count);
        if (!edge) continue;
        auto ends = G::edgeCells(*edge);
        if ((ends[0] == a && ends[1] == b) || (ends[0] == b && ends[1] == a)) return true;
    }
    return false;
}

// Repeats the sweep up to a fixed point. The flags start at 0 and are only ever turned on, because
// one more feeding cell cannot take a source away from another, so the loop ends.
void LayoutFacts::settle() {
    const auto& d = _grid.level();
    // The cell each cell takes its pieces from: a link's start, else the cell above.
    std::map<std::pair<int, int>, LevelCell> linkFrom;
    std::set<std::pair<int, int>> linkStarts;
    for (const auto& l : d.connect) {
        linkFrom[{l.to.x, l.to.y}] = l.from;
        linkStarts.insert({l.from.x, l.from.y});
    }
    auto up = [&](LevelCell c) -> std::optional<LevelCell> {
        // A link replaces the cell above, so a hole or fence over the link's end does not matter.
        // Without a link, a cell above that starts one gives nothing straight down, as its pieces
        // leave through the link.
        if (auto it = linkFrom.find({c.x, c.y}); it != linkFrom.end()) return it->second;
        LevelCell above{c.x, c.y + 1};
        if (!_grid.open(above) || linkStarts.count({above.x, above.y}) || fenced(c, above)) return std::nullopt;
        return above;
    };
    // A cell that fails this keeps both flags at 0, so nothing passes through it, even if it
    // starts with a piece.
    auto movable = [&](LevelCell c) { return _grid.open(c) && !locked(c) && !fixedPiece(c); };
    auto feeds = [&](LevelCell c) { return _grid.open(c) && _feeds[index(c)] != 0; };
    for (bool changed = true; changed;) {
        changed = false;
        // Going from the top down settles a plain column in one sweep. A link that starts lower
        // than it ends can need another, because its end is visited before its start.
        for (int y = d.height - 1; y >= 0; --y)
            for (int x = 0; x < d.width; ++x) {
                LevelCell c{x, y};
                if (!movable(c)) continue;
                auto u = up(c);
                bool straight = u && feeds(*u);
                bool slide = false;
                // Slides are tried when nothing comes straight, whether the way is closed or its
                // source has no pieces. The piece comes from the row above on either side, and a
                // fence between the cell and its side neighbour stops it.
                if (!straight)
                    for (int side : {-1, 1}) {
                        LevelCell s{x + side, y + 1};
                        slide = slide || (feeds(s) && !fenced(c, {x + side, y}));
                    }
                bool receives = straight || slide;
                bool passes = startsWithPiece(c) || _spawn[index(c)] || receives;
                if (receives != (_receives[index(c)] != 0) || passes != (_feeds[index(c)] != 0)) {
                    _receives[index(c)] = receives;
                    _feeds[index(c)] = passes;
                    changed = true;
                }
            }
    }
}

bool LayoutFacts::filled(LevelCell c) const {
    if (!_grid.open(c)) return false;
    if (startsWithPiece(c) || _spawn[index(c)]) return true;
    // An empty cell under a net ends here with 0, because settle() skips locked cells.
    return _receives[index(c)] != 0;
}

std::vector<BoardFault> LayoutFacts::asymmetries(bool halfTurn, int parts) const {
    const auto& d = _grid.level();
    // On a 9 x 9 board (2, 3) maps to (6, 3) in the mirror and to (6, 5) under a half turn; column
    // 4 is its own mirror image.
    auto image = [&](LevelCell c) { return LevelCell{d.width - 1 - c.x, halfTurn ? d.height - 1 - c.y : c.y}; };
    // A fence is its edge: the edge left of (x, y) turns into the one left of
    // (width - x, y), the edge below (x, y) into the one below (x, height - y).
    auto edgeImage = [&](LevelEdge e) {
        // Edges run from 0 to width, hence no - 1 on x: with width 9, the edge between columns 2
        // and 3 has x = 3 and maps to x = 6, between columns 5 and 6.
        if (e.vertical) return LevelEdge{true, d.width - e.x, halfTurn ? d.height - 1 - e.y : e.y};
        return LevelEdge{false, d.width - 1 - e.x, halfTurn ? d.height - e.y : e.y};
    };
    std::vector<BoardFault> out;
    const char* what = halfTurn ? " under a half turn" : " about the middle column";
    auto cells = [&](const char* list, const std::vector<LevelCell>& items, const char* noun) {
        std::set<std::pair<int, int>> all;
        for (const auto& c : items) all.insert({c.x, c.y});
        for (size_t i = 0; i < items.size(); ++i) {
            LevelCell m = image(items[i]);
            if (!all.count({m.x, m.y}))
                out.push_back({T::item(list, i), std::string(noun) + " " + T::cell(items[i]) + " has no image on " +
                                                     T::cell(m) + what});
        }
    };
    // Kind and count must both match on the image cell. Fences are compared by the edge that cell
    // and count give, so two ways of naming one edge are equal.
    auto placed = [&](const char* list, const std::vector<LevelPlaced>& items) {
        std::set<Key> all;
        std::set<std::tuple<bool, int, int>> fences;
        for (const auto& p : items) {
            if (p.type != O::line) all.insert({p.cell.x, p.cell.y, p.type, p.count});
            else if (auto e = G::fenceEdge(p.cell, p.count)) fences.insert({e->vertical, e->x, e->y});
        }
        for (size_t i = 0; i < items.size(); ++i) {
            const LevelPlaced& p = items[i];
            if (p.type == O::streak) continue;
            LevelCell m = image(p.cell);
            bool kept = all.count({m.x, m.y, p.type, p.count}) > 0;
            if (p.type == O::line) {
                auto e = G::fenceEdge(p.cell, p.count);
                if (!e) continue;
                LevelEdge f = edgeImage(*e);
                kept = fences.count({f.vertical, f.x, f.y}) > 0;
            }
            // The image cell is left out for a fence, since m mirrors the named cell and not the
            // edge that was compared.
            if (!kept)
                out.push_back({T::item(list, i), T::kind(p.type) + "/" + std::to_string(p.count) + " on " +
                                                     T::cell(p.cell) + " has no image" +
                                                     (p.type == O::line ? std::string() : " on " + T::cell(m)) + what});
        }
    };
    if (parts & HOLES) cells("stone", d.stone, "hole");
    if (parts & PIECES) placed("obstruct", d.obstruct);
    if (parts & GROUNDS) placed("ground", d.ground);
    if (parts & SPAWNS) cells("fall", d.fall, "spawn point");
    if (parts & EXITS) cells("box", d.box, "exit");
    // Direction counts: on a 9 x 9 board a link (2, 5) -> (2, 3) needs (6, 3) -> (6, 5) under a
    // half turn, so a downward link asks for an upward one.
    if (parts & LINKS) {
        std::set<std::tuple<int, int, int, int>> all;
        for (const auto& l : d.connect) all.insert({l.from.x, l.from.y, l.to.x, l.to.y});
        for (size_t i = 0; i < d.connect.size(); ++i) {
            LevelCell a = image(d.connect[i].from), b = image(d.connect[i].to);
            if (!all.count({a.x, a.y, b.x, b.y}))
                out.push_back({T::item("connect", i), "link " + T::cell(d.connect[i].from) + " -> " +
                                                          T::cell(d.connect[i].to) + " has no image " + T::cell(a) +
                                                          " -> " + T::cell(b) + what});
        }
    }
    return out;
}

}  // namespace vex
