/*
 * Checks one level definition against the catalogue's rules 9 to 26 and returns a list of the
 * breaches. A Checker builds a grid and the board facts from the definition, then runs one method
 * per rule; these read the definition directly or pass on faults that BoardFacts found, and report
 * through fail into a shared list. A breach does not stop the later rules, so they must cope with
 * input that earlier ones have already rejected. Rule 26 applies only to tournament levels.
 */
#include "CatalogueRules.h"

#include <algorithm>
#include <iterator>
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

std::string itemName(const char* list, size_t index) { return RuleText::item(list, index); }
std::string name(int code) { return RuleText::kind(code); }

using Cell = std::pair<int, int>;
Cell key(LevelCell c) { return {c.x, c.y}; }

std::string plural(size_t n, const char* one, const char* many) { return RuleText::count(n, one, many); }

class Checker {
public:
    Checker(const LevelDefinition& d, int level) : _d(d), _level(level), _grid(d), _facts(_grid) {}

    // The calls follow the rule numbers, and so do the problems returned. The list is moved out at
    // the end, so a Checker is good for one run.
    std::vector<LevelProblem> run() {
        mode();
        spawn();
        targets();
        twice();
        onHoles();
        spawnKinds();
        targetCounts();
        carrots();
        exits();
        entries();
        links();
        conveyors();
        fences();
        counts();
        water();
        placedLines();
        placedSwap();
        if (CatalogueRules::tournament(_level)) tournament();
        return std::move(_out);
    }

private:
    void fail(const char* rule, std::string item, std::string text) {
        _out.push_back({rule, std::move(item), std::move(text)});
    }

    void mode() {
        if (_d.mode != 2) fail("rule 9", "mode", "mode " + std::to_string(_d.mode) + "; every catalogue level plays mode 2");
    }

    void spawn() {
        static const std::set<int> animals{O::dog, O::duck, O::ox, O::rabbit, O::pig, O::cat};
        std::set<int> seen;
        for (size_t i = 0; i < _d.fallTypeAndProp.size(); ++i) {
            // A code outside the six is reported as such each time it appears, never as a repeat,
            // because only allowed codes enter seen.
            int code = _d.fallTypeAndProp[i].code;
            if (!animals.count(code))
                fail("rule 10", itemName("fallTypeAndProp", i), name(code) + " is not a spawn animal");
            else if (!seen.insert(code).second)
                fail("rule 10", itemName("fallTypeAndProp", i), name(code) + " is listed twice");
        }
        // Counts raw entries, repeats and unknown codes included: ox listed twice with three other
        // animals makes 5, which passes here while the repeat is reported above.
        size_t n = _d.fallTypeAndProp.size();
        if (n < 4 || n > 6)
            fail("rule 10", "fallTypeAndProp", std::to_string(n) + " spawn kinds, not 4 to 6");
    }

    void targets() {
        if (_d.target.size() > 3)
            fail("rule 11", "target", std::to_string(_d.target.size()) + " targets, more than 3");
    }

    void twice() {
        for (auto& f : _facts.repeatedCells()) fail("rule 12", std::move(f.item), std::move(f.text));
    }

    void onHoles() {
        for (auto& f : _facts.onHoles()) fail("rule 13", std::move(f.item), std::move(f.text));
    }

    // Applies to animals only, both as targets and as placed pieces; other kinds need no spawn
    // entry.
    void spawnKinds() {
        std::set<int> kinds;
        for (const auto& s : _d.fallTypeAndProp) kinds.insert(s.code);
        for (size_t i = 0; i < _d.target.size(); ++i) {
            int code = _d.target[i].code;
            if (O::isAnimal(code) && !kinds.count(code))
                fail("rule 14", itemName("target", i), name(code) + " target, but " + name(code) + " never spawns");
        }
        for (size_t i = 0; i < _d.obstruct.size(); ++i) {
            int code = _d.obstruct[i].type;
            if (O::isAnimal(code) && !kinds.count(code))
                fail("rule 14", itemName("obstruct", i),
                     "placed " + name(code) + ", but " + name(code) + " never spawns");
        }
    }

    void targetCounts() {
        // Counts distinct cells, not items or hits: a cabbage/4 is one cell, and two webs listed
        // on one cell are also one. The target must match exactly, so 5 cabbages wanted with 4
        // cells placed is a breach. Pieces without a target for them are not looked at.
        auto cellsWith = [](const std::vector<LevelPlaced>& list, int type) {
            std::set<Cell> cells;
            for (const auto& p : list)
                if (p.type == type) cells.insert(key(p.cell));
            return static_cast<int>(cells.size());
        };
        struct Counted {
            int code;
            const std::vector<LevelPlaced>& list;
            const char* listName;
        };
        const Counted counted[] = {{O::cabbage, _d.obstruct, "obstruct"},
                                   {O::rat, _d.obstruct, "obstruct"},
                                   {O::spidernetwhite, _d.ground, "ground"}};
        for (size_t i = 0; i < _d.target.size(); ++i) {
            for (const auto& c : counted) {
                if (_d.target[i].code != c.code) continue;
                int cells = cellsWith(c.list, c.code);
                if (cells != _d.target[i].count)
                    fail("rule 15", itemName("target", i),
                         name(c.code) + " target " + std::to_string(_d.target[i].count) + ", but " + c.listName +
                             " places " + name(c.code) + " on " + plural(static_cast<size_t>(cells), "cell", "cells"));
            }
        }
    }

    void carrots() {
        // A count of 0 is treated as no carrot target. Placing fewer carrots than the target is
        // accepted; only a surplus is reported.
        int target = _d.targetCount(O::carrot);
        if (target == 0 && !_d.box.empty())
            fail("rule 16", "box", plural(_d.box.size(), "exit", "exits") + " without a carrot target");
        int placed = static_cast<int>(std::count_if(_d.obstruct.begin(), _d.obstruct.end(),
                                                    [](const LevelPlaced& p) { return p.type == O::carrot; }));
        if (placed > target)
            fail("rule 16", "obstruct",
                 std::to_string(placed) + " carrots placed, more than the carrot target " + std::to_string(target));
    }

    void exits() {
        std::map<int, size_t> column;
        for (size_t i = 0; i < _d.box.size(); ++i) {
            LevelCell c = _d.box[i];
            auto [at, fresh] = column.emplace(c.x, i);
            // The same cell listed twice is let through, since rule 12 already reports it. Only a
            // second, different exit cell in the column fails here.
            if (!fresh && !(_d.box[at->second] == c)) {
                fail("rule 17", itemName("box", i),
                     "column " + std::to_string(c.x) + " already has its exit in " + itemName("box", at->second));
                continue;
            }
            // Climbs from the bottom row past the holes: with holes at {4, 0} and {4, 1} the exit
            // belongs at {4, 2}. In a column made of holes lowest ends at the height, which is no
            // cell; the open test below then keeps it out of the message and leaves an exit on a
            // hole to rule 13.
            int lowest = 0;
            while (lowest < _d.height && _grid.hole({c.x, lowest})) ++lowest;
            if (c.y != lowest && _grid.open(c))
                fail("rule 17", itemName("box", i),
                     "exit " + BoardFacts::cellText(c) + " is not the lowest open cell of column " +
                         std::to_string(c.x) + ", " + BoardFacts::cellText({c.x, lowest}));
        }
    }

    void entries() {
        for (size_t i = 0; i < _d.fall.size(); ++i) {
            LevelCell c = _d.fall[i];
            // Rows count upwards, so y + 1 is the cell above. The top row is tested first, which
            // keeps the hole lookup from going above the board.
            if (c.y == _d.height - 1 || _grid.hole({c.x, c.y + 1})) continue;
            fail("rule 18", itemName("fall", i),
                 "entry cell " + BoardFacts::cellText(c) + " is neither in the top row nor below a hole");
        }
    }

    void links() {
        for (size_t i = 0; i < _d.connect.size(); ++i) {
            const LevelLink& l = _d.connect[i];
            if (LevelGeometry::neighbours(l.from, l.to) || l.from == l.to)
                fail("rule 19", itemName("connect", i),
                     "link " + BoardFacts::cellText(l.from) + " -> " + BoardFacts::cellText(l.to) +
                         " joins neighbours; a link is a portal between cells apart");
        }
    }

    void conveyors() {
        // Taking the faults member straight from the returned object keeps that whole object alive
        // for the loop. Reaching it through a function that returns a reference would not do so
        // before C++23.
        for (auto& f : _facts.conveyors().faults) fail("rule 20", std::move(f.item), std::move(f.text));
    }

    void fences() {
        for (size_t i = 0; i < _d.ground.size(); ++i) {
            const LevelPlaced& g = _d.ground[i];
            if (g.type != O::line) continue;
            // With only bottom and left allowed, an inner edge has one spelling: the right side of
            // {2, 3} must be written as the left side of {3, 3}.
            if (g.count != LevelGeometry::SIDE_BOTTOM && g.count != LevelGeometry::SIDE_LEFT)
                fail("rule 21", itemName("ground", i),
                     "fence on side " + std::to_string(g.count) + " of " + BoardFacts::cellText(g.cell) +
                         "; fences stand on the bottom (1) or left (4) edge");
            else if ((g.count == LevelGeometry::SIDE_BOTTOM && g.cell.y == 0) ||
                     (g.count == LevelGeometry::SIDE_LEFT && g.cell.x == 0))
                fail("rule 21", itemName("ground", i),
                     "fence on side " + std::to_string(g.count) + " of " + BoardFacts::cellText(g.cell) +
                         " stands on the board's border");
        }
    }

    void counts() {
        // Takes the item name by value because fail moves it into the problem, while the caller's
        // string stays usable.
        auto range = [&](std::string item, const LevelPlaced& p, std::initializer_list<int> allowed, const char* text) {
            if (std::find(allowed.begin(), allowed.end(), p.count) == allowed.end())
                fail("rule 22", std::move(item), name(p.type) + "/" + std::to_string(p.count) + "; " + text);
        };
        for (size_t i = 0; i < _d.obstruct.size(); ++i) {
            const LevelPlaced& p = _d.obstruct[i];
            std::string item = itemName("obstruct", i);
            if (O::isAnimal(p.type)) {
                range(item, p, {0, 1, 2, 3}, "a placed animal is plain (0) or a line or cross special (1 to 3)");
                continue;
            }
            switch (p.type) {
                case O::cabbage: range(item, p, {1, 2, 3, 4}, "cabbage takes 1 to 4 hits"); break;
                case O::rat: range(item, p, {1, 3}, "rat takes 1 or 3 hits"); break;
                case O::grass: range(item, p, {1}, "grass takes 1 hit"); break;
                case O::fish: case O::ice: range(item, p, {1, 2, 3}, "takes 1 to 3 hits"); break;
                case O::carrot: range(item, p, {1}, "carrot count is 1"); break;
                // The switch doubles as the list of pieces that may be placed, so a new obstruct
                // kind needs a case here or each use of it fails.
                default:
                    fail("rule 22", item, name(p.type) + " is placed in no catalogue level");
            }
        }
        for (size_t i = 0; i < _d.ground.size(); ++i) {
            const LevelPlaced& g = _d.ground[i];
            std::string item = itemName("ground", i);
            switch (g.type) {
                case O::bubble: range(item, g, {1, 2, 3}, "bubble has 1 to 3 layers"); break;
                case O::spidernetwhite: range(item, g, {1, 2}, "web is 1 or 2 (with spider)"); break;
                case O::spidernet: range(item, g, {1}, "net takes 1 hit"); break;
                // Other grounds pass, as count is not a number of hits or layers for all of them:
                // streak derives its next cell from it, line its side, and water/2 marks the
                // source.
                default: break;
            }
        }
    }

    void water() {
        auto facts = _facts.water();
        if (!facts.present) {
            // Water is optional on ordinary levels, but once a water or pool item is present the
            // faults count for any level.
            if (CatalogueRules::tournament(_level))
                fail("rule 23", "ground", "a tournament board needs a water source, a channel and a pool");
            return;
        }
        for (auto& f : facts.faults) fail("rule 23", std::move(f.item), std::move(f.text));
    }

    void placedLines() {
        for (auto& f : _facts.placedLines()) fail("rule 24", std::move(f.item), std::move(f.text));
    }

    void placedSwap() {
        // A single open cell left to random filling makes the opening board unknown, so the swap
        // count matters only when all are placed.
        if (_facts.fullyPlaced() && _facts.lineSwaps() == 0)
            fail("rule 25", "obstruct", "every cell is placed and no swap makes a line of three");
    }

    // The frame every board of a run shares, and what a run's boards hold.
    void tournament() {
        // The messages below spell out the numbers by hand, so a change to the constants at the
        // end of the class needs the same change in the texts.
        const char* rule = "rule 26";
        if (_d.width != 9) fail(rule, "width", "width " + std::to_string(_d.width) + "; every tournament board is 9 x 9");
        if (_d.height != 9)
            fail(rule, "height", "height " + std::to_string(_d.height) + "; every tournament board is 9 x 9");
        if (_d.move != TOURNAMENT_MOVES)
            fail(rule, "move", "move " + std::to_string(_d.move) + "; every tournament board has 28 moves");
        // The size test must stay first, as it keeps target[0] from being read on an empty list.
        if (_d.target.size() != 1 || _d.target[0].code != O::fish || _d.target[0].count != 1)
            fail(rule, "target", "targets " + targetText() + "; every tournament board has the one target fish x 1");
        if (_d.starScore != std::vector<int>(std::begin(TOURNAMENT_STARS), std::end(TOURNAMENT_STARS)))
            fail(rule, "starScore",
                 "star scores " + starText() + "; every tournament board has 1500 / 7800 / 25000");
        // Equal sizes are required before the loop, which indexes both lists with i. Order matters
        // as well: the same five animals at 20 each but with rabbit before ox are a breach.
        bool spawnKept = _d.fallTypeAndProp.size() == std::size(TOURNAMENT_SPAWN);
        for (size_t i = 0; spawnKept && i < _d.fallTypeAndProp.size(); ++i)
            spawnKept = _d.fallTypeAndProp[i].code == TOURNAMENT_SPAWN[i] && _d.fallTypeAndProp[i].percent == 20;
        if (!spawnKept)
            fail(rule, "fallTypeAndProp",
                 "spawn " + spawnText() + "; every tournament board spawns ox 20, rabbit 20, duck 20, dog 20, pig 20");
        auto none = [&](const char* list, size_t n, const char* one, const char* many) {
            if (n > 0) fail(rule, list, plural(n, one, many) + "; a tournament board has none");
        };
        none("stone", _d.stone.size(), "hole", "holes");
        none("fall", _d.fall.size(), "entry cell", "entry cells");
        none("connect", _d.connect.size(), "link", "links");
        none("box", _d.box.size(), "exit", "exits");

        size_t animals = 0;
        for (size_t i = 0; i < _d.obstruct.size(); ++i) {
            const LevelPlaced& p = _d.obstruct[i];
            std::string item = itemName("obstruct", i);
            if (O::isAnimal(p.type)) {
                // Counts any placed animal, plain ones too. Two specials and one plain animal on
                // board 1002 therefore give two problems: the /0 itself and a total of 3 instead
                // of 2.
                ++animals;
                // A super (4) already breaks the count rule of every level.
                if (p.count == 0)
                    fail(rule, item, name(p.type) + "/0; a tournament board places only line or cross specials (1 to 3)");
            } else if (p.type == O::grass && (_level < 1003 || _level > 1007)) {
                fail(rule, item, "grass on board " + std::to_string(_level) + "; grass stands only on boards 1003 to 1007");
            } else if (p.type == O::rat && _level != 1005) {
                fail(rule, item, "rat on board " + std::to_string(_level) + "; rats stand only on board 1005");
            }
        }
        const size_t specials = _level == 1006 ? 6 : 2;
        if (animals != specials)
            fail(rule, "obstruct",
                 plural(animals, "placed animal", "placed animals") + "; board " + std::to_string(_level) + " has " +
                     std::to_string(specials) + " line or cross specials");
    }

    std::string targetText() const { return RuleText::targets(_d); }
    std::string starText() const { return RuleText::stars(_d); }
    std::string spawnText() const { return RuleText::spawn(_d); }

    static constexpr int TOURNAMENT_MOVES = 28;
    static constexpr int TOURNAMENT_STARS[] = {1500, 7800, 25000};
    static constexpr int TOURNAMENT_SPAWN[] = {O::ox, O::rabbit, O::duck, O::dog, O::pig};

    const LevelDefinition& _d;
    int _level;
    // Must be declared before _facts, which keeps a reference to it: members are initialised in
    // this order, whatever the constructor's list says. A copied Checker would have facts that
    // still point at the first one's grid.
    LevelGrid _grid;
    BoardFacts _facts;
    std::vector<LevelProblem> _out;
};

}  // namespace

// The Checker lives only for this call and refers to the definition without copying it into _d. An
// empty result means that no rule checked here was broken.
std::vector<LevelProblem> CatalogueRules::check(const LevelDefinition& definition, int level) {
    return Checker(definition, level).run();
}

}  // namespace vex
