#pragma once
// Reading the "board" section of a scene dump in tests: the cells' types and
// a side swap that lines up three.
#include <nlohmann/json.hpp>

#include <utility>
#include <vector>

namespace vex::test {

struct DumpedSwap {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// Type of each cell, [x][y]; a hole is -2.
inline std::vector<std::vector<int>> dumpedTypes(const nlohmann::json& board) {
    std::vector<std::vector<int>> t(board["width"].get<size_t>(), std::vector<int>(board["height"].get<size_t>(), -1));
    for (const auto& c : board["cells"])
        t[c["x"].get<size_t>()][c["y"].get<size_t>()] = c["hole"].get<bool>() ? -2 : c["type"].get<int>();
    return t;
}

// A side swap of two animals that makes three in a row or column.
inline bool findMatchingSwap(std::vector<std::vector<int>> t, DumpedSwap& out) {
    const int w = static_cast<int>(t.size()), h = w ? static_cast<int>(t[0].size()) : 0;
    auto animal = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && t[x][y] >= 1 && t[x][y] <= 6; };
    auto line = [&](int x, int y) {
        if (!animal(x, y)) return false;
        const int k = t[x][y];
        int run = 1;
        for (int i = x - 1; animal(i, y) && t[i][y] == k; --i) ++run;
        for (int i = x + 1; animal(i, y) && t[i][y] == k; ++i) ++run;
        if (run >= 3) return true;
        run = 1;
        for (int j = y - 1; animal(x, j) && t[x][j] == k; --j) ++run;
        for (int j = y + 1; animal(x, j) && t[x][j] == k; ++j) ++run;
        return run >= 3;
    };
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            for (auto [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
                const int bx = x + dx, by = y + dy;
                if (!animal(x, y) || !animal(bx, by)) continue;
                std::swap(t[x][y], t[bx][by]);
                const bool match = line(x, y) || line(bx, by);
                std::swap(t[x][y], t[bx][by]);
                if (match) {
                    out = {x, y, bx, by};
                    return true;
                }
            }
    return false;
}

}  // namespace vex::test
