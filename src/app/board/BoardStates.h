#pragma once
// The turn end, one step a frame: after a settled turn the obstacles'
// step, the move search, then the level screen's end decision; play goes
// on, the out-of-moves road or the result follows.
namespace vex {

class LogicLayer;

class BoardStates {
public:
    explicit BoardStates(LogicLayer& board) : _b(board) {}

    void checkGameState(float dt);
    // True when no obstacle mode is doing or wait.
    bool isModeDone() const;
    // The obstacles' own step; true when nothing is due or running.
    bool modeCheck();
    void endGame();
    void continueLayer();
    void recheckGame();

private:
    void gameOverCheck();
    void gameOver();
    LogicLayer& _b;
};

}  // namespace vex
