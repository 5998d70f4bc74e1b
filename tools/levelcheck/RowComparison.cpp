/*
 * Lists the points where a level definition and its catalogue row disagree. compare goes through
 * the plain figures, then counts pieces and grounds by kind, then works out the facts the row
 * states, and leaves cells and shapes to namedCells. Many checks turn both sides into text and
 * compare that, so the string that decides is also the one shown. A fact the row does not give is
 * not checked, and no mismatch stops the run: the problems collect in one list in the order of the
 * checks.
 */
#include "RowComparison.h"

#include <algorithm>
#include <set>
#include <tuple>
#include <string>

#include "BoardFacts.h"
#include "LayoutFacts.h"
#include "RuleText.h"
#include "LevelGrid.h"
#include "app/define/ObsCollection.h"

namespace vex {

namespace {

using O = ObsCollection;

std::string name(int code) { return RuleText::kind(code); }

// Keeps the order of the list, so callers that compare two results also compare order. An empty
// list gives "-", as in the catalogue.
std::string pairs(const std::vector<std::pair<int, int>>& list, const char* sep) {
    if (list.empty()) return "-";
    std::string out;
    for (const auto& [code, n] : list) out += (out.empty() ? "" : ", ") + name(code) + sep + std::to_string(n);
    return out;
}

std::string kindName(std::pair<int, int> key) {
    // ANY_COUNT is a marker, not a real count, so it must not reach the message; the kind stands
    // alone.
    if (key.second == LevelRow::ANY_COUNT) return name(key.first);
    return name(key.first) + "/" + std::to_string(key.second);
}

std::string numbers(const std::vector<int>& list) {
    if (list.empty()) return "none";
    std::string out;
    for (int n : list) out += (out.empty() ? "" : " ") + std::to_string(n);
    return out;
}

// Decides whether an "at" or "all" fact is looked up in d.ground or d.obstruct. A ground kind left
// out of this switch would be sought among the pieces and never found.
bool groundKind(int kind) {
    switch (kind) {
        case O::bubble: case O::spidernet: case O::spidernetwhite: case O::line: case O::streak: case O::water:
        case O::pool: return true;
        default: return false;
    }
}

// Takes a copy, so sorting leaves the caller's list alone. Sorted by x, then y, two lists of the
// same cells give the same text whatever their order; with ordered set, the order counts as well.
std::string cellList(std::vector<LevelCell> cells, bool ordered) {
    if (!ordered)
        std::sort(cells.begin(), cells.end(), [](LevelCell a, LevelCell b) { return std::tie(a.x, a.y) < std::tie(b.x, b.y); });
    std::string out;
    for (LevelCell c : cells) out += (out.empty() ? "" : " ") + RuleText::cell(c);
    return out.empty() ? "none" : out;
}

// Sorting hides the order of the links but not their direction: (1, 2)>(3, 4) and (3, 4)>(1, 2)
// stay different.
std::string linkList(std::vector<LevelLink> links) {
    std::sort(links.begin(), links.end(), [](const LevelLink& a, const LevelLink& b) {
        return std::tie(a.from.x, a.from.y, a.to.x, a.to.y) < std::tie(b.from.x, b.from.y, b.to.x, b.to.y);
    });
    std::string out;
    for (const auto& l : links) out += (out.empty() ? "" : " ") + RuleText::cell(l.from) + ">" + RuleText::cell(l.to);
    return out.empty() ? "none" : out;
}

// The facts that name cells and shapes, each problem named by its fact.
void namedCells(const LevelDefinition& d, const LevelRow& row, std::vector<LevelProblem>& out) {
    auto differ = [&](const char* item, const std::string& is, const std::string& given) {
        if (is != given) out.push_back({"row", item, is + ", the row gives " + given});
    };
    if (row.holeCells) differ("stone", cellList(d.stone, false), cellList(*row.holeCells, false));
    if (row.spawnCells) differ("fall", cellList(d.fall, false), cellList(*row.spawnCells, false));
    if (row.exitCells) differ("box", cellList(d.box, false), cellList(*row.exitCells, false));
    // Reads the same list as "box" above, but unsorted: "box" asks which cells are exits, "exits"
    // also in what order.
    if (row.exitOrder) differ("exits", cellList(d.box, true), cellList(*row.exitOrder, true));
    if (row.linkCells) differ("connect", linkList(d.connect), linkList(*row.linkCells));
    LevelGrid grid(d);
    for (const CellFact& f : row.placed) {
        const std::string fact = std::string(f.exact ? "all " : "at ") + kindName({f.kind, f.count});
        const auto& list = groundKind(f.kind) ? d.ground : d.obstruct;
        std::vector<LevelCell> holding;
        // Kind and count must both match, so a fact about dog/2 does not see a dog/1.
        for (const auto& p : list)
            if (p.type == f.kind && p.count == f.count) holding.push_back(p.cell);
        auto holds = [&](LevelCell c) { return std::find(holding.begin(), holding.end(), c) != holding.end(); };
        std::vector<LevelCell> missing;
        for (LevelCell c : f.cells)
            if (!holds(c)) missing.push_back(c);
        if (!missing.empty())
            out.push_back({"row", fact, "not on " + cellList(missing, false) + ", the row names " + cellList(f.cells, false)});
        // "at" ends here, as further cells of the kind are allowed. For "all" on (1,1) and (1,2),
        // a level with the kind on (1,2) and (1,3) gets two problems: not on (1, 1), and also on
        // (1, 3).
        if (!f.exact) continue;
        std::vector<LevelCell> extra;
        for (LevelCell c : holding)
            if (std::find(f.cells.begin(), f.cells.end(), c) == f.cells.end()) extra.push_back(c);
        if (!extra.empty())
            out.push_back({"row", fact, "also on " + cellList(extra, false) + ", the row names " + cellList(f.cells, false)});
    }
    LayoutFacts layout(grid);
    // Reports one problem per symmetry however many faults there are: the first in full, the
    // others as a number, so three faults end in "(and 2 more)".
    auto symmetry = [&](const char* name, std::optional<int> parts, bool halfTurn) {
        if (!parts) return;
        auto faults = layout.asymmetries(halfTurn, *parts);
        if (!faults.empty())
            out.push_back({"row", name, faults[0].item + ": " + faults[0].text +
                                            (faults.size() > 1 ? " (and " + std::to_string(faults.size() - 1) + " more)" : "")});
    };
    symmetry("mirror", row.mirror, false);
    symmetry("turn", row.turn, true);
    if (row.sealed) {
        std::vector<LevelCell> filled;
        for (LevelCell c : *row.sealed) {
            const LevelPlaced* p = grid.piece(c);
            // A cell passes only when it is open, holds a placed O::empty and is not filled
            // according to layout. The null test on p must come before its type is read.
            if (!grid.open(c) || !p || p->type != O::empty || layout.filled(c)) filled.push_back(c);
        }
        if (!filled.empty())
            out.push_back({"row", "sealed", cellList(filled, false) + " can hold a piece after the first drop"});
    }
}

}  // namespace

std::vector<LevelProblem> RowComparison::compare(const LevelDefinition& d, const LevelRow& row) {
    std::vector<LevelProblem> out;
    auto differ = [&](const std::string& item, const std::string& is, const std::string& given) {
        if (is != given) out.push_back({"row", item, is + ", the row gives " + given});
    };
    // Compares as text, so the size_t of the level and the int of the row never meet in a
    // mixed-sign comparison.
    auto count = [&](const std::string& item, size_t is, int given) {
        differ(item, std::to_string(is), std::to_string(given));
    };

    differ("board", std::to_string(d.width) + " x " + std::to_string(d.height),
           std::to_string(row.width) + " x " + std::to_string(row.height));
    count("moves", static_cast<size_t>(d.move), row.moves);
    // Works on iterators, so it serves both containers. A level with two scores gives "100 / 200"
    // and so differs from the row's three.
    auto starText = [](auto begin, auto end) {
        std::string s;
        for (auto it = begin; it != end; ++it) s += (s.empty() ? "" : " / ") + std::to_string(*it);
        return s;
    };
    differ("stars", starText(d.starScore.begin(), d.starScore.end()), starText(row.stars.begin(), row.stars.end()));

    std::vector<std::pair<int, int>> targets, spawn;
    for (const auto& t : d.target) targets.push_back({t.code, t.count});
    for (const auto& s : d.fallTypeAndProp) spawn.push_back({s.code, s.percent});
    // Order counts for targets and spawn: the same entries in another order are reported.
    differ("targets", pairs(targets, " x "), pairs(row.targets, " x "));
    differ("spawn", pairs(spawn, " "), pairs(row.spawn, " "));
    count("holes", d.stone.size(), row.holes);

    // Contents and grounds by kind and count: one problem per kind that differs.
    auto byKind = [&](const char* item, const std::vector<LevelPlaced>& list,
                      const std::map<std::pair<int, int>, int>& given, const char* unit) {
        std::map<std::pair<int, int>, int> is;
        for (const auto& p : list) {
            // Puts a kind under one key without its count when the row gives it so, and streak in
            // every case. A streak's count holds the index of its target cell, so three streaks
            // with counts 12, 13 and 14 would otherwise be three kinds of one item, not one kind
            // of three.
            bool anyCount = given.count({p.type, LevelRow::ANY_COUNT}) || p.type == O::streak;
            ++is[{p.type, anyCount ? LevelRow::ANY_COUNT : p.count}];
        }
        // The keys of both sides together, so that a kind found on one side only is compared with
        // 0 on the other. The set also gives the problems a fixed order.
        std::set<std::pair<int, int>> keys;
        for (const auto& [k, n] : is) keys.insert(k);
        for (const auto& [k, n] : given) keys.insert(k);
        for (const auto& k : keys) {
            int a = is.count(k) ? is.at(k) : 0;
            int b = given.count(k) ? given.at(k) : 0;
            if (a != b)
                out.push_back({"row", item,
                               kindName(k) + ": " + std::to_string(a) + " " + unit + ", the row gives " +
                                   std::to_string(b)});
        }
    };
    byKind("contents", d.obstruct, row.contents, "cells");
    byKind("grounds", d.ground, row.grounds, "items");
    count("entry cells", d.fall.size(), row.entries);
    count("links", d.connect.size(), row.links);
    count("exits", d.box.size(), row.exits);

    LevelGrid grid(d);
    BoardFacts facts(grid);
    // Asks whether the fact is given, not what it holds, so a stated 0 is checked too.
    if (row.swaps) count("swaps", static_cast<size_t>(facts.lineSwaps()), *row.swaps);
    if (row.loops) {
        auto conveyors = facts.conveyors();
        // "no closed loops" can never equal a list of numbers, so faulty conveyors are reported
        // whatever the row gives.
        differ("loops", conveyors.faults.empty() ? numbers(conveyors.loops) : "no closed loops", numbers(*row.loops));
    }
    // Both facts come from one result. If that has faults, a single "channel" problem stands for
    // both, even when the row gives only covered.
    if (row.channel || row.covered) {
        auto water = facts.water();
        if (!water.faults.empty()) {
            out.push_back({"row", "channel", "no channel from the source to the pool"});
        } else {
            if (row.channel) count("channel", static_cast<size_t>(water.channel), *row.channel);
            if (row.covered) count("covered", static_cast<size_t>(water.covered), *row.covered);
        }
    }
    if (row.sources) count("sources", static_cast<size_t>(facts.pieceSources()), *row.sources);
    if (row.straight) count("straight", static_cast<size_t>(facts.straightLinks()), *row.straight);
    namedCells(d, row, out);
    return out;
}

}  // namespace vex
