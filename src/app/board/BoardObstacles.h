#pragma once
// The obstacles' own step after a player's turn: the modes are run in their
// fixed order (rats, grass, web and deer together, then the conveyors, then
// the cat stones once the board has settled), the moves of the web, the
// grass and the rats, and the carrots delivered at their exits.
#include <vector>

#include "app/MyTool/LevelDefinition.h"

namespace vex {

class BoardCatStones;
class BoardConveyor;
class BoardDeer;
class BoardGrid;
class BoardHits;
class BoardMatch;
class BoardTurn;
class LevelServices;
class LogicLayer;

class BoardObstacles {
public:
    BoardObstacles(LogicLayer& board, BoardGrid& grid, BoardTurn& turn, LevelServices* const& host, BoardMatch& match,
                   BoardHits& hits, BoardCatStones& catStones, BoardConveyor& conveyor, BoardDeer& deer)
        : _board(board), _grid(grid), _turn(turn), _host(host), _match(match), _hits(hits), _catStones(catStones),
          _conveyor(conveyor), _deer(deer) {}

    // One stage a call; true when no move of the turn is due or running.
    bool modeCheck();
    // The web creeps or thickens by one layer on one cell.
    void SpiderConquer();
    // Grass overgrows one piece beside it.
    void Conquer();
    // Every rat jumps onto an animal beside it and the two change places.
    void RatMove();
    // Landed carrots on exit cells go to the level screen.
    void checkCarrot();
    // Rats still jumping.
    int ratsInFlight() const { return _ratsInFlight; }

    // Seconds from a web's new layer to the end of its move.
    static constexpr float SPIDER_SECONDS = 0.5f;
    static constexpr float GRASS_JUMP_SECONDS = 0.4f;
    static constexpr float GRASS_JUMP_HEIGHT = 30.f;
    static constexpr float RAT_JUMP_SECONDS = 0.2f;
    static constexpr float RAT_JUMP_HEIGHT = 20.f;
    static constexpr float RAT_REMATCH_GATE = 0.22f;

private:
    struct Candidate {
        LevelCell cell;
        LevelCell source;
    };
    void spiderCandidates(bool specials, std::vector<Candidate>& out) const;
    void grassCandidates(bool specials, std::vector<Candidate>& out) const;
    void ratJump(LevelCell from, LevelCell to);
    void ratLanded(LevelCell from);
    const Candidate& draw(const std::vector<Candidate>& list) const;
    // Moves not built here end at once.
    void finishAtOnce(int& key);

    LogicLayer& _board;
    BoardGrid& _grid;
    BoardTurn& _turn;
    LevelServices* const& _host;
    BoardMatch& _match;
    BoardHits& _hits;
    BoardCatStones& _catStones;
    BoardConveyor& _conveyor;
    BoardDeer& _deer;
    std::vector<Candidate> _candidates;
    std::vector<LevelCell> _sides;
    std::vector<LevelCell> _exits;
    int _ratsInFlight = 0;
};

}  // namespace vex
