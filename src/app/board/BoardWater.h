#pragma once
// Water on the tournament boards: the clocks that move the water picture,
// the flow from every cell holding water into its open neighbours and the
// pool, and the shake of the fish at the end of a turn.
namespace vex {

class BoardGrid;
class BoardTurn;
class LevelServices;

class BoardWater {
public:
    // Seconds after which the two clocks of the "water" program start again.
    static constexpr float PERIOD_X = 4.f;
    static constexpr float PERIOD_Y = 6.f;

    BoardWater(BoardGrid& grid, BoardTurn& turn, LevelServices* const& host)
        : _grid(grid), _turn(turn), _host(host) {}

    // Advances the clocks and hands them to the "water" program.
    void changeWater(float dt);
    // One scan of the flow, column by column; a cell filled in the scan
    // passes its water on when the scan reaches it.
    void checkWater();
    void shakeFish();

private:
    BoardGrid& _grid;
    BoardTurn& _turn;
    LevelServices* const& _host;
};

}  // namespace vex
