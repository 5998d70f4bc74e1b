/*
 * Drives a turn as a state machine: checkGameState acts on the current state, and its handlers set
 * the next one, which is acted on at the next call. A usual turn goes from checkAfterMatch through
 * the dead-end and game-over checks back to start. A won ordinary level instead plays the banner,
 * sets off the remaining specials, spends the moves left over, sets off what those made and then
 * ends. Wait states have no case here and last until a delayed callback or another class changes
 * them.
 */
#include "app/board/BoardStates.h"

#include "app/board/BoardPool.h"
#include "app/board/BoardSwap.h"
#include "app/board/BoardDeadEnd.h"
#include "app/board/LogicLayer.h"
#include "app/define/AudioType.h"
#include "app/define/ObsCollection.h"
#include "engine/core/base/Random.h"

namespace vex {

namespace {
using O = ObsCollection;
}  // namespace

// Only doing and wait count as busy, so disabled and finished modes do not hold the turn up. The
// scan works on a copy and leaves the turn's modes untouched.
bool BoardStates::isModeDone() const {
    bool idle = true;
    BoardModes m = _turn.modes();
    m.each([&idle](int& s) {
        if (s == ModeState::doing || s == ModeState::wait) idle = false;
    });
    return idle;
}

bool BoardStates::modeCheck() {
    return _obstacles.modeCheck();
}

void BoardStates::checkGameState(float dt) {
    auto* self = this;
    switch (_turn.gameState()) {
        case GameState::checkAfterMatch:
            // A swap begun while pieces still fell is played out first.
            if (_swap.pending()) break;
            if (modeCheck()) _turn.setGameState(GameState::checkAfterMatchDone);
            break;
        case GameState::checkAfterMatchDone:
            if (isModeDone() && _turn.enableFill() == LogicLayer::GATE_SETTLED && !_swap.pending())
                _turn.setGameState(_deer.isDeerDead() ? GameState::gameOverCheck : GameState::checkDeath);
            break;
        case GameState::start:
            if (_turn.deathRecheck() && _turn.enableFill() == LogicLayer::GATE_SETTLED && !_swap.pending()) {
                // Repeats a dead-end test that was made while something was in flight. If it had
                // to wait again, the recheck flag stays set and the next call tries once more.
                const bool dead = _deadEnd.deathCheck(false);
                if (_deadEnd.waitedForFlight()) break;
                _turn.setDeathRecheck(false);
                if (dead) {
                    _board.setInput(false);
                    _turn.setGameState(GameState::waitRearrange);
                    _deadEnd.reArrange(LogicLayer::REARRANGE_NONE);
                }
            }
            break;
        case GameState::checkDeath:
            if (_deadEnd.deathCheck(false)) {
                // Set before reArrange runs, so a state chosen by that call is not overwritten.
                _turn.setGameState(GameState::waitRearrange);
                _deadEnd.reArrange(LogicLayer::REARRANGE_NONE);
            } else {
                _turn.setDeathRecheck(_deadEnd.waitedForFlight());
                _turn.setGameState(GameState::gameOverCheck);
            }
            break;
        case GameState::gameOverCheck: gameOverCheck(); break;
        case GameState::checkEndBuy:
            // Moves on at once, so the delayed layer is scheduled once and not again on each call
            // during the 0.2 seconds.
            _turn.setGameState(GameState::waitEndBuy);
            _board.runLater(0.2f, [self] {
                LevelServices* host = self->_host;
                host->addLayerEndBuy();
                if (host->getDiamond() < DIAMOND_PACK_BELOW) host->addLayerDiamondPack();
            });
            _board.setInput(true);
            break;
        case GameState::bonusOver: bonusOver(false); break;
        case GameState::bonusOverAgain: bonusOver(true); break;
        case GameState::checkRunGameOver: afterRunGameOver(false); break;
        case GameState::checkRunGameOverAgain: afterRunGameOver(true); break;
        case GameState::checkRunBonus: checkRunBonus(dt); break;
        case GameState::finalMatch:
            if (_turn.enableFill() == LogicLayer::GATE_SETTLED && modeCheck() && isModeDone()) {
                _turn.setGameState(GameState::wait);
                _board.runLater(0.5f, [self] {
                    if (self->_turn.gameState() == GameState::wait) self->_turn.setGameState(GameState::gameOver);
                });
            }
            break;
        case GameState::gameOver: gameOver(); break;
        case GameState::clearIce: _pool.clearIce(); break;
        case GameState::clearPool: _pool.clearPool(); break;
        case GameState::changeLogic: _pool.changeLogic(); break;
        default: break;
    }
}

// The order of the tests decides the outcome: a result already shown comes first, and a finished
// tool goes to the pool even when the host reports the game over. Reaching the bottom means play
// goes on.
void BoardStates::gameOverCheck() {
    LevelServices* host = _host;
    if (_turn.endShown()) {
        // The result is up already (a board that could not be reshuffled).
        _turn.setGameState(GameState::finishGame);
        return;
    }
    if (host->isGameOver() && !_turn.isToolFinish()) {
        _turn.setClearAll(false);
        if (host->isVictory() && host->getModeByLevel() == LevelServices::ORDINARY) {
            _turn.setGameState(GameState::checkBonus);
            showBonus();
        } else if (!_deer.isDeerDead()) {
            _turn.setGameState(GameState::checkEndBuy);
        } else {
            _turn.setGameState(GameState::waitEndAnimation);
        }
        _deadEnd.stopRemind();
        return;
    }
    if (_turn.isToolFinish()) {
        _pool.poolReached(false);
        return;
    }
    _turn.setGameState(GameState::start);
    // Deer enter on a holiday board; input waits for them, and stays off
    // through a stage's board clear.
    const bool deerClear = _turn.isClearAll();
    const float delay = _deer.changeDeer();
    if (!deerClear) {
        auto* self = this;
        // Runs within this call when there is no delay. After a board clear it does not run at
        // all, so input and pre-saving are not switched on here.
        auto resume = [self] {
            self->_board.setInput(true);
            self->_turn.setEnablePreSave(true);
        };
        if (delay > 0.f)
            _board.runLater(delay, resume);
        else
            resume();
    }
    _turn.setCheckCounter(4.f);
    _water.shakeFish();
    _turn.setClearAll(false);
}

void BoardStates::showBonus() {
    LevelServices* host = _host;
    BoardNodeViewPtr banner = host->makeArmature(O::pets_frenzy);
    banner->addTo(_board.boardView(), 1000, -1);
    banner->play("play");
    host->playAudio(AudioType::bonus);
    BoardNodeViewPtr stars = host->makeParticle("shanshuo");
    stars->setVisible(false);
    stars->addTo(_board.boardView(), 1001, -1);
    auto* self = this;
    const BoardTimings& t = _board.timings();
    _board.runLater(t.bonusStars, [stars] { stars->setVisible(true); });
    _board.runLater(0.5f, [self] {
        BoardNodeViewPtr burst = self->_host->makeParticle("baokai");
        burst->addTo(self->_board.boardView(), 1001, -1);
        if (self->_turn.modes().checkcat != ModeState::disable) self->_turn.modes().checkcat = ModeState::doing;
    });
    _board.runLater(t.bonusBanner, [self, banner, stars] {
        banner->removeFromParent();
        stars->removeFromParent();
        // Moves on only from checkBonus, so callers set that state before calling and a state
        // changed during the banner is kept.
        if (self->_turn.gameState() == GameState::checkBonus) self->_turn.setGameState(GameState::bonusOver);
    });
}

// Queues settled specials and returns true only when the board is quiet: nothing queued now or
// earlier, no piece just matched and no bonus piece left. With one special on the board the first
// call queues it and returns false. The toSetOff mark keeps it from being queued twice.
bool BoardStates::runGameOver() {
    bool queued = false, busy = false;
    for (int x = 0; x < _grid.width(); ++x)
        for (int y = 0; y < _grid.height(); ++y) {
            StructObjInfo& p = _grid.obj(x, y);
            if (p.arrowType > 0 && p.fillDone && !p.toSetOff && p.notNULL()) {
                p.toSetOff = true;
                _turn.nextArray().push_back(&p);
                queued = true;
            }
            if (p.justMatch > 0.f || p.isBonus) busy = true;
        }
    return !(queued || busy || !_turn.nextArray().empty());
}

// Runs once before the leftover moves are spent and, with again set, once after. If specials are
// still going off, the checkRunGameOver states take over the waiting.
void BoardStates::bonusOver(bool again) {
    if (!runGameOver()) {
        _turn.setEnableFill(0.3f);
        _turn.setSuperCounter(0.2f);
        _turn.setGameState(again ? GameState::checkRunGameOverAgain : GameState::checkRunGameOver);
        return;
    }
    if (!again) {
        _turn.setGameState(GameState::checkRunBonus);
        _turn.setBonusCounter(0.3f);
    } else {
        _turn.setGameState(modeCheck() ? GameState::gameOver : GameState::finalMatch);
    }
}

void BoardStates::afterRunGameOver(bool again) {
    // Called for its queueing alone, to catch specials that have settled since the last call; the
    // fill gate decides when to go on.
    runGameOver();
    if (_turn.enableFill() != LogicLayer::GATE_SETTLED) return;
    if (!again) {
        _turn.setGameState(GameState::checkRunBonus);
        _turn.setBonusCounter(0.3f);
    } else {
        _turn.setGameState(modeCheck() ? GameState::gameOver : GameState::finalMatch);
    }
}

void BoardStates::checkRunBonus(float dt) {
    // Counts down only from values below 10, so the 100 set further down parks the counter and the
    // callback is scheduled once. From 0.3 with dt at 0.25 it goes to 0.05 and then -0.2, so the
    // second call spends a move.
    if (_turn.bonusCounter() > 0.f && _turn.bonusCounter() < 10.f) _turn.setBonusCounter(_turn.bonusCounter() - dt);
    if (_turn.bonusCounter() > 0.f) return;
    if (runBonus()) return;
    _turn.setBonusCounter(100.f);
    auto* self = this;
    _board.runLater(0.7f, [self] {
        if (self->_turn.gameState() == GameState::checkRunBonus) self->_turn.setGameState(GameState::bonusOverAgain);
    });
}

// Returns true when a move was spent, even if no piece could take it, and false when there is
// nothing to spend. Without a candidate the counter is not reset, so the next call spends another
// move straight away.
bool BoardStates::runBonus() {
    LevelServices* host = _host;
    if (host->getModeByLevel() == LevelServices::HOLIDAY) return false;
    if (host->getMoveCount() <= 0) return false;
    host->setMoveCountDec(1);
    int candidates = 0;
    for (int x = 0; x < _grid.width(); ++x)
        for (int y = 0; y < _grid.height(); ++y) {
            const StructObjInfo& p = _grid.obj(x, y);
            candidates += p.isNormal() && !p.isBonus;
        }
    if (candidates == 0) return true;
    int pick = Random::getInstance().nextInt(0, candidates - 1);
    for (int x = 0; x < _grid.width(); ++x)
        for (int y = 0; y < _grid.height(); ++y) {
            StructObjInfo& p = _grid.obj(x, y);
            // The countdown touches candidates only, because the left side of the test skips other
            // pieces first. With five candidates and pick at 2, the third one in column order is
            // taken.
            if (!(p.isNormal() && !p.isBonus) || pick-- != 0) continue;
            // Marked at launch, so the next draw cannot choose the same piece while the effect is
            // still on its way.
            p.isBonus = true;
            _turn.setBonusCounter(0.2f);
            BoardStates* self = this;
            host->showBonusEffect(_grid.pos({x, y}).getPosition(), [self, x, y] { self->arrive(x, y); },
                                  host->getMoveCountPosition(), true);
            return true;
        }
    return true;
}

// Acts on whatever piece is in the cell on arrival, since the callback carries coordinates and not
// the piece. The arrow set here is what runGameOver later looks for.
void BoardStates::arrive(int x, int y) {
    if (!_grid.isValid(x, y)) return;
    StructPosInfo& cell = _grid.pos(x, y);
    if (cell.isLocked()) cell.unLock();
    StructObjInfo& p = _grid.obj(x, y);
    p.setArrowType(Random::getInstance().nextInt(1, 3));
    _hits.showScore(x, y, 3000, -1);
}

void BoardStates::gameOver() {
    _turn.setGameState(GameState::finishGame);
    auto* self = this;
    _board.runLater(0.3f, [self] { self->endRoad(); });
}

void BoardStates::endRoad() {
    LevelServices* host = _host;
    if (host->getModeByLevel() == LevelServices::TOURNAMENT) {
        // A full bottle comes first and puts off the end layer, and a finished tool goes to the
        // pool instead of ending. Other modes skip both tests.
        if (!host->bottleNotFull()) {
            // The bottle drains into the water power; the level ends after its clear has settled.
            host->clearBottle();
            _turn.setGameState(GameState::water);
            host->setEnableCollect(false);
            return;
        }
        if (_turn.isToolFinish()) {
            _pool.poolReached(true);
            return;
        }
    }
    _board.setInput(true);
    _board.showEndLayer();
}

// An ordinary level goes straight to gameOver, with input and the end-game flag left as they are.
// The other modes switch input off and set the flag, and a tournament plays the bonus first.
void BoardStates::endGame() {
    const int kind = _host->getModeByLevel();
    if (kind == LevelServices::ORDINARY) {
        _turn.setGameState(GameState::gameOver);
        return;
    }
    _board.setInput(false);
    if (kind == LevelServices::TOURNAMENT) {
        _turn.setGameState(GameState::checkBonus);
        showBonus();
    } else {
        _turn.setGameState(GameState::gameOver);
    }
    _turn.setEndGame(true);
}

// Resumes play directly, without the match, dead-end and game-over checks that recheckGame starts
// again from the top.
void BoardStates::continueLayer() { _turn.setGameState(GameState::start); }

void BoardStates::recheckGame() { _turn.setGameState(GameState::checkAfterMatch); }

}  // namespace vex
