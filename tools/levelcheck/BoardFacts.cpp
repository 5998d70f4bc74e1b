/*
 * Works out from a level's placed items which swaps make lines, how conveyors loop, where water
 * runs, where pieces enter and which items clash. The line methods share kindAt, which reduces a
 * cell to an animal kind or 0, and a flat kinds vector that a trial swap changes and restores. The
 * conveyor and water methods index items by cell, report faults that would make a walk
 * meaningless, and walk only if none turned up. Nothing is cached, so each call computes afresh
 * from the grid.
 */
#include "BoardFacts.h"

#include <algorithm>
#include <functional>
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

std::string itemName(const char* list, size_t index) { return RuleText::item(list, index); }

const LevelCell STEPS[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

LevelCell plus(LevelCell a, LevelCell b) { return {a.x + b.x, a.y + b.y}; }

}  // namespace

std::string BoardFacts::cellText(LevelCell c) { return RuleText::cell(c); }

bool BoardFacts::fullyPlaced() const {
    const auto& d = _grid.level();
    for (int y = 0; y < d.height; ++y)
        for (int x = 0; x < d.width; ++x) {
            LevelCell c{x, y};
            if (!_grid.open(c)) continue;
            const LevelPlaced* p = _grid.piece(c);
            // An entry of type empty counts as no piece. Cells that are not open are skipped, so
            // holes do not make the answer false.
            if (!p || p->type == O::empty) return false;
        }
    return true;
}

// The 0 doubles as the stop value of the line scans. placedLines steps past the border with it, so
// it depends on _grid.open being false off the board.
int BoardFacts::kindAt(LevelCell c) const {
    if (!_grid.open(c)) return 0;
    const LevelPlaced* p = _grid.piece(c);
    return p && O::isAnimal(p->type) ? p->type : 0;
}

// A spidernet pins its animal, and so does a spidernetwhite with count 2 or more; count 1 leaves
// it free. kindAt ignores both, so a pinned animal can still complete a line.
bool BoardFacts::swappable(LevelCell c) const {
    if (kindAt(c) == 0) return false;
    if (_grid.ground(c, O::spidernet)) return false;
    const LevelPlaced* web = _grid.ground(c, O::spidernetwhite);
    return !(web && web->count >= 2);
}

// Three or more of the cell's kind in its row or its column.
bool BoardFacts::inLine(LevelCell c, const std::vector<int>& kinds) const {
    const auto& d = _grid.level();
    // Reads kinds, not the grid, because a trial swap may be in it. Without the onBoard test, {-1,
    // 1} on a board 9 wide would read index 8, which is {8, 0}.
    auto kind = [&](LevelCell q) { return d.onBoard(q) ? kinds[static_cast<size_t>(q.y * d.width + q.x)] : 0; };
    int k = kind(c);
    if (k == 0) return false;
    for (LevelCell step : {LevelCell{1, 0}, LevelCell{0, 1}}) {
        int run = 1;
        for (LevelCell q = plus(c, step); kind(q) == k; q = plus(q, step)) ++run;
        for (LevelCell q{c.x - step.x, c.y - step.y}; kind(q) == k; q = {q.x - step.x, q.y - step.y}) ++run;
        if (run >= 3) return true;
    }
    return false;
}

std::vector<int> BoardFacts::kinds() const {
    const auto& d = _grid.level();
    std::vector<int> kinds(static_cast<size_t>(d.width * d.height), 0);
    for (int y = 0; y < d.height; ++y)
        for (int x = 0; x < d.width; ++x) kinds[static_cast<size_t>(y * d.width + x)] = kindAt({x, y});
    return kinds;
}

// Tries the swap in kinds, asks inLine at both ends and swaps back, so the caller can reuse kinds
// for the next pair. Adjacency is not tested here: lineSwaps passes only neighbours, and the
// public overload checks for itself.
bool BoardFacts::swapMakesLine(LevelCell a, LevelCell b, std::vector<int>& kinds) const {
    const auto& d = _grid.level();
    // onBoard must come first: on a board 9 wide, {9, 0} would give index 9, which is {0, 1}.
    // Equal kinds are refused because swapping them changes nothing, yet a line already standing
    // would count. With different kinds, a line through either cell after the swap is a new one.
    if (!d.onBoard(a) || !d.onBoard(b) || !swappable(a) || !swappable(b) || kindAt(a) == kindAt(b)) return false;
    auto& ka = kinds[static_cast<size_t>(a.y * d.width + a.x)];
    auto& kb = kinds[static_cast<size_t>(b.y * d.width + b.x)];
    std::swap(ka, kb);
    bool line = inLine(a, kinds) || inLine(b, kinds);
    std::swap(ka, kb);
    return line;
}

bool BoardFacts::swapMakesLine(LevelCell a, LevelCell b) const {
    auto k = kinds();
    return LevelGeometry::neighbours(a, b) && swapMakesLine(a, b, k);
}

// Tries only the right and upper neighbour of a cell, so a pair counts once: 72 pairs across and
// 72 up on a 9 x 9 board.
int BoardFacts::lineSwaps() const {
    const auto& d = _grid.level();
    std::vector<int> k = kinds();
    int swaps = 0;
    for (int y = 0; y < d.height; ++y)
        for (int x = 0; x < d.width; ++x)
            for (LevelCell step : {LevelCell{1, 0}, LevelCell{0, 1}})
                if (swapMakesLine({x, y}, plus({x, y}, step), k)) ++swaps;
    return swaps;
}

std::vector<BoardFault> BoardFacts::placedLines() const {
    const auto& d = _grid.level();
    std::vector<BoardFault> out;
    for (LevelCell step : {LevelCell{1, 0}, LevelCell{0, 1}}) {
        for (int y = 0; y < d.height; ++y)
            for (int x = 0; x < d.width; ++x) {
                LevelCell c{x, y};
                int k = kindAt(c);
                // A run is reported from its left or lowest cell only, so four in a row give one
                // entry. A row and a column that cross give one each.
                if (k == 0 || kindAt({x - step.x, y - step.y}) == k) continue;  // not the start of a run
                int run = 1;
                for (LevelCell q = plus(c, step); kindAt(q) == k; q = plus(q, step)) ++run;
                if (run >= 3)
                    out.push_back({"obstruct", std::to_string(run) + " placed " + std::string(O::nameOf(k)) +
                                                   " stand in a " + (step.x ? "row" : "column") + " from " +
                                                   cellText(c)});
            }
    }
    return out;
}

BoardFacts::Conveyors BoardFacts::conveyors() const {
    const auto& d = _grid.level();
    Conveyors out;
    std::map<std::pair<int, int>, size_t> itemAt;  // conveyor cell -> its first item
    for (size_t i = 0; i < d.ground.size(); ++i)
        if (d.ground[i].type == O::streak) itemAt.emplace(std::make_pair(d.ground[i].cell.x, d.ground[i].cell.y), i);
    if (itemAt.empty()) return out;
    std::map<std::pair<int, int>, size_t> intoFrom;  // next cell -> the item passing to it
    std::map<std::pair<int, int>, std::pair<int, int>> next;
    for (const auto& [cell, i] : itemAt) {
        const LevelPlaced& g = d.ground[i];
        // The target comes from the item's count and the board width, not from its own cell, so
        // the checks below have to establish that it fits the conveyor.
        LevelCell to = LevelGeometry::conveyorNext(g.count, d.width);
        std::string item = itemName("ground", i);
        std::pair<int, int> key{to.x, to.y};
        if (to == g.cell) {
            out.faults.push_back({item, "conveyor cell " + cellText(g.cell) + " passes its content to itself"});
            continue;
        }
        if (!itemAt.count(key)) {
            out.faults.push_back({item, "conveyor cell " + cellText(g.cell) + " passes to " + cellText(to) +
                                            ", which is no conveyor cell"});
            continue;
        }
        // A target may be claimed once. Otherwise A -> C, B -> C, C -> A would pass although
        // nothing reaches B, and the walk from B would count a loop of 1.
        auto [at, fresh] = intoFrom.emplace(key, i);
        if (!fresh) {
            out.faults.push_back({item, "conveyor cell " + cellText(g.cell) + " passes to " + cellText(to) +
                                            ", as ground item " + std::to_string(at->second + 1) + " does"});
            continue;
        }
        next[cell] = key;
    }
    // The walk reads next[c], which would insert {0, 0} for a cell that a fault left out. So loops
    // stays empty whenever there are faults.
    if (!out.faults.empty()) return out;
    // Every cell passes on and receives once: the cells fall into closed loops.
    std::set<std::pair<int, int>> seen;
    for (const auto& [cell, i] : itemAt) {
        (void)i;
        if (seen.count(cell)) continue;
        int length = 0;
        for (auto c = cell; seen.insert(c).second; c = next[c]) ++length;
        out.loops.push_back(length);
    }
    std::sort(out.loops.rbegin(), out.loops.rend());
    return out;
}

// Checks the items first (one source, one pool, pool on the board), then walks the channel, then
// counts its cells. Missing basics, a branch or a ring return early with channel and covered still
// 0, so read those two only when faults is empty.
BoardFacts::Water BoardFacts::water() const {
    const auto& d = _grid.level();
    Water out;
    std::vector<size_t> sources;
    std::map<std::pair<int, int>, size_t> waterAt;
    std::vector<size_t> pools;
    for (size_t i = 0; i < d.ground.size(); ++i) {
        const LevelPlaced& g = d.ground[i];
        if (g.type == O::water) {
            // Only the first water on a cell is kept here, but sources takes each water/2, so a
            // source listed twice counts as two.
            waterAt.emplace(std::make_pair(g.cell.x, g.cell.y), i);
            if (g.count == 2) sources.push_back(i);
        } else if (g.type == O::pool) {
            pools.push_back(i);
        }
    }
    out.present = !waterAt.empty() || !pools.empty();
    if (!out.present) return out;
    auto fault = [&](std::string item, std::string text) { out.faults.push_back({std::move(item), std::move(text)}); };
    if (sources.size() != 1)
        fault("ground", std::to_string(sources.size()) + " water sources (water/2); a board has exactly one");
    if (pools.empty()) fault("ground", "water without a pool");
    for (size_t k = 1; k < pools.size(); ++k)
        fault(itemName("ground", pools[k]), "another pool; " + itemName("ground", pools[0]) + " is the board's pool");
    if (!pools.empty())
        for (LevelCell c : LevelGeometry::poolCells(d.ground[pools[0]].cell))
            if (!d.onBoard(c)) {
                fault(itemName("ground", pools[0]), "pool cell " + cellText(c) + " lies off the board");
                break;
            }
    // From here on sources[0] and pools[0] are read, and the pool cells are looked up as cells of
    // the board.
    if (!out.faults.empty()) return out;
    const size_t pool = pools[0];

    std::set<std::pair<int, int>> poolCells;
    for (LevelCell c : LevelGeometry::poolCells(d.ground[pool].cell)) {
        poolCells.insert({c.x, c.y});
        if (_grid.piece(c))
            fault(itemName("ground", pool), "pool cell " + cellText(c) + " holds an initial content");
        if (waterAt.count({c.x, c.y})) fault(itemName("ground", pool), "pool cell " + cellText(c) + " holds water");
    }
    auto besidePool = [&](LevelCell c) {
        return std::any_of(std::begin(STEPS), std::end(STEPS), [&](LevelCell s) {
            LevelCell q = plus(c, s);
            return poolCells.count({q.x, q.y}) > 0;
        });
    };
    const LevelPlaced& source = d.ground[sources[0]];
    if (_grid.piece(source.cell))
        fault(itemName("ground", sources[0]), "water source " + cellText(source.cell) + " holds an initial content");

    // Walk the channel from the source; it may neither branch nor touch the
    // pool before its last cell.
    std::set<std::pair<int, int>> path;
    LevelCell at = source.cell;
    std::optional<LevelCell> from;
    path.insert({at.x, at.y});
    for (;;) {
        std::vector<LevelCell> ahead;
        for (LevelCell s : STEPS) {
            LevelCell q = plus(at, s);
            // from is unset at the source. After that the cell just left is skipped, or an
            // ordinary step would look like a branch.
            if (waterAt.count({q.x, q.y}) && !(from && q == *from)) ahead.push_back(q);
        }
        if (ahead.empty()) break;
        // Touching is enough to branch. With the source at {0, 0} and water at {1, 0}, {1, 1} and
        // {0, 1}, both {1, 0} and {0, 1} lie ahead. So the source must stand at an end, and a
        // channel that folds back needs a gap.
        if (ahead.size() > 1) {
            fault(itemName("ground", waterAt[{at.x, at.y}]), "the water channel branches at " + cellText(at));
            return out;
        }
        LevelCell q = ahead[0];
        if (!path.insert({q.x, q.y}).second) {
            fault(itemName("ground", waterAt[{q.x, q.y}]), "the water channel runs in a ring at " + cellText(q));
            return out;
        }
        // Reached only when more water lies ahead, so the last cell is exempt; it gets the
        // opposite test after the loop.
        if (besidePool(at)) {
            fault(itemName("ground", waterAt[{at.x, at.y}]),
                  "water cell " + cellText(at) + " lies beside the pool before the channel's end");
            return out;
        }
        from = at;
        at = q;
    }
    if (!besidePool(at)) fault(itemName("ground", waterAt[{at.x, at.y}]),
                               "the water channel ends at " + cellText(at) + ", not beside the pool");
    for (const auto& [cell, i] : waterAt) {
        if (!path.count(cell)) {
            fault(itemName("ground", i), "water cell " + cellText(d.ground[i].cell) + " lies off the channel");
            continue;
        }
        // Leaves out the source with its count of 2. A source and five water/1 cells, two of them
        // under ice, give channel 5 and covered 2.
        if (d.ground[i].count != 1) continue;
        ++out.channel;
        const LevelPlaced* p = _grid.piece(d.ground[i].cell);
        if (p && (p->type == O::ice || p->type == O::fish)) ++out.covered;
    }
    return out;
}

// Collects cells in a set, so a top-row cell also listed in fall counts once. With 9 columns, one
// hole in the top row and an entry cell below it, the result is 8 + 1 = 9.
int BoardFacts::pieceSources() const {
    const auto& d = _grid.level();
    std::set<std::pair<int, int>> cells;
    std::set<std::pair<int, int>> linkTargets;
    for (const auto& l : d.connect) linkTargets.insert({l.to.x, l.to.y});
    for (int x = 0; x < d.width; ++x) {
        LevelCell c{x, d.height - 1};
        if (_grid.open(c) && !linkTargets.count({c.x, c.y})) cells.insert({c.x, c.y});
    }
    for (const auto& c : d.fall)
        if (_grid.open(c)) cells.insert({c.x, c.y});
    return static_cast<int>(cells.size());
}

int BoardFacts::straightLinks() const {
    int n = 0;
    for (const auto& l : _grid.level().connect) {
        // Drops upward links and those with no cell between, for which the loop below would not
        // run and holes would stay true. From {3, 6} to {3, 4}, only {3, 5} must be a hole.
        if (l.from.x != l.to.x || l.from.y < l.to.y + 2) continue;
        bool holes = true;
        for (int y = l.to.y + 1; y < l.from.y; ++y) holes = holes && _grid.hole({l.from.x, y});
        if (holes) ++n;
    }
    return n;
}

std::vector<BoardFault> BoardFacts::repeatedCells() const {
    const auto& d = _grid.level();
    using Cell = std::pair<int, int>;
    std::vector<BoardFault> out;
    // Later copies are all reported against the first one. Each list is compared only with itself,
    // so a cell in both fall and box is no repeat.
    auto cells = [&](const char* list, const std::vector<LevelCell>& items) {
        std::map<Cell, size_t> first;
        for (size_t i = 0; i < items.size(); ++i) {
            auto [at, fresh] = first.emplace(Cell{items[i].x, items[i].y}, i);
            if (!fresh)
                out.push_back({itemName(list, i), "cell " + cellText(items[i]) + " is already " + itemName(list, at->second)});
        }
    };
    cells("stone", d.stone);
    cells("fall", d.fall);
    cells("box", d.box);
    // One ground of each kind a cell; fences by the edge they stand on.
    std::map<std::pair<Cell, int>, size_t> grounds;
    std::map<std::tuple<bool, int, int>, size_t> edges;
    for (size_t i = 0; i < d.ground.size(); ++i) {
        const LevelPlaced& g = d.ground[i];
        if (g.type == O::line) {
            // Different cells and sides can name the same edge, so fences are compared by edge.
            // One that yields no edge is left out of the comparison.
            auto edge = LevelGeometry::fenceEdge(g.cell, g.count);
            if (!edge) continue;
            auto [at, fresh] = edges.emplace(std::make_tuple(edge->vertical, edge->x, edge->y), i);
            if (!fresh)
                out.push_back({itemName("ground", i), "fence on the edge " +
                                                          std::string(g.count == 1 || g.count == 3 ? "below " : "left of ") +
                                                          cellText({edge->x, edge->y}) + " is already " +
                                                          itemName("ground", at->second)});
            continue;
        }
        // The kind is part of the key, so a bubble and water may share a cell.
        auto [at, fresh] = grounds.emplace(std::make_pair(Cell{g.cell.x, g.cell.y}, g.type), i);
        if (!fresh)
            out.push_back({itemName("ground", i), "cell " + cellText(g.cell) + " already has " + RuleText::kind(g.type) +
                                                      " in " + itemName("ground", at->second)});
    }
    return out;
}

std::vector<BoardFault> BoardFacts::onHoles() const {
    const auto& d = _grid.level();
    std::vector<BoardFault> out;
    auto check = [&](std::string item, LevelCell c, const std::string& what) {
        if (_grid.hole(c)) out.push_back({std::move(item), what + " on the hole " + cellText(c)});
    };
    for (size_t i = 0; i < d.obstruct.size(); ++i)
        check(itemName("obstruct", i), d.obstruct[i].cell, RuleText::kind(d.obstruct[i].type));
    for (size_t i = 0; i < d.ground.size(); ++i) check(itemName("ground", i), d.ground[i].cell, RuleText::kind(d.ground[i].type));
    for (size_t i = 0; i < d.fall.size(); ++i) check(itemName("fall", i), d.fall[i], "entry cell");
    for (size_t i = 0; i < d.connect.size(); ++i) {
        check(itemName("connect", i), d.connect[i].from, "link start");
        check(itemName("connect", i), d.connect[i].to, "link end");
    }
    for (size_t i = 0; i < d.box.size(); ++i) check(itemName("box", i), d.box[i], "exit");
    return out;
}

}  // namespace vex
