/*
 * Turns hits into removals. A hit is a mark, toSetOff, plus an entry in the turn's runBackArray;
 * roundCheck and catchRat set both for obstacles beside a hit cell, and runBack later decides what
 * the hit does. The entries are plain pointers to records the grid owns, so a piece may move
 * between being queued and being processed.
 */
#include "app/board/BoardHits.h"

#include <optional>

#include "app/board/LogicLayer.h"
#include "app/define/ObsCollection.h"

namespace vex {

namespace {
using O = ObsCollection;
}  // namespace

void BoardHits::runBack(StructObjInfo* piece) {
    if (!piece) return;
    StructObjInfo& p = *piece;
    const LevelCell c = p.getId();
    if (!_grid.isValid(c)) return;
    // These types aren't removed by a hit, so only the mark is dropped.
    if (p.type == O::stone || p.type == O::carrot || p.type == O::pool || p.type == O::changeBall) {
        p.toSetOff = false;
        return;
    }
    if (!p.isRemovable()) return;
    // A record queued twice loses its mark on the first run, so the second does nothing. justMatch
    // shields a special that singleMatch has just made, since that piece is marked along with the
    // rest of its run.
    if (!p.toSetOff || p.justMatch > 0.f) {
        p.toSetOff = false;
        return;
    }
    StructPosInfo& cell = _grid.pos(c);
    if (p.count > 0) {
        // The lock takes the whole hit: the piece keeps its layers and loses only its mark.
        if (cell.isLocked()) {
            std::optional<int> taken = cell.unLock();
            if (taken && *taken == O::spidernetwhite && _turn.modes().spidernet != ModeState::disable)
                _turn.modes().spidernet = ModeState::done;
            p.toSetOff = false;
            return;
        }
        if (p.type == O::grass && _turn.modes().grass != ModeState::disable) _turn.modes().grass = ModeState::done;
        if (p.isSuper() && !p.superEffectRunned) {
            // Not removed: its collector starts and keeps the record.
            _specials.runSuperAndNotSuper(c);
            return;
        }
        // Both are read before decCount so the steps below judge the piece as it was when hit.
        const int type = p.type;
        const bool wasAnimal = p.isAnimal() || p.isSuper();
        if (!p.decCount()) {
            p.toSetOff = false;
            return;
        }
        // The obstacle's last layer is gone, so pieces may pass through its cell again.
        if (type == O::cabbage || type == O::grass || type == O::fish || type == O::ice) cell.setMovable(true);
        if (wasAnimal) DecBubble(c);
    } else if (p.isSuper() && !p.superEffectRunned) {
        _specials.runSuperAndNotSuper(c);
        return;
    }
    // The queued effect copies the cell, mode and type, so it has to be built before resetInfo
    // wipes the record.
    if (p.isHorizon())
        _turn.specialArray().push_back({1, c.x, c.y, p.mode, p.type});
    else if (p.isVert())
        _turn.specialArray().push_back({2, c.x, c.y, p.mode, p.type});
    else if (p.isCross())
        _turn.specialArray().push_back({3, c.x, c.y, 0, p.type});
    p.resetInfo();
}

void BoardHits::catchRat(LevelCell c) {
    StructPosInfo& cell = _grid.pos(c);
    StructObjInfo* rat = &_grid.obj(c);
    cell.setMovable(false);
    rat->toSetOff = true;
    BoardNodeViewPtr paw = _host->makeArmature(O::paw);
    paw->setPosition(cell.getPosition());
    paw->addTo(_board.white(), 20, -1);
    paw->play("play");
    // A rat with 2 layers is hit at once; one on its last layer stays until the paw animation ends
    // and is queued then.
    const bool hitNow = rat->count > 1;
    if (hitNow) _turn.runBackArray().push_back(rat);
    auto* self = this;
    _board.runLater(_board.timings().paw, [self, c, paw, hitNow] {
        paw->removeFromParent();
        if (!self->_grid.isValid(c)) return;
        // The record is looked up again by cell, and its type tested, because the board may have
        // changed during the wait.
        StructObjInfo& r = self->_grid.obj(c);
        self->_grid.pos(c).setMovable(true);
        if (!hitNow && r.type == O::rat) self->_turn.runBackArray().push_back(&r);
    });
}

void BoardHits::roundCheck(int x, int y, RoundFlags flags, int type) {
    if (!_grid.isValid(x, y)) return;
    // A piece under a lock passes no hit on to its neighbours.
    if (_grid.pos(x, y).isLocked()) return;
    const LevelCell sides[4] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
    for (LevelCell s : sides) {
        if (!_grid.isValid(s)) continue;
        StructObjInfo& n = _grid.obj(s);
        const int t = n.type;
        if ((t == O::cabbage || t == O::gamecoin || t == O::catstone) && flags.cabbageEnable) {
            n.toSetOff = true;
            _turn.runBackArray().push_back(&n);
        } else if ((t == O::grass || t == O::fish || t == O::ice) && flags.grassEnable) {
            n.toSetOff = true;
            _turn.runBackArray().push_back(&n);
        } else if (t == O::changeBall && flags.grassEnable) {
            // The type is fixed now because the hit piece may be gone when the step runs.
            const int to = type >= 0 ? type : _grid.obj(x, y).type;
            auto* self = this;
            StructObjInfo* ball = &n;
            // Deferred because singleMatch refills the run buffer, which a calling singleMatch is
            // still walking. If two matches touch one ball, the first change wins and the type
            // test stops the second.
            _turn.nextUpdatFuncArray().push_back([self, ball, to] {
                if (ball->type != O::changeBall) return;
                ball->changeToNormal(to);
                self->_match.singleMatch(ball->getId());
            });
        } else if (t == O::rat && flags.ratEnable && !n.toSetOff) {
            catchRat(s);
        }
    }
}

void BoardHits::showScore(int x, int y, int points, int type) {
    if (!_grid.isValid(x, y)) return;
    _host->showMatchScore(_board.cellCenter(x, y), points, type);
}

void BoardHits::DecBubble(LevelCell c) {
    if (!_grid.isValid(c)) return;
    StructPosInfo& cell = _grid.pos(c);
    int points = 1000;
    if (cell.isMarkBubble()) {
        points = 1500;
        cell.setMarkBubble(false);
    }
    // The ground takes its hit, then a one-layer web above it goes.
    if (cell.decBubble(_host)) showScore(c.x, c.y, points, -1);
    // Only a web of exactly one layer goes here. A marked ground that gives way under such a web
    // brings 1500 + 1000 points.
    if (cell.spiderCount == 1) {
        cell.setSpider(0);
        showScore(c.x, c.y, 1000, -1);
        _host->DecTarget(ObsCollection::spidernetwhite, cell.getPosition(), nullptr, 0.f, 0, false);
        _host->runParticle(ObsCollection::spidernetwhite, cell.getPosition());
        if (_turn.modes().spidernet != ModeState::disable) _turn.modes().spidernet = ModeState::done;
    }
}

}  // namespace vex
