#pragma once
// Cat stones: a charged stone throws up to four cats onto the plain animals
// of the board, which turn into cats where they land; once every cat has
// landed the board is matched again and the stones are asked once more.
#include <vector>

#include "app/MyTool/LevelDefinition.h"

namespace vex {

class BoardGrid;
class BoardMatch;
class BoardTurn;
class LevelServices;
class LogicLayer;

class BoardCatStones {
public:
    BoardCatStones(LogicLayer& board, BoardGrid& grid, BoardTurn& turn, LevelServices* const& host, BoardMatch& match)
        : _board(board), _grid(grid), _turn(turn), _host(host), _match(match) {}

    // The throw of every charged stone; ends with `checkcat` done (nothing
    // to throw) or, after the rematch of the landed cats, doing again.
    void checkCatStone();
    // Cats still in the air.
    int inFlight() const { return _inFlight; }

    static constexpr int CATS_PER_STONE = 4;
    static constexpr float WAIT_SECONDS = 0.7f;   // the icon waits on its stone
    static constexpr float GROW_SECONDS = 0.2f;   // then grows to half size
    static constexpr float FLY_SECONDS = 0.6f;    // then flies to its target
    static constexpr float ICON_RISE = 20.f;      // above the stone's centre
    static constexpr float REMATCH_GATE = 0.32f;  // gravity after a match of landed cats

private:
    void land(LevelCell target);
    void checkFinish();

    LogicLayer& _board;
    BoardGrid& _grid;
    BoardTurn& _turn;
    LevelServices* const& _host;
    BoardMatch& _match;
    int _inFlight = 0;
    std::vector<LevelCell> _stones, _cats, _others;
};

}  // namespace vex
