#pragma once
// What the greedy player reads off a board once per turn, before it values
// the swaps: the water front, the cells each carrot must see cleared on its
// way to an exit (through links and along conveyors), and how soon each deer
// of a holiday board escapes.
#include <vector>

#include "WaterFront.h"
#include "app/MyTool/LevelDefinition.h"

namespace vex {

class LogicLayer;

class TargetMap {
public:
    using Cell = LevelCell;

    struct Carrot {
        Cell at;
        // Cells that must be cleared for it to reach its exit; the way's
        // conveyor steps come on their own. No exit on its way: far.
        int toExit = 0;
        bool exit = false;
    };

    explicit TargetMap(const LogicLayer& board);

    const WaterFront& front() const { return _front; }
    const std::vector<Carrot>& carrots() const { return _carrots; }
    // The carrot whose way runs through the cell, below it; -1 for none.
    int carrotBelow(Cell c) const { return inside(c) ? _carrotOf[index(c)] : -1; }
    // The value of removing a deer at the cell: more the nearer it is to
    // escaping; 0 for no deer.
    double deer(Cell c) const { return inside(c) ? _deer[index(c)] : 0.0; }
    bool anyDeer() const { return _anyDeer; }

    int index(Cell c) const { return c.x * _height + c.y; }
    bool inside(Cell c) const { return c.x >= 0 && c.x < _width && c.y >= 0 && c.y < _height; }
    int cells() const { return _width * _height; }

    static constexpr int FAR = 99;

private:
    void walkCarrot(const LogicLayer& board, Cell from);

    int _width = 0, _height = 0;
    WaterFront _front;
    std::vector<Carrot> _carrots;
    std::vector<int> _carrotOf;
    std::vector<double> _deer;
    bool _anyDeer = false;
};

}  // namespace vex
