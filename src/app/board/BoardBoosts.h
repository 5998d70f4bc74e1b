#pragma once
// What boosts and powers do to the board: the shovel, the arrow pair, the
// clear-all pass, every plain animal made special, and a draw of distinct
// numbers.
#include <vector>

#include "engine/core/math/Vec2.h"

namespace vex {

class LogicLayer;

class BoardBoosts {
public:
    explicit BoardBoosts(LogicLayer& board) : _b(board) {}

    // True when the cell's piece is one the shovel takes.
    bool forceRemove(int x, int y);
    // From an accepted shovel until its hit has opened the gravity gate.
    bool shovelling() const { return _shovelling; }
    void reset() { _shovelling = false; }
    // Two sparks from `from`: one plain animal becomes a line, another a cross.
    void initTwo(Vec2 from);
    void clearAll();
    void allSpecial();
    // k different whole numbers from 1 to n (k above n is cut to n).
    static std::vector<int> getRandomInArea(int n, int k);

private:
    LogicLayer& _b;
    bool _shovelling = false;
};

}  // namespace vex
