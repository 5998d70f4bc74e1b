#pragma once
// A board set up from a level definition the way the level screen does,
// minus the start reshuffle, and settled headless in a scene it stays in,
// paused and hidden, until it is destroyed.
#include <string>

#include "app/MyTool/LevelDefinition.h"
#include "app/board/LogicLayer.h"
#include "engine/core/base/Random.h"

namespace vex {

class Scene;

class DeadEndBoard {
public:
    // Every cell of `level` must hold a piece: none is drawn.
    DeadEndBoard(Scene& scene, const LevelDefinition& level);
    ~DeadEndBoard();
    DeadEndBoard(const DeadEndBoard&) = delete;
    DeadEndBoard& operator=(const DeadEndBoard&) = delete;

    LogicLayer& board() { return *_board; }
    // False when the board did not settle, or settling changed a piece.
    bool settled() const { return _settled; }

private:
    class Host : public LevelServices {
    public:
        LogicLayer* board = nullptr;
        Random random{1};
        int createObjType() override { return random.nextInt(1, 6); }
        void DecTarget(int type, Vec2 at, PieceView* view, float delay, int direction, bool keepView,
                       Done onRemoved = {}) override;
        float screenScale() const override { return 0.5f; }
    };

    Host _host;
    RefPtr<LogicLayer> _board;
    bool _settled = false;
};

}  // namespace vex
