/*
 * Turns plain animals into cats by throwing cat icons at them from the charged stones.
 * checkCatStone sorts the board's cells into stones and targets, pairs them up and launches the
 * icons. When a flight time is over, land changes the target, and checkFinish, which the turn
 * holds as a callback, does nothing until _inFlight is back at zero. Then it looks for matches and
 * sets checkcat to doing.
 */
#include "app/board/BoardCatStones.h"

#include <algorithm>

#include "app/GameModel/CalculateModel.h"
#include "app/board/LogicLayer.h"
#include "app/define/AudioType.h"
#include "app/define/ObsCollection.h"

namespace vex {

namespace {
using O = ObsCollection;
}  // namespace

void BoardCatStones::checkCatStone() {
    _stones.clear();
    _cats.clear();
    _others.clear();
    for (int x = 0; x < _grid.width(); ++x)
        for (int y = 0; y < _grid.height(); ++y) {
            const StructObjInfo& p = _grid.obj(x, y);
            if (p.type == O::catstone && p.count == 1)
                _stones.push_back({x, y});
            else if (p.isNormal() && p.type == O::cat)
                _cats.push_back({x, y});
            else if (p.isNormal())
                _others.push_back({x, y});
        }
    CalculateModel::getRandomTable(&_stones);
    CalculateModel::getRandomTable(&_cats);
    CalculateModel::getRandomTable(&_others);
    const std::vector<LevelCell>& targets = *CalculateModel::getMergedTable(&_others, &_cats);

    // Stones or targets, whichever run out first, limit the throw. Two stones and five targets
    // give min(8, 5) = 5, so k / 4 takes cats 0 to 3 from the first stone and cat 4 from the
    // second.
    const int n = std::min<int>(CATS_PER_STONE * static_cast<int>(_stones.size()), static_cast<int>(targets.size()));
    if (n == 0) {
        _turn.modes().checkcat = ModeState::done;
        return;
    }
    BoardCatStones* self = this;
    LevelServices* host = _host;
    const float scale = host->screenScale();
    for (int k = 0; k < n; ++k) {
        const LevelCell thrower = _stones[k / CATS_PER_STONE];
        const LevelCell target = targets[k];
        const Vec2 from = _board.cellCenter(thrower.x, thrower.y) + Vec2(0, ICON_RISE * scale);
        const Vec2 to = _board.cellCenter(target.x, target.y);
        BoardNodeViewPtr icon = host->makeIcon(O::cat);
        icon->setScale(0.f);
        icon->setPosition(from);
        icon->addTo(_board.boardView(), 1000, -1);
        if (host->drawsViews()) {
            icon->runAction(Sequence::create(DelayTime::create(WAIT_SECONDS), ScaleTo::create(GROW_SECONDS, 0.5f),
                                             BezierTo::create(FLY_SECONDS, *CalculateModel::getSimpleBezierConfig(from, to)))
                                .get());
        }
        // Raised at launch and lowered in land 1.5 seconds later (0.7 + 0.2 + 0.6), so checkFinish
        // cannot pass between two landings.
        ++_inFlight;
        _board.runLater(WAIT_SECONDS + GROW_SECONDS, [host] { host->playAudio(AudioType::catstonePump); });
        _board.runLater(WAIT_SECONDS + GROW_SECONDS + FLY_SECONDS, [self, target, icon] {
            // A host that draws no views ran no flight action, so the icon is put on its target
            // here.
            icon->setPosition(self->_board.cellCenter(target.x, target.y));
            icon->removeFromParent();
            self->land(target);
        });
    }
    for (LevelCell s : _stones) _grid.obj(s).playCatStone();
    _turn.setCheckCatFinish([self] { self->checkFinish(); });
}

void BoardCatStones::land(LevelCell target) {
    StructObjInfo& p = _grid.obj(target);
    // The target's piece may have gone during the flight. The count below still falls, or
    // checkFinish would wait for good.
    if (p.notNULL()) p.changeTo(O::cat);
    if (_inFlight > 0) --_inFlight;
}

void BoardCatStones::checkFinish() {
    if (_inFlight > 0) return;
    _turn.setCheckCatFinish(nullptr);
    for (int x = 0; x < _grid.width(); ++x)
        for (int y = 0; y < _grid.height(); ++y) {
            if (!_match.singleMatch({x, y})) continue;
            _turn.setEnableFill(REMATCH_GATE);
            if (_turn.gameState() != GameState::finalMatch) _turn.setGameState(GameState::start);
        }
    _turn.modes().checkcat = ModeState::doing;
}

}  // namespace vex
