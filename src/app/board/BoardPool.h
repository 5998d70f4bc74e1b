#pragma once
// The road of a tournament board once its water has reached the pool: five
// more moves, the ice and fish broken by flights from the pool, up to three
// bonus specials, the exit portals, the pool drained, the bonus fish, and
// the next board of the run or the end of the run.
#include <optional>

#include "app/MyTool/LevelDefinition.h"
#include "engine/core/math/Vec2.h"

namespace vex {

class BoardGrid;
class BoardHits;
class BoardTurn;
class LevelServices;
class LogicLayer;
class StructObjInfo;
class StructPosInfo;

class BoardPool {
public:
    // Portals: the exits under the bottom row, the entries over the top row.
    static constexpr int EXIT_PORTALS = 1;
    static constexpr int ENTRY_PORTALS = 2;
    static constexpr int MOVES_WON = 5;
    static constexpr int MAX_BONUS_SPECIALS = 3;

    BoardPool(LogicLayer& board, BoardGrid& grid, BoardTurn& turn, LevelServices* const& host, BoardHits& hits)
        : _board(board), _grid(grid), _turn(turn), _host(host), _hits(hits) {}

    // The water reached the pool: at the end of a turn (five more moves) or
    // at the level's end (none); clearIce follows.
    void poolReached(bool atLevelEnd);
    // The state steps, one frame each.
    void clearIce();
    void clearPool();
    void changeLogic();
    // Up to three pieces of the columns become specials; the exits open.
    void giveBonus();
    void addChangeLogicTrans(int kind);
    // The bottle has drained: the water power show.
    void playWater();

    // The centre of the pool's cells, once set-up has placed a pool.
    bool hasPool() const { return _poolPos.has_value(); }
    void setPoolPos(Vec2 centre) { _poolPos = centre; }

private:
    Vec2 poolCentre() const;
    // Hits the piece until it is gone, at most once per layer of it and of its locks.
    void hitAway(StructObjInfo& piece, StructPosInfo& cell);

    LogicLayer& _board;
    BoardGrid& _grid;
    BoardTurn& _turn;
    LevelServices* const& _host;
    BoardHits& _hits;
    std::optional<Vec2> _poolPos;

    friend class BoardProbe;
};

}  // namespace vex
