#pragma once
// The obstacles' own step after a player's turn: the modes are run in their
// fixed order (rats, grass, web and deer together, then the conveyors, then
// the cat stones once the board has settled), and the web's creep.
#include <vector>

#include "app/MyTool/LevelDefinition.h"

namespace vex {

class LogicLayer;

class BoardObstacles {
public:
    explicit BoardObstacles(LogicLayer& board) : _b(board) {}

    // One stage a call; true when no move of the turn is due or running.
    bool modeCheck();
    // The web creeps or thickens by one layer on one cell.
    void SpiderConquer();

    // Seconds from a web's new layer to the end of its move.
    static constexpr float SPIDER_SECONDS = 0.5f;

private:
    struct Candidate {
        LevelCell cell;
        LevelCell source;
    };
    void spiderCandidates(bool specials, std::vector<Candidate>& out) const;
    // Moves not built yet end at once.
    void finishAtOnce(int& key);

    LogicLayer& _b;
    std::vector<Candidate> _candidates;
};

}  // namespace vex
