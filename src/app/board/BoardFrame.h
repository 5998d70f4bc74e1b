#pragma once
// The board's work of one frame: deferred steps, the special queue, blast
// waves, hits, special effects, the pending swap result, the gravity gate,
// gravity, the settle scan and the settle; then the timers: finished
// animations, the combo window, the hint timer and one turn-end step.
#include <functional>
#include <vector>

#include "app/MyTool/LevelDefinition.h"

namespace vex {

class LogicLayer;

class BoardFrame {
public:
    explicit BoardFrame(LogicLayer& board) : _b(board) { _recheck.reserve(81); }

    void update(float dt);
    void update3(float dt);
    void playHumanVoice();
    void showWordVoice(int image);
    // The hang guard: counts the seconds a turn stays unsettled.
    void guard(float dt);

private:
    void settle();
    LogicLayer& _b;
    std::vector<LevelCell> _recheck;
    std::vector<std::function<void()>> _running;
};

}  // namespace vex
