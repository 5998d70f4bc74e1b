#pragma once
// Swap input and resolution: a drag from a cell into a side neighbour
// swaps the two pieces (or bumps against a fence), 0.16 s later the swap
// is resolved into a combination, a match, or a swap back.
#include "app/MyTool/LevelDefinition.h"
#include "engine/core/math/Vec2.h"

namespace vex {

class BoardCombos;
class BoardDeadEnd;
class BoardGrid;
class BoardMatch;
class BoardTurn;
class LevelServices;
class LogicLayer;

class BoardSwap {
public:
    static constexpr float RESOLVE_SECONDS = 0.16f;
    static constexpr float MOVE_SECONDS = 0.1f;
    static constexpr float BACK_INPUT_SECONDS = 0.11f;
    static constexpr float BUMP_INPUT_SECONDS = 0.23f;
    static constexpr float BUMP_SECONDS = 0.1f;
    static constexpr int DRAG_ZORDER = 100;

    BoardSwap(LogicLayer& board, BoardGrid& grid, BoardTurn& turn, LevelServices* const& host, BoardMatch& match,
              BoardDeadEnd& deadEnd, BoardCombos& combos)
        : _board(board), _grid(grid), _turn(turn), _host(host), _match(match), _deadEnd(deadEnd), _combos(combos) {}

    bool onTouchBegan(Vec2 point);
    void onTouchMoved(Vec2 startPoint, Vec2 point);
    // The drag from a to b once the touch has reached b.
    void drag(LevelCell a, LevelCell b);
    bool twoPointMatch(LevelCell start, LevelCell target);
    void checkFirstMatch();
    void initFallSetting();
    void setChangeBallMovable(bool flag);
    // A swap is waiting for its resolution.
    bool pending() const { return _pending; }
    // A new set-up drops the swap in flight.
    void reset();

private:
    void resolve(LevelCell a, LevelCell b, int z);
    LogicLayer& _board;
    BoardGrid& _grid;
    BoardTurn& _turn;
    LevelServices* const& _host;
    BoardMatch& _match;
    BoardDeadEnd& _deadEnd;
    BoardCombos& _combos;
    bool _pending = false;
    LevelCell _from, _to;  // the swap waiting for its resolution
    int _z = 0;
};

}  // namespace vex
