#include "app/board/BoardHits.h"

#include "app/define/ObsCollection.h"

namespace vex {

namespace {
using O = ObsCollection;
}  // namespace

void BoardHits::runBack(StructObjInfo* piece) {
    if (!piece) return;
    StructObjInfo& p = *piece;
    const LevelCell c = p.getId();
    if (!_b.isValid(c)) return;
    if (p.type == O::stone || p.type == O::carrot || p.type == O::pool || p.type == O::changeBall) {
        p.toSetOff = false;
        return;
    }
    if (!p.isRemovable()) return;
    if (!p.toSetOff || p.justMatch > 0.f) {
        p.toSetOff = false;
        return;
    }
    StructPosInfo& cell = _b.pos(c);
    if (p.count > 0) {
        if (cell.isLocked()) {
            std::optional<int> taken = cell.unLock();
            if (taken && *taken == O::spidernetwhite && _b._turn.modes().spidernet != ModeState::disable)
                _b._turn.modes().spidernet = ModeState::done;
            p.toSetOff = false;
            return;
        }
        if (p.type == O::grass && _b._turn.modes().grass != ModeState::disable) _b._turn.modes().grass = ModeState::done;
        if (p.isSuper() && !p.superEffectRunned) {
            // Not removed: its collector starts and keeps the record.
            _b.runSuperAndNotSuper(c);
            return;
        }
        const int type = p.type;
        const bool wasAnimal = p.isAnimal() || p.isSuper();
        if (!p.decCount()) {
            p.toSetOff = false;
            return;
        }
        if (type == O::cabbage || type == O::grass || type == O::fish || type == O::ice) cell.setMovable(true);
        if (wasAnimal) DecBubble(c);
    } else if (p.isSuper() && !p.superEffectRunned) {
        _b.runSuperAndNotSuper(c);
        return;
    }
    if (p.isHorizon())
        _b._turn.specialArray().push_back({1, c.x, c.y, p.mode, p.type});
    else if (p.isVert())
        _b._turn.specialArray().push_back({2, c.x, c.y, p.mode, p.type});
    else if (p.isCross())
        _b._turn.specialArray().push_back({3, c.x, c.y, 0, p.type});
    p.resetInfo();
}

void BoardHits::catchRat(LevelCell c) {
    StructPosInfo& cell = _b.pos(c);
    StructObjInfo* rat = &_b.obj(c);
    cell.setMovable(false);
    rat->toSetOff = true;
    BoardNodeViewPtr paw = _b.BackGround->makeArmature(O::paw);
    paw->setPosition(cell.getPosition());
    paw->addTo(_b.white(), 20, -1);
    paw->play("play");
    const bool hitNow = rat->count > 1;
    if (hitNow) _b._turn.runBackArray().push_back(rat);
    LogicLayer* board = &_b;
    _b.runLater(_b.timings().paw, [board, c, paw, hitNow] {
        paw->removeFromParent();
        if (!board->isValid(c)) return;
        StructObjInfo& r = board->obj(c);
        board->pos(c).setMovable(true);
        if (!hitNow && r.type == O::rat) board->_turn.runBackArray().push_back(&r);
    });
}

void BoardHits::roundCheck(int x, int y, LogicLayer::RoundFlags flags, int type) {
    if (!_b.isValid(x, y)) return;
    if (_b._grid.pos(x, y).isLocked()) return;
    const LevelCell sides[4] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
    for (LevelCell s : sides) {
        if (!_b.isValid(s)) continue;
        StructObjInfo& n = _b.obj(s);
        const int t = n.type;
        if ((t == O::cabbage || t == O::gamecoin || t == O::catstone) && flags.cabbageEnable) {
            n.toSetOff = true;
            _b._turn.runBackArray().push_back(&n);
        } else if ((t == O::grass || t == O::fish || t == O::ice) && flags.grassEnable) {
            n.toSetOff = true;
            _b._turn.runBackArray().push_back(&n);
        } else if (t == O::changeBall && flags.grassEnable) {
            const int to = type >= 0 ? type : _b._grid.obj(x, y).type;
            LogicLayer* board = &_b;
            StructObjInfo* ball = &n;
            _b._turn.nextUpdatFuncArray().push_back([board, ball, to] {
                if (ball->type != O::changeBall) return;
                ball->changeToNormal(to);
                board->singleMatch(ball->getId());
            });
        } else if (t == O::rat && flags.ratEnable && !n.toSetOff) {
            catchRat(s);
        }
    }
}

void BoardHits::showScore(int x, int y, int points, int type) {
    if (!_b.isValid(x, y)) return;
    _b.BackGround->showMatchScore(_b.cellCenter(x, y), points, type);
}

void BoardHits::DecBubble(LevelCell c) {
    if (!_b.isValid(c)) return;
    StructPosInfo& cell = _b.pos(c);
    int points = 1000;
    if (cell.isMarkBubble()) {
        points = 1500;
        cell.setMarkBubble(false);
    }
    // The ground takes its hit, then a one-layer web above it goes.
    if (cell.decBubble(_b.BackGround)) showScore(c.x, c.y, points, -1);
    if (cell.spiderCount == 1) {
        cell.setSpider(0);
        showScore(c.x, c.y, 1000, -1);
        _b.BackGround->DecTarget(ObsCollection::spidernetwhite, cell.getPosition(), nullptr, 0.f, 0, false);
        _b.BackGround->runParticle(ObsCollection::spidernetwhite, cell.getPosition());
        if (_b._turn.modes().spidernet != ModeState::disable) _b._turn.modes().spidernet = ModeState::done;
    }
}

}  // namespace vex
