/*
 * Turns catalogue text into LevelRow values, one per line, and looks a row up by its level number.
 * parse cuts the text into lines and gives each to parseRow, which splits it at '|' and hands the
 * fields to small readers for numbers, kinds, cells and lists. Those readers report a bad field by
 * throwing Bad; parse catches it line by line, so one bad line costs one error and the reading
 * goes on. Rows come out of parse in strictly rising level order, and the binary search in find
 * depends on that.
 */
#include "LevelRows.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "LayoutFacts.h"
#include "app/MyTool/LevelFile.h"
#include "app/define/ObsCollection.h"

namespace vex {

namespace {

using O = ObsCollection;

// A field that does not read; its message names the field.
struct Bad : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Also cuts '\r', so text with CRLF line ends reads the same. The result is a view into the
// caller's characters and lives no longer than they do.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Keeps empty parts: n separators give n + 1 parts, so "1||3" gives "1", "" and "3". parseRow's
// field count depends on this, as an empty field must still hold its place.
std::vector<std::string_view> split(std::string_view s, char sep) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (;;) {
        size_t at = s.find(sep, start);
        out.push_back(trim(s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start)));
        if (at == std::string_view::npos) return out;
        start = at + 1;
    }
}

int number(std::string_view s, const std::string& field) {
    s = trim(s);
    int n = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    // from_chars stops at the first character it can't use, so the end test is what refuses "12a".
    // A number too large for int sets ec, and "-3" reads but fails the last test.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || n < 0)
        throw Bad(field + ": \"" + std::string(s) + "\" is not a whole number");
    return n;
}

int code(std::string_view s, const std::string& field) {
    int c = O::codeOf(trim(s));
    // Only -2 counts as an unknown name; another value of codeOf is passed on as it is.
    if (c == -2) throw Bad(field + ": \"" + std::string(trim(s)) + "\" is no kind");
    return c;
}

// "a, b, c", or "-" for none; a comma inside a cell "(x,y)" splits nothing.
std::vector<std::string_view> items(std::string_view s) {
    s = trim(s);
    // "-" gives no items, while an empty field gives one empty item, which the readers of each
    // list then refuse. A level without targets must therefore say "-".
    if (s == "-") return {};
    std::vector<std::string_view> out;
    int depth = 0;
    size_t start = 0;
    // Runs one step past the last character, so the last item is closed by the same branch as the
    // others.
    for (size_t i = 0; i <= s.size(); ++i) {
        if (i < s.size() && s[i] == '(') ++depth;
        if (i < s.size() && s[i] == ')') --depth;
        if (i == s.size() || (s[i] == ',' && depth == 0)) {
            out.push_back(trim(s.substr(start, i - start)));
            start = i + 1;
        }
    }
    return out;
}

// "(x,y)".
LevelCell cell(std::string_view s) {
    std::string_view t = trim(s);
    // Five characters is the shortest cell, as in "(3,4)", so the substr below never gets a
    // negative length.
    if (t.size() < 5 || t.front() != '(' || t.back() != ')')
        throw Bad("facts: \"" + std::string(t) + "\" is not a cell (x,y)");
    auto xy = split(t.substr(1, t.size() - 2), ',');
    if (xy.size() != 2) throw Bad("facts: \"" + std::string(t) + "\" is not a cell (x,y)");
    return {number(xy[0], "facts"), number(xy[1], "facts")};
}

std::vector<LevelCell> cells(const std::vector<std::string_view>& words, size_t from) {
    std::vector<LevelCell> out;
    for (size_t i = from; i < words.size(); ++i) out.push_back(cell(words[i]));
    // words[0] is the fact's own name, so the caller must pass at least one word. A fact with a
    // name but no cells is refused rather than read as an empty list.
    if (out.empty()) throw Bad("facts: \"" + std::string(words[0]) + "\" names no cells");
    return out;
}

// "mirror", "mirror holes links", "turn -exits": the lists a symmetry covers.
int symmetryParts(const std::vector<std::string_view>& words) {
    static const std::pair<std::string_view, int> PARTS[] = {
        {"holes", LayoutFacts::HOLES},   {"pieces", LayoutFacts::PIECES}, {"grounds", LayoutFacts::GROUNDS},
        {"spawns", LayoutFacts::SPAWNS}, {"links", LayoutFacts::LINKS},   {"exits", LayoutFacts::EXITS}};
    int only = 0, without = 0;
    for (size_t i = 1; i < words.size(); ++i) {
        std::string_view w = words[i];
        bool minus = !w.empty() && w.front() == '-';
        if (minus) w.remove_prefix(1);
        int part = 0;
        for (const auto& [name, bit] : PARTS)
            if (name == w) part = bit;
        if (part == 0) throw Bad("facts: \"" + std::string(words[i]) + "\" is no list of a layout");
        (minus ? without : only) |= part;
    }
    // With no plain word the start is ALL: "turn -exits" gives ALL without EXITS. "mirror holes
    // links" gives just HOLES and LINKS. A part both named and excluded is left out, as the
    // exclusion comes last.
    return (only ? only : LayoutFacts::ALL) & ~without;
}

// Two words around a separator: "dog x 10", "duck 25".
std::pair<std::string_view, std::string_view> around(std::string_view s, std::string_view sep,
                                                     const std::string& field) {
    // Searches from the right, so a separator inside the first half stays there and the last one
    // splits.
    size_t at = s.rfind(sep);
    if (at == std::string_view::npos) throw Bad(field + ": \"" + std::string(s) + "\" lacks \"" + std::string(sep) + "\"");
    return {trim(s.substr(0, at)), trim(s.substr(at + sep.size()))};
}

// "kind/count: cells" or "streak: cells".
void placed(std::string_view s, std::map<std::pair<int, int>, int>& out, const std::string& field) {
    // cells is here the text after the colon, a number, and hides the function of that name.
    // "dog/2: 5" stores 5 under the key (dog, 2); "streak: 12" stores 12 under (streak,
    // ANY_COUNT).
    auto [head, cells] = around(s, ":", field);
    int count = LevelRow::ANY_COUNT;
    std::string_view kind = head;
    if (size_t slash = head.find('/'); slash != std::string_view::npos) {
        kind = head.substr(0, slash);
        count = number(head.substr(slash + 1), field);
    } else if (code(kind, field) != O::streak) {
        throw Bad(field + ": \"" + std::string(s) + "\" lacks its count, as in kind/count: cells");
    }
    // emplace leaves an existing entry alone and reports it through fresh, so a repeated key is an
    // error instead of a silent overwrite.
    auto [at, fresh] = out.emplace(std::make_pair(code(kind, field), count), number(cells, field));
    if (!fresh) throw Bad(field + ": \"" + std::string(head) + "\" given twice");
}

// The facts that name cells or shapes; false for a fact of another name.
bool namedCells(std::string_view name, const std::vector<std::string_view>& words, LevelRow& row) {
    // A second fact of the same name replaces the first, except for "at" and "all", which add one
    // entry each to row.placed.
    if (name == "mirror" || name == "turn") {
        (name == "mirror" ? row.mirror : row.turn) = symmetryParts(words);
    } else if (name == "sealed") {
        row.sealed = cells(words, 1);
    } else if (name == "stone") {
        row.holeCells = cells(words, 1);
    } else if (name == "fall") {
        row.spawnCells = cells(words, 1);
    } else if (name == "box") {
        row.exitCells = cells(words, 1);
    } else if (name == "exits") {
        row.exitOrder = cells(words, 1);
    } else if (name == "connect") {
        std::vector<LevelLink> links;
        for (size_t i = 1; i < words.size(); ++i) {
            // A link is one word, "(1,2)>(3,4)", since facts has already cut at spaces; a space
            // beside the '>' would break it in two.
            auto [from, to] = around(words[i], ">", "facts");
            links.push_back({cell(from), cell(to)});
        }
        if (links.empty()) throw Bad("facts: \"connect\" names no links");
        row.linkCells = links;
    } else if (name == "at" || name == "all") {
        // Name, kind/count and at least one cell, as in "at dog/2 (1,2)"; tested before words[1]
        // is read.
        if (words.size() < 3) throw Bad("facts: \"" + std::string(name) + "\" needs kind/count and cells");
        auto [kind, count] = around(words[1], "/", "facts");
        CellFact f;
        f.kind = code(kind, "facts");
        f.count = number(count, "facts");
        // "all" claims that the cells are the full set for that kind and count, "at" only that
        // they are among them.
        f.exact = name == "all";
        f.cells = cells(words, 2);
        row.placed.push_back(std::move(f));
    } else {
        return false;
    }
    return true;
}

void facts(std::string_view s, LevelRow& row) {
    for (std::string_view fact : items(s)) {
        std::vector<std::string_view> words;
        // split keeps the empty parts between two spaces in a row, so they are dropped here.
        for (std::string_view w : split(fact, ' '))
            if (!w.empty()) words.push_back(w);
        std::string_view name = words.empty() ? std::string_view() : words[0];
        // Tried first because the code below takes the second word as a number, which a cell or a
        // list name is not.
        if (namedCells(name, words, row)) continue;
        if (words.size() < 2) throw Bad("facts: \"" + std::string(fact) + "\" is not a name and a number");
        int first = number(words[1], "facts");
        if (name == "loops") {
            std::vector<int> loops;
            for (size_t i = 1; i < words.size(); ++i) loops.push_back(number(words[i], "facts"));
            // Sorting through reverse iterators puts the largest first, so "loops 4 8" and "loops
            // 8 4" both store 8, 4.
            std::sort(loops.rbegin(), loops.rend());
            row.loops = loops;
            continue;
        }
        if (words.size() != 2) throw Bad("facts: \"" + std::string(fact) + "\" has more than one number");
        if (name == "swaps")
            row.swaps = first;
        else if (name == "channel")
            row.channel = first;
        else if (name == "covered")
            row.covered = first;
        else if (name == "sources")
            row.sources = first;
        else if (name == "straight")
            row.straight = first;
        else
            throw Bad("facts: \"" + std::string(name) + "\" is no fact the checker knows");
    }
}

LevelRow parseRow(std::string_view line) {
    auto f = split(line, '|');
    // Checked before any index is used: the lines below read f[0] to f[12].
    if (f.size() != 13) throw Bad(std::to_string(f.size()) + " fields, not 13");
    LevelRow row;
    row.level = number(f[0], "level");
    auto [w, h] = around(f[1], "x", "board");
    row.width = number(w, "board");
    row.height = number(h, "board");
    row.moves = number(f[2], "moves");
    auto stars = split(f[3], '/');
    if (stars.size() != 3) throw Bad("stars: not s1 / s2 / s3");
    for (size_t i = 0; i < 3; ++i) row.stars[i] = number(stars[i], "stars");
    for (auto t : items(f[4])) {
        // The separator includes its spaces, so an x within a kind's name does not split it: "ox x
        // 10" gives "ox" and "10".
        auto [kind, count] = around(t, " x ", "targets");
        row.targets.push_back({code(kind, "targets"), number(count, "targets")});
    }
    for (auto s : items(f[5])) {
        auto [kind, percent] = around(s, " ", "spawn");
        row.spawn.push_back({code(kind, "spawn"), number(percent, "spawn")});
    }
    row.holes = number(f[6], "holes");
    for (auto c : items(f[7])) placed(c, row.contents, "contents");
    for (auto g : items(f[8])) placed(g, row.grounds, "grounds");
    row.entries = number(f[9], "entry cells");
    row.links = number(f[10], "links");
    row.exits = number(f[11], "exits");
    facts(f[12], row);
    return row;
}

}  // namespace

LevelRows::Result LevelRows::parse(std::string_view text) {
    Result result;
    int lineNo = 0;
    // lineNo counts blank and comment lines too, so an error names the line as it stands in the
    // file.
    for (std::string_view line : split(text, '\n')) {
        ++lineNo;
        line = trim(line);
        if (line.empty() || line.front() == '#') continue;
        try {
            LevelRow row = parseRow(line);
            // Compares with the last row that was accepted. After level 5 another 5 or a 4 is
            // refused, while 7 is fine, as gaps are allowed.
            if (!result.rows.empty() && row.level <= result.rows.back().level)
                throw Bad("level " + std::to_string(row.level) + " does not follow level " +
                          std::to_string(result.rows.back().level));
            result.rows.push_back(std::move(row));
        } catch (const Bad& e) {
            // The row is built apart and added only when complete, so a failed line leaves nothing
            // in result.rows.
            result.errors.push_back("line " + std::to_string(lineNo) + ": " + e.what());
        }
    }
    return result;
}

LevelRows::Result LevelRows::read(const std::string& path) {
    auto file = LevelFile::read(path);
    if (!file.ok()) {
        Result r;
        r.errors.push_back(file.error);
        return r;
    }
    return parse(file.text);
}

const LevelRow* LevelRows::find(int level) const {
    auto it = std::lower_bound(_rows.begin(), _rows.end(), level,
                               [](const LevelRow& r, int n) { return r.level < n; });
    // lower_bound stops at the first level not below the one asked for, so equality must still be
    // tested: with levels 1, 3 and 5, asking for 4 lands on 5 and gives null. The pointer leads
    // into _rows and is good only while this object keeps them.
    return it != _rows.end() && it->level == level ? &*it : nullptr;
}

}  // namespace vex
