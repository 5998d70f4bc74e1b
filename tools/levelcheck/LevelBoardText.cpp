/*
 * Draws a level as fixed-width text for reading in a terminal or log. render() first collects
 * holes, pieces, grounds, fences and links into local tables, then settles the mark of each cell,
 * and at the end prints the rows from the top down, followed by links, errors, targets, stars and
 * spawn shares. Later writes to a cell replace earlier ones, so the order of the passes decides
 * what shows. No state is kept between calls.
 */
#include "LevelBoardText.h"

#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include "app/MyTool/LevelGeometry.h"
#include "app/define/ObsCollection.h"

namespace vex {

namespace {

using O = ObsCollection;

// Each cell is drawn as MPPLNC: mark, piece (2), layer floor, lock, conveyor.
struct CellText {
    char mark = ' ';
    std::string piece = "..";
    char layer = '.';
    char lock = '.';
    char conveyor = '.';
    // Comes to six characters as long as piece has two, which the column layout in render() relies
    // on.
    std::string text() const { return std::string(1, mark) + piece + layer + lock + conveyor; }
};

// An unlisted kind still gets one character, '?', so the cell keeps its width.
char pieceLetter(int type) {
    switch (type) {
        case O::cat: return 'C';
        case O::dog: return 'D';
        case O::ox: return 'O';
        case O::rabbit: return 'R';
        case O::duck: return 'K';
        case O::pig: return 'P';
        case O::special: return 'S';
        case O::cabbage: return 'b';
        case O::grass: return 'g';
        case O::rat: return 'r';
        case O::carrot: return 't';
        case O::fish: return 'f';
        case O::ice: return 'i';
        case O::gamecoin: return '$';
        case O::catstone: return 'z';
        case O::changeBall: return 'o';
        default: return '?';
    }
}

// Keeps a count to one character: 7 gives '7', while 12 or a negative number gives '+'.
char digit(int n) { return n >= 0 && n <= 9 ? static_cast<char>('0' + n) : '+'; }

constexpr int TIMED_MODE = 1;
constexpr int CHAIN_MODE = 3;

std::string cellName(LevelCell c) { return "(" + std::to_string(c.x) + "," + std::to_string(c.y) + ")"; }

const char* LEGEND =
    "legend: cell = mark, piece, layer floor, lock, conveyor\n"
    "  mark: v spawn cell, E carrot exit, ! an error (a piece on a hole)\n"
    "  piece: ## hole, .. random, __ starts empty; animals C cat D dog O ox R rabbit K duck P pig\n"
    "         with their special kind (0 plain, 1 row, 2 column, 3 cross), S4 super piece;\n"
    "         b cabbage, g grass, r rat, t carrot, f fish, i ice, $ coin, z cat stone, o cloud ball\n"
    "         with their count\n"
    "  layer floor: 1-3 bubble layers, w water under rock, W water, p pool\n"
    "  lock: n net, s web, S web of two layers\n"
    "  conveyor: > < ^ v towards the next conveyor cell, * a jump\n"
    "  | and --- fences\n";

}  // namespace

const char* LevelBoardText::legend() { return LEGEND; }

std::string LevelBoardText::render(const LevelDefinition& d) {
    const int w = d.width;
    const int h = d.height;
    std::vector<std::vector<CellText>> cells(static_cast<size_t>(w), std::vector<CellText>(static_cast<size_t>(h)));
    // Gives null off the board, so items placed there are left out of the drawing instead of
    // indexing past the table.
    auto at = [&](LevelCell c) -> CellText* {
        return d.onBoard(c) ? &cells[static_cast<size_t>(c.x)][static_cast<size_t>(c.y)] : nullptr;
    };

    // Holes go in before the pieces, so that a piece on a hole can be recognised; its letter then
    // replaces the "##".
    std::set<std::pair<int, int>> holes;
    for (auto c : d.stone) {
        if (auto* t = at(c)) t->piece = "##";
        holes.insert({c.x, c.y});
    }
    std::vector<std::string> errors;
    for (size_t i = 0; i < d.obstruct.size(); ++i) {
        const auto& p = d.obstruct[i];
        if (auto* t = at(p.cell)) {
            if (p.type == O::empty)
                t->piece = "__";
            else
                t->piece = std::string(1, pieceLetter(p.type)) + digit(p.count);
            if (holes.count({p.cell.x, p.cell.y})) {
                t->mark = '!';
                // Items are numbered from 1 in the message, so index 0 reads as item 1.
                errors.push_back("obstruct item " + std::to_string(i + 1) + " puts " +
                                 std::string(O::nameOf(p.type)) + " on the hole " + cellName(p.cell));
            }
        }
    }
    // A fence belongs to an edge and not to a cell. Vertical x runs up to the width and horizontal
    // y up to the height, which covers the right and top borders.
    std::set<std::pair<int, int>> vfences, hfences;  // edge grids (left of / below a cell)
    for (const auto& g : d.ground) {
        CellText* t = at(g.cell);
        if (!t) continue;
        switch (g.type) {
            case O::bubble: t->layer = digit(g.count); break;
            case O::water: t->layer = g.count == 2 ? 'W' : 'w'; break;
            case O::pool:
                // One pool item covers several cells; those off the board are dropped by at().
                for (auto c : LevelGeometry::poolCells(g.cell))
                    if (auto* pc = at(c)) pc->layer = 'p';
                break;
            case O::spidernet: t->lock = 'n'; break;
            case O::spidernetwhite: t->lock = g.count >= 2 ? 'S' : 's'; break;
            case O::line:
                if (auto e = LevelGeometry::fenceEdge(g.cell, g.count)) {
                    auto& set = e->vertical ? vfences : hfences;
                    std::pair<int, int> key{e->x, e->y};
                    // A second fence on the same edge takes the first away.
                    if (!set.erase(key)) set.insert(key);
                }
                break;
            case O::streak: {
                // The count encodes the next cell of the conveyor, given the board's width. From
                // (3, 4), a next cell (4, 4) gives dx = 1, dy = 0 and '>'; a diagonal, a farther
                // cell or the cell itself gives '*'.
                LevelCell n = LevelGeometry::conveyorNext(g.count, w);
                int dx = n.x - g.cell.x, dy = n.y - g.cell.y;
                t->conveyor = dx == 1 && dy == 0    ? '>'
                              : dx == -1 && dy == 0 ? '<'
                              : dx == 0 && dy == 1  ? '^'
                              : dx == 0 && dy == -1 ? 'v'
                                                    : '*';
                break;
            }
            default: break;
        }
    }

    // Gravity links: pairs, or in the chain mode the first cells in list order.
    const bool chain = d.mode == CHAIN_MODE;
    // In the chain mode the `to` cells are ignored and n items make n - 1 links: first cells A, B,
    // C give A to B and B to C, and a single item gives none.
    std::vector<std::pair<LevelCell, LevelCell>> links;
    for (size_t i = 0; i < d.connect.size(); ++i) {
        if (!chain)
            links.push_back({d.connect[i].from, d.connect[i].to});
        else if (i > 0)
            links.push_back({d.connect[i - 1].from, d.connect[i].from});
    }

    // Spawn cells: the top row, minus the ends of links, plus the `fall` cells.
    std::set<std::pair<int, int>> spawn;
    // The order matters: link ends are taken out before the `fall` cells go in, so a `fall` cell
    // that is also a link's end stays a spawn cell.
    for (int x = 0; x < w; ++x) spawn.insert({x, h - 1});
    for (const auto& l : links) spawn.erase({l.second.x, l.second.y});
    for (auto c : d.fall) spawn.insert({c.x, c.y});
    for (auto [x, y] : spawn)
        if (!holes.count({x, y}))
            if (auto* t = at({x, y})) t->mark = 'v';
    // Written after the spawn marks, so a cell that is both shows E.
    for (auto c : d.box)
        if (auto* t = at(c)) t->mark = 'E';
    // An error outshines every other mark.
    for (const auto& p : d.obstruct)
        if (holes.count({p.cell.x, p.cell.y}))
            if (auto* t = at(p.cell)) t->mark = '!';

    std::ostringstream out;
    // Seven characters a cell, to match the fence character plus the six of CellText; the six
    // leading spaces match the row label.
    auto horizontal = [&](int y) {  // the edges below row y
        out << "      ";
        for (int x = 0; x < w; ++x) out << (hfences.count({x, y}) ? " ------" : "       ");
        out << "\n";
    };
    out << "board " << w << " x " << h << ", mode " << d.mode;
    if (d.mode == TIMED_MODE)
        out << " (timed), " << d.move << " seconds\n";
    else
        out << (chain ? " (links as one chain)" : "") << ", move " << d.move << "\n";
    out << "      ";
    for (int x = 0; x < w; ++x) out << "    " << x << "  ";
    out << "\n";
    // The edges below row h are the top border. Each row then prints its own lower edges, so row 0
    // closes the board.
    horizontal(h);
    for (int y = h - 1; y >= 0; --y) {
        // The padding keeps the label six characters wide for one-digit and two-digit rows alike.
        out << "y " << y << (y < 10 ? "  " : " ") << " ";
        for (int x = 0; x < w; ++x)
            out << (vfences.count({x, y}) ? '|' : ' ') << cells[static_cast<size_t>(x)][static_cast<size_t>(y)].text();
        out << (vfences.count({w, y}) ? '|' : ' ') << "\n";
        horizontal(y);
    }
    // The chain is printed from the list itself, so a single item still shows although it makes no
    // link.
    if (chain && !d.connect.empty()) {
        out << "chain:";
        for (size_t i = 0; i < d.connect.size(); ++i) out << (i ? " -> " : " ") << cellName(d.connect[i].from);
        out << "\n";
    } else if (!links.empty()) {
        out << "links:";
        // A link between cells that are not neighbours is labelled a portal.
        for (const auto& [from, to] : links)
            out << " " << cellName(from) << "->" << cellName(to)
                << (LevelGeometry::neighbours(from, to) ? "" : " portal") << ";";
        out << "\n";
    }
    for (const auto& e : errors) out << "error: " << e << "\n";
    out << "targets:";
    for (const auto& t : d.target) out << " " << O::nameOf(t.code) << " x " << t.count << ";";
    out << "\nstars: ";
    for (size_t i = 0; i < d.starScore.size(); ++i) out << (i ? " / " : "") << d.starScore[i];
    out << "\nspawn:";
    for (const auto& s : d.fallTypeAndProp) out << " " << O::nameOf(s.code) << " " << s.percent << "%;";
    out << "\n";
    return out.str();
}

}  // namespace vex
