#pragma once
// The deer of a holiday board: deer appear among the bottom row's pieces,
// climb after every turn (twice from the third stage), escape over the top,
// and the large deer above the board follows the highest one and runs off
// after an escape. A stage change clears the board behind a banner.
#include <optional>
#include <vector>

#include "app/MyTool/LevelDefinition.h"
#include "app/Struct/BoardNodeView.h"
#include "app/Struct/PieceView.h"

namespace vex {

class BoardBoosts;
class BoardGrid;
class BoardMatch;
class BoardTurn;
class LevelServices;
class LogicLayer;

class BoardDeer {
public:
    BoardDeer(LogicLayer& board, BoardGrid& grid, BoardTurn& turn, LevelServices* const& host, BoardMatch& match,
              BoardBoosts& boosts)
        : _board(board), _grid(grid), _turn(turn), _host(host), _match(match), _boosts(boosts) {}

    // Seconds before the player may swap again: APPEAR_DELAY when deer were
    // placed, else 0. With a cell only that cell's piece becomes a deer.
    float changeDeer(std::optional<LevelCell> cell = std::nullopt);
    // The deer's obstacle move; sets `deer` done after its last step (at
    // once when no deer is on the board).
    void checkDeer();
    // The cell of the deer nearest the top when it is at most one climb away.
    std::optional<LevelCell> getTopDeerGrid() const;
    void updateDeer(float dt);
    void showDeerRunAway();
    void DeerClear();

    // A deer escaped over the top this stage (the level is lost at turn end).
    bool isDeerDead() const { return _isDeerDead; }
    // A cleared board starts its deer again.
    void resetDeerDead() { _isDeerDead = false; }

    static constexpr float APPEAR_DELAY = 0.2f;
    static constexpr float JUMP_SECONDS = 0.6f;
    static constexpr float REMATCH_SECONDS = 0.7f;
    static constexpr float FALL_AFTER_CLIMB = 0.3f;
    static constexpr float ESCAPE_RISE = 1.1f;  // cells above the cell centre
    static constexpr float LARGE_SCALE = 0.3f;
    static constexpr float LARGE_LIFT = 50.f;
    static constexpr int LARGE_Z = 20;
    static constexpr float CELL_SECONDS = 0.3f;  // the large deer runs one cell in this time
    static constexpr float RUN_EXTRA = 50.f;
    // Over the clipped piece layer (z 1000), so the window shows the deer alone.
    static constexpr int GUIDE_Z = 1100;
    static constexpr int BANNER_Z = 1000;
    static constexpr float BANNER_LIFT = 50.f;
    static constexpr float CLEAR_SECONDS = 2.f;
    static constexpr float BANNER_SECONDS = 2.2f;

private:
    bool onHolidayBoard() const;
    // Deer cells by the layers of the gravity links, bottom layer first.
    void collectDeer(std::vector<LevelCell>& out) const;
    // Every collected deer with an up link rises one cell, the upper ones first.
    void climbOnce();
    // The deer nearest the top (fewest up links to follow), leftmost on a tie.
    std::optional<LevelCell> topDeer(int* steps) const;
    void jumpViews();
    void finishClimb();

    LogicLayer& _board;
    BoardGrid& _grid;
    BoardTurn& _turn;
    LevelServices* const& _host;
    BoardMatch& _match;
    BoardBoosts& _boosts;
    bool _isDeerDead = false;
    bool _isDeerClear = false;
    bool _enableDeerMove = true;
    BoardNodeViewPtr _curDeer;  // the large deer above a holiday board
    std::vector<LevelCell> _deer;
    std::vector<LevelCell> _eligible;
    std::vector<LevelCell> _rest;
    std::vector<PieceViewPtr> _running;  // escaping views already on their way

    friend class BoardProbe;
};

}  // namespace vex
