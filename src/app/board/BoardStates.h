#pragma once
// The turn end, one step a frame: after a settled turn the obstacles'
// step, the move search and the reshuffle, then the level screen's end
// decision; play goes on, the out-of-moves road, the end bonus that turns
// the moves left into specials, or the result follows.
namespace vex {

class BoardDeadEnd;
class BoardDeer;
class BoardGrid;
class BoardHits;
class BoardObstacles;
class BoardPool;
class BoardSwap;
class BoardTurn;
class BoardWater;
class LevelServices;
class LogicLayer;

class BoardStates {
public:
    // The diamond-pack offer opens beside the out-of-moves offer below this.
    static constexpr int DIAMOND_PACK_BELOW = 100;

    BoardStates(LogicLayer& board, BoardGrid& grid, BoardTurn& turn, LevelServices* const& host, BoardSwap& swap,
                BoardHits& hits, BoardDeadEnd& deadEnd, BoardDeer& deer, BoardWater& water, BoardPool& pool,
                BoardObstacles& obstacles)
        : _board(board), _grid(grid), _turn(turn), _host(host), _swap(swap), _hits(hits), _deadEnd(deadEnd),
          _deer(deer), _water(water), _pool(pool), _obstacles(obstacles) {}

    void checkGameState(float dt);
    // True when no obstacle mode is doing or wait.
    bool isModeDone() const;
    // The obstacles' own step; true when nothing is due or running.
    bool modeCheck();
    void endGame();
    void continueLayer();
    void recheckGame();
    // Marks every settled special and queues it; true when nothing is left to fire.
    bool runGameOver();
    // Spends one move on a bonus special; false when no move is left.
    bool runBonus();
    // The end-bonus banner; bonusOver follows when it ends.
    void showBonus();

private:
    void gameOverCheck();
    void gameOver();
    // 0.3 s after gameOver: the result, or on a tournament board the bottle or the pool first.
    void endRoad();
    void bonusOver(bool again);
    void afterRunGameOver(bool again);
    void checkRunBonus(float dt);
    void arrive(int x, int y);
    LogicLayer& _board;
    BoardGrid& _grid;
    BoardTurn& _turn;
    LevelServices* const& _host;
    BoardSwap& _swap;
    BoardHits& _hits;
    BoardDeadEnd& _deadEnd;
    BoardDeer& _deer;
    BoardWater& _water;
    BoardPool& _pool;
    BoardObstacles& _obstacles;
};

}  // namespace vex
