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

bool BoardStates::isModeDone() const {
    bool idle = true;
    BoardModes m = _b._turn.modes();
    m.each([&idle](int& s) {
        if (s == ModeState::doing || s == ModeState::wait) idle = false;
    });
    return idle;
}

bool BoardStates::modeCheck() {
    return _b.obstacles().modeCheck();
}

void BoardStates::checkGameState(float dt) {
    LogicLayer* board = &_b;
    switch (_b._turn.gameState()) {
        case GameState::checkAfterMatch:
            // A swap begun while pieces still fell is played out first.
            if (_b.swaps().pending()) break;
            if (modeCheck()) _b._turn.setGameState(GameState::checkAfterMatchDone);
            break;
        case GameState::checkAfterMatchDone:
            if (isModeDone() && _b._turn.enableFill() == LogicLayer::GATE_SETTLED && !_b.swaps().pending())
                _b._turn.setGameState(_b.isDeerDead() ? GameState::gameOverCheck : GameState::checkDeath);
            break;
        case GameState::start:
            if (_b._turn.deathRecheck() && _b._turn.enableFill() == LogicLayer::GATE_SETTLED && !_b.swaps().pending()) {
                const bool dead = _b.deathCheck(false);
                if (_b.deadEnd().waitedForFlight()) break;
                _b._turn.setDeathRecheck(false);
                if (dead) {
                    _b.setInput(false);
                    _b._turn.setGameState(GameState::waitRearrange);
                    _b.reArrange(LogicLayer::REARRANGE_NONE);
                }
            }
            break;
        case GameState::checkDeath:
            if (_b.deathCheck(false)) {
                _b._turn.setGameState(GameState::waitRearrange);
                _b.reArrange(LogicLayer::REARRANGE_NONE);
            } else {
                _b._turn.setDeathRecheck(_b.deadEnd().waitedForFlight());
                _b._turn.setGameState(GameState::gameOverCheck);
            }
            break;
        case GameState::gameOverCheck: gameOverCheck(); break;
        case GameState::checkEndBuy:
            _b._turn.setGameState(GameState::waitEndBuy);
            _b.runLater(0.2f, [board] {
                LevelServices* host = board->BackGround;
                host->addLayerEndBuy();
                if (host->getDiamond() < DIAMOND_PACK_BELOW) host->addLayerDiamondPack();
            });
            _b.setInput(true);
            break;
        case GameState::bonusOver: bonusOver(false); break;
        case GameState::bonusOverAgain: bonusOver(true); break;
        case GameState::checkRunGameOver: afterRunGameOver(false); break;
        case GameState::checkRunGameOverAgain: afterRunGameOver(true); break;
        case GameState::checkRunBonus: checkRunBonus(dt); break;
        case GameState::finalMatch:
            if (_b._turn.enableFill() == LogicLayer::GATE_SETTLED && modeCheck() && isModeDone()) {
                _b._turn.setGameState(GameState::wait);
                _b.runLater(0.5f, [board] {
                    if (board->_turn.gameState() == GameState::wait) board->_turn.setGameState(GameState::gameOver);
                });
            }
            break;
        case GameState::gameOver: gameOver(); break;
        case GameState::clearIce: _b.pool().clearIce(); break;
        case GameState::clearPool: _b.pool().clearPool(); break;
        case GameState::changeLogic: _b.pool().changeLogic(); break;
        default: break;
    }
}

void BoardStates::gameOverCheck() {
    LevelServices* host = _b.BackGround;
    if (_b._turn.endShown()) {
        // The result is up already (a board that could not be reshuffled).
        _b._turn.setGameState(GameState::finishGame);
        return;
    }
    if (host->isGameOver() && !_b._turn.isToolFinish()) {
        _b.resetClearAll();
        if (host->isVictory() && host->getModeByLevel() == LevelServices::ORDINARY) {
            _b._turn.setGameState(GameState::checkBonus);
            showBonus();
        } else if (!_b.isDeerDead()) {
            _b._turn.setGameState(GameState::checkEndBuy);
        } else {
            _b._turn.setGameState(GameState::waitEndAnimation);
        }
        _b.stopRemind();
        return;
    }
    if (_b._turn.isToolFinish()) {
        _b.pool().poolReached(false);
        return;
    }
    _b._turn.setGameState(GameState::start);
    // Deer enter on a holiday board; input waits for them, and stays off
    // through a stage's board clear.
    const bool deerClear = _b._turn.isClearAll();
    const float delay = _b.changeDeer();
    if (!deerClear) {
        LogicLayer* board = &_b;
        auto resume = [board] {
            board->setInput(true);
            board->_turn.setEnablePreSave(true);
        };
        if (delay > 0.f)
            _b.runLater(delay, resume);
        else
            resume();
    }
    _b._turn.setCheckCounter(4.f);
    _b.shakeFish();
    _b.resetClearAll();
}

void BoardStates::showBonus() {
    LevelServices* host = _b.BackGround;
    BoardNodeViewPtr banner = host->makeArmature(O::pets_frenzy);
    banner->addTo(_b.boardView(), 1000, -1);
    banner->play("play");
    host->playAudio(AudioType::bonus);
    BoardNodeViewPtr stars = host->makeParticle("shanshuo");
    stars->setVisible(false);
    stars->addTo(_b.boardView(), 1001, -1);
    LogicLayer* board = &_b;
    const BoardTimings& t = _b.timings();
    _b.runLater(t.bonusStars, [stars] { stars->setVisible(true); });
    _b.runLater(0.5f, [board] {
        BoardNodeViewPtr burst = board->BackGround->makeParticle("baokai");
        burst->addTo(board->boardView(), 1001, -1);
        if (board->_turn.modes().checkcat != ModeState::disable) board->_turn.modes().checkcat = ModeState::doing;
    });
    _b.runLater(t.bonusBanner, [board, banner, stars] {
        banner->removeFromParent();
        stars->removeFromParent();
        if (board->_turn.gameState() == GameState::checkBonus) board->_turn.setGameState(GameState::bonusOver);
    });
}

bool BoardStates::runGameOver() {
    bool queued = false, busy = false;
    for (int x = 0; x < _b._grid.width(); ++x)
        for (int y = 0; y < _b._grid.height(); ++y) {
            StructObjInfo& p = _b._grid.obj(x, y);
            if (p.arrowType > 0 && p.fillDone && !p.toSetOff && p.notNULL()) {
                p.toSetOff = true;
                _b._turn.nextArray().push_back(&p);
                queued = true;
            }
            if (p.justMatch > 0.f || p.isBonus) busy = true;
        }
    return !(queued || busy || !_b._turn.nextArray().empty());
}

void BoardStates::bonusOver(bool again) {
    if (!runGameOver()) {
        _b._turn.setEnableFill(0.3f);
        _b._turn.setSuperCounter(0.2f);
        _b._turn.setGameState(again ? GameState::checkRunGameOverAgain : GameState::checkRunGameOver);
        return;
    }
    if (!again) {
        _b._turn.setGameState(GameState::checkRunBonus);
        _b._turn.setBonusCounter(0.3f);
    } else {
        _b._turn.setGameState(modeCheck() ? GameState::gameOver : GameState::finalMatch);
    }
}

void BoardStates::afterRunGameOver(bool again) {
    runGameOver();
    if (_b._turn.enableFill() != LogicLayer::GATE_SETTLED) return;
    if (!again) {
        _b._turn.setGameState(GameState::checkRunBonus);
        _b._turn.setBonusCounter(0.3f);
    } else {
        _b._turn.setGameState(modeCheck() ? GameState::gameOver : GameState::finalMatch);
    }
}

void BoardStates::checkRunBonus(float dt) {
    if (_b._turn.bonusCounter() > 0.f && _b._turn.bonusCounter() < 10.f) _b._turn.setBonusCounter(_b._turn.bonusCounter() - dt);
    if (_b._turn.bonusCounter() > 0.f) return;
    if (runBonus()) return;
    _b._turn.setBonusCounter(100.f);
    LogicLayer* board = &_b;
    _b.runLater(0.7f, [board] {
        if (board->_turn.gameState() == GameState::checkRunBonus) board->_turn.setGameState(GameState::bonusOverAgain);
    });
}

bool BoardStates::runBonus() {
    LevelServices* host = _b.BackGround;
    if (host->getModeByLevel() == LevelServices::HOLIDAY) return false;
    if (host->getMoveCount() <= 0) return false;
    host->setMoveCountDec(1);
    int candidates = 0;
    for (int x = 0; x < _b._grid.width(); ++x)
        for (int y = 0; y < _b._grid.height(); ++y) {
            const StructObjInfo& p = _b._grid.obj(x, y);
            candidates += p.isNormal() && !p.isBonus;
        }
    if (candidates == 0) return true;
    int pick = Random::getInstance().nextInt(0, candidates - 1);
    for (int x = 0; x < _b._grid.width(); ++x)
        for (int y = 0; y < _b._grid.height(); ++y) {
            StructObjInfo& p = _b._grid.obj(x, y);
            if (!(p.isNormal() && !p.isBonus) || pick-- != 0) continue;
            p.isBonus = true;
            _b._turn.setBonusCounter(0.2f);
            LogicLayer* board = &_b;
            BoardStates* self = this;
            (void)board;
            host->showBonusEffect(_b.pos({x, y}).getPosition(), [self, x, y] { self->arrive(x, y); },
                                  host->getMoveCountPosition(), true);
            return true;
        }
    return true;
}

void BoardStates::arrive(int x, int y) {
    if (!_b.isValid(x, y)) return;
    StructPosInfo& cell = _b._grid.pos(x, y);
    if (cell.isLocked()) cell.unLock();
    StructObjInfo& p = _b._grid.obj(x, y);
    p.setArrowType(Random::getInstance().nextInt(1, 3));
    _b.showScore(x, y, 3000, -1);
}

void BoardStates::gameOver() {
    _b._turn.setGameState(GameState::finishGame);
    LogicLayer* board = &_b;
    _b.runLater(0.3f, [board] { board->_states->endRoad(); });
}

void BoardStates::endRoad() {
    LevelServices* host = _b.BackGround;
    if (host->getModeByLevel() == LevelServices::TOURNAMENT) {
        if (!host->bottleNotFull()) {
            // The bottle drains into the water power; the level ends after its clear has settled.
            host->clearBottle();
            _b._turn.setGameState(GameState::water);
            host->setEnableCollect(false);
            return;
        }
        if (_b._turn.isToolFinish()) {
            _b.pool().poolReached(true);
            return;
        }
    }
    _b.setInput(true);
    _b.showEndLayer();
}

void BoardStates::endGame() {
    const int kind = _b.BackGround->getModeByLevel();
    if (kind == LevelServices::ORDINARY) {
        _b._turn.setGameState(GameState::gameOver);
        return;
    }
    _b.setInput(false);
    if (kind == LevelServices::TOURNAMENT) {
        _b._turn.setGameState(GameState::checkBonus);
        showBonus();
    } else {
        _b._turn.setGameState(GameState::gameOver);
    }
    _b._turn.setEndGame(true);
}

void BoardStates::continueLayer() { _b._turn.setGameState(GameState::start); }

void BoardStates::recheckGame() { _b._turn.setGameState(GameState::checkAfterMatch); }

}  // namespace vex
