#pragma once
// The characters of a layout cell, six to a cell: mark, piece (two), floor,
// lock, conveyor; '.' where the cell has none of that kind.
#include <optional>
#include <string>

#include "app/MyTool/LevelDefinition.h"

namespace vex {

struct CellGrounds {
    std::optional<LevelPlaced> floor;  // bubble, water or pool
    std::optional<LevelPlaced> lock;   // net or web
    std::optional<LevelPlaced> conveyor;
};

class CellTokens {
public:
    static constexpr size_t WIDTH = 6;
    static constexpr char NONE = '.';

    // Marks.
    static constexpr char ENTRY = 'v';
    static constexpr char EXIT = 'E';
    static constexpr char ENTRY_EXIT = 'B';
    static constexpr char JUMP = '*';
    // Pieces other than a placed piece.
    static constexpr const char* RANDOM = "..";
    static constexpr const char* HOLE = "##";
    static constexpr const char* EMPTY = "__";

    // A placed piece as letter and count; empty when it has no letter or
    // its count is not one digit.
    static std::string piece(const LevelPlaced& p);
    // The piece a letter and digit name.
    static std::optional<LevelPlaced> piece(char letter, char digit);

    // Floor and lock characters of a ground item; 0 when it has none.
    static char floor(const LevelPlaced& g);
    static char lock(const LevelPlaced& g);
    static std::optional<LevelPlaced> floor(char c);
    static std::optional<LevelPlaced> lock(char c);

    // The conveyor character towards the next cell, JUMP for any other cell.
    static char step(LevelCell from, LevelCell to);
    // The next cell of a step character; false for JUMP and others.
    static bool stepTarget(char c, LevelCell from, LevelCell& to);
};

}  // namespace vex
