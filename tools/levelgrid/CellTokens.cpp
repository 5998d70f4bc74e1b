/*
 * Translates both ways between placed items and the characters of a layout cell. Pieces share one
 * letter table for both directions; floors, locks and conveyor steps are spelled out in pairs of
 * functions, so a character changed in one must be changed in its partner. Reading functions
 * return items with a default cell, which the caller has to supply.
 */
#include "CellTokens.h"

#include "app/define/ObsCollection.h"

namespace vex {

namespace {

using O = ObsCollection;

// Case matters: 'R' is rabbit and 'r' is rat. Both searches take the first match, so a letter must
// stand in the table only once.
struct Letter {
    char letter;
    int type;
};

// The letters of the level checker's board.
constexpr Letter LETTERS[] = {
    {'C', O::cat},      {'D', O::dog},     {'O', O::ox},       {'R', O::rabbit},   {'K', O::duck},
    {'P', O::pig},      {'S', O::special}, {'b', O::cabbage},  {'g', O::grass},    {'r', O::rat},
    {'t', O::carrot},   {'f', O::fish},    {'i', O::ice},      {'$', O::gamecoin}, {'z', O::catstone},
    {'o', O::changeBall},
};

}  // namespace

std::string CellTokens::piece(const LevelPlaced& p) {
    // Tested first because O::empty has no letter in the table; with another count it ends as "".
    if (p.type == O::empty && p.count == 1) return EMPTY;
    // Keeps '0' + count within the ten digits.
    if (p.count < 0 || p.count > 9) return "";
    for (const auto& l : LETTERS)
        if (l.type == p.type) return std::string{l.letter, static_cast<char>('0' + p.count)};
    return "";
}

std::optional<LevelPlaced> CellTokens::piece(char letter, char digit) {
    if (digit < '0' || digit > '9') return std::nullopt;
    for (const auto& l : LETTERS)
        if (l.letter == letter) return LevelPlaced{l.type, digit - '0', {}};
    return std::nullopt;
}

char CellTokens::floor(const LevelPlaced& g) {
    // The digit is the count itself: a bubble of 2 is '2'.
    if (g.type == O::bubble && g.count >= 1 && g.count <= 3) return static_cast<char>('0' + g.count);
    if (g.type == O::water && g.count == 1) return 'w';
    if (g.type == O::water && g.count == 2) return 'W';
    if (g.type == O::pool && g.count == 1) return 'p';
    return 0;
}

char CellTokens::lock(const LevelPlaced& g) {
    if (g.type == O::spidernet && g.count == 1) return 'n';
    if (g.type == O::spidernetwhite && g.count == 1) return 's';
    if (g.type == O::spidernetwhite && g.count == 2) return 'S';
    return 0;
}

std::optional<LevelPlaced> CellTokens::floor(char c) {
    if (c >= '1' && c <= '3') return LevelPlaced{O::bubble, c - '0', {}};
    if (c == 'w') return LevelPlaced{O::water, 1, {}};
    if (c == 'W') return LevelPlaced{O::water, 2, {}};
    if (c == 'p') return LevelPlaced{O::pool, 1, {}};
    return std::nullopt;
}

std::optional<LevelPlaced> CellTokens::lock(char c) {
    if (c == 'n') return LevelPlaced{O::spidernet, 1, {}};
    if (c == 's') return LevelPlaced{O::spidernetwhite, 1, {}};
    if (c == 'S') return LevelPlaced{O::spidernetwhite, 2, {}};
    return std::nullopt;
}

char CellTokens::step(LevelCell from, LevelCell to) {
    // y grows upwards, so '^' is y + 1. A diagonal, a longer way or the same cell twice ends as
    // JUMP.
    int dx = to.x - from.x, dy = to.y - from.y;
    if (dx == 1 && dy == 0) return '>';
    if (dx == -1 && dy == 0) return '<';
    if (dx == 0 && dy == 1) return '^';
    if (dx == 0 && dy == -1) return 'v';
    return JUMP;
}

// Does not look at the board's size, so the result may lie outside it and the caller must test
// that. On false, to is left as it was.
bool CellTokens::stepTarget(char c, LevelCell from, LevelCell& to) {
    switch (c) {
        case '>': to = {from.x + 1, from.y}; return true;
        case '<': to = {from.x - 1, from.y}; return true;
        case '^': to = {from.x, from.y + 1}; return true;
        case 'v': to = {from.x, from.y - 1}; return true;
        default: return false;
    }
}

}  // namespace vex
