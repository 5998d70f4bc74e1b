/*
 * Builds a playable board from a level definition, lets it drop until it rests and then freezes it
 * for inspection. The host answers the board's removal requests by timer instead of animation.
 */
#include "DeadEndBoard.h"

#include "engine/core/scene/Director.h"
#include "engine/core/scene/Scene.h"
#include "support/BoardProbe.h"

namespace vex {

// Without a callback or a board nothing is scheduled. The delay depends on the type alone.
void DeadEndBoard::Host::DecTarget(int type, Vec2 at, PieceView* view, float delay, int direction, bool keepView,
                                   Done onRemoved) {
    (void)at, (void)view, (void)delay, (void)direction, (void)keepView;
    if (onRemoved && board) board->runLater(board->timings().removalFor(type), std::move(onRemoved));
}

DeadEndBoard::DeadEndBoard(Scene& scene, const LevelDefinition& level) {
    _board = LogicLayer::create(&_host);
    _host.board = _board.get();
    LogicLayer& b = *_board;
    b.setWidthAndHeight(level.width, level.height);
    for (const LevelCell& c : level.stone) b.setStone(c.x, c.y);
    for (const LevelPlaced& p : level.obstruct) b.setObstruct(p.type, p.count, p.cell, true);
    for (const LevelPlaced& g : level.ground) b.setGround(g.type, g.count, g.cell);
    b.initDir();
    b.initPositionInfo();
    b.initConfig();
    b.initBack();
    scene.addChild(_board.get());
    // Boards without a move: the first drop settles without the turn end,
    // which would reshuffle them.
    b.beganFall();
    probe(b)._gameState = GameState::waitEndBuy;
    // At most 600 frames of 1/60 s, or 10 simulated seconds, so a board that never rests can't
    // hang the caller.
    for (int i = 0; i < 600 && !b.isSettled(); ++i) Director::getInstance()->drawFrame(1.f / 60.f);
    probe(b)._gameState = GameState::start;
    _settled = b.isSettled();
    // A level obstacle whose cell holds another type after the drop also counts as not settled.
    for (const LevelPlaced& p : level.obstruct)
        if (b.obj(p.cell).type != p.type) _settled = false;
    // Held still and hidden: no frame moves it any more.
    _board->pause();
    _board->setVisible(false);
}

DeadEndBoard::~DeadEndBoard() {
    // Cleared first, so a removal request during teardown schedules nothing.
    _host.board = nullptr;
    _board->removeFromParent();
}

}  // namespace vex
