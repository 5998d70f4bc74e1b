#pragma once
// The items of a level's cell lists seen alike: their count, the cell each
// names, the order a layout writes them in unless told otherwise, and the
// line breaks of a list broken at each new row.
#include <string>
#include <string_view>
#include <vector>

#include "LevelLayout.h"

namespace vex {

class ListOrder {
public:
    static std::string_view key(LevelList list);
    // The list of a file key, false when there is none.
    static bool fromKey(std::string_view key, LevelList& out);

    static size_t count(const LevelDefinition& d, LevelList list);
    // The cell an item names: a link's cell is the one it leaves.
    static LevelCell cell(const LevelDefinition& d, LevelList list, size_t i);
    // The type of a placed item; -1 for a list of cells or links.
    static int type(const LevelDefinition& d, LevelList list, size_t i);

    // Item indexes in the order a layout gives when it names none: rows from
    // the top, left to right (entry cells: columns from the left); grounds on
    // one cell floor, lock, conveyor, fences; links as they stand.
    static std::vector<size_t> defaultOrder(const LevelDefinition& d, LevelList list);
    // Rows from the bottom, left to right; grounds on one cell as above.
    static std::vector<size_t> bottomOrder(const LevelDefinition& d, LevelList list);
    // Grounds: the pool, then the water cells from the source along their
    // channel, then the rest in the default order.
    static std::vector<size_t> channelOrder(const LevelDefinition& d);
    // Puts the list's items in the given order (indexes into the present one).
    static void reorder(LevelDefinition& d, LevelList list, const std::vector<size_t>& order);

    // Items per line when a new row starts a new line and a line holds at
    // most perLine items.
    static std::vector<int> rows(const LevelDefinition& d, LevelList list, int perLine);
    // Items per line when every line holds perLine items but the last.
    static std::vector<int> each(size_t count, int perLine);
    // The form a layout gives a list when it names none.
    static ListForm defaultForm(const LevelDefinition& d, LevelList list);
    // Obstruct and ground lists are broken at rows, three items a line.
    static constexpr int DEFAULT_PER_LINE = 3;
};

}  // namespace vex
