/*
 * Turns a drag into a swap in two stages joined by a board timer. The drag exchanges the two
 * records at once and shuts input; the resolution then keeps the exchange if it makes a
 * combination or a match, and otherwise undoes it. The outcome is left in the shared turn state as
 * a match type, with two cells queued for a combination, and checkFirstMatch consumes it to set
 * the gravity gate or start the combination.
 */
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

// The second move undoes the first, so the piece is back after twice the given seconds: 0.2 s for
// a bump, within the 0.23 s that input stays shut.
RefPtr<Sequence> there(Vec2 offset, float seconds) {
    return Sequence::create(MoveBy::create(seconds, offset), MoveBy::create(seconds, offset * -1.f));
}
}  // namespace

void BoardSwap::reset() {
    _pending = false;
    _turn.setEnableMove(true);
}

bool BoardSwap::onTouchBegan(Vec2 point) {
    (void)point;
    _turn.setEnablePreSave(false);
    // Each touch gets one swap: drag clears this flag when it exchanges pieces, so further
    // movement of the same touch is ignored.
    _turn.setEnableMove(true);
    // The changeBall cells get their movable flag back in resolve.
    setChangeBallMovable(false);
    return !_host->hasChoosedTool();
}

void BoardSwap::onTouchMoved(Vec2 startPoint, Vec2 point) {
    if (!_turn.enableMove()) return;
    drag(_board.getChoosedObj(startPoint), _board.getChoosedObj(point));
}

void BoardSwap::drag(LevelCell a, LevelCell b) {
    if (!_turn.enableMove()) return;
    // The steps in x and y must add up to one: (3,2) to (4,2) passes, while the same cell gives 0
    // and the diagonal (4,3) gives 2.
    if (std::abs(b.x - a.x) + std::abs(b.y - a.y) != 1) return;
    if (!_grid.isValid(a) || !_grid.isValid(b)) return;
    if (!_grid.isMovableGrid(a.x, a.y) || !_grid.isMovableGrid(b.x, b.y)) return;
    _turn.setEnablePreSave(true);
    // The edge between two cells is stored under the larger coordinate: (3,2) and (4,2) share
    // lineInfo(4,2), (3,2) and (3,3) share rowInfo(3,3), whichever way the drag goes.
    StructLineInfo* edge = a.y == b.y ? &_grid.lineInfo(std::max(a.x, b.x), a.y)
                                      : &_grid.rowInfo(a.x, std::max(a.y, b.y));
    StructObjInfo& pa = _grid.obj(a);
    StructObjInfo& pb = _grid.obj(b);
    if (edge->isLineBlocked()) {
        _board.setInput(false);
        const float s = _host->screenScale();
        Vec2 toward((b.x - a.x) * 20.f * s, (b.y - a.y) * 20.f * s);
        // There and back: the dragged piece the whole way, the other a fifth.
        if (_host->drawsViews()) {
            if (pa.obj) pa.obj->runAction(there(toward, BUMP_SECONDS).get());
            if (pb.obj) pb.obj->runAction(there(toward * -0.2f, BUMP_SECONDS).get());
        }
        auto* self = this;
        _board.runLater(BUMP_INPUT_SECONDS, [self] { self->_board.setInput(true); });
        return;
    }
    _turn.setEnableMove(false);
    _host->playAudio(AudioType::move);
    // Read before the piece is raised, so that resolve can put the old order back.
    const int z = pa.obj ? pa.obj->getLocalZOrder() : 0;
    if (pa.obj) {
        pa.obj->setLocalZOrder(DRAG_ZORDER);
        if (_host->drawsViews())
            pa.obj->runAction(Sequence::create(ScaleTo::create(0.05f, 1.5f), ScaleTo::create(0.06f, 1.f)).get());
    }
    _turn.setCheckCounter(10.f);
    _grid.exChange(b, a);
    // After the exchange the dragged piece's record sits at b.
    StructObjInfo& dragged = _grid.obj(b);
    StructObjInfo& other = _grid.obj(a);
    if (dragged.obj) dragged.obj->moveFromTo(dragged.getPosition(), _grid.pos(b).getPosition(), MOVE_SECONDS);
    if (other.obj) other.obj->moveFromTo(other.getPosition(), _grid.pos(a).getPosition(), MOVE_SECONDS);
    _board.setInput(false);
    _pending = true;
    // The timed step captures just the object and reads the swap from these fields, so they must
    // stay unchanged until it has run.
    _from = a, _to = b, _z = z;
    auto* self = this;
    _board.runLater(RESOLVE_SECONDS, [self] {
        BoardSwap& s = *self;
        s.resolve(s._from, s._to, s._z);
    });
}

// The records are already exchanged here, so the dragged piece is found at b. After a match input
// is left shut, and a move is charged only if the host allows it.
void BoardSwap::resolve(LevelCell a, LevelCell b, int z) {
    _pending = false;
    StructObjInfo& dragged = _grid.obj(b);
    if (dragged.obj) dragged.obj->setLocalZOrder(z);
    _host->noUseTool();
    initFallSetting();
    setChangeBallMovable(true);
    if (twoPointMatch(a, b)) {
        if (_host->enableDecMove()) {
            _host->setMoveCountDec(1);
            _host->setMoveUsedCounter();
            _deadEnd.stopRemind();
        }
        return;
    }
    // A second exchange puts both records back before the pieces slide home; input returns after
    // 0.11 s, just past the 0.1 s slide.
    _grid.exChange(b, a);
    StructObjInfo& pa = _grid.obj(a);
    StructObjInfo& pb = _grid.obj(b);
    if (pa.obj) pa.obj->moveFromTo(pa.getPosition(), _grid.pos(a).getPosition(), MOVE_SECONDS);
    if (pb.obj) pb.obj->moveFromTo(pb.getPosition(), _grid.pos(b).getPosition(), MOVE_SECONDS);
    auto* self = this;
    _board.runLater(BACK_INPUT_SECONDS, [self] {
        self->_board.setInput(true);
        self->_turn.setEnablePreSave(true);
    });
    _turn.setCheckCounter(5.f);
    _host->playAudio(AudioType::move);
}

// Combinations are tested before matches. A super also combines with a normal piece, but any other
// special beside a normal one has to form a match.
bool BoardSwap::twoPointMatch(LevelCell start, LevelCell target) {
    StructObjInfo& p = _grid.obj(start);
    StructObjInfo& q = _grid.obj(target);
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
            // The super's cell goes first, whichever side it was dragged from.
            first = target, second = start;
        } else if (p.isCross() && q.isCross()) {
            type = MatchType::crossAndCross;
        } else if (p.isCross() || q.isCross()) {
            type = MatchType::crossAndLine;
        } else {
            type = MatchType::lineAndLine;
        }
        _turn.setMatchType(type);
        _turn.matchArray().push_back(first);
        _turn.matchArray().push_back(second);
        return true;
    }
    // Both cells are searched before the test, so a match at the target does not keep the start
    // from being searched.
    const bool atTarget = _match.singleMatch(target);
    const bool atStart = _match.singleMatch(start);
    if (atTarget || atStart) {
        _turn.setMatchType(MatchType::normalMatch);
        return true;
    }
    return false;
}

void BoardSwap::checkFirstMatch() {
    const int type = _turn.matchType();
    // Cleared before acting, so one swap result is handled once.
    _turn.setMatchType(MatchType::notMatch);
    if (type == MatchType::notMatch) return;
    if (type == MatchType::normalMatch) {
        _turn.setEnableFill(0.3f);
        return;
    }
    if (_turn.matchArray().size() < 2) {
        _turn.matchArray().clear();
        return;
    }
    LevelCell f = _turn.matchArray()[0];
    LevelCell s = _turn.matchArray()[1];
    _turn.matchArray().erase(_turn.matchArray().begin(), _turn.matchArray().begin() + 2);
    _combos.start(type, f, s);
}

void BoardSwap::initFallSetting() {
    // Only finished modes are set going again; disabled and waiting ones keep their state.
    _turn.modes().each([](int& m) {
        if (m == ModeState::done) m = ModeState::doing;
    });
}

void BoardSwap::setChangeBallMovable(bool flag) {
    for (int x = 0; x < _grid.width(); ++x)
        for (int y = 0; y < _grid.height(); ++y)
            if (_grid.obj(x, y).type == O::changeBall && !_grid.pos(x, y).isLocked())
                _grid.pos(x, y).setMovable(flag);
}

}  // namespace vex
