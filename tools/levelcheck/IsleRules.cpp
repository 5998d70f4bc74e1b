/*
 * Applies the rules peculiar to each isle, where the catalogue rules cover what the isles share.
 * The level number gives the isle, the isle picks one method, and that method calls shared
 * building blocks with its own rule numbers, allowed kinds and exceptions by level. The building
 * blocks read one definition and the grid built from it, and append to one problem list that is
 * handed over at the end. The same rule number can mean different things on different isles, so
 * each failure carries the isle as well.
 */
#include "IsleRules.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "BoardFacts.h"
#include "LevelGrid.h"
#include "RuleText.h"
#include "app/MyTool/LevelGeometry.h"
#include "app/define/ObsCollection.h"

namespace vex {

namespace {

using O = ObsCollection;
using T = RuleText;
using Counts = std::map<int, std::set<int>>;  // kind -> the counts it may have
using Split = std::multiset<int>;              // spawn percents

// A spawn split: the animals' percents and the changing ball's (0: none).
struct SpawnSplit {
    // A multiset, so the order of the spawn list does not matter but repeats do: four 20s do not
    // equal five.
    Split animals;
    int changeBall;
};

// Both splits add up to 100: 5 x 20, and 2 x 16 + 4 x 17 = 32 + 68.
const SpawnSplit FIVE_AT_20{{20, 20, 20, 20, 20}, 0};
const SpawnSplit SIX_AT_16_17{{16, 16, 17, 17, 17, 17}, 0};

// The names come out in ascending order of kind code, as the set holds them, not in the order a
// caller wrote them.
std::string words(const std::set<int>& kinds) {
    std::string out;
    for (int k : kinds) out += (out.empty() ? "" : ", ") + T::kind(k);
    return out;
}

std::string countWords(const std::set<int>& counts) {
    std::string out;
    for (int c : counts) out += (out.empty() ? "" : " or ") + std::to_string(c);
    return out;
}

// Holds the state of one check. The isle methods at the end are tables of calls; the methods
// before them do the testing.
class Checker {
public:
    // The isle is taken from the parameter and fixed here, before run() chooses by it. The
    // definition is held by reference and must outlive the checker.
    Checker(const LevelDefinition& d, int level)
        : _d(d), _level(level), _isle(IsleRules::isle(level)), _grid(d) {}

    std::vector<LevelProblem> run() {
        // An isle without a case adds nothing, so a level outside isles 8 to 13 comes back with an
        // empty list.
        switch (_isle) {
            case 8: isle8(); break;
            case 9: isle9(); break;
            case 10: isle10(); break;
            case 11: isle11(); break;
            case 12: isle12(); break;
            case 13: isle13(); break;
            default: break;
        }
        // Hands the list over and leaves the member moved from, so run() is for one call per
        // checker.
        return std::move(_out);
    }

private:
    void fail(int rule, std::string item, std::string text) {
        _out.push_back({"isle " + std::to_string(_isle) + " rule " + std::to_string(rule), std::move(item),
                        std::move(text)});
    }

    // Shared pieces of the isles' rules.

    void oneTarget(int rule, std::initializer_list<int> withTwo = {}) {
        bool two = std::find(withTwo.begin(), withTwo.end(), _level) != withTwo.end();
        // The number is exact, not an upper bound: a level named in withTwo fails with a single
        // target just as the others fail with two.
        size_t want = two ? 2 : 1;
        if (_d.target.size() != want)
            fail(rule, "target", T::count(_d.target.size(), "target", "targets") + "; level " +
                                     std::to_string(_level) + " has " + std::to_string(want));
    }

    void targetsOnly(int rule, const std::set<int>& kinds) {
        for (size_t i = 0; i < _d.target.size(); ++i)
            if (!kinds.count(_d.target[i].code))
                fail(rule, T::item("target", i),
                     T::kind(_d.target[i].code) + " target; this isle's targets are " + words(kinds));
    }

    // Compares percents only, so which animals spawn is left open. On isle 11 five animals at 18
    // with a changing ball at 10 match, while five at 18 alone do not.
    void spawnSplits(int rule, std::initializer_list<SpawnSplit> splits) {
        Split animals;
        int ball = 0;
        bool known = true;
        for (const auto& s : _d.fallTypeAndProp) {
            // Any kind other than an animal or the ball, or a second ball after one with a
            // percent, clears `known`; then no split can match, whatever the numbers.
            if (O::isAnimal(s.code))
                animals.insert(s.percent);
            else if (s.code == O::changeBall && ball == 0)
                ball = s.percent;
            else
                known = false;
        }
        for (const auto& split : splits)
            if (known && split.animals == animals && split.changeBall == ball) return;
        fail(rule, "fallTypeAndProp", "spawn " + T::spawn(_d) + " is none of this isle's splits");
    }

    void counts(int rule, const Counts& pieces, const Counts& grounds) {
        auto check = [&](const char* list, const std::vector<LevelPlaced>& items, const Counts& allowed) {
            for (size_t i = 0; i < items.size(); ++i) {
                // All animals share the entry under O::cat, so one line in a table sets the counts
                // for every animal. A kind missing from the table is passed over here; refusing
                // kinds is the work of banned() or of the isle's own loop.
                auto it = allowed.find(O::isAnimal(items[i].type) ? O::cat : items[i].type);
                if (it == allowed.end() || it->second.count(items[i].count)) continue;
                std::string kind = O::isAnimal(items[i].type) ? "a starting animal" : T::kind(items[i].type);
                fail(rule, T::item(list, i),
                     T::kind(items[i].type) + "/" + std::to_string(items[i].count) + "; " + kind + " has count " +
                         countWords(it->second) + " on this isle");
            }
        };
        check("obstruct", _d.obstruct, pieces);
        check("ground", _d.ground, grounds);
    }

    // Kinds this isle leaves out; `specials` bans starting animals and
    // `special` (a starting special piece), `lineSpecials` only animals 1 to 3.
    void banned(int rule, const std::set<int>& pieces, const std::set<int>& grounds, bool specials,
                bool lineSpecials = false) {
        for (size_t i = 0; i < _d.obstruct.size(); ++i) {
            const LevelPlaced& p = _d.obstruct[i];
            bool animal = O::isAnimal(p.type);
            // A piece caught here skips the line-special test, so banned() reports an entry at
            // most once.
            if (pieces.count(p.type) || (specials && (animal || p.type == O::special)))
                fail(rule, T::item("obstruct", i), T::kind(p.type) + " is no starting piece of this isle");
            else if (lineSpecials && animal && p.count >= 1 && p.count <= 3)
                fail(rule, T::item("obstruct", i),
                     T::kind(p.type) + "/" + std::to_string(p.count) + ": no line or cross special starts on this isle");
        }
        for (size_t i = 0; i < _d.ground.size(); ++i)
            if (grounds.count(_d.ground[i].type))
                fail(rule, T::item("ground", i), T::kind(_d.ground[i].type) + " is no ground of this isle");
    }

    int piecesOf(int kind) const {
        return static_cast<int>(std::count_if(_d.obstruct.begin(), _d.obstruct.end(),
                                              [&](const LevelPlaced& p) { return p.type == kind; }));
    }

    // Counts distinct cells, so two entries of the same kind on one cell add 1. piecesOf() counts
    // entries instead.
    int groundCells(int kind) const {
        std::set<std::pair<int, int>> cells;
        for (const auto& g : _d.ground)
            if (g.type == kind) cells.insert({g.cell.x, g.cell.y});
        return static_cast<int>(cells.size());
    }

    // A target of `kind` equals the `have` pieces or cells of the layout.
    void targetEquals(int rule, int kind, int have, const char* what) {
        // Tests only targets that exist: rats on a level without a rat target raise nothing here,
        // but a rat target of 8 with 7 rats placed does.
        for (size_t i = 0; i < _d.target.size(); ++i)
            if (_d.target[i].code == kind && _d.target[i].count != have)
                fail(rule, T::item("target", i),
                     T::kind(kind) + " target " + std::to_string(_d.target[i].count) + ", but the layout has " +
                         std::to_string(have) + " " + what);
    }

    void spawnPointsUnderHoles(int rule) {
        for (size_t i = 0; i < _d.fall.size(); ++i) {
            LevelCell c = _d.fall[i];
            // Row numbers grow upward, so y + 1 is the cell above.
            if (!_grid.hole({c.x, c.y + 1}))
                fail(rule, T::item("fall", i), "spawn point " + T::cell(c) + " is not directly under a hole");
        }
    }

    // Each link leaves the lowest cell of a stretch (a hole or the bottom
    // edge below it) and enters the highest of another (a hole or the top
    // edge above it), never a neighbour.
    void stretchLinks(int rule) {
        // The three tests are independent, so one bad link can give three failures under the same
        // item.
        for (size_t i = 0; i < _d.connect.size(); ++i) {
            const LevelLink& l = _d.connect[i];
            std::string item = T::item("connect", i);
            if (LevelGeometry::neighbours(l.from, l.to))
                fail(rule, item, "link " + T::cell(l.from) + " -> " + T::cell(l.to) + " joins neighbours");
            // Row 0 is the bottom edge and needs no hole; for a higher start the cell one row down
            // must be one. A start at (3, 4) needs a hole at (3, 3).
            if (l.from.y != 0 && !_grid.hole({l.from.x, l.from.y - 1}))
                fail(rule, item, "link start " + T::cell(l.from) + " has neither a hole nor the bottom edge below it");
            // The mirror case for the end: the top row passes by itself, and any lower end needs a
            // hole one row up.
            if (l.to.y != _d.height - 1 && !_grid.hole({l.to.x, l.to.y + 1}))
                fail(rule, item, "link end " + T::cell(l.to) + " has neither a hole nor the top edge above it");
        }
    }

    // A net stands only over a piece drawn at random.
    void netsOverRandom(int rule) {
        for (size_t i = 0; i < _d.ground.size(); ++i) {
            const LevelPlaced& g = _d.ground[i];
            // Relies on the grid giving no piece for a cell whose content is left to chance; any
            // piece it does return makes the net a failure.
            if (g.type == O::spidernet && _grid.piece(g.cell))
                fail(rule, T::item("ground", i), "net on " + T::cell(g.cell) + ", which holds a starting piece");
        }
    }

    // The isles.

    void isle8() {
        oneTarget(2);
        // Only level 109 ties its cabbage target to the cabbages placed; a cabbage target on
        // another level of this isle goes uncompared.
        if (_level == 109) targetEquals(2, O::cabbage, piecesOf(O::cabbage), "cabbages");
        spawnSplits(3, {FIVE_AT_20, SIX_AT_16_17});
        const Counts pieces{{O::gamecoin, {1}}, {O::grass, {1}}, {O::carrot, {1}}, {O::rat, {3}}, {O::cabbage, {1, 2, 3}}};
        counts(5, pieces, {{O::spidernet, {1}}, {O::bubble, {1, 2, 3}}});
        // Passing true refuses starting animals and special pieces altogether, which is why the
        // count table above has no entry for them.
        banned(6, {O::catstone, O::changeBall, O::empty}, {O::spidernetwhite, O::line, O::water, O::pool}, true);
        targetsOnly(6, {O::bubble, O::cabbage, O::carrot});
        for (size_t i = 0; i < _d.connect.size(); ++i) {
            const LevelLink& l = _d.connect[i];
            // Positive when the link leads down. From row 7 to row 4 the drop is 3 and passes; a
            // drop of 1 fails, and so does a link going up, whose drop is negative.
            int drop = l.from.y - l.to.y;
            if (l.from.x != l.to.x || drop < 2 || drop > 5)
                fail(7, T::item("connect", i),
                     "link " + T::cell(l.from) + " -> " + T::cell(l.to) + " does not lead 2 to 5 rows down its column");
        }
        jumpingLoops(7);
    }

    // Every conveyor loop closes with a step between cells that are not neighbours.
    void jumpingLoops(int rule) {
        // The walk below needs each conveyor cell to lead to another and the path to close. Broken
        // conveyors are left alone here; IsleCatalogueRules reports them as its rule 10.
        if (!BoardFacts(_grid).conveyors().faults.empty()) return;
        std::map<std::pair<int, int>, LevelCell> next;
        // Maps each conveyor cell to the one it feeds. The count field holds the encoded step,
        // which needs the board width to decode.
        for (const auto& g : _d.ground)
            if (g.type == O::streak) next[{g.cell.x, g.cell.y}] = LevelGeometry::conveyorNext(g.count, _d.width);
        std::set<std::pair<int, int>> seen;
        for (const auto& [start, to] : next) {
            if (seen.count(start)) continue;
            bool jumps = false;
            // Follows the loop until a cell is already in `seen`. The same set makes the outer
            // loop skip the remaining cells, so each loop is judged once. A row whose last cell
            // leads back to its far end has a jump and passes; a 2 x 2 ring that only steps
            // between adjoining cells fails.
            for (auto c = start; seen.insert(c).second;) {
                LevelCell n = next[c];
                jumps = jumps || !LevelGeometry::neighbours({c.first, c.second}, n);
                c = {n.x, n.y};
            }
            if (!jumps)
                fail(rule, "ground", "the conveyor loop through " + T::cell({start.first, start.second}) +
                                         " has no step back between cells apart");
        }
    }

    void isle9() {
        oneTarget(2);
        spawnSplits(3, {FIVE_AT_20, SIX_AT_16_17});
        const Counts pieces{{O::gamecoin, {1}}, {O::grass, {1}}, {O::carrot, {1}}, {O::rat, {3}}, {O::cabbage, {1, 2, 3}}};
        counts(5, pieces, {{O::spidernet, {1}}, {O::bubble, {1, 2, 3}}});
        // Shares rule number 5 with the count test above, so the item and text tell the two
        // failures apart.
        netsOverRandom(5);
        banned(6, {O::catstone, O::changeBall, O::empty}, {O::spidernetwhite, O::line, O::water, O::pool}, true);
        targetsOnly(6, {O::bubble, O::carrot, O::mix});
        stretchLinks(7);
        spawnPointsUnderHoles(8);
        for (size_t i = 0; i < _d.ground.size(); ++i) {
            const LevelPlaced& g = _d.ground[i];
            // One way only: a conveyor cell needs a bubble, but a bubble may lie where there is no
            // conveyor.
            if (g.type == O::streak && !_grid.ground(g.cell, O::bubble))
                fail(9, T::item("ground", i), "conveyor cell " + T::cell(g.cell) + " carries no bubble");
        }
    }

    void isle10() {
        // The spawn split has no rule on this isle, unlike the others.
        oneTarget(1, {137, 138, 139, 140});
        targetEquals(1, O::rat, piecesOf(O::rat), "rats");
        // Webs are compared by cells and rats by pieces, so a web listed twice on one cell counts
        // once toward its target.
        targetEquals(1, O::spidernetwhite, groundCells(O::spidernetwhite), "web cells");
        // Nets must lie over bubbles on these four levels only; elsewhere on the isle a net may
        // stand without one.
        if (_level == 141 || _level == 144 || _level == 145 || _level == 150)
            for (size_t i = 0; i < _d.ground.size(); ++i) {
                const LevelPlaced& g = _d.ground[i];
                if (g.type == O::spidernet && !_grid.ground(g.cell, O::bubble))
                    fail(2, T::item("ground", i), "net on " + T::cell(g.cell) + " lies over no bubble");
            }
        banned(3, {O::changeBall, O::empty}, {O::streak, O::line}, true);
    }

    void isle11() {
        oneTarget(1);
        // The two splits with a changing ball also make 100: 5 x 18 + 10 and 5 x 19 + 5.
        spawnSplits(2, {FIVE_AT_20, SIX_AT_16_17, {{18, 18, 18, 18, 18}, 10}, {{19, 19, 19, 19, 19}, 5}});
        if (!_d.fall.empty())
            fail(3, "fall", T::count(_d.fall.size(), "spawn point", "spawn points") + "; this isle has none");
        // Serves twice: counts() takes the allowed counts from it, and the loop below takes its
        // keys as the full list of allowed kinds. The cat entry with count 0 admits plain animals
        // of any kind and refuses special ones.
        const Counts pieces{{O::changeBall, {1}}, {O::gamecoin, {1}}, {O::grass, {1}}, {O::carrot, {1}},
                            {O::cabbage, {1, 2, 3}}, {O::catstone, {4}}, {O::cat, {0}}};
        counts(4, pieces, {{O::spidernet, {1}}, {O::bubble, {1, 2, 3}}});
        for (size_t i = 0; i < _d.obstruct.size(); ++i) {
            int type = _d.obstruct[i].type;
            // Folds animals into O::cat exactly as counts() does; without this, every starting
            // animal but the cat would be refused.
            if (!pieces.count(O::isAnimal(type) ? O::cat : type))
                fail(4, T::item("obstruct", i), T::kind(type) + " is no starting piece of this isle");
        }
        for (size_t i = 0; i < _d.ground.size(); ++i) {
            int type = _d.ground[i].type;
            if (type != O::bubble && type != O::spidernet)
                fail(5, T::item("ground", i), T::kind(type) + "; this isle's grounds are bubble and spidernet");
        }
        int carrots = piecesOf(O::carrot);
        int target = _d.targetCount(O::carrot);
        // Fewer carrots than the target is fine: 3 at the start for a target of 10 passes, 12
        // fails.
        if (carrots > target)
            fail(7, "obstruct", std::to_string(carrots) + " carrots at the start, more than the target " +
                                    std::to_string(target));
    }

    void isle12() {
        oneTarget(2, {175, 180});
        targetEquals(2, O::rat, piecesOf(O::rat), "rats");
        bool stones = piecesOf(O::catstone) > 0;
        bool catSpawn = std::any_of(_d.fallTypeAndProp.begin(), _d.fallTypeAndProp.end(),
                                    [](const LevelSpawn& s) { return s.code == O::cat; });
        // Cat targets and cat stones must come together, so each is tested without the other. With
        // stones on the board, cats may not spawn as well.
        if (_d.targetCount(O::cat) > 0 && !stones) fail(2, "target", "a cat target without cat stones");
        if (_d.targetCount(O::cat) == 0 && stones) fail(2, "target", "cat stones without a cat target");
        if (stones && catSpawn) fail(2, "fallTypeAndProp", "cat spawns in a level with cat stones");
        // The splits added for this isle also make 100: 18 + 2 x 17 + 3 x 16, and 4 x 25.
        spawnSplits(3, {FIVE_AT_20, SIX_AT_16_17, {{18, 17, 17, 16, 16, 16}, 0}, {{25, 25, 25, 25}, 0}});
        grounds12();
        // The result depends on the level: 1, 2 or 3 on level 178; 2, 3 or 4 on level 173; 2 or 3
        // on the rest of the isle.
        std::set<int> cabbage{1, 2, 3};
        if (_level == 178) cabbage.insert(1);
        else cabbage.erase(1);
        if (_level == 173) cabbage.insert(4);
        const Counts pieces{{O::empty, {1}}, {O::grass, {1}}, {O::gamecoin, {1}}, {O::changeBall, {1}},
                            {O::carrot, {1}}, {O::rat, {3}}, {O::catstone, {4}}, {O::cabbage, cabbage}};
        counts(5, pieces, {{O::spidernet, {1}}, {O::spidernetwhite, {1}}, {O::bubble, {1, 2, 3}}});
        for (size_t i = 0; i < _d.obstruct.size(); ++i) {
            const LevelPlaced& p = _d.obstruct[i];
            // Animals and specials have no entry in the count table, so counts() passes them over
            // and this loop decides. A plain rabbit on level 179 passes; a rabbit with count 1
            // there does not.
            if (O::isAnimal(p.type) && !(_level == 179 && p.type == O::rabbit && p.count == 0))
                fail(5, T::item("obstruct", i), T::kind(p.type) + "/" + std::to_string(p.count) +
                                                     "; the only starting animals are the plain rabbits of 179");
            if (p.type == O::special && !(_level == 180 && p.count == 4))
                fail(5, T::item("obstruct", i), "special/" + std::to_string(p.count) +
                                                     "; the only starting special is the super special of 180");
        }
        emptyCells(6);
        netsOverRandom(6);
        spawnPointsUnderHoles(7);
        stretchLinks(7);
        // `specials` is false because levels 179 and 180 may start with such pieces. An animal of
        // count 1 to 3 therefore fails twice, under rule 5 above and under rule 8 here.
        banned(8, {O::fish, O::ice}, {O::line, O::streak, O::water, O::pool}, false, true);
        targetsOnly(8, {O::bubble, O::rat, O::carrot, O::cat});
    }

    // At most two grounds on a cell, and then a bubble with a net or a web.
    void grounds12() {
        std::map<std::pair<int, int>, std::vector<size_t>> at;
        // Groups ground entries by cell and keeps their indexes, so that a failure can name the
        // entry.
        for (size_t i = 0; i < _d.ground.size(); ++i) at[{_d.ground[i].cell.x, _d.ground[i].cell.y}].push_back(i);
        for (const auto& [cell, items] : at) {
            if (items.size() < 2) continue;
            std::set<int> kinds;
            for (size_t i : items) kinds.insert(_d.ground[i].type);
            // Size and kinds are both needed: two bubbles on one cell have the right number but no
            // net or web, and a bubble with both a net and a web is three entries. The failure
            // names the second entry on the cell.
            bool pair = items.size() == 2 && kinds.count(O::bubble) &&
                        (kinds.count(O::spidernet) || kinds.count(O::spidernetwhite));
            if (!pair)
                fail(4, T::item("ground", items[1]), "cell " + T::cell({cell.first, cell.second}) + " holds " +
                                                         words(kinds) + "; two grounds are a bubble with a net or web");
        }
    }

    // An empty cell stands under a hole, a cabbage, a net-locked piece or
    // another empty cell.
    void emptyCells(int rule) {
        for (size_t i = 0; i < _d.obstruct.size(); ++i) {
            const LevelPlaced& p = _d.obstruct[i];
            if (p.type != O::empty) continue;
            LevelCell above{p.cell.x, p.cell.y + 1};
            const LevelPlaced* up = _grid.piece(above);
            // Looks one cell up and no further. In a column with a hole at row 5 and empty cells
            // at rows 4 and 3, row 4 is held by the hole and row 3 by the empty cell above it. A
            // stack with nothing over it fails at its top cell alone. The piece pointer is tested
            // first, as the cell above may have none.
            bool held = _grid.hole(above) || (up && (up->type == O::cabbage || up->type == O::empty)) ||
                        (_grid.open(above) && _grid.ground(above, O::spidernet));
            if (!held)
                fail(rule, T::item("obstruct", i),
                     "empty cell " + T::cell(p.cell) + " is not under a hole, a cabbage, a net or another empty cell");
        }
    }

    void isle13() {
        bool six = _level == 192;
        // Names each entry that is no animal. The split test below reports only the spawn as a
        // whole, so a wrong kind can show up in both.
        for (size_t i = 0; i < _d.fallTypeAndProp.size(); ++i)
            if (!O::isAnimal(_d.fallTypeAndProp[i].code))
                fail(1, T::item("fallTypeAndProp", i), T::kind(_d.fallTypeAndProp[i].code) + " is no animal");
        // Level 192 alone spawns six kinds; the other levels of the isle must have five at 20, and
        // neither split is accepted in place of the other.
        if (six)
            spawnSplits(1, {SIX_AT_16_17});
        else
            spawnSplits(1, {FIVE_AT_20});
        targetEquals(2, O::rat, piecesOf(O::rat), "rats");
    }

    const LevelDefinition& _d;
    int _level;
    int _isle;
    LevelGrid _grid;
    std::vector<LevelProblem> _out;
};

}  // namespace

// The checker lives only for this expression, so the reference it keeps to the definition stays
// valid throughout.
std::vector<LevelProblem> IsleRules::check(const LevelDefinition& definition, int level) {
    return Checker(definition, level).run();
}

}  // namespace vex
