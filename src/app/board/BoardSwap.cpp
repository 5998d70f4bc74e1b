#include "app/board/BoardSwap.h"

#include <cstdlib>

#include "app/board/BoardCombos.h"
#include "app/board/LogicLayer.h"
#include "app/define/AudioType.h"
#include "app/define/ObsCollection.h"
#include "engine/core/action/ActionInterval.h"

namespace vex {

namespace {
using O = ObsCollection;

RefPtr<Sequence> there(Vec2 offset, float seconds) {
    return Sequence::create(MoveBy::create(seconds, offset), MoveBy::create(seconds, offset * -1.f));
}
}  // namespace

void BoardSwap::reset() {
    _pending = false;
    _b._turn.setEnableMove(true);
}

bool BoardSwap::onTouchBegan(Vec2 point) {
    (void)point;
    _b._turn.setEnablePreSave(false);
    _b._turn.setEnableMove(true);
    setChangeBallMovable(false);
    return !_b.BackGround->hasChoosedTool();
}

void BoardSwap::onTouchMoved(Vec2 startPoint, Vec2 point) {
    if (!_b._turn.enableMove()) return;
    drag(_b.getChoosedObj(startPoint), _b.getChoosedObj(point));
}

void BoardSwap::drag(LevelCell a, LevelCell b) {
    if (!_b._turn.enableMove()) return;
    if (std::abs(b.x - a.x) + std::abs(b.y - a.y) != 1) return;
    if (!_b.isValid(a) || !_b.isValid(b)) return;
    if (!_b.isMovableGrid(a.x, a.y) || !_b.isMovableGrid(b.x, b.y)) return;
    _b._turn.setEnablePreSave(true);
    StructLineInfo* edge = a.y == b.y ? &_b._grid.lineInfo(std::max(a.x, b.x), a.y)
                                      : &_b._grid.rowInfo(a.x, std::max(a.y, b.y));
    StructObjInfo& pa = _b.obj(a);
    StructObjInfo& pb = _b.obj(b);
    if (edge->isLineBlocked()) {
        _b.setInput(false);
        const float s = _b.BackGround->screenScale();
        Vec2 toward((b.x - a.x) * 20.f * s, (b.y - a.y) * 20.f * s);
        // There and back: the dragged piece the whole way, the other a fifth.
        if (_b.BackGround->drawsViews()) {
            if (pa.obj) pa.obj->runAction(there(toward, BUMP_SECONDS).get());
            if (pb.obj) pb.obj->runAction(there(toward * -0.2f, BUMP_SECONDS).get());
        }
        LogicLayer* board = &_b;
        _b.runLater(BUMP_INPUT_SECONDS, [board] { board->setInput(true); });
        return;
    }
    _b._turn.setEnableMove(false);
    _b.BackGround->playAudio(AudioType::move);
    const int z = pa.obj ? pa.obj->getLocalZOrder() : 0;
    if (pa.obj) {
        pa.obj->setLocalZOrder(DRAG_ZORDER);
        if (_b.BackGround->drawsViews())
            pa.obj->runAction(Sequence::create(ScaleTo::create(0.05f, 1.5f), ScaleTo::create(0.06f, 1.f)).get());
    }
    _b._turn.setCheckCounter(10.f);
    _b.exChange(b, a);
    // After the exchange the dragged piece's record sits at b.
    StructObjInfo& dragged = _b.obj(b);
    StructObjInfo& other = _b.obj(a);
    if (dragged.obj) dragged.obj->moveFromTo(dragged.getPosition(), _b.pos(b).getPosition(), MOVE_SECONDS);
    if (other.obj) other.obj->moveFromTo(other.getPosition(), _b.pos(a).getPosition(), MOVE_SECONDS);
    _b.setInput(false);
    _pending = true;
    _from = a, _to = b, _z = z;
    LogicLayer* board = &_b;
    _b.runLater(RESOLVE_SECONDS, [board] {
        BoardSwap& s = board->swaps();
        s.resolve(s._from, s._to, s._z);
    });
}

void BoardSwap::resolve(LevelCell a, LevelCell b, int z) {
    _pending = false;
    StructObjInfo& dragged = _b.obj(b);
    if (dragged.obj) dragged.obj->setLocalZOrder(z);
    _b.BackGround->noUseTool();
    initFallSetting();
    setChangeBallMovable(true);
    if (twoPointMatch(a, b)) {
        if (_b.BackGround->enableDecMove()) {
            _b.BackGround->setMoveCountDec(1);
            _b.BackGround->setMoveUsedCounter();
            _b.stopRemind();
        }
        return;
    }
    _b.exChange(b, a);
    StructObjInfo& pa = _b.obj(a);
    StructObjInfo& pb = _b.obj(b);
    if (pa.obj) pa.obj->moveFromTo(pa.getPosition(), _b.pos(a).getPosition(), MOVE_SECONDS);
    if (pb.obj) pb.obj->moveFromTo(pb.getPosition(), _b.pos(b).getPosition(), MOVE_SECONDS);
    LogicLayer* board = &_b;
    _b.runLater(BACK_INPUT_SECONDS, [board] {
        board->setInput(true);
        board->_turn.setEnablePreSave(true);
    });
    _b._turn.setCheckCounter(5.f);
    _b.BackGround->playAudio(AudioType::move);
}

bool BoardSwap::twoPointMatch(LevelCell start, LevelCell target) {
    StructObjInfo& p = _b.obj(start);
    StructObjInfo& q = _b.obj(target);
    const bool combo = (p.isSpecial() && q.isSpecial()) || (p.isSuper() && q.isNormal()) ||
                       (q.isSuper() && p.isNormal());
    if (combo) {
        int type;
        LevelCell first = start, second = target;
        if (p.isSuper() && q.isSuper()) {
            type = MatchType::superAndSuper;
        } else if (p.isSuper()) {
            type = MatchType::superAndNotSuper;
        } else if (q.isSuper()) {
            type = MatchType::superAndNotSuper;
            first = target, second = start;
        } else if (p.isCross() && q.isCross()) {
            type = MatchType::crossAndCross;
        } else if (p.isCross() || q.isCross()) {
            type = MatchType::crossAndLine;
        } else {
            type = MatchType::lineAndLine;
        }
        _b._turn.setMatchType(type);
        _b._turn.matchArray().push_back(first);
        _b._turn.matchArray().push_back(second);
        return true;
    }
    const bool atTarget = _b.singleMatch(target);
    const bool atStart = _b.singleMatch(start);
    if (atTarget || atStart) {
        _b._turn.setMatchType(MatchType::normalMatch);
        return true;
    }
    return false;
}

void BoardSwap::checkFirstMatch() {
    const int type = _b._turn.matchType();
    _b._turn.setMatchType(MatchType::notMatch);
    if (type == MatchType::notMatch) return;
    if (type == MatchType::normalMatch) {
        _b._turn.setEnableFill(0.3f);
        return;
    }
    if (_b._turn.matchArray().size() < 2) {
        _b._turn.matchArray().clear();
        return;
    }
    LevelCell f = _b._turn.matchArray()[0];
    LevelCell s = _b._turn.matchArray()[1];
    _b._turn.matchArray().erase(_b._turn.matchArray().begin(), _b._turn.matchArray().begin() + 2);
    _b.combos().start(type, f, s);
}

void BoardSwap::initFallSetting() {
    _b._turn.modes().each([](int& m) {
        if (m == ModeState::done) m = ModeState::doing;
    });
}

void BoardSwap::setChangeBallMovable(bool flag) {
    for (int x = 0; x < _b._grid.width(); ++x)
        for (int y = 0; y < _b._grid.height(); ++y)
            if (_b._grid.obj(x, y).type == O::changeBall && !_b._grid.pos(x, y).isLocked())
                _b._grid.pos(x, y).setMovable(flag);
}

}  // namespace vex
