/*
 * Turns level JSON text into a checked, shared LevelDefinition, or into a list of problems when
 * the text is refused. parse bounds the text, has LevelJson build the value and checks the keys;
 * FormReader and readLists then copy numbers and items into typed fields. checkCodes judges codes
 * and counts, and check applies rules 1 to 8. The steps gather their findings in one problem
 * vector, and a definition is handed out just when that vector ends empty. Order matters: the
 * readers use at(), which throws on a missing key, so the key check has to come first.
 */
#include "app/MyTool/LevelDefinition.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/MyTool/LevelFile.h"
#include "app/MyTool/LevelGeometry.h"
#include "app/MyTool/LevelJson.h"
#include "app/define/ObsCollection.h"

namespace vex {

namespace {

using json = nlohmann::json;
using O = ObsCollection;

std::string cellText(LevelCell c) {
    return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")";
}

// Items are numbered from 1 in messages: index 2 of "obstruct" becomes "obstruct item 3".
std::string itemName(std::string_view list, size_t index) {
    return std::string(list) + " item " + std::to_string(index + 1);
}

bool contains(std::initializer_list<int> codes, int code) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// A code without a known name is shown as the bare number, so messages about unknown codes still
// say which one was read.
std::string codeText(int code) {
    auto name = O::nameOf(code);
    std::string text = std::to_string(code);
    if (!name.empty()) text += " (" + std::string(name) + ")";
    return text;
}

// Reads the JSON form into a definition, noting every format problem.
class FormReader {
public:
    // Keeps a reference, so the vector must outlive the reader. parse may replace the vector's
    // contents while the reader exists, because the reference is to the vector itself and not to
    // its elements.
    explicit FormReader(std::vector<LevelProblem>& problems) : _problems(problems) {}

    void fail(std::string rule, std::string item, std::string text) {
        _problems.push_back({std::move(rule), std::move(item), std::move(text)});
    }
    void format(std::string item, std::string text) { fail("format", std::move(item), std::move(text)); }

    // Gives a value only for a JSON integer that fits an int. A number written with a fraction,
    // such as 9.0, is a float to the library and yields nothing.
    std::optional<int> integer(const json& v) {
        // Unsigned has to be tested first: is_number_integer is true for unsigned values too, and
        // reading 18446744073709551615 as long long would turn it into -1 and let it pass the
        // range check.
        if (v.is_number_unsigned()) {
            auto n = v.get<unsigned long long>();
            if (n > static_cast<unsigned long long>(INT_MAX)) return std::nullopt;
            return static_cast<int>(n);
        }
        if (v.is_number_integer()) {
            auto n = v.get<long long>();
            if (n < INT_MIN || n > INT_MAX) return std::nullopt;
            return static_cast<int>(n);
        }
        return std::nullopt;
    }

    // On failure out keeps the value it had, which for a new definition is the member default. The
    // key must exist, since at() throws otherwise.
    void number(const json& root, const char* key, int& out) {
        auto n = integer(root.at(key));
        if (!n) {
            format(key, "is not a whole number in range");
            return;
        }
        out = *n;
    }

    // [count, [items]]; the items array, or null when the form is wrong or
    // the list holds more than `most` items. An empty record stands for an
    // empty list, as stored files may write one.
    const json* list(const json& root, const char* key, size_t most, const std::string& why) {
        // Static because the function may return its address; a local array would be gone by the
        // time the caller walks the items.
        static const json none = json::array();
        const json& v = root.at(key);
        bool emptyRecord = v.is_array() && v.size() == 2 && v[1].is_object() && v[1].empty();
        if (!v.is_array() || v.size() != 2 || !(v[1].is_array() || emptyRecord)) {
            format(key, "is not a list [count, [items]]");
            return nullptr;
        }
        const json& items = emptyRecord ? none : v[1];
        auto count = integer(v[0]);
        if (!count) {
            format(key, "count is not a whole number");
            return nullptr;
        }
        // Refuses an oversized list before its items are converted, so the caller does no work and
        // reports no problems for them one by one.
        if (items.size() > most) {
            format(key, "has " + std::to_string(items.size()) + " items, more than " + std::to_string(most) + " (" +
                            why + ")");
            return nullptr;
        }
        // A wrong count is filed under rule 7 and not as a format problem, and the items are still
        // returned. So [3, [a, b]] is refused, yet both items are read and the later rules still
        // run on them.
        if (*count < 0 || static_cast<size_t>(*count) != items.size()) {
            fail("rule 7", key,
                 "count " + std::to_string(*count) + " differs from its " +
                     std::to_string(items.size()) + " items");
        }
        return &items;
    }

    // Requires exactly the two keys, so a cell with an extra key fails as well. The contains tests
    // also protect the lookups below: operator[] on a const record must not be given a missing
    // key. On failure out is left unchanged.
    bool cell(const json& v, LevelCell& out, const std::string& item) {
        if (!v.is_object() || v.size() != 2 || !v.contains("x") || !v.contains("y")) {
            format(item, "cell is not {\"x\": .., \"y\": ..}");
            return false;
        }
        auto x = integer(v["x"]);
        auto y = integer(v["y"]);
        if (!x || !y) {
            format(item, "cell x and y are not whole numbers");
            return false;
        }
        out = {*x, *y};
        return true;
    }

    // Reads both numbers before writing either, so a and b change together or not at all. The
    // shape text, such as "[code, count]", only serves the message.
    bool pair(const json& v, int& a, int& b, const std::string& item, const char* shape) {
        if (!v.is_array() || v.size() != 2) {
            format(item, std::string("is not a pair ") + shape);
            return false;
        }
        auto x = integer(v[0]);
        auto y = integer(v[1]);
        if (!x || !y) {
            format(item, std::string("is not a pair ") + shape + " of whole numbers");
            return false;
        }
        a = *x;
        b = *y;
        return true;
    }

    // Type and count are stored before the cell is read, so a false result can leave out partly
    // filled. The caller must drop the item then, as readLists does.
    bool placed(const json& v, LevelPlaced& out, const std::string& item) {
        if (!v.is_array() || v.size() != 2 || !v[0].is_object()) {
            format(item, "is not [{\"type\": .., \"count\": ..}, cell]");
            return false;
        }
        const json& head = v[0];
        if (head.size() != 2 || !head.contains("type") || !head.contains("count")) {
            format(item, "is not [{\"type\": .., \"count\": ..}, cell]");
            return false;
        }
        auto type = integer(head["type"]);
        auto count = integer(head["count"]);
        if (!type || !count) {
            format(item, "type and count are not whole numbers");
            return false;
        }
        out.type = *type;
        out.count = *count;
        return cell(v[1], out.cell, item);
    }

private:
    std::vector<LevelProblem>& _problems;
};

// Moves the nine lists from JSON into the definition; width and height must have been read before,
// as they set the bounds. An item that fails is reported and left out while the loop goes on, so
// one pass can report several bad items.
void readLists(FormReader& r, const json& root, LevelDefinition& d) {
    // Lists are bounded by the board's cells; a size out of range counts as
    // the largest board (rule 8 names it).
    using D = LevelDefinition;
    // A 7 x 8 board allows 56 items in a list. A width of 0 or 40 uses the largest board instead,
    // 9 * 32 = 288, so a bad size does not also set off false complaints about long lists.
    bool sized = d.width >= 1 && d.width <= D::MAX_WIDTH && d.height >= 1 && d.height <= D::MAX_HEIGHT;
    size_t cellCount = sized ? static_cast<size_t>(d.width) * static_cast<size_t>(d.height)
                         : static_cast<size_t>(D::MAX_WIDTH) * D::MAX_HEIGHT;
    std::string board = sized ? std::to_string(d.width) + " x " + std::to_string(d.height) + " board"
                              : "largest board";
    auto list = [&](const char* key) { return r.list(root, key, cellCount, "one per cell of the " + board); };
    if (const json* items = list("target")) {
        for (size_t i = 0; i < items->size(); ++i) {
            LevelTarget t;
            if (r.pair((*items)[i], t.code, t.count, itemName("target", i), "[code, count]"))
                d.target.push_back(t);
        }
    }
    if (const json* items = list("starScore")) {
        for (size_t i = 0; i < items->size(); ++i) {
            auto n = r.integer((*items)[i]);
            if (n)
                d.starScore.push_back(*n);
            else
                r.format(itemName("starScore", i), "is not a whole number");
        }
    }
    if (const json* items = list("fallTypeAndProp")) {
        for (size_t i = 0; i < items->size(); ++i) {
            LevelSpawn s;
            if (r.pair((*items)[i], s.code, s.percent, itemName("fallTypeAndProp", i),
                       "[code, percent]"))
                d.fallTypeAndProp.push_back(s);
        }
    }
    auto cells = [&](const char* key, std::vector<LevelCell>& out) {
        if (const json* items = list(key)) {
            for (size_t i = 0; i < items->size(); ++i) {
                LevelCell c;
                if (r.cell((*items)[i], c, itemName(key, i))) out.push_back(c);
            }
        }
    };
    // Like cells, but with room for several items per cell. On a 7 x 8 board ground may hold 56 *
    // 8 = 448 items and obstruct 56. On the largest board the ground bound is 2304, the same as
    // MAX_ITEMS, which parse gives the JSON reader for any list.
    auto placedList = [&](const char* key, std::vector<LevelPlaced>& out, size_t perCell) {
        std::string why = (perCell == 1 ? "one" : std::to_string(perCell)) + " per cell of the " + board;
        if (const json* items = r.list(root, key, cellCount * perCell, why)) {
            for (size_t i = 0; i < items->size(); ++i) {
                LevelPlaced p;
                if (r.placed((*items)[i], p, itemName(key, i))) out.push_back(p);
            }
        }
    };
    cells("stone", d.stone);
    placedList("obstruct", d.obstruct, 1);
    placedList("ground", d.ground, D::GROUND_PER_CELL);
    cells("fall", d.fall);
    if (const json* items = list("connect")) {
        for (size_t i = 0; i < items->size(); ++i) {
            const json& v = (*items)[i];
            std::string item = itemName("connect", i);
            if (!v.is_array() || v.size() != 2) {
                r.format(item, "is not a pair of cells [cell, cell]");
                continue;
            }
            LevelLink link;
            // The second cell is read only if the first was good, so a link with two bad cells
            // gives one problem.
            if (r.cell(v[0], link.from, item) && r.cell(v[1], link.to, item)) d.connect.push_back(link);
        }
    }
    cells("box", d.box);
}

// Codes and counts each list may carry.
void checkCodes(FormReader& r, const LevelDefinition& d) {
    // These findings are filed as format problems, so any of them keeps parse from going on to
    // check().
    if (d.mode < 1 || d.mode > 4) r.format("mode", "mode " + std::to_string(d.mode) + " is not 1 to 4");
    for (size_t i = 0; i < d.target.size(); ++i) {
        int code = d.target[i].code;
        if (!contains({O::cat, O::dog, O::ox, O::rabbit, O::duck, O::pig, O::cabbage, O::bubble,
                       O::spidernetwhite, O::rat, O::carrot, O::mix, O::fen, O::fish, O::hat},
                      code))
            r.format(itemName("target", i), "code " + codeText(code) + " is not a target");
        else if (d.target[i].count < 1)
            r.format(itemName("target", i),
                     "count " + std::to_string(d.target[i].count) + " of " + codeText(code) + " is not above 0");
    }
    for (size_t i = 0; i < d.fallTypeAndProp.size(); ++i) {
        int code = d.fallTypeAndProp[i].code;
        // Animals and changeBall may spawn; any other code is refused here. The percents are left
        // to rule 1.
        if (!O::isAnimal(code) && code != O::changeBall)
            r.format(itemName("fallTypeAndProp", i), "code " + codeText(code) + " cannot spawn");
    }
    // Both ends of the range are allowed: with 1 to 3, a count of 3 passes and 4 is reported.
    auto range = [&](const std::string& item, const LevelPlaced& p, int lo, int hi) {
        if (p.count < lo || p.count > hi)
            r.format(item, "count " + std::to_string(p.count) + " of " + codeText(p.type) +
                               " is not " + std::to_string(lo) + " to " + std::to_string(hi));
    };
    for (size_t i = 0; i < d.obstruct.size(); ++i) {
        const auto& p = d.obstruct[i];
        std::string item = itemName("obstruct", i);
        // The meaning of count depends on the type, so each type has its own range. Animals and
        // special may have 0, while the other pieces start at 1. A new piece type needs a case
        // here or it falls to default and is refused.
        switch (p.type) {
            case O::cat: case O::dog: case O::ox: case O::rabbit: case O::duck: case O::pig:
            case O::special: range(item, p, 0, 4); break;
            case O::cabbage: range(item, p, 1, 5); break;
            case O::rat: case O::fish: case O::ice: range(item, p, 1, 3); break;
            case O::catstone: range(item, p, 1, 4); break;
            case O::grass: case O::carrot: case O::gamecoin: case O::changeBall: case O::empty:
                range(item, p, 1, 1);
                break;
            default: r.format(item, "type " + codeText(p.type) + " cannot be placed as a piece");
        }
    }
    int pools = 0;
    for (size_t i = 0; i < d.ground.size(); ++i) {
        const auto& p = d.ground[i];
        std::string item = itemName("ground", i);
        switch (p.type) {
            case O::bubble: range(item, p, 1, 3); break;
            case O::spidernetwhite: range(item, p, 1, 2); break;
            case O::spidernet: range(item, p, 1, 1); break;
            case O::line: range(item, p, 1, 4); break;
            case O::streak: break;  // rule 7 checks where it leads
            case O::water: range(item, p, 1, 2); break;  // 1 under rock, 2 water
            case O::pool:
                range(item, p, 1, 1);
                // Tests for exactly 2 so that the message comes once, at the second pool; a third
                // adds no further line.
                if (++pools == 2) r.format(item, "a second pool; a board has at most one");
                break;
            default: r.format(item, "type " + codeText(p.type) + " is not a floor");
        }
    }
}

}  // namespace

std::string LevelProblem::message(std::string_view file) const {
    std::string m(file);
    m += ": " + rule + ": " + item + ": " + text;
    return m;
}

const std::vector<std::string_view>& LevelDefinition::keys() {
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid.
    static const std::vector<std::string_view> k{"width", "height", "mode", "move", "target",
                                                 "starScore", "fallTypeAndProp", "stone",
                                                 "obstruct", "ground", "fall", "connect", "box"};
    return k;
}

int LevelDefinition::targetCount(int code) const {
    // Returns the first match. Rule 4 refuses a second entry of the same code, so in an accepted
    // definition there is no other to miss.
    for (const auto& t : target)
        if (t.code == code) return t.count;
    return 0;
}

LevelDefinition::Result LevelDefinition::parse(std::string_view text) {
    Result result;
    auto& problems = result.problems;
    FormReader r(problems);

    // Checked before any parsing, so the cost of reading is bounded even when the text did not
    // come through LevelFile.
    if (text.size() > LevelFile::MAX_BYTES) {
        r.format("file", "is larger than the " + std::to_string(LevelFile::MAX_BYTES) +
                             " bytes a level file may hold");
        return result;
    }
    auto read = LevelJson::parse(text, static_cast<size_t>(MAX_ITEMS));
    // Takes over the reader's findings as the start of the list. Problems can come with a usable
    // value, for instance when a key was given twice, so a value alone does not mean success.
    problems = std::move(read.problems);
    const json& root = read.value;
    // A discarded value means reading stopped, and LevelJson has already noted why, so nothing is
    // added here.
    if (root.is_discarded()) return result;
    if (!root.is_object()) {
        r.format("file", "is not a record of the thirteen keys");
        return result;
    }
    for (auto key : keys())
        if (!root.contains(key)) r.format(std::string(key), "key missing");
    int unknown = 0;
    for (const auto& [key, value] : root.items()) {
        (void)value;
        // The counter is reached only for unknown keys. From the 21st on they go unreported, which
        // keeps a file full of stray keys from flooding the list; the first 20 already refuse it.
        if (std::find(keys().begin(), keys().end(), key) == keys().end() && ++unknown <= 20)
            r.format(LevelJson::excerpt(key), "unknown key; a definition holds exactly the thirteen keys");
    }
    // Stops here because the code below relies on all thirteen keys being present.
    if (!problems.empty()) return result;

    auto d = std::make_shared<LevelDefinition>();
    r.number(root, "width", d->width);
    r.number(root, "height", d->height);
    r.number(root, "mode", d->mode);
    r.number(root, "move", d->move);
    readLists(r, root, *d);
    checkCodes(r, *d);

    // Rules are checked only on fully read values. A star score that failed to convert was left
    // out, so rule 3 would wrongly claim "has 2 scores, not 3". A wrong list count carries "rule
    // 7" and does not hold the checks back.
    bool formOk = std::none_of(problems.begin(), problems.end(),
                               [](const LevelProblem& p) { return p.rule == "format"; });
    if (formOk) {
        auto more = d->check();
        problems.insert(problems.end(), more.begin(), more.end());
    }
    // From here on the definition is reachable only as const, which is what lets many LevelConfig
    // records share it.
    if (problems.empty()) result.definition = std::move(d);
    return result;
}

// Works on the fields alone and gathers all findings instead of stopping at the first. It may run
// with a width or height out of range, since rule 8 comes last, so the steps before it must cope
// with a size of 0 or less.
std::vector<LevelProblem> LevelDefinition::check() const {
    std::vector<LevelProblem> out;
    auto fail = [&](std::string rule, std::string item, std::string text) {
        out.push_back({std::move(rule), std::move(item), std::move(text)});
    };

    // Rule 1: spawn percents.
    long long sum = 0;
    // The sum is a long long because two percents of 2000000000 would already overflow an int. A
    // negative percent is reported and still added: 120 and -20 sum to 100, yet the second item is
    // refused.
    for (size_t i = 0; i < fallTypeAndProp.size(); ++i) {
        int p = fallTypeAndProp[i].percent;
        if (p < 0) fail("rule 1", itemName("fallTypeAndProp", i), "percent " + std::to_string(p) + " is below 0");
        sum += p;
    }
    if (sum != 100)
        fail("rule 1", "fallTypeAndProp", "percents sum to " + std::to_string(sum) + ", not 100");

    // Rule 2: moves.
    if (move <= 0) fail("rule 2", "move", "move is " + std::to_string(move) + "; a level needs moves above 0");

    // Rule 3: three rising star scores.
    if (starScore.size() != 3) {
        // The size test also guards the loop in the other branch, which reads items 0 to 2
        // directly.
        fail("rule 3", "starScore", "has " + std::to_string(starScore.size()) + " scores, not 3");
    } else {
        // Each score gets at most one problem and is compared with the one just before it. For
        // 100, 300, 200 only item 3 is reported; equal neighbours fail too.
        for (size_t i = 0; i < 3; ++i) {
            if (starScore[i] <= 0)
                fail("rule 3", itemName("starScore", i), "score " + std::to_string(starScore[i]) + " is not above 0");
            else if (i > 0 && starScore[i] <= starScore[i - 1])
                fail("rule 3", itemName("starScore", i),
                     "score " + std::to_string(starScore[i]) + " is not above " + std::to_string(starScore[i - 1]));
        }
    }

    // Rule 4: at least one target, one per kind: the level screen keeps its
    // targets by kind, so a second entry of a kind could never be met.
    if (target.empty()) fail("rule 4", "target", "has no items");
    // Looks back over earlier items and stops at the first match, so a repeated kind is reported
    // once per repeat and names its first entry.
    for (size_t i = 0; i < target.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (target[j].code == target[i].code) {
                fail("rule 4", itemName("target", i),
                     "kind " + codeText(target[i].code) + " is already target item " + std::to_string(j + 1));
                break;
            }

    // Rule 5: bubble grounds match the bubble target.
    long long bubbles = std::count_if(ground.begin(), ground.end(),
                                      [](const LevelPlaced& p) { return p.type == O::bubble; });
    // This counts bubble items, not their layers: three bubble items with count 2 need a target of
    // 3. Without a bubble target the number is 0, so any bubble on the floor fails.
    int bubbleTarget = targetCount(O::bubble);
    if (bubbles != bubbleTarget)
        fail("rule 5", "ground",
             std::to_string(bubbles) + " bubble items but the bubble target counts " + std::to_string(bubbleTarget));

    // Rule 6: carrots need exits.
    bool carrotTarget = std::any_of(target.begin(), target.end(),
                                    [](const LevelTarget& t) { return t.code == O::carrot; });
    if (carrotTarget && box.empty()) fail("rule 6", "box", "a carrot target needs at least one box item");

    // Rule 7: cells on the board, one piece per cell, conveyors lead onto the board.
    auto onBoardCheck = [&](const std::string& item, LevelCell c) {
        // Indexes start at 0, so a 9 wide board takes x from 0 to 8.
        if (!onBoard(c))
            fail("rule 7", item,
                 "cell " + cellText(c) + " lies off the " + std::to_string(width) + " x " +
                     std::to_string(height) + " board");
    };
    for (size_t i = 0; i < stone.size(); ++i) onBoardCheck(itemName("stone", i), stone[i]);
    for (size_t i = 0; i < obstruct.size(); ++i) {
        onBoardCheck(itemName("obstruct", i), obstruct[i].cell);
        for (size_t j = 0; j < i; ++j) {
            // Only earlier pieces are compared, so a clash is reported once, at the later item.
            // Sharing a cell is refused for pieces alone; floors may lie together.
            if (obstruct[j].cell == obstruct[i].cell) {
                fail("rule 7", itemName("obstruct", i),
                     "cell " + cellText(obstruct[i].cell) + " already holds obstruct item " + std::to_string(j + 1));
                break;
            }
        }
    }
    for (size_t i = 0; i < ground.size(); ++i) {
        const auto& g = ground[i];
        std::string item = itemName("ground", i);
        onBoardCheck(item, g.cell);
        if (g.type == O::streak) {
            // A streak's count is the index of the next cell, counted row by row. On a 9 x 9 board
            // 21 names (3, 2), while 81 names (0, 9), one row too high. A negative count or a
            // width of 0 gives (-1, -1), which also fails onBoard.
            LevelCell next = LevelGeometry::conveyorNext(g.count, width);
            if (!onBoard(next))
                fail("rule 7", item,
                     "conveyor count " + std::to_string(g.count) + " names a next cell off the " +
                         std::to_string(width) + " x " + std::to_string(height) + " board");
        } else if (g.type == O::pool && onBoard(g.cell)) {
            // Reached only when the pool's own cell is on the board, as onBoardCheck has reported
            // it otherwise. On a 9 wide board a pool at (8, 0) needs (9, 0) and fails; the break
            // keeps it to one problem per pool.
            for (LevelCell c : LevelGeometry::poolCells(g.cell))
                if (!onBoard(c)) {
                    fail("rule 7", item, "pool cell " + cellText(c) + " lies off the board");
                    break;
                }
        }
    }
    for (size_t i = 0; i < fall.size(); ++i) onBoardCheck(itemName("fall", i), fall[i]);
    for (size_t i = 0; i < connect.size(); ++i) {
        onBoardCheck(itemName("connect", i), connect[i].from);
        onBoardCheck(itemName("connect", i), connect[i].to);
    }
    for (size_t i = 0; i < box.size(); ++i) onBoardCheck(itemName("box", i), box[i]);

    // Rule 8: board size.
    auto size = [&](const char* key, int n, int most) {
        // With a size below 1 no cell counts as on the board, so this problem can follow a rule 7
        // problem for each placed item.
        if (n > most)
            fail("rule 8", key, std::string(key) + " " + std::to_string(n) + " is above " + std::to_string(most));
        else if (n < 1)
            fail("rule 8", key, std::string(key) + " " + std::to_string(n) + " is below 1");
    };
    size("width", width, MAX_WIDTH);
    size("height", height, MAX_HEIGHT);
    return out;
}

}  // namespace vex
