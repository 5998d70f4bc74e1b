/*
 * Gives one index-based view of six differently typed lists, and works out orders and line breaks
 * on top of it. The order functions return index lists and leave the level alone; reorder applies
 * such a list. Line breaks are read from the order the items have at the time of the call, so a
 * list has to be reordered before rows or defaultForm is asked about it.
 */
#include "ListOrder.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <tuple>

#include "app/define/ObsCollection.h"

namespace vex {

namespace {

using O = ObsCollection;

// Grounds sharing a cell: floor, lock, conveyor, then fences.
int groundRank(int type) {
    switch (type) {
        case O::bubble: case O::water: case O::pool: return 0;
        case O::spidernet: case O::spidernetwhite: return 1;
        case O::streak: return 2;
        // Fences have no case of their own: a type not named above sorts last within its cell.
        default: return 3;
    }
}

// The list is rebuilt from order alone: {2, 0, 1} turns a, b, c into c, a, b. An index left out
// would drop its item and a repeated one would double it, so order must name each index once.
template <class T>
void permute(std::vector<T>& items, const std::vector<size_t>& order) {
    std::vector<T> out;
    out.reserve(order.size());
    for (size_t i : order) out.push_back(items[i]);
    items = std::move(out);
}

}  // namespace

// These names are both written to the file and searched for in it, and their length sets the
// indent of continued lines.
std::string_view ListOrder::key(LevelList list) {
    switch (list) {
        case LevelList::stone: return "stone";
        case LevelList::obstruct: return "obstruct";
        case LevelList::ground: return "ground";
        case LevelList::fall: return "fall";
        case LevelList::connect: return "connect";
        case LevelList::box: return "box";
    }
    return "";
}

bool ListOrder::fromKey(std::string_view key, LevelList& out) {
    // Compares against key() itself, so the two directions cannot drift apart. On false, out keeps
    // its value.
    for (LevelList list : LevelLayout::LISTS)
        if (ListOrder::key(list) == key) {
            out = list;
            return true;
        }
    return false;
}

size_t ListOrder::count(const LevelDefinition& d, LevelList list) {
    switch (list) {
        case LevelList::stone: return d.stone.size();
        case LevelList::obstruct: return d.obstruct.size();
        case LevelList::ground: return d.ground.size();
        case LevelList::fall: return d.fall.size();
        case LevelList::connect: return d.connect.size();
        case LevelList::box: return d.box.size();
    }
    return 0;
}

LevelCell ListOrder::cell(const LevelDefinition& d, LevelList list, size_t i) {
    switch (list) {
        case LevelList::stone: return d.stone[i];
        case LevelList::obstruct: return d.obstruct[i].cell;
        case LevelList::ground: return d.ground[i].cell;
        case LevelList::fall: return d.fall[i];
        case LevelList::connect: return d.connect[i].from;
        case LevelList::box: return d.box[i];
    }
    return {};
}

int ListOrder::type(const LevelDefinition& d, LevelList list, size_t i) {
    if (list == LevelList::obstruct) return d.obstruct[i].type;
    if (list == LevelList::ground) return d.ground[i].type;
    return -1;
}

namespace {

std::vector<size_t> sorted(const LevelDefinition& d, LevelList list, bool fromBottom) {
    std::vector<size_t> order(ListOrder::count(d, list));
    std::iota(order.begin(), order.end(), size_t{0});
    // Links keep their present order by default; from the bottom they do sort, by the cell they
    // leave.
    if (list == LevelList::connect && !fromBottom) return order;
    auto rank = [&](size_t i) {
        LevelCell c = ListOrder::cell(d, list, i);
        // Rows count upward, so the top row has the largest y. Negating it puts that row first in
        // an ascending sort: -8 comes before -7.
        int row = fromBottom ? c.y : -c.y;
        // Entry cells go by column first and, within a column, from the top down.
        if (list == LevelList::fall && !fromBottom) return std::make_tuple(c.x, -c.y, 0, 0);
        if (list == LevelList::ground)
            return std::make_tuple(row, c.x, groundRank(d.ground[i].type), d.ground[i].count);
        return std::make_tuple(row, c.x, 0, 0);
    };
    // Stable, so items with equal ranks, such as two on one cell, keep their present order and the
    // result is repeatable.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return rank(a) < rank(b); });
    return order;
}

}  // namespace

std::vector<size_t> ListOrder::defaultOrder(const LevelDefinition& d, LevelList list) {
    return sorted(d, list, false);
}

std::vector<size_t> ListOrder::bottomOrder(const LevelDefinition& d, LevelList list) {
    return sorted(d, list, true);
}

std::vector<size_t> ListOrder::channelOrder(const LevelDefinition& d) {
    // Starting from the default order settles which item is taken when several fit.
    std::vector<size_t> rest = defaultOrder(d, LevelList::ground);
    std::vector<size_t> order;
    // Moves the first match from rest to order, and returns false when there is none. Since a
    // taken item leaves rest, the loops below must end.
    auto take = [&](auto pick) {
        auto it = std::find_if(rest.begin(), rest.end(), pick);
        if (it == rest.end()) return false;
        order.push_back(*it);
        rest.erase(it);
        return true;
    };
    while (take([&](size_t i) { return d.ground[i].type == O::pool; })) {
    }
    auto water = [&](size_t i) { return d.ground[i].type == O::water; };
    // The water ground with count 2 starts the channel. Without one, the water stays in rest and
    // follows the default order.
    if (take([&](size_t i) { return water(i) && d.ground[i].count == 2; })) {
        // Each step goes on to a water cell beside the last one.
        while (take([&](size_t i) {
            LevelCell last = d.ground[order.back()].cell, c = d.ground[i].cell;
            // A distance of 1 means sharing a side; a diagonal gives 2. From (3,4) with water at
            // (3,5) and (4,4), the walk takes (3,5), as the higher row comes first in rest.
            return water(i) && std::abs(c.x - last.x) + std::abs(c.y - last.y) == 1;
        })) {
        }
    }
    // Water the walk did not reach is still in rest, so the result names each ground once.
    order.insert(order.end(), rest.begin(), rest.end());
    return order;
}

void ListOrder::reorder(LevelDefinition& d, LevelList list, const std::vector<size_t>& order) {
    switch (list) {
        case LevelList::stone: permute(d.stone, order); break;
        case LevelList::obstruct: permute(d.obstruct, order); break;
        case LevelList::ground: permute(d.ground, order); break;
        case LevelList::fall: permute(d.fall, order); break;
        case LevelList::connect: permute(d.connect, order); break;
        case LevelList::box: permute(d.box, order); break;
    }
}

std::vector<int> ListOrder::rows(const LevelDefinition& d, LevelList list, int perLine) {
    std::vector<int> lines;
    size_t n = count(d, list);
    for (size_t i = 0; i < n; ++i) {
        bool newRow = i == 0 || cell(d, list, i).y != cell(d, list, i - 1).y;
        // The first item always counts as a new row, so back() is not called on an empty vector.
        // Rows 5, 5, 5, 5, 4 with perLine 3 give {3, 1, 1}.
        if (newRow || lines.back() == perLine)
            lines.push_back(1);
        else
            ++lines.back();
    }
    // An empty vector is how ListForm says "one line".
    if (lines.size() == 1) lines.clear();
    return lines;
}

// perLine must be at least 1, since left shrinks by that much on each pass. Eight items at 3 a
// line give {3, 3, 2}.
std::vector<int> ListOrder::each(size_t count, int perLine) {
    std::vector<int> lines;
    for (size_t left = count; left > 0;) {
        size_t n = std::min(left, static_cast<size_t>(perLine));
        lines.push_back(static_cast<int>(n));
        left -= n;
    }
    if (lines.size() == 1) lines.clear();
    return lines;
}

ListForm ListOrder::defaultForm(const LevelDefinition& d, LevelList list) {
    ListForm form;
    // The other lists keep the plain ListForm: one line, no block.
    if (list == LevelList::obstruct || list == LevelList::ground) {
        form.block = true;
        form.lines = rows(d, list, DEFAULT_PER_LINE);
    }
    return form;
}

}  // namespace vex
