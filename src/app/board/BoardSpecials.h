#pragma once
// Special pieces going off: the line blast walking out one cell a frame,
// the cross's rings, and the super's collector that lights one kind of
// piece after another and lets them go together once its beams have ended.
#include <optional>
#include <vector>

#include "app/MyTool/LevelDefinition.h"
#include "app/Struct/BoardNodeView.h"

namespace vex {

class BoardGrid;
class BoardHits;
class BoardTurn;
class LevelServices;
class LogicLayer;
class StructObjInfo;

// One running collector of a super piece.
struct SuperCollector {
    float next = 0.1f;
    bool over = false;
    StructObjInfo* info = nullptr;
    int type = -1;
    std::vector<StructObjInfo*> bindArray;
    std::vector<float> beams;  // seconds each lit piece's beam still runs
    int arrow = 0;
    std::vector<BoardNodeViewPtr> effects;  // the super's glow and the rings on lit pieces
};

class BoardSpecials {
public:
    // Scoring kinds of a line: a special going off, lit by a super with a
    // special partner (and line + line), part of cross + line.
    static constexpr int SCORE_PLAIN = 0;
    static constexpr int SCORE_LIT = 1;
    static constexpr int SCORE_CROSS_LINE = 2;
    // A lit piece's ring shows once the beam to it has grown to full length.
    static constexpr float RING_SHOWS = 0.5f;

    BoardSpecials(LogicLayer& board, BoardGrid& grid, BoardTurn& turn, LevelServices* const& host, BoardHits& hits)
        : _board(board), _grid(grid), _turn(turn), _host(host), _hits(hits) {
        _step.reserve(32);
        _kinds.reserve(16);
    }

    void runLine(int x, int y, int direction, bool quiet = false, bool variant = false, int scoring = 0);
    void runCircle(int x, int y);
    void runC(int x, int y, int radius, int kind, int scoring);
    void runSuperAndNotSuper(LevelCell super, std::optional<LevelCell> partner = std::nullopt);
    void connect(float dt);
    // Fires the effects queued so far by removed specials.
    void fireQueued();

private:
    void light(SuperCollector& c, StructObjInfo& piece);
    void beamEnded(const SuperCollector& c, StructObjInfo& lit);
    void finish(SuperCollector& c);
    void mergeWave(size_t index);
    void blastCheck(LevelCell c);

    LogicLayer& _board;
    BoardGrid& _grid;
    BoardTurn& _turn;
    LevelServices* const& _host;
    BoardHits& _hits;
    std::vector<StructObjInfo*> _step;
    std::vector<int> _kinds;  // the level's animal types, while a super picks one
};

}  // namespace vex
