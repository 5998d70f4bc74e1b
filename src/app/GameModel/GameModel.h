#pragma once
// Holds the current level, kept in step with the player record.
namespace vex {

class GameModel {
public:
    GameModel() = default;
    int getCurLevel() const { return _curLevel; }
    void setCurLevel(int level) { _curLevel = level; }

private:
    int _curLevel = 1;
};

// The one instance (made on first use when start-up has not made it).
GameModel& gameModel();
void installGameModel();

}  // namespace vex
