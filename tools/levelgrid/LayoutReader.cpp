/*
 * Reads the text form of a level layout into a LevelLayout, or stops at the first fault and tells
 * its line and column. Reader's constructor cuts the text into numbered lines of tokens; read then
 * goes through them, where board takes over the grid rows that follow its line. After that come
 * the checks on conveyors and links, the building of the lists and the file lines that reorder
 * them, each step relying on those before it. Faults are thrown from any depth and caught in
 * LayoutReader::read, which also writes the level file and parses it before it gives the layout
 * out.
 */
#include "LayoutReader.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <vector>

#include "CellTokens.h"
#include "LayoutWriter.h"
#include "LevelFileText.h"
#include "ListOrder.h"
#include "app/define/ObsCollection.h"

namespace vex {

namespace {

using O = ObsCollection;

// text is a view into the layout text, which must stay alive as long as the tokens do. column
// counts from 1.
struct Token {
    std::string_view text;
    int column = 0;
};

struct Line {
    int number = 0;
    std::vector<Token> tokens;
};

// The first fault, thrown to the top of the read.
struct Fault {
    LayoutError error;
};

// Never returns, so the code after a failed test needs no else and may rely on what was tested.
[[noreturn]] void fault(int line, int column, std::string text) { throw Fault{{line, column, std::move(text)}}; }
[[noreturn]] void fault(const Line& l, const Token& t, std::string text) {
    fault(l.number, t.column, std::move(text));
}

// Whitespace splits tokens; a comma outside brackets ends one.
std::vector<Token> tokens(std::string_view line) {
    std::vector<Token> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == ',')) ++i;
        size_t start = i;
        int depth = 0;  // a comma inside a cell's brackets belongs to it
        // A space ends a token even inside brackets, so a cell is written without spaces.
        // "(1,2),(3,4)" gives two tokens, at columns 1 and 7.
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && (line[i] != ',' || depth > 0)) {
            depth += line[i] == '(' ? 1 : line[i] == ')' ? -1 : 0;
            ++i;
        }
        if (i > start) out.push_back({line.substr(start, i - start), static_cast<int>(start) + 1});
    }
    return out;
}

int number(const Line& l, const Token& t) {
    int n = 0;
    auto [end, ec] = std::from_chars(t.text.data(), t.text.data() + t.text.size(), n);
    // A minus sign reads well, so a caller that needs a lower bound tests it itself, as size does.
    if (ec != std::errc() || end != t.text.data() + t.text.size())
        fault(l, t, "'" + std::string(t.text) + "' is not a whole number");
    return n;
}

// "(x,y)" at the start of a token; the rest of the token in `rest`.
LevelCell cell(const Line& l, const Token& t, std::string_view* rest = nullptr) {
    std::string_view s = t.text;
    size_t close = s.find(')');
    bool shaped = !s.empty() && s[0] == '(' && close != std::string_view::npos;
    LevelCell c;
    auto part = [&](std::string_view p, int& out) {
        auto [end, ec] = std::from_chars(p.data(), p.data() + p.size(), out);
        return ec == std::errc() && end == p.data() + p.size() && !p.empty();
    };
    size_t sep = shaped ? s.find(',', 1) : std::string_view::npos;
    // The test sep > close refuses text such as "(12)3,4", whose comma lies behind the bracket,
    // and keeps the length of the second part from going below zero.
    if (!shaped || sep == std::string_view::npos || sep > close || !part(s.substr(1, sep - 1), c.x) ||
        !part(s.substr(sep + 1, close - sep - 1), c.y))
        fault(l, t, "'" + std::string(t.text) + "' is not a cell (x,y)");
    // A caller that asks for the rest gets it: "(1,2)line:4" gives the cell and "line:4". For the
    // others any text after the bracket is a fault.
    if (rest)
        *rest = s.substr(close + 1);
    else if (close + 1 != s.size())
        fault(l, t, "'" + std::string(t.text) + "' is not a cell (x,y)");
    return c;
}

int code(const Line& l, const Token& t) {
    int c = O::codeOf(t.text);
    if (c == -2) fault(l, t, "unknown kind '" + std::string(t.text) + "'");
    return c;
}

// item.count holds the side, 1 to 4. line lets the message on a repeated fence point to the first
// one.
struct Fence {
    LevelPlaced item;
    int line = 0;
};

// Keeps a copy of its line, because these cells are checked only after all lines are read and a
// fault must still point at the right token.
struct CellLine {
    LevelCell from;
    LevelCell to;
    Line line;
};

// Made for a single call of read: the lists it fills are not cleared, so a second call would meet
// the heads already seen.
class Reader {
public:
    explicit Reader(std::string_view text) {
        int number = 0;
        while (!text.empty()) {
            size_t nl = text.find('\n');
            std::string_view raw = text.substr(0, nl);
            if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
            // Counts blank and comment lines as well, so numbers in messages match the text.
            ++number;
            size_t first = raw.find_first_not_of(" \t");
            // A '#' opens a comment only as the first character of a line, since "##" inside a
            // cell means a hole.
            if (first != std::string_view::npos && raw[first] != '#') _lines.push_back({number, tokens(raw)});
            text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
        }
        // One past the last line: the place given for faults about something that is absent, such
        // as a head or a board row.
        _end = number + 1;
    }

    LevelLayout read() {
        // The index is a member because board moves it over the grid rows; the loop then goes on
        // behind the last of them.
        for (_at = 0; _at < _lines.size(); ++_at) line(_lines[_at]);
        // Checked after all lines, as these heads may come in any order, except that size must
        // precede board.
        for (const char* head : {"size", "mode", "moves", "targets", "stars", "spawn", "board"})
            if (!_seen.count(head)) fault(_end, 1, std::string("the layout has no ") + head + " line");
        // checkConveyors tests that each jump lands on the board and has its '*', which build then
        // takes for granted. applyFiles comes last because it reorders the lists build makes.
        checkConveyors();
        checkLinks();
        build();
        applyFiles();
        return _layout;
    }

private:
    LevelDefinition& d() { return _layout.level; }
    const LevelDefinition& d() const { return _layout.level; }

    void once(const Line& l) {
        std::string head(l.tokens[0].text);
        // insert does not replace an existing entry, so _seen still holds the number of the first
        // line for the message.
        if (!_seen.insert({head, l.number}).second)
            fault(l, l.tokens[0], "a second " + head + " line (the first is line " + std::to_string(_seen[head]) + ")");
    }

    void expect(const Line& l, size_t n, const char* shape) {
        // n includes the head word. Too few tokens blames the last one present, too many the first
        // surplus one.
        if (l.tokens.size() < n) fault(l, l.tokens.back(), std::string("expected ") + shape);
        if (l.tokens.size() > n) fault(l, l.tokens[n], std::string("expected ") + shape);
    }

    void line(const Line& l) {
        std::string_view head = l.tokens[0].text;
        if (head == "size") {
            once(l);
            expect(l, 4, "size <width> x <height>");
            if (l.tokens[2].text != "x") fault(l, l.tokens[2], "expected size <width> x <height>");
            d().width = number(l, l.tokens[1]);
            d().height = number(l, l.tokens[3]);
            // The limits are tested here so that board can allocate width times height cells
            // without a check of its own.
            if (d().width < 1 || d().width > LevelDefinition::MAX_WIDTH)
                fault(l, l.tokens[1], "width is not 1 to " + std::to_string(LevelDefinition::MAX_WIDTH));
            if (d().height < 1 || d().height > LevelDefinition::MAX_HEIGHT)
                fault(l, l.tokens[3], "height is not 1 to " + std::to_string(LevelDefinition::MAX_HEIGHT));
        } else if (head == "mode" || head == "moves") {
            once(l);
            expect(l, 2, head == "mode" ? "mode <number>" : "moves <number>");
            (head == "mode" ? d().mode : d().move) = number(l, l.tokens[1]);
        } else if (head == "targets" || head == "spawn") {
            once(l);
            // The head and its pairs make an odd number of tokens: "targets dog 10, duck 5" has
            // five. At least one pair is needed.
            if (l.tokens.size() % 2 == 0 || l.tokens.size() < 3)
                fault(l, l.tokens.back(), "expected pairs of a kind and a number");
            for (size_t i = 1; i + 1 < l.tokens.size(); i += 2) {
                int c = code(l, l.tokens[i]);
                int n = number(l, l.tokens[i + 1]);
                if (head == "targets")
                    d().target.push_back({c, n});
                else
                    d().fallTypeAndProp.push_back({c, n});
            }
        } else if (head == "stars") {
            once(l);
            for (size_t i = 1; i < l.tokens.size(); ++i) d().starScore.push_back(number(l, l.tokens[i]));
        } else if (head == "board") {
            once(l);
            expect(l, 1, "board alone on its line");
            // board reads its rows by width and height, so both must be known by now.
            if (!_seen.count("size")) fault(l, l.tokens[0], "the size line must come before the board");
            board(l);
        } else if (head == "link" || head == "jump") {
            expect(l, 4, head == "link" ? "link (x,y) -> (x,y)" : "jump (x,y) -> (x,y)");
            if (l.tokens[2].text != "->") fault(l, l.tokens[2], "expected '->'");
            CellLine c{cell(l, l.tokens[1]), cell(l, l.tokens[3]), l};
            if (head == "jump") {
                // A jump conveyor has one target, so a cell may start only one jump. Links have no
                // such limit here.
                for (const auto& j : _jumps)
                    if (j.from == c.from)
                        fault(l, l.tokens[1], "cell " + LayoutWriter::cellName(c.from) +
                                                  " is named twice (its jump is on line " +
                                                  std::to_string(j.line.number) + ")");
                _jumps.push_back(c);
            } else {
                _links.push_back(c);
            }
        } else if (head == "fence") {
            expect(l, 3, "fence (x,y) bottom|right|top|left");
            LevelCell c = cell(l, l.tokens[1]);
            int side = 0;
            // side stays 0 when no name matches, which is why the sides count from 1.
            for (int s = 1; s <= 4; ++s)
                if (l.tokens[2].text == LayoutWriter::sideName(s)) side = s;
            if (!side) fault(l, l.tokens[2], "unknown side '" + std::string(l.tokens[2].text) + "'");
            // Tested at once against the board, unlike link and jump, whose cells wait for the
            // checks after the last line.
            onBoard(l, l.tokens[1], c);
            // A cell may have fences on several sides; only the same cell and side together is a
            // repeat.
            for (const auto& f : _fences)
                if (f.item.cell == c && f.item.count == side)
                    fault(l, l.tokens[1], "the " + std::string(l.tokens[2].text) + " fence of " +
                                              LayoutWriter::cellName(c) + " is named twice (line " +
                                              std::to_string(f.line) + ")");
            _fences.push_back({{O::line, side, c}, l.number});
        } else if (head == "file") {
            // Put aside until build has made the lists that these lines arrange.
            _files.push_back(l);
        } else {
            fault(l, l.tokens[0], "unknown line '" + std::string(head) +
                                      "'; lines start with size, mode, moves, targets, stars, spawn, board, link, "
                                      "jump, fence or file");
        }
    }

    void onBoard(const Line& l, const Token& t, LevelCell c) {
        if (!d().onBoard(c))
            fault(l, t, "cell " + LayoutWriter::cellName(c) + " lies off the " + std::to_string(d().width) + " x " +
                            std::to_string(d().height) + " board");
    }

    void board(const Line& head) {
        const int w = d().width, h = d().height;
        _cells.assign(static_cast<size_t>(w * h), {});
        _cellAt.assign(static_cast<size_t>(w * h), {});
        // The text shows the board as seen, top row first: with a height of 3 the rows are
        // labelled 2, 1, 0.
        for (int y = h - 1; y >= 0; --y) {
            // Moves the index that read loops over, so each grid row is used up here and not read
            // again as a line of its own.
            if (++_at == _lines.size())
                fault(_end, 1, "the board ends after " + std::to_string(h - 1 - y) + " of the " + std::to_string(h) +
                                   " rows the size line gives");
            const Line& l = _lines[_at];
            int label = 0;
            std::string_view first = l.tokens[0].text;
            auto [end, ec] = std::from_chars(first.data(), first.data() + first.size(), label);
            // Also catches a board with too few rows, where the next line starts with a word such
            // as "spawn" instead of a row number.
            if (ec != std::errc() || end != first.data() + first.size())
                fault(l, l.tokens[0], "expected row " + std::to_string(y) + " of the board (" +
                                          std::to_string(h) + " rows from line " + std::to_string(head.number) + ")");
            if (label != y) fault(l, l.tokens[0], "row " + std::to_string(label) + " where row " + std::to_string(y) + " comes");
            // The label is not a cell, hence the minus one. With too many cells the fault points
            // at the first surplus one, with too few at the last token.
            if (static_cast<int>(l.tokens.size()) - 1 != w)
                fault(l, l.tokens[std::min(l.tokens.size() - 1, static_cast<size_t>(w) + 1)],
                      "row " + std::to_string(y) + " has " + std::to_string(l.tokens.size() - 1) +
                          " cells; the size line gives " + std::to_string(w));
            for (int x = 0; x < w; ++x) {
                // Cells are stored by y * w + x, whatever the order of reading: (2,1) on a board 9
                // wide is index 11.
                size_t i = static_cast<size_t>(y * w + x);
                _cells[i] = std::string(l.tokens[static_cast<size_t>(x) + 1].text);
                _cellAt[i] = {l.number, l.tokens[static_cast<size_t>(x) + 1].column};
                checkCell(i);
            }
        }
    }

    void checkCell(size_t i) {
        const std::string& t = _cells[i];
        auto [line, column] = _cellAt[i];
        // at is the position in the cell. The piece, at 1, is shown with both its characters, the
        // others with one. A bad floor in a cell at column 5 is reported at column 8.
        auto bad = [&](size_t at, const char* what) {
            fault(line, column + static_cast<int>(at),
                  std::string("unknown ") + what + " '" + t.substr(at, at == 1 ? 2 : 1) + "' in cell '" + t + "'");
        };
        // Must come first, as the tests below read positions 0 to 5. "vC2.n>" passes: an entry, a
        // cat of count 2, no floor, a spidernet, and a conveyor to the right.
        if (t.size() != CellTokens::WIDTH)
            fault(line, column, "unknown token '" + t + "'; a cell is six characters: mark, piece (two), floor, lock, conveyor");
        if (t[0] != CellTokens::NONE && t[0] != CellTokens::ENTRY && t[0] != CellTokens::EXIT &&
            t[0] != CellTokens::ENTRY_EXIT)
            bad(0, "mark");
        std::string piece = t.substr(1, 2);
        if (piece != CellTokens::RANDOM && piece != CellTokens::HOLE && piece != CellTokens::EMPTY &&
            !CellTokens::piece(t[1], t[2]))
            bad(1, "piece");
        if (t[3] != CellTokens::NONE && !CellTokens::floor(t[3])) bad(3, "floor");
        if (t[4] != CellTokens::NONE && !CellTokens::lock(t[4])) bad(4, "lock");
        LevelCell to;
        LevelCell here = cellOf(i);
        if (t[5] != CellTokens::NONE && t[5] != CellTokens::JUMP && !CellTokens::stepTarget(t[5], here, to))
            bad(5, "conveyor");
        // stepTarget knows nothing of the board's edge, so it is tested here. '*' gives false and
        // is left to checkConveyors.
        if (CellTokens::stepTarget(t[5], here, to) && !d().onBoard(to))
            fault(line, column + 5, "the conveyor of " + LayoutWriter::cellName(here) + " leads off the board");
    }

    // Undoes the y * width + x index: 11 on a board 9 wide gives (2,1).
    LevelCell cellOf(size_t i) const { return {static_cast<int>(i) % d().width, static_cast<int>(i) / d().width}; }
    // Has no range check, so c must have passed onBoard or come from cellOf or a loop over the
    // board.
    const std::string& cellText(LevelCell c) const { return _cells[static_cast<size_t>(c.y * d().width + c.x)]; }
    bool hole(LevelCell c) const { return cellText(c).substr(1, 2) == CellTokens::HOLE; }

    void checkConveyors() {
        for (const auto& j : _jumps) {
            // Both ends are tested before cellText uses one of them as an index.
            onBoard(j.line, j.line.tokens[1], j.from);
            onBoard(j.line, j.line.tokens[3], j.to);
            if (cellText(j.from)[5] != CellTokens::JUMP)
                fault(j.line, j.line.tokens[1], "cell " + LayoutWriter::cellName(j.from) + " has no jump conveyor '*'");
        }
        // The other direction: each '*' needs a jump line. As line refuses a second jump from the
        // same cell, build finds exactly one for each '*'.
        for (size_t i = 0; i < _cells.size(); ++i)
            if (_cells[i][5] == CellTokens::JUMP &&
                std::none_of(_jumps.begin(), _jumps.end(), [&](const CellLine& j) { return j.from == cellOf(i); }))
                fault(_cellAt[i].first, _cellAt[i].second + 5,
                      "the jump conveyor of " + LayoutWriter::cellName(cellOf(i)) + " has no jump line");
    }

    void checkLinks() {
        for (const auto& k : _links) {
            // Tokens 1 and 3 are the two cells around "->", so the fault points at the end that is
            // wrong.
            for (size_t e : {size_t{1}, size_t{3}}) {
                LevelCell c = e == 1 ? k.from : k.to;
                onBoard(k.line, k.line.tokens[e], c);
                if (hole(c)) fault(k.line, k.line.tokens[e], "link end " + LayoutWriter::cellName(c) + " is a hole");
            }
        }
    }

    // The lists in their default order.
    void build() {
        LevelDefinition& def = d();
        for (int y = def.height - 1; y >= 0; --y) {
            for (int x = 0; x < def.width; ++x) {
                LevelCell c{x, y};
                const std::string& t = cellText(c);
                std::string piece = t.substr(1, 2);
                // A random piece, "..", matches none of these branches and so enters no list.
                if (piece == CellTokens::HOLE)
                    def.stone.push_back(c);
                else if (piece == CellTokens::EMPTY)
                    def.obstruct.push_back({O::empty, 1, c});
                else if (auto p = CellTokens::piece(t[1], t[2]))
                    def.obstruct.push_back({p->type, p->count, c});
                // One cell can add up to three ground items here: floor, lock and conveyor.
                if (auto f = CellTokens::floor(t[3])) def.ground.push_back({f->type, f->count, c});
                if (auto k = CellTokens::lock(t[4])) def.ground.push_back({k->type, k->count, c});
                LevelCell next;
                if (t[5] == CellTokens::JUMP) {
                    for (const auto& j : _jumps)
                        if (j.from == c) next = j.to;
                } else if (!CellTokens::stepTarget(t[5], c, next)) {
                    // Marks a cell without a conveyor; a real target has x of 0 or more, so the
                    // test below skips only these.
                    next = {-1, -1};
                }
                // A streak's count holds its target as an index: from (2,1) with '>' on a board 9
                // wide the target is (3,1), stored as 12.
                if (next.x >= 0) def.ground.push_back({O::streak, next.y * def.width + next.x, c});
                // ENTRY_EXIT stands in both tests, so such a cell goes into both lists.
                if (t[0] == CellTokens::ENTRY || t[0] == CellTokens::ENTRY_EXIT) def.fall.push_back(c);
                if (t[0] == CellTokens::EXIT || t[0] == CellTokens::ENTRY_EXIT) def.box.push_back(c);
            }
        }
        for (const auto& f : _fences) def.ground.push_back(f.item);
        for (const auto& k : _links) def.connect.push_back({k.from, k.to});
        for (LevelList list : LevelLayout::LISTS) {
            // The form is asked for after the reorder, so it is worked out on the list in its
            // default order.
            ListOrder::reorder(def, list, ListOrder::defaultOrder(def, list));
            _layout.form(list) = ListOrder::defaultForm(def, list);
        }
    }

    void applyFiles() {
        std::map<std::string, int> named;
        for (const Line& l : _files) {
            if (l.tokens.size() < 2) fault(l, l.tokens[0], "expected file <list>: ...");
            std::string_view key = l.tokens[1].text;
            // The colon must touch the name, as in "file ground: rows 4", because it is read as
            // part of that token.
            if (key.empty() || key.back() != ':') fault(l, l.tokens[1], "expected file <list>: ...");
            key.remove_suffix(1);
            LevelList list;
            if (!ListOrder::fromKey(key, list))
                fault(l, l.tokens[1], "unknown list '" + std::string(key) +
                                          "'; lists are stone, obstruct, ground, fall, connect and box");
            if (!named.insert({std::string(key), l.number}).second)
                fault(l, l.tokens[1], "a second file line for " + std::string(key) + " (the first is line " +
                                          std::to_string(named[std::string(key)]) + ")");
            fileLine(l, list);
        }
    }

    void fileLine(const Line& l, LevelList list) {
        const int n = static_cast<int>(ListOrder::count(d(), list));
        // Starts empty and replaces the default form as a whole, so block is off unless the line
        // says it.
        ListForm form;
        size_t i = 2;
        // The words come in a fixed order: "block" if wanted, then "bottom" or "channel", then how
        // the items fall into lines.
        if (i < l.tokens.size() && l.tokens[i].text == "block") {
            form.block = true;
            ++i;
        }
        if (i < l.tokens.size() && l.tokens[i].text == "bottom") {
            // Reorders before the line breaks are worked out below, since these apply to the list
            // in its new order.
            ListOrder::reorder(d(), list, ListOrder::bottomOrder(d(), list));
            ++i;
        } else if (i < l.tokens.size() && l.tokens[i].text == "channel") {
            if (list != LevelList::ground) fault(l, l.tokens[i], "only the ground list runs along the channel");
            ListOrder::reorder(d(), list, ListOrder::channelOrder(d()));
            ++i;
        }
        // Nothing more, or a final "inline", leaves form.lines empty, which stands for all items
        // on one line.
        if (i == l.tokens.size() || (l.tokens[i].text == "inline" && i + 1 == l.tokens.size())) {
        } else if (l.tokens[i].text == "rows" || l.tokens[i].text == "each") {
            bool rows = l.tokens[i].text == "rows";
            // Needs the word and exactly one number behind it.
            if (i + 2 != l.tokens.size())
                fault(l, l.tokens[i], rows ? "expected rows <items a line>" : "expected each <items a line>");
            int per = number(l, l.tokens[i + 1]);
            if (per < 1) fault(l, l.tokens[i + 1], "a line holds at least one item");
            form.lines = rows ? ListOrder::rows(d(), list, per) : ListOrder::each(static_cast<size_t>(n), per);
        } else if (l.tokens[i].text == "lines") {
            int sum = 0;
            for (size_t k = i + 1; k < l.tokens.size(); ++k) {
                int c = number(l, l.tokens[k]);
                if (c < 1) fault(l, l.tokens[k], "a line holds at least one item");
                form.lines.push_back(c);
                sum += c;
            }
            if (sum != n)
                fault(l, l.tokens[i], "the lines hold " + std::to_string(sum) + " items; the list has " +
                                          std::to_string(n));
        } else {
            form.lines = order(l, list, i);
        }
        // One line of all the items is the same as inline, so both are stored as an empty list.
        if (form.lines.size() == 1) form.lines.clear();
        _layout.form(list) = form;
    }

    // An explicit order: items by cell (ground items with kind and count where
    // needed: (1,2)line:4), '/' between lines.
    std::vector<int> order(const Line& l, LevelList list, size_t from) {
        const size_t n = ListOrder::count(d(), list);
        std::vector<size_t> picked;
        std::vector<char> used(n, 0);
        // The first line is open from the start with no items. Three items written as a b / c give
        // 2 and 1.
        std::vector<int> lines{0};
        for (size_t k = from; k < l.tokens.size(); ++k) {
            const Token& t = l.tokens[k];
            if (t.text == "/") {
                // Refuses a '/' at the start or straight after another; one at the end is caught
                // after the loop.
                if (lines.back() == 0) fault(l, t, "an empty line of items");
                lines.push_back(0);
                continue;
            }
            std::string_view kind;
            LevelCell c = cell(l, t, &kind);
            // -1 for count and type means not given, and then the search accepts any value.
            int count = -1;
            if (size_t colon = kind.find(':'); colon != std::string_view::npos) {
                // The part token keeps the column of the whole one, so a fault points at the start
                // of the item.
                count = number(l, {kind.substr(colon + 1), t.column});
                kind = kind.substr(0, colon);
            }
            int type = kind.empty() ? -1 : code(l, {kind, t.column});
            bool any = false;
            size_t found = n;
            // Takes the first matching item not yet used, so naming a cell twice picks two ground
            // items lying on it in turn. any records that a match existed, which tells "named
            // twice" from "no item" in the message.
            for (size_t i = 0; i < n && found == n; ++i) {
                // A count is meaningful for ground only; given for another list it matches
                // nothing.
                if (!(ListOrder::cell(d(), list, i) == c) || (type >= 0 && ListOrder::type(d(), list, i) != type) ||
                    (count >= 0 && (list != LevelList::ground || d().ground[i].count != count)))
                    continue;
                any = true;
                if (!used[i]) found = i;
            }
            if (found == n)
                fault(l, t, any ? "cell " + std::string(t.text) + " is named twice"
                                : "the " + std::string(ListOrder::key(list)) + " list has no item at " +
                                      std::string(t.text));
            used[found] = 1;
            picked.push_back(found);
            ++lines.back();
        }
        if (lines.back() == 0 && lines.size() > 1) fault(l, l.tokens.back(), "an empty line of items");
        // No index is picked twice, so an equal size proves that every item is named once and
        // picked is a full reordering.
        if (picked.size() != n)
            fault(l, l.tokens[1], "names " + std::to_string(picked.size()) + " of the list's " + std::to_string(n) +
                                      " items");
        // Done after the search, since picked holds positions in the list as it was before.
        ListOrder::reorder(d(), list, picked);
        return lines;
    }

    std::vector<Line> _lines;
    size_t _at = 0;
    int _end = 1;
    // Each head that may appear once, with the number of its line.
    std::map<std::string, int> _seen;
    LevelLayout _layout;
    std::vector<std::string> _cells;                 // by y * width + x
    std::vector<std::pair<int, int>> _cellAt;        // line, column
    std::vector<CellLine> _links;
    std::vector<CellLine> _jumps;
    std::vector<Fence> _fences;
    std::vector<Line> _files;
};

}  // namespace

std::string LayoutError::message(std::string_view file) const {
    std::string m(file);
    // A line of 0 means the fault has no place in the text, so the message is just the file name
    // and the text.
    if (line > 0) m += ":" + std::to_string(line) + ":" + std::to_string(column);
    return m + ": " + text;
}

LayoutReader::Result LayoutReader::read(std::string_view text) {
    Result result;
    try {
        Reader reader(text);
        LevelLayout layout = reader.read();
        // The made file must pass the game's reader.
        auto parsed = LevelDefinition::parse(LevelFileText::write(layout));
        if (!parsed.ok()) {
            // Only the first problem is passed on. Its place is 0, 0 because it concerns the level
            // file made, not a spot in the layout.
            const auto& p = parsed.problems.front();
            result.error = {0, 0, "the level file it makes would be refused: " + p.rule + ": " + p.item + ": " + p.text};
            return result;
        }
        // Set only after both checks, so on failure the result carries an error and no layout from
        // this read.
        result.layout = std::move(layout);
    } catch (const Fault& f) {
        result.error = f.error;
    }
    return result;
}

}  // namespace vex
