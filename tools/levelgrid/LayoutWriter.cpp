/*
 * Turns a level layout into its text form: a header, a drawn board, the lines that the board needs
 * beside it, and notes on how the level file orders its lists. The level's lists are first drawn
 * into a grid of cells, and the first thing the grid cannot hold ends the write with an error and
 * no text. The drawing must succeed before its rows, jumps and fences are used, since a failed one
 * is only partly filled. The notes on list order come straight from the layout and do not depend
 * on the grid.
 */
#include "LayoutWriter.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "CellTokens.h"
#include "ListOrder.h"
#include "app/MyTool/LevelGeometry.h"
#include "app/define/ObsCollection.h"

namespace vex {

namespace {

using O = ObsCollection;

// One drawn cell, in the order row() prints its parts. Each part has room for a single value,
// which is why a second floor, lock or conveyor on a cell is refused.
struct CellText {
    char mark = CellTokens::NONE;
    std::string piece = CellTokens::RANDOM;
    char floor = CellTokens::NONE;
    char lock = CellTokens::NONE;
    char conveyor = CellTokens::NONE;
};

// Counts from 1 for the reader, so index 0 is named "item 1".
std::string itemName(LevelList list, size_t i) {
    return std::string(ListOrder::key(list)) + " item " + std::to_string(i + 1);
}

// Builds the board and the lines beside it, or names what it cannot hold.
class Drawing {
public:
    explicit Drawing(const LevelDefinition& d)
        : _d(d), _cells(static_cast<size_t>(d.width * d.height)) {}

    // Holds the first fault only; empty as long as the drawing has succeeded.
    std::string error;
    std::vector<std::string> jumps;
    std::vector<std::string> fences;

    // Cells are stored row by row: at width 9, (2,1) is index 1 * 9 + 2 = 11. The cell must lie on
    // the board, as the index is used as it stands.
    CellText& at(LevelCell c) { return _cells[static_cast<size_t>(c.y * _d.width + c.x)]; }

    // Always returns false, so a caller can report and leave with one `return fail(...)`.
    bool fail(std::string text) {
        if (error.empty()) error = std::move(text);
        return false;
    }

    bool draw() {
        // Holes go first, so that the next loop can tell when a piece would land on one.
        for (size_t i = 0; i < _d.stone.size(); ++i) {
            CellText& t = at(_d.stone[i]);
            if (t.piece == CellTokens::HOLE)
                return fail(itemName(LevelList::stone, i) + ": " + LayoutWriter::cellName(_d.stone[i]) +
                            " is already a hole");
            t.piece = CellTokens::HOLE;
        }
        for (size_t i = 0; i < _d.obstruct.size(); ++i) {
            const auto& p = _d.obstruct[i];
            CellText& t = at(p.cell);
            std::string name = itemName(LevelList::obstruct, i) + ": " + LayoutWriter::cellName(p.cell);
            if (t.piece == CellTokens::HOLE) return fail(name + " puts a piece on a hole");
            std::string piece = CellTokens::piece(p);
            if (piece.empty()) return fail(name + " holds a piece a cell cannot show");
            t.piece = piece;
        }
        // Cell and side of every fence met so far, kept across the whole ground list to catch
        // repeats.
        std::vector<std::pair<LevelCell, int>> fenced;
        for (size_t i = 0; i < _d.ground.size(); ++i)
            if (!drawGround(i, fenced)) return false;
        for (size_t i = 0; i < _d.fall.size(); ++i)
            if (!mark(_d.fall[i], CellTokens::ENTRY, itemName(LevelList::fall, i))) return false;
        for (size_t i = 0; i < _d.box.size(); ++i)
            if (!mark(_d.box[i], CellTokens::EXIT, itemName(LevelList::box, i))) return false;
        return true;
    }

    // The row number is padded to two characters so that rows below 10 line up with the later
    // ones.
    std::string row(int y) {
        std::string out = (y < 10 ? " " : "") + std::to_string(y);
        for (int x = 0; x < _d.width; ++x) {
            const CellText& t = at({x, y});
            out += ' ';
            out += t.mark;
            out += t.piece;
            out += t.floor;
            out += t.lock;
            out += t.conveyor;
        }
        return out;
    }

private:
    // The meaning of g.count depends on the type: a side for a fence, the way to the next cell for
    // a conveyor. Fences get a line of their own and leave the cell unchanged.
    bool drawGround(size_t i, std::vector<std::pair<LevelCell, int>>& fenced) {
        const auto& g = _d.ground[i];
        CellText& t = at(g.cell);
        std::string name = itemName(LevelList::ground, i) + ": " + LayoutWriter::cellName(g.cell);
        if (g.type == O::line) {
            const char* side = LayoutWriter::sideName(g.count);
            if (!side) return fail(name + " is a fence on no side");
            std::pair<LevelCell, int> key{g.cell, g.count};
            // Fences on different sides of one cell are fine; only the same cell and side together
            // count as a repeat.
            if (std::find(fenced.begin(), fenced.end(), key) != fenced.end())
                return fail(name + " fences its " + side + " side twice");
            fenced.push_back(key);
            fences.push_back("fence " + LayoutWriter::cellName(g.cell) + " " + side);
            return true;
        }
        if (g.type == O::streak) {
            if (t.conveyor != CellTokens::NONE) return fail(name + " holds a second conveyor");
            LevelCell next = LevelGeometry::conveyorNext(g.count, _d.width);
            t.conveyor = CellTokens::step(g.cell, next);
            // The jump mark alone does not say where the conveyor leads, so a line beside the
            // board names both cells.
            if (t.conveyor == CellTokens::JUMP)
                jumps.push_back("jump " + LayoutWriter::cellName(g.cell) + " -> " + LayoutWriter::cellName(next));
            return true;
        }
        // A zero character means that the ground is no floor; it is then tried as a lock, and
        // fails if it is neither.
        if (char f = CellTokens::floor(g)) {
            if (t.floor != CellTokens::NONE) return fail(name + " holds a second floor");
            t.floor = f;
            return true;
        }
        if (char l = CellTokens::lock(g)) {
            if (t.lock != CellTokens::NONE) return fail(name + " holds a second lock");
            t.lock = l;
            return true;
        }
        return fail(name + " holds a ground a cell cannot show");
    }

    // Entries and exits share one mark. A cell in both fall and box goes from ENTRY to ENTRY_EXIT;
    // naming it once more in box then fails, because ENTRY_EXIT already includes the exit.
    bool mark(LevelCell c, char m, const std::string& name) {
        CellText& t = at(c);
        if (t.mark == m || t.mark == CellTokens::ENTRY_EXIT)
            return fail(name + ": " + LayoutWriter::cellName(c) + " is named twice");
        t.mark = t.mark == CellTokens::NONE ? m : CellTokens::ENTRY_EXIT;
        return true;
    }

    const LevelDefinition& _d;
    std::vector<CellText> _cells;
};

std::string joined(const std::vector<int>& numbers) {
    std::string out;
    for (int n : numbers) out += " " + std::to_string(n);
    return out;
}

// The item as an explicit order names it: its cell, its kind where the cell
// holds more than one ground, and its count where more than one of that kind.
std::string orderItem(const LevelDefinition& d, LevelList list, size_t i) {
    LevelCell c = ListOrder::cell(d, list, i);
    std::string out = LayoutWriter::cellName(c);
    if (list != LevelList::ground) return out;
    const LevelPlaced& item = d.ground[i];
    // The counts include the item itself, so more than 1 means it shares the cell. Two grounds of
    // one kind also make two grounds in all, so a ":count" always follows a kind name.
    auto onCell = [&](bool sameKind) {
        return std::count_if(d.ground.begin(), d.ground.end(), [&](const LevelPlaced& g) {
            return g.cell == c && (!sameKind || g.type == item.type);
        });
    };
    if (onCell(false) > 1) out += std::string(O::nameOf(item.type));
    if (onCell(true) > 1) out += ":" + std::to_string(item.count);
    return out;
}

// The `file` line of a list, or "" when the list takes the default form.
std::string fileLine(const LevelLayout& layout, LevelList list) {
    const LevelDefinition& d = layout.level;
    const ListForm& form = layout.form(list);
    size_t n = ListOrder::count(d, list);
    if (n == 0) return "";
    // An order is a list of item indexes. If it is {0, 1, 2}, the items already stand that way;
    // {1, 0, 2} means they do not.
    auto identity = [](const std::vector<size_t>& order) {
        for (size_t i = 0; i < order.size(); ++i)
            if (order[i] != i) return false;
        return true;
    };
    // Tried in turn, so at most one of the three holds and the default order wins a tie.
    bool inOrder = identity(ListOrder::defaultOrder(d, list));
    bool fromBottom = !inOrder && identity(ListOrder::bottomOrder(d, list));
    bool channel = !inOrder && !fromBottom && list == LevelList::ground && identity(ListOrder::channelOrder(d));
    if (inOrder && form == ListOrder::defaultForm(d, list)) return "";
    std::string out = "file " + std::string(ListOrder::key(list)) + ":" + (form.block ? " block" : "") +
                      (fromBottom ? " bottom" : "") + (channel ? " channel" : "");
    // No named order fits, so each item is written out, with " /" between file lines: counts {2,
    // 1} give two items, a slash, then one. Without counts, all items go on one line.
    if (!inOrder && !fromBottom && !channel) {
        std::vector<int> lines = form.lines.empty() ? std::vector<int>{static_cast<int>(n)} : form.lines;
        size_t i = 0;
        for (size_t l = 0; l < lines.size(); ++l) {
            if (l) out += " /";
            for (int k = 0; k < lines[l] && i < n; ++k, ++i) out += " " + orderItem(d, list, i);
        }
        return out;
    }
    if (form.lines.empty()) return out + (form.block ? "" : " inline");
    for (int per = 1; per <= static_cast<int>(n); ++per)
        if (ListOrder::rows(d, list, per) == form.lines) return out + " rows " + std::to_string(per);
    for (int per = 1; per <= static_cast<int>(n); ++per)
        if (ListOrder::each(n, per) == form.lines) return out + " each " + std::to_string(per);
    return out + " lines" + joined(form.lines);
}

// `pair` picks the code and the number out of an item. A code without a name is written as its
// number. An empty list gives "", leaving the caller's keyword alone on its line.
template <class T, class F>
std::string named(const std::vector<T>& items, F pair) {
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) {
        auto [code, n] = pair(items[i]);
        auto name = O::nameOf(code);
        out += (i ? ", " : " ") + (name.empty() ? std::to_string(code) : std::string(name)) + " " + std::to_string(n);
    }
    return out;
}

}  // namespace

std::string LayoutWriter::cellName(LevelCell c) {
    return "(" + std::to_string(c.x) + "," + std::to_string(c.y) + ")";
}

// Null for any other number; drawGround() relies on that to refuse a fence.
const char* LayoutWriter::sideName(int side) {
    switch (side) {
        case LevelGeometry::SIDE_BOTTOM: return "bottom";
        case LevelGeometry::SIDE_RIGHT: return "right";
        case LevelGeometry::SIDE_TOP: return "top";
        case LevelGeometry::SIDE_LEFT: return "left";
        default: return nullptr;
    }
}

LayoutWriter::Result LayoutWriter::write(const LevelLayout& layout) {
    const LevelDefinition& d = layout.level;
    Result result;
    Drawing drawing(d);
    if (!drawing.draw()) {
        result.error = drawing.error;
        return result;
    }
    std::ostringstream out;
    out << "# A level layout; levelgrid --to-json makes its level file (docs/levelgrid.md).\n";
    out << "size " << d.width << " x " << d.height << "\n";
    out << "mode " << d.mode << "\n";
    out << "moves " << d.move << "\n";
    out << "targets" << named(d.target, [](const LevelTarget& t) { return std::pair{t.code, t.count}; }) << "\n";
    out << "stars";
    for (int s : d.starScore) out << " " << s;
    out << "\n";
    out << "spawn" << named(d.fallTypeAndProp, [](const LevelSpawn& s) { return std::pair{s.code, s.percent}; })
        << "\n\n";
    // A heading with a one-digit x is seven characters wide, and its "x" stands over the first
    // character of the cell's piece. Trailing spaces are cut.
    std::string columns = "#  ";
    for (int x = 0; x < d.width; ++x) columns += " x" + std::to_string(x) + "    ";
    out << "board\n" << columns.substr(0, columns.find_last_not_of(' ') + 1) << "\n";
    // The highest y is written first, so row 0 ends up at the bottom.
    for (int y = d.height - 1; y >= 0; --y) out << drawing.row(y) << "\n";
    // Collected before writing, so that the blank line above them appears only when there is
    // something to follow it.
    std::vector<std::string> lines;
    for (const auto& l : d.connect) lines.push_back("link " + cellName(l.from) + " -> " + cellName(l.to));
    lines.insert(lines.end(), drawing.jumps.begin(), drawing.jumps.end());
    lines.insert(lines.end(), drawing.fences.begin(), drawing.fences.end());
    if (!lines.empty()) out << "\n";
    for (const auto& l : lines) out << l << "\n";
    lines.clear();
    for (LevelList list : LevelLayout::LISTS) {
        std::string line = fileLine(layout, list);
        if (!line.empty()) lines.push_back(line);
    }
    if (!lines.empty()) out << "\n# How the level file lays out its lists.\n";
    for (const auto& l : lines) out << l << "\n";
    result.text = out.str();
    return result;
}

}  // namespace vex
