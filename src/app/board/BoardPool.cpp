#include "app/board/BoardPool.h"

#include <algorithm>
#include <vector>

#include "app/board/LogicLayer.h"
#include "app/define/ObsCollection.h"
#include "engine/core/base/Random.h"

namespace vex {

namespace {
using O = ObsCollection;
}  // namespace

Vec2 BoardPool::poolCentre() const {
    if (_poolPos) return *_poolPos;
    return _b.cellCenter(_b._grid.width() / 2, _b._grid.height() / 2);
}

void BoardPool::poolReached(bool atLevelEnd) {
    LevelServices* host = _b.BackGround;
    const Vec2 centre = poolCentre();
    _b._turn.setToolFinish(false);
    _b._turn.setGameState(GameState::finishGame);
    BoardNodeViewPtr particle = host->makeParticle("water");
    particle->setPosition(centre);
    particle->addTo(_b.boardView(), 100, -1);
    WeakRef<LogicLayer> weak(&_b);
    auto toClearIce = [weak] {
        LogicLayer* board = weak.get();
        if (board && board->_turn.gameState() == GameState::finishGame && !board->isEndShown())
            board->_turn.setGameState(GameState::clearIce);
    };
    auto endParticle = [weak, particle] {
        if (LogicLayer* board = weak.get()) board->runLater(0.1f, [particle] { particle->removeFromParent(); });
    };
    if (atLevelEnd) {
        _b.runLater(0.7f, [endParticle, toClearIce] {
            endParticle();
            toClearIce();
        });
        return;
    }
    _b.runLater(0.5f, [weak, centre, endParticle] {
        LogicLayer* board = weak.get();
        if (!board) return;
        LevelServices* screen = board->BackGround;
        screen->showBonusEffect(screen->getMoveCountPosition(), [] {}, centre, true);
        board->runLater(0.4f, [weak, endParticle] {
            LogicLayer* b = weak.get();
            if (!b) return;
            b->BackGround->setMoveCountDec(-MOVES_WON, true, true);
            endParticle();
        });
    });
    _b.runLater(1.7f, toClearIce);
}

void BoardPool::hitAway(StructObjInfo& p, StructPosInfo& cell) {
    const int t = p.type;
    if (p.isNULL() || t == O::stone || t == O::pool || t == O::carrot || t == O::changeBall || t == O::catstone ||
        !p.isRemovable())
        return;
    // Every hit takes a layer of the piece or of its locks: no more hits than that.
    int hits = std::max(p.count, 1) + cell.lockCount + (cell.spiderCount == 2 ? 1 : 0);
    while (hits-- > 0) {
        const bool super = p.isSuper();
        p.toSetOff = true;
        _b.runBack(&p);
        if (super || p.count <= 0 || p.isNULL()) break;
    }
}

void BoardPool::clearIce() {
    LevelServices* host = _b.BackGround;
    const Vec2 from = poolCentre();
    WeakRef<LogicLayer> weak(&_b);
    for (int x = 0; x < _b._grid.width(); ++x)
        for (int y = 0; y < _b._grid.height(); ++y) {
            const int t = _b._grid.obj(x, y).type;
            if (t != O::ice && t != O::fish) continue;
            host->showBonusEffect(
                _b.cellCenter(x, y),
                [weak, x, y] {
                    LogicLayer* board = weak.get();
                    if (!board || !board->isValid(x, y)) return;
                    board->pool().hitAway(board->_grid.obj(x, y), board->_grid.pos(x, y));
                },
                from, true);
        }
    _b._turn.setEnableFill(0.7f);
    _b._turn.setGameState(GameState::waitIce);
}

void BoardPool::giveBonus() {
    _b.initLastConfig();
    std::vector<LevelCell> cells;
    for (int x = 0; x < _b._grid.width(); ++x)
        for (const LastConfigEntry& e : _b._turn.lastConfigInfo()[x])
            if (e.type != O::special) cells.push_back(e.id);
    std::vector<LevelCell> chosen;
    if (static_cast<int>(cells.size()) >= MAX_BONUS_SPECIALS) {
        for (int i : LogicLayer::getRandomInArea(static_cast<int>(cells.size()), MAX_BONUS_SPECIALS))
            chosen.push_back(cells[static_cast<size_t>(i - 1)]);
    } else {
        chosen = cells;
    }
    LevelServices* host = _b.BackGround;
    const Vec2 from = poolCentre();
    WeakRef<LogicLayer> weak(&_b);
    for (LevelCell c : chosen)
        host->showBonusEffect(
            _b.cellCenter(c.x, c.y),
            [weak, c] {
                LogicLayer* board = weak.get();
                if (!board || !board->isValid(c)) return;
                board->obj(c).setArrowType(Random::getInstance().nextInt(StructObjInfo::ROW_LINE, StructObjInfo::CROSS));
            },
            from, true);
    addChangeLogicTrans(EXIT_PORTALS);
    _b.clearLastConfig();
}

void BoardPool::addChangeLogicTrans(int kind) {
    LevelServices* host = _b.BackGround;
    const float half = _b.cellSize() / 2.f;
    WeakRef<LogicLayer> weak(&_b);
    for (int x = 0; x < _b._grid.width(); ++x) {
        if (kind == EXIT_PORTALS) {
            const Vec2 at = _b.cellCenter(x, 0) - Vec2(0, half);
            host->showBonusEffect(
                at,
                [weak, at] {
                    LogicLayer* board = weak.get();
                    if (!board) return;
                    BoardNodeViewPtr door = board->BackGround->makeArmature(O::transtool_out);
                    door->setPosition(at);
                    door->addTo(board->boardView(), 100, -1);
                    door->play("play");
                },
                poolCentre(), true);
        } else if (kind == ENTRY_PORTALS) {
            // Over the board's own top row, whatever its height.
            BoardNodeViewPtr door = host->makeArmature(O::transtool_in);
            door->setPosition(_b.cellCenter(x, _b._grid.height() - 1) + Vec2(0, half));
            door->addTo(_b.boardView(), 100, -1);
            door->play("play");
        }
    }
}

void BoardPool::clearPool() {
    BoardNodeViewPtr view;
    for (int x = 0; x < _b._grid.width(); ++x)
        for (int y = 0; y < _b._grid.height(); ++y) {
            StructObjInfo& p = _b._grid.obj(x, y);
            if (p.type == O::pool) {
                p.recycle();
                p.resetInfo();
                p.runBackDone = true;
                p.setFillAble(true);
            }
            StructPosInfo& cell = _b._grid.pos(x, y);
            if (!cell._isPool) continue;
            if (cell.bub) view = cell.bub;
            cell.bub.reset();
            cell.setPool(false);
            cell.setCount(0, false);
        }
    if (view) view->playRemove();
    _b._turn.setGameState(GameState::waitPool);
    _b._turn.setEnableFill(0.7f);
}

void BoardPool::changeLogic() {
    LevelServices* host = _b.BackGround;
    const Vec2 centre = poolCentre();
    const int n = host->getFishBonusNum();
    Random& random = Random::getInstance();
    for (int i = 1; i <= n; ++i) {
        const int r = random.nextInt(1, 100);
        const int s = random.nextInt(1, 100);
        const Vec2 p(centre.x + 50.f - static_cast<float>(r % 100), centre.y + 50.f - static_cast<float>(s % 100));
        host->DecTarget(O::fish, p, nullptr, 0.1f * static_cast<float>(i), 1, true);
    }
    _b._turn.setGameState(GameState::finishGame);
    if (host->isEnableCollect() && !_b._turn.isEndGame()) {
        host->changeLogic();
        return;
    }
    _b.setInput(true);
    _b.showEndLayer();
}

void BoardPool::playWater() { _b.BackGround->addLayerPower(); }

}  // namespace vex
