#pragma once
// The board's work of one frame: deferred steps, the special queue, blast
// waves, hits, special effects, the pending swap result, the gravity gate,
// gravity, the settle scan and the settle; then the timers: finished
// animations, the combo window, the hint timer and one turn-end step.
#include <functional>
#include <vector>

#include "app/MyTool/LevelDefinition.h"

namespace vex {

class BoardDeadEnd;
class BoardDeer;
class BoardGravity;
class BoardGrid;
class BoardHits;
class BoardMatch;
class BoardPool;
class BoardSpecials;
class BoardSwap;
class BoardTurn;
class BoardWater;
class LevelServices;
class LogicLayer;

class BoardFrame {
public:
    BoardFrame(LogicLayer& board, BoardGrid& grid, BoardTurn& turn, LevelServices* const& host, BoardSwap& swap,
               BoardMatch& match, BoardGravity& gravity, BoardHits& hits, BoardSpecials& specials,
               BoardDeadEnd& deadEnd, BoardDeer& deer, BoardWater& water, BoardPool& pool)
        : _board(board), _grid(grid), _turn(turn), _host(host), _swap(swap), _match(match), _gravity(gravity),
          _hits(hits), _specials(specials), _deadEnd(deadEnd), _deer(deer), _water(water), _pool(pool) {
        _recheck.reserve(81);
        // Swapped with the turn's queue each frame: both keep room for a busy frame.
        _running.reserve(STEPS);
    }

    void update(float dt);
    void update3(float dt);
    void playHumanVoice();
    void showWordVoice(int image);
    // The hang guard: counts the seconds a turn stays unsettled.
    void guard(float dt);
    // Simulated seconds the current turn has been unsettled.
    float unsettled() const { return _unsettled; }

private:
    void settle();
    LogicLayer& _board;
    BoardGrid& _grid;
    BoardTurn& _turn;
    LevelServices* const& _host;
    BoardSwap& _swap;
    BoardMatch& _match;
    BoardGravity& _gravity;
    BoardHits& _hits;
    BoardSpecials& _specials;
    BoardDeadEnd& _deadEnd;
    BoardDeer& _deer;
    BoardWater& _water;
    BoardPool& _pool;
    std::vector<LevelCell> _recheck;
    static constexpr size_t STEPS = 128;
    std::vector<std::function<void()>> _running;
    float _unsettled = 0.f;
};

}  // namespace vex
