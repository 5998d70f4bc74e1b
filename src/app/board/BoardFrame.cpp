/*
 * Advances the board by one frame in a fixed order: deferred steps, queued specials, blast waves,
 * hits, effects, falling, and last the scan that decides whether the board is at rest. The stages
 * pass work on through queues held by the turn, so their order decides what still happens in this
 * frame. The fill gate links them: it counts down from values below 999, pieces fall while it is
 * negative, and settle() closes it and moves the game state on. guard() ends the level when this
 * cycle gets stuck.
 */
#include "app/board/BoardFrame.h"

#include "app/board/BoardGravity.h"
#include "app/board/BoardSpecials.h"
#include "app/board/BoardSwap.h"
#include "app/board/LogicLayer.h"
#include "app/define/AudioType.h"
#include "engine/core/base/Log.h"

namespace vex {

void BoardFrame::update(float dt) {
    _deer.updateDeer(dt);
    if (_turn.checkCatFinish()) {
        // Called through a copy, so the function stays alive even if the call replaces or clears
        // the stored one.
        auto check = _turn.checkCatFinish();
        check();
    }
    // Tournament boards: the water moves and flows.
    if (_host->getModeByLevel() == LevelServices::TOURNAMENT) {
        _water.changeWater(dt);
        _water.checkWater();
    }
    _grid.clearLine();

    // Deferred steps of the last frame; steps they add are dropped with them.
    for (StructLineInfo* edge : _turn.nextCutArray()) edge->cutLine();
    _turn.nextCutArray().clear();
    if (!_turn.nextUpdatFuncArray().empty()) {
        // Swapped out first, because a step that adds to the queue would otherwise invalidate the
        // loop running over it.
        _running.swap(_turn.nextUpdatFuncArray());
        for (auto& step : _running) step();
        _running.clear();
        _turn.nextUpdatFuncArray().clear();
    }

    // The special queue: one at a time, never while a blast wave travels.
    if (!_turn.nextArray().empty()) {
        if (_turn.superCounter() > 0.f && _turn.superCounter() < 1000.f) {
            _turn.setSuperCounter(_turn.superCounter() - dt);
        } else if (_turn.areaEffect().empty()) {
            StructObjInfo* first = _turn.nextArray().front();
            _turn.nextArray().erase(_turn.nextArray().begin());
            // A special whose match timer has not run out goes to the back of the queue. Either
            // way the next one is looked at only after another 0.1 s.
            if (first->justMatch < 0.f)
                _turn.runBackArray().push_back(first);
            else
                _turn.nextArray().push_back(first);
            _turn.setSuperCounter(0.1f);
        }
    }

    // One wave per frame; its pieces join the hit list before the loop below, so they are hit in
    // this same frame.
    if (!_turn.areaEffect().empty()) {
        for (StructObjInfo* p : _turn.areaEffect().front()) {
            _turn.runBackArray().push_back(p);
            p->enableFall();
        }
        _turn.dropWave();
    }

    // Hits; hits add more hits to the same loop.
    for (size_t i = 0; i < _turn.runBackArray().size(); ++i) _hits.runBack(_turn.runBackArray()[i]);
    // Cleared only when the index has caught up with the growing list, so hits added on the way
    // are run too.
    _turn.runBackArray().clear();

    // Effects of the specials hit so far; later ones wait a frame.
    if (!_turn.specialArray().empty()) _specials.fireQueued();
    if (!_turn.superKey().empty()) _specials.connect(dt);

    _swap.checkFirstMatch();

    if (_turn.enableFill() >= 0.f && _turn.enableFill() < 999.f) _turn.setEnableFill(_turn.enableFill() - dt);

    // Tested after the countdown, so falling starts in the frame that crosses 0: a gate of 0.02
    // with dt 0.05 becomes -0.03 and pieces move at once.
    if (_turn.enableFill() < 0.f) _gravity.step(dt);

    // The settle scan.
    bool settled = true;
    _recheck.clear();
    for (int x = 0; x < _grid.width(); ++x) {
        for (int y = 0; y < _grid.height(); ++y) {
            StructObjInfo& p = _grid.obj(x, y);
            _grid.pos(x, y).decTimeCounter(dt);
            if (p.decJustMatch(dt)) {
                settled = false;
                _recheck.push_back({x, y});
            }
            if (p.toSetOff || !p.fillDone) settled = false;
        }
    }
    // Matching waits until the scan is over, so it sees every cell with its timers already
    // advanced.
    for (LevelCell c : _recheck) _match.singleMatch(c);
    // Read after the rematch, which may just have queued new work.
    if (!_turn.runBackArray().empty() || !_turn.nextArray().empty() || !_turn.superKey().empty()) settled = false;

    if (settled && _turn.enableFill() < 0.f) settle();

    for (int code : _turn.nextAudioArray()) {
        // Counts 0 to 7 pick the eight combo sounds in turn, so 3 plays Combo1 + 3; from 8 on the
        // last one repeats.
        if (code == LogicLayer::COMBO_SOUND)
            _host->playAudio(_turn.audioTime() < 8 ? AudioType::Combo1 + _turn.audioTime() : AudioType::Combo8);
        else
            _host->playAudio(code);
    }
    _turn.nextAudioArray().clear();
}

// The order matters: the gate is closed first because playHumanVoice may replace it with the
// banner's gate, and the fall count is reset only after the voice has read it. Since the gate is
// no longer negative, this runs once per fall.
void BoardFrame::settle() {
    _turn.setEnableFill(LogicLayer::GATE_SETTLED);
    playHumanVoice();
    _turn.setFallTime(0);
    _turn.setAudioTime(0);
    auto* self = this;
    switch (_turn.gameState()) {
        case GameState::start: _turn.setGameState(GameState::checkAfterMatch); break;
        case GameState::waitIce:
            _board.runLater(0.6f, [self] {
                // The bonus comes 0.6 s after the board settles and the next state another 0.6 s
                // later, 1.2 s in all.
                self->_pool.giveBonus();
                self->_board.runLater(0.6f, [self] { self->_turn.setGameState(GameState::clearPool); });
            });
            break;
        case GameState::waitPool:
            _board.runLater(0.4f, [self] { self->_turn.setGameState(GameState::changeLogic); });
            break;
        case GameState::water: _turn.setGameState(GameState::gameOver); break;
        default: break;
    }
}

void BoardFrame::update3(float dt) {
    // One finished skeletal animation leaves per frame.
    if (!_turn.spineArray().empty()) {
        if (_turn.spineArray().front()) _turn.spineArray().front()->removeFromParent();
        _turn.spineArray().erase(_turn.spineArray().begin());
    }
    if (_turn.nextAudio() >= 0.f) _turn.setNextAudio(_turn.nextAudio() - dt);
    // The hint fires when its countdown reaches 0 or less; 0 given on
    // purpose (the shovel) holds it, as does 8 and above.
    if (_turn.checkCounter() < 0.f) {
        // Neither branch acts on 8, so setting it parks the countdown and the check runs once
        // instead of in every frame.
        _turn.setCheckCounter(8.f);
        _deadEnd.deathCheck(true);
    } else if (_turn.checkCounter() > 0.f && _turn.checkCounter() < 8.f) {
        _turn.setCheckCounter(_turn.checkCounter() - dt);
        if (_turn.checkCounter() <= 0.f) {
            _turn.setCheckCounter(8.f);
            _deadEnd.deathCheck(true);
        }
    }
    _board.checkGameState(dt);
}

// Fewer than 5 falls stay silent; 5, 6 and 7 each have their own word, and 8 or more share the
// last.
void BoardFrame::playHumanVoice() {
    const int n = _turn.fallTime();
    if (n < 5) return;
    int sound, image;
    if (n == 5) sound = AudioType::nice, image = 0;
    else if (n == 6) sound = AudioType::great, image = 1;
    else if (n == 7) sound = AudioType::wonderful, image = 2;
    else sound = AudioType::fantastic, image = 3;
    _host->playAudio(sound);
    showWordVoice(image);
}

void BoardFrame::showWordVoice(int image) {
    _host->showWordVoice(image);
    _turn.setEnableFill(LogicLayer::GATE_BANNER);
    auto* self = this;
    _board.runLater(0.7f, [self] {
        // Reopens the gate only if it still holds a large value; a short countdown or a fall begun
        // in the meantime is left alone.
        if (self->_turn.enableFill() > 10.f) self->_turn.setEnableFill(LogicLayer::GATE_SETTLED);
    });
}

// Counts unbroken busy time only: a single idle frame sets it back to 0.
void BoardFrame::guard(float dt) {
    // The obstacle step holds a settled board too: a move that never ends hangs the turn.
    const bool busy = _turn.enableFill() != LogicLayer::GATE_SETTLED || _swap.pending() ||
                      _turn.gameState() == GameState::checkAfterMatch || _turn.checkCatFinish() != nullptr;
    if (!busy) {
        _unsettled = 0.f;
        return;
    }
    _unsettled += dt;
    if (_unsettled < _board.timings().hangSeconds) return;
    Log::error("LogicLayer: a turn has not settled after " + std::to_string(int(_board.timings().hangSeconds)) +
               " s; the level ends. Board:\n" + _board.toText());
    _unsettled = 0.f;
    // The gate, the queues and the pending check are reset before the end layer shows, so the
    // stuck turn's leftover work does not run on behind it.
    _turn.setEnableFill(LogicLayer::GATE_SETTLED);
    _turn.runBackArray().clear();
    _turn.nextArray().clear();
    _turn.clearWaves();
    _turn.setCheckCatFinish(nullptr);
    _turn.setGameState(GameState::finishGame);
    _deadEnd.stopRemind();
    _board.setInput(true);
    _board.showEndLayer();
}

}  // namespace vex
