#pragma once
// A level definition together with how its file lays out each cell list:
// whether the list opens on a line of its own and how many items each line
// holds. The items' order is the definition's own.
#include <array>
#include <cstddef>
#include <vector>

#include "app/MyTool/LevelDefinition.h"

namespace vex {

enum class LevelList { stone, obstruct, ground, fall, connect, box };

struct ListForm {
    bool block = false;      // "[n, [" ends its line; items follow indented by four
    std::vector<int> lines;  // items per line; empty: all on one line
    bool operator==(const ListForm&) const = default;
};

struct LevelLayout {
    static constexpr std::array<LevelList, 6> LISTS{LevelList::stone, LevelList::obstruct, LevelList::ground,
                                                     LevelList::fall,  LevelList::connect,  LevelList::box};

    LevelDefinition level;
    std::array<ListForm, 6> forms;

    ListForm& form(LevelList list) { return forms[static_cast<size_t>(list)]; }
    const ListForm& form(LevelList list) const { return forms[static_cast<size_t>(list)]; }
};

}  // namespace vex
