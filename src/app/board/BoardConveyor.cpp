#include "app/board/BoardConveyor.h"

#include <cstdlib>

#include "app/GameManager/ConstantsManager.h"
#include "app/board/LogicLayer.h"

namespace vex {

namespace {
using K = ConstantsManager;
}  // namespace

void BoardConveyor::moveStreak() {
    if (!moveRecords()) {
        // No loop on the board: the move ends at once, as any move with nothing to do.
        _turn.modes().streak = ModeState::done;
        return;
    }
    for (int x = 0; x < _grid.width(); ++x)
        for (int y = 0; y < _grid.height(); ++y) slideViews(x, y);
    auto* self = this;
    _board.runLater(REMATCH_SECONDS, [self] { self->rematch(); });
}

bool BoardConveyor::moveRecords() {
    bool any = false;
    for (int x = 0; x < _grid.width(); ++x)
        for (int y = 0; y < _grid.height(); ++y) {
            StructPosInfo& start = _grid.pos(x, y);
            if (!start.hasNext() || start._nextMoved) continue;
            start._nextMoved = true;
            any = true;
            // Walking the loop and swapping with its first cell each time moves
            // every content one cell forward; the walk ends back at the start.
            for (StructPosInfo* walked = start._next; walked && !walked->_nextMoved; walked = walked->_next) {
                start.exchangeInfo(*walked);
                _grid.exChange(start.center, walked->center);
                walked->_nextMoved = true;
            }
        }
    return any;
}

void BoardConveyor::slideViews(int x, int y) {
    StructPosInfo& cell = _grid.pos(x, y);
    cell.rowInfo = &_grid.rowInfo(x, y);
    if (!cell._pre) return;
    const LevelCell from = cell._pre->center;
    const int d = std::abs(from.x - x) + std::abs(from.y - y);
    const auto preStep = cell._pre->getDeltaPos();
    const auto ownStep = cell.getDeltaPos();
    if (!preStep || !ownStep) {
        // A loop of jump links only has no direction to slide in: its views jump.
        if (PieceViewPtr view = _grid.obj(x, y).obj) view->setPosition(cell.getPosition());
        for (BoardNodeView* floor : {cell.bub.get(), cell.lock.get(), cell.spider.get(), cell.spiderUp.get()})
            if (floor) floor->setPosition(cell.getPosition());
        cell._nextMoved = false;
        return;
    }
    StructObjInfo& piece = _grid.obj(x, y);
    PieceViewPtr view = piece.obj;
    const bool jump = d > 1;
    if (view) {
        piece.stopJump();
        const int z = view->getLocalZOrder();
        view->setLocalZOrder(z - K::zorderDiff);
        if (jump) {
            // The content leaves the far cell and enters this one from one step before it.
            PieceViewPtr copy = view->clone(piece.count);
            copy->moveBy(*preStep, SLIDE_SECONDS);
            _board.runLater(REMATCH_SECONDS, [copy] { copy->recycle(); });
            view->setPosition(cell.getPosition() - *ownStep);
            view->moveBy(*ownStep, SLIDE_SECONDS);
        } else {
            view->moveBy(*preStep, SLIDE_SECONDS);
        }
        _board.runLater(REMATCH_SECONDS, [view, z] { view->setLocalZOrder(z); });
    }
    if (jump)
        cell.resetPosInfo(true, *ownStep, cell.getPosition() - *ownStep, *preStep, true);
    else
        cell.resetPosInfo(false, *preStep, Vec2(), Vec2(), true);
    cell._nextMoved = false;
}

void BoardConveyor::rematch() {
    bool matched = false;
    for (int x = 0; x < _grid.width(); ++x)
        for (int y = 0; y < _grid.height(); ++y)
            if (_match.singleMatch({x, y})) matched = true;
    _turn.setEnableFill(matched ? FALL_AFTER_MATCH : SETTLE_AFTER_NONE);
    _turn.modes().streak = ModeState::done;
}

}  // namespace vex
