/*
 * Applies the rules shared by the later isles' map levels to one definition. A short-lived checker
 * holds the definition, its level number and a grid built from it; the rule methods read these and
 * append to one shared problem list, which is handed over at the end. The rule methods do not
 * depend on each other's results, so their order only sets the order of the failures. A few rules
 * have exceptions tied to level numbers.
 */
#include "IsleCatalogueRules.h"

#include <algorithm>
#include <set>
#include <string>

#include "BoardFacts.h"
#include "LevelGrid.h"
#include "RuleText.h"
#include "app/define/ObsCollection.h"

namespace vex {

namespace {

using O = ObsCollection;
using T = RuleText;
using Cell = std::pair<int, int>;

// The failure text in spawn() repeats these levels in words; keep the two in step.
bool changeBallLevel(int level) { return (level >= 160 && level <= 163) || level == 165; }

// The failure text in targets() repeats this list as well, so a level added here must be added
// there.
bool twoTargetLevel(int level) {
    return (level >= 137 && level <= 140) || level == 175 || level == 180 || level == 182 || level == 190 ||
           level == 191;
}

class Checker {
public:
    // The definition is kept by reference and must outlive the checker; check() meets this by
    // using a temporary within one call.
    Checker(const LevelDefinition& d, int level) : _d(d), _level(level), _grid(d) {}

    // Moves the list out at the end, so a checker is good for one run.
    std::vector<LevelProblem> run() {
        if (_d.mode != 2) fail(1, "mode", "mode " + std::to_string(_d.mode) + "; every level of these isles plays mode 2");
        board();
        stars();
        spawn();
        targets();
        bubbles();
        carrots();
        cells();
        for (auto& f : BoardFacts(_grid).conveyors().faults) fail(10, std::move(f.item), std::move(f.text));
        return std::move(_out);
    }

private:
    void fail(int rule, std::string item, std::string text) {
        _out.push_back({"isles rule " + std::to_string(rule), std::move(item), std::move(text)});
    }

    void board() {
        // Boards are 9 x 9 except level 125, which is 7 x 7, and level 131, which is 7 wide and
        // still 9 high.
        int w = 9, h = 9;
        if (_level == 125) w = h = 7;
        if (_level == 131) w = 7;
        if (_d.width != w || _d.height != h)
            fail(3, "width", "board " + std::to_string(_d.width) + " x " + std::to_string(_d.height) + "; level " +
                                 std::to_string(_level) + " is " + std::to_string(w) + " x " + std::to_string(h));
    }

    void stars() {
        // The size test guards the three reads. Equal neighbours fail too: 100, 100, 200 does not
        // rise strictly.
        bool rising = _d.starScore.size() == 3 && _d.starScore[0] < _d.starScore[1] && _d.starScore[1] < _d.starScore[2];
        if (!rising) fail(4, "starScore", "star scores " + T::stars(_d) + "; three scores that rise strictly");
    }

    void spawn() {
        std::set<int> seen;
        size_t animals = 0;
        int sum = 0;
        for (size_t i = 0; i < _d.fallTypeAndProp.size(); ++i) {
            int code = _d.fallTypeAndProp[i].code;
            // The percent is added before the entry is judged, so repeated or refused kinds still
            // count toward the 100. Five entries of 20 with one animal listed twice sum to 100 and
            // show four animal kinds, so only the repeat is reported.
            sum += _d.fallTypeAndProp[i].percent;
            if (!seen.insert(code).second) {
                fail(5, T::item("fallTypeAndProp", i), T::kind(code) + " is listed twice");
            } else if (O::isAnimal(code)) {
                ++animals;
            } else if (code == O::changeBall) {
                if (!changeBallLevel(_level))
                    fail(5, T::item("fallTypeAndProp", i),
                         "changeBall spawns only in levels 160 to 163 and 165, not in " + std::to_string(_level));
            } else {
                fail(5, T::item("fallTypeAndProp", i), T::kind(code) + " is not a spawn kind");
            }
        }
        if (animals < 4 || animals > 6)
            fail(5, "fallTypeAndProp", std::to_string(animals) + " animal kinds spawn, not 4 to 6");
        if (sum != 100) fail(5, "fallTypeAndProp", "percents sum to " + std::to_string(sum) + ", not 100");
    }

    void targets() {
        size_t n = _d.target.size();
        // The count is judged in two steps: three targets fail on any level, while two fail only
        // on a level outside the list. None at all fails in the first step.
        size_t most = twoTargetLevel(_level) ? 2 : 1;
        if (n < 1 || n > 2)
            fail(6, "target", T::count(n, "target", "targets") + "; a level has one or two");
        else if (n > most)
            fail(6, "target", "2 targets; only levels 137 to 140, 175, 180, 182, 190 and 191 have two");
        std::set<int> seen;
        for (size_t i = 0; i < n; ++i)
            if (!seen.insert(_d.target[i].code).second)
                fail(6, T::item("target", i), T::kind(_d.target[i].code) + " is already a target");
    }

    void bubbles() {
        // A set of cells, so several bubble entries on one cell count once: three entries on two
        // cells call for a target of 2.
        std::set<Cell> cells;
        for (const auto& g : _d.ground)
            if (g.type == O::bubble) cells.insert({g.cell.x, g.cell.y});
        int target = _d.targetCount(O::bubble);
        if (static_cast<size_t>(target) != cells.size())
            fail(7, "target", "bubble target " + std::to_string(target) + ", but the ground has " +
                                  T::count(cells.size(), "bubble cell", "bubble cells"));
    }

    void carrots() {
        // Target and exits must come together: either one without the other is a failure, and a
        // level with neither passes.
        bool target = _d.targetCount(O::carrot) > 0;
        if (target && _d.box.empty()) fail(8, "box", "a carrot target, but no carrot exits");
        if (!target && !_d.box.empty())
            fail(8, "box", T::count(_d.box.size(), "carrot exit", "carrot exits") + " without a carrot target");
    }

    void cells() {
        BoardFacts facts(_grid);
        for (auto& f : facts.repeatedCells()) fail(9, std::move(f.item), std::move(f.text));
        for (auto& f : facts.onHoles()) fail(9, std::move(f.item), std::move(f.text));
    }

    // A reference, not a copy; see the constructor.
    const LevelDefinition& _d;
    int _level;
    LevelGrid _grid;
    std::vector<LevelProblem> _out;
};

}  // namespace

std::vector<LevelProblem> IsleCatalogueRules::check(const LevelDefinition& definition, int level) {
    return Checker(definition, level).run();
}

}  // namespace vex
