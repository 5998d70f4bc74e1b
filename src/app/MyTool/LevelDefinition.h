#pragma once
// One level definition as read from its file: numbers and lists, checked
// once and then shared read-only by every LevelConfig made from it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vex {

struct LevelCell {
    int x = 0;
    int y = 0;
    bool operator==(const LevelCell&) const = default;
};

// [code, count]
struct LevelTarget {
    int code = 0;
    int count = 0;
};

// [code, percent]
struct LevelSpawn {
    int code = 0;
    int percent = 0;
};

// [{"type", "count"}, cell], for `obstruct` and `ground`
struct LevelPlaced {
    int type = 0;
    int count = 0;
    LevelCell cell;
};

// [from, to]
struct LevelLink {
    LevelCell from;
    LevelCell to;
};

// One failed check: which rule ("format", "rule 1" .. "rule 8"; the level
// checker adds catalogue rules from "rule 9"), which item
// ("obstruct item 3", "width") and what is wrong.
struct LevelProblem {
    std::string rule;
    std::string item;
    std::string text;
    // "<file>: <rule>: <item>: <text>"
    std::string message(std::string_view file) const;
};

class LevelDefinition {
public:
    int width = 9;
    int height = 9;
    int mode = 2;
    int move = 0;
    std::vector<LevelTarget> target;
    std::vector<int> starScore;
    std::vector<LevelSpawn> fallTypeAndProp;
    std::vector<LevelCell> stone;
    std::vector<LevelPlaced> obstruct;
    std::vector<LevelPlaced> ground;
    std::vector<LevelCell> fall;
    std::vector<LevelLink> connect;
    std::vector<LevelCell> box;

    // Nine columns: the board keeps carried-over pieces for nine columns.
    static constexpr int MAX_WIDTH = 9;
    // Only the screen bounds the rows; 32 rows of 32 points are twice the
    // design height, taller than any phone shows.
    static constexpr int MAX_HEIGHT = 32;
    // Floors, fences and a conveyor may share a cell: one layer floor, a net,
    // a web, four fences and a conveyor.
    static constexpr int GROUND_PER_CELL = 8;
    // Any list of the file; `ground` of the largest board.
    static constexpr int MAX_ITEMS = MAX_WIDTH * MAX_HEIGHT * GROUND_PER_CELL;

    // The thirteen keys, in the order the game's files write them.
    static const std::vector<std::string_view>& keys();

    struct Result {
        std::shared_ptr<const LevelDefinition> definition;  // null when refused
        std::vector<LevelProblem> problems;
        bool ok() const { return definition != nullptr; }
    };

    // Parses and checks a definition's JSON text (at most LevelFile::MAX_BYTES);
    // any problem refuses it.
    static Result parse(std::string_view text);

    // The checks of rules 1 to 8 on parsed values (parse runs them too).
    std::vector<LevelProblem> check() const;

    bool onBoard(LevelCell c) const { return c.x >= 0 && c.x < width && c.y >= 0 && c.y < height; }
    int targetCount(int code) const;  // 0 without such a target
};

}  // namespace vex
