/*
 * Carries a tournament board from the water reaching the pool to the next board or the end layer.
 * The steps are joined by the game state: poolReached leads to clearIce, which leaves waitIce,
 * clearPool leaves waitPool, and changeLogic returns to finishGame and hands over. Most effects
 * are flights from the pool's centre whose callbacks change the board on arrival. Those callbacks
 * and timers test a weak reference to the board before they use it, since it may be gone by then.
 */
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

// Without a placed pool the middle cell stands in: on a 9 by 9 board, cell (4,4).
Vec2 BoardPool::poolCentre() const {
    if (_poolPos) return *_poolPos;
    return _board.cellCenter(_grid.width() / 2, _grid.height() / 2);
}

// Sets finishGame at once and schedules the rest. At the level's end, clearIce follows after 0.7 s
// with no moves won. Otherwise the flight starts at 0.5 s, the moves are added at 0.9 s and
// clearIce follows at 1.7 s.
void BoardPool::poolReached(bool atLevelEnd) {
    LevelServices* host = _host;
    const Vec2 centre = poolCentre();
    _turn.setToolFinish(false);
    _turn.setGameState(GameState::finishGame);
    BoardNodeViewPtr particle = host->makeParticle("water");
    particle->setPosition(centre);
    particle->addTo(_board.boardView(), 100, -1);
    WeakRef<LogicLayer> weak(&_board);
    // Moves on only if nothing else has changed the state or shown the end layer during the delay.
    auto toClearIce = [this, weak] {
        if (weak.get() && _turn.gameState() == GameState::finishGame && !_board.isEndShown())
            _turn.setGameState(GameState::clearIce);
    };
    auto endParticle = [this, weak, particle] {
        if (weak.get()) _board.runLater(0.1f, [particle] { particle->removeFromParent(); });
    };
    if (atLevelEnd) {
        _board.runLater(0.7f, [endParticle, toClearIce] {
            endParticle();
            toClearIce();
        });
        return;
    }
    _board.runLater(0.5f, [this, weak, centre, endParticle] {
        if (!weak.get()) return;
        LevelServices* screen = _host;
        screen->showBonusEffect(screen->getMoveCountPosition(), [] {}, centre, true);
        _board.runLater(0.4f, [this, weak, endParticle] {
            if (!weak.get()) return;
            // The method takes a decrease, so the negative number adds five moves.
            _host->setMoveCountDec(-MOVES_WON, true, true);
            endParticle();
        });
    });
    _board.runLater(1.7f, toClearIce);
}

// Returns without a hit for empty or unremovable pieces and for the kinds listed. clearIce relies
// on this, as another piece may stand in the cell when its flight arrives.
void BoardPool::hitAway(StructObjInfo& p, StructPosInfo& cell) {
    const int t = p.type;
    if (p.isNULL() || t == O::stone || t == O::pool || t == O::carrot || t == O::changeBall || t == O::catstone ||
        !p.isRemovable())
        return;
    // Every hit takes a layer of the piece or of its locks: no more hits than that.
    int hits = std::max(p.count, 1) + cell.lockCount + (cell.spiderCount == 2 ? 1 : 0);
    // The bound keeps the loop finite if a hit takes nothing off. A piece with count 2, one lock
    // and a double web gets at most 2 + 1 + 1 = 4 hits; a count of 0 still gets one.
    while (hits-- > 0) {
        // Read before the hit, which may change the piece. A super piece is hit once only.
        const bool super = p.isSuper();
        p.toSetOff = true;
        _hits.runBack(&p);
        if (super || p.count <= 0 || p.isNULL()) break;
    }
}

// Starts one flight for each ice or fish cell. The gate and waitIce are set at once, without
// waiting for the flights to land.
void BoardPool::clearIce() {
    LevelServices* host = _host;
    const Vec2 from = poolCentre();
    WeakRef<LogicLayer> weak(&_board);
    for (int x = 0; x < _grid.width(); ++x)
        for (int y = 0; y < _grid.height(); ++y) {
            const int t = _grid.obj(x, y).type;
            if (t != O::ice && t != O::fish) continue;
            host->showBonusEffect(
                _board.cellCenter(x, y),
                [this, weak, x, y] {
                    if (!weak.get() || !_grid.isValid(x, y)) return;
                    hitAway(_grid.obj(x, y), _grid.pos(x, y));
                },
                from, true);
        }
    _turn.setEnableFill(0.7f);
    _turn.setGameState(GameState::waitIce);
}

// Draws from the column entries that initLastConfig gathers, leaving out those already special.
// With three or fewer cells all of them are used. The pieces change only when their flights
// arrive.
void BoardPool::giveBonus() {
    _board.initLastConfig();
    std::vector<LevelCell> cells;
    for (int x = 0; x < _grid.width(); ++x)
        for (const LastConfigEntry& e : _turn.lastConfigInfo()[x])
            if (e.type != O::special) cells.push_back(e.id);
    std::vector<LevelCell> chosen;
    if (static_cast<int>(cells.size()) >= MAX_BONUS_SPECIALS) {
        // The drawn numbers count from 1, hence the i - 1: number 1 is cells[0].
        for (int i : LogicLayer::getRandomInArea(static_cast<int>(cells.size()), MAX_BONUS_SPECIALS))
            chosen.push_back(cells[static_cast<size_t>(i - 1)]);
    } else {
        chosen = cells;
    }
    LevelServices* host = _host;
    const Vec2 from = poolCentre();
    WeakRef<LogicLayer> weak(&_board);
    for (LevelCell c : chosen)
        host->showBonusEffect(
            _board.cellCenter(c.x, c.y),
            [this, weak, c] {
                if (!weak.get() || !_grid.isValid(c)) return;
                _grid.obj(c).setArrowType(
                    Random::getInstance().nextInt(StructObjInfo::ROW_LINE, StructObjInfo::CROSS));
            },
            from, true);
    // The exits open even when no cell could be chosen.
    addChangeLogicTrans(EXIT_PORTALS);
    _turn.clearLastConfig();
}

// Puts one door on each column. Exit doors appear when a flight from the pool arrives, entry doors
// at once; any other kind does nothing.
void BoardPool::addChangeLogicTrans(int kind) {
    LevelServices* host = _host;
    const float half = _board.cellSize() / 2.f;
    WeakRef<LogicLayer> weak(&_board);
    for (int x = 0; x < _grid.width(); ++x) {
        if (kind == EXIT_PORTALS) {
            // Half a cell below the centre of row 0 is the board's lower edge.
            const Vec2 at = _board.cellCenter(x, 0) - Vec2(0, half);
            host->showBonusEffect(
                at,
                [this, weak, at] {
                    if (!weak.get()) return;
                    BoardNodeViewPtr door = _host->makeArmature(O::transtool_out);
                    door->setPosition(at);
                    door->addTo(_board.boardView(), 100, -1);
                    door->play("play");
                },
                poolCentre(), true);
        } else if (kind == ENTRY_PORTALS) {
            // Over the board's own top row, whatever its height.
            BoardNodeViewPtr door = host->makeArmature(O::transtool_in);
            door->setPosition(_board.cellCenter(x, _grid.height() - 1) + Vec2(0, half));
            door->addTo(_board.boardView(), 100, -1);
            door->play("play");
        }
    }
}

// Turns the pool's pieces into empty places that can be refilled and clears the pool marks from
// the cells.
void BoardPool::clearPool() {
    BoardNodeViewPtr view;
    for (int x = 0; x < _grid.width(); ++x)
        for (int y = 0; y < _grid.height(); ++y) {
            StructObjInfo& p = _grid.obj(x, y);
            if (p.type == O::pool) {
                p.recycle();
                p.resetInfo();
                p.runBackDone = true;
                p.setFillAble(true);
            }
            StructPosInfo& cell = _grid.pos(x, y);
            if (!cell._isPool) continue;
            // The pool's cells share one view. It is kept here while the cells drop theirs, so
            // that its removal plays once and not once per cell.
            if (cell.bub) view = cell.bub;
            cell.bub.reset();
            cell.setPool(false);
            cell.setCount(0, false);
        }
    if (view) view->playRemove();
    _turn.setGameState(GameState::waitPool);
    _turn.setEnableFill(0.7f);
}

// Sends off the bonus fish, then starts the next board if collecting is on and the game has not
// ended; otherwise it gives input back and shows the end layer.
void BoardPool::changeLogic() {
    LevelServices* host = _host;
    const Vec2 centre = poolCentre();
    const int n = host->getFishBonusNum();
    Random& random = Random::getInstance();
    for (int i = 1; i <= n; ++i) {
        const int r = random.nextInt(1, 100);
        const int s = random.nextInt(1, 100);
        // Scatters the fish around the centre, from +50 (r = 100, remainder 0) to -49 (r = 99) on
        // each axis. The delay grows by 0.1 s a fish, so the third starts after 0.3 s.
        const Vec2 p(centre.x + 50.f - static_cast<float>(r % 100), centre.y + 50.f - static_cast<float>(s % 100));
        host->DecTarget(O::fish, p, nullptr, 0.1f * static_cast<float>(i), 1, true);
    }
    _turn.setGameState(GameState::finishGame);
    if (host->isEnableCollect() && !_turn.isEndGame()) {
        host->changeLogic();
        return;
    }
    _board.setInput(true);
    _board.showEndLayer();
}

void BoardPool::playWater() { _host->addLayerPower(); }

}  // namespace vex
