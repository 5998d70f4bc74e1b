#include "app/board/BoardFrame.h"

#include "app/board/BoardGravity.h"
#include "app/board/BoardSpecials.h"
#include "app/board/BoardSwap.h"
#include "app/board/LogicLayer.h"
#include "app/define/AudioType.h"
#include "engine/core/base/Log.h"

namespace vex {

void BoardFrame::update(float dt) {
    LogicLayer& b = _b;
    b.updateDeer(dt);
    if (b._turn.checkCatFinish()) {
        auto check = b._turn.checkCatFinish();
        check();
    }
    // Tournament boards: the water moves and flows.
    if (b.BackGround->getModeByLevel() == LevelServices::TOURNAMENT) {
        b.changeWater(dt);
        b.checkWater();
    }
    b.clearLine();

    // Deferred steps of the last frame; steps they add are dropped with them.
    for (StructLineInfo* edge : b._turn.nextCutArray()) edge->cutLine();
    b._turn.nextCutArray().clear();
    if (!b._turn.nextUpdatFuncArray().empty()) {
        _running.swap(b._turn.nextUpdatFuncArray());
        for (auto& step : _running) step();
        _running.clear();
        b._turn.nextUpdatFuncArray().clear();
    }

    // The special queue: one at a time, never while a blast wave travels.
    if (!b._turn.nextArray().empty()) {
        if (b._turn.superCounter() > 0.f && b._turn.superCounter() < 1000.f) {
            b._turn.setSuperCounter(b._turn.superCounter() - dt);
        } else if (b._turn.areaEffect().empty()) {
            StructObjInfo* first = b._turn.nextArray().front();
            b._turn.nextArray().erase(b._turn.nextArray().begin());
            if (first->justMatch < 0.f)
                b._turn.runBackArray().push_back(first);
            else
                b._turn.nextArray().push_back(first);
            b._turn.setSuperCounter(0.1f);
        }
    }

    if (!b._turn.areaEffect().empty()) {
        for (StructObjInfo* p : b._turn.areaEffect().front()) {
            b._turn.runBackArray().push_back(p);
            p->enableFall();
        }
        b._turn.dropWave();
    }

    // Hits; hits add more hits to the same loop.
    for (size_t i = 0; i < b._turn.runBackArray().size(); ++i) b.runBack(b._turn.runBackArray()[i]);
    b._turn.runBackArray().clear();

    // Effects of the specials hit so far; later ones wait a frame.
    if (!b._turn.specialArray().empty()) b._specials->fireQueued();
    if (!b._turn.superKey().empty()) b.connect(dt);

    b.checkFirstMatch();

    if (b._turn.enableFill() >= 0.f && b._turn.enableFill() < 999.f) b._turn.setEnableFill(b._turn.enableFill() - dt);

    if (b._turn.enableFill() < 0.f) b._gravity->step(dt);

    // The settle scan.
    bool settled = true;
    _recheck.clear();
    for (int x = 0; x < b._grid.width(); ++x) {
        for (int y = 0; y < b._grid.height(); ++y) {
            StructObjInfo& p = b._grid.obj(x, y);
            b._grid.pos(x, y).decTimeCounter(dt);
            if (p.decJustMatch(dt)) {
                settled = false;
                _recheck.push_back({x, y});
            }
            if (p.toSetOff || !p.fillDone) settled = false;
        }
    }
    for (LevelCell c : _recheck) b.singleMatch(c);
    if (!b._turn.runBackArray().empty() || !b._turn.nextArray().empty() || !b._turn.superKey().empty()) settled = false;

    if (settled && b._turn.enableFill() < 0.f) settle();

    for (int code : b._turn.nextAudioArray()) {
        if (code == LogicLayer::COMBO_SOUND)
            b.BackGround->playAudio(b._turn.audioTime() < 8 ? AudioType::Combo1 + b._turn.audioTime() : AudioType::Combo8);
        else
            b.BackGround->playAudio(code);
    }
    b._turn.nextAudioArray().clear();
}

void BoardFrame::settle() {
    LogicLayer& b = _b;
    b._turn.setEnableFill(LogicLayer::GATE_SETTLED);
    playHumanVoice();
    b._turn.setFallTime(0);
    b._turn.setAudioTime(0);
    LogicLayer* board = &b;
    switch (b._turn.gameState()) {
        case GameState::start: b._turn.setGameState(GameState::checkAfterMatch); break;
        case GameState::waitIce:
            b.runLater(0.6f, [board] {
                board->giveBonus();
                board->runLater(0.6f, [board] { board->_turn.setGameState(GameState::clearPool); });
            });
            break;
        case GameState::waitPool:
            b.runLater(0.4f, [board] { board->_turn.setGameState(GameState::changeLogic); });
            break;
        case GameState::water: b._turn.setGameState(GameState::gameOver); break;
        default: break;
    }
}

void BoardFrame::update3(float dt) {
    LogicLayer& b = _b;
    // One finished skeletal animation leaves per frame.
    if (!b._turn.spineArray().empty()) {
        if (b._turn.spineArray().front()) b._turn.spineArray().front()->removeFromParent();
        b._turn.spineArray().erase(b._turn.spineArray().begin());
    }
    if (b._turn.nextAudio() >= 0.f) b._turn.setNextAudio(b._turn.nextAudio() - dt);
    // The hint fires when its countdown reaches 0 or less; 0 given on
    // purpose (the shovel) holds it, as does 8 and above.
    if (b._turn.checkCounter() < 0.f) {
        b._turn.setCheckCounter(8.f);
        b.deathCheck(true);
    } else if (b._turn.checkCounter() > 0.f && b._turn.checkCounter() < 8.f) {
        b._turn.setCheckCounter(b._turn.checkCounter() - dt);
        if (b._turn.checkCounter() <= 0.f) {
            b._turn.setCheckCounter(8.f);
            b.deathCheck(true);
        }
    }
    b.checkGameState(dt);
}

void BoardFrame::playHumanVoice() {
    const int n = _b._turn.fallTime();
    if (n < 5) return;
    int sound, image;
    if (n == 5) sound = AudioType::nice, image = 0;
    else if (n == 6) sound = AudioType::great, image = 1;
    else if (n == 7) sound = AudioType::wonderful, image = 2;
    else sound = AudioType::fantastic, image = 3;
    _b.BackGround->playAudio(sound);
    showWordVoice(image);
}

void BoardFrame::showWordVoice(int image) {
    _b.BackGround->showWordVoice(image);
    _b._turn.setEnableFill(LogicLayer::GATE_BANNER);
    LogicLayer* board = &_b;
    _b.runLater(0.7f, [board] {
        if (board->_turn.enableFill() > 10.f) board->_turn.setEnableFill(LogicLayer::GATE_SETTLED);
    });
}

void BoardFrame::guard(float dt) {
    LogicLayer& b = _b;
    // The obstacle step holds a settled board too: a move that never ends hangs the turn.
    const bool busy = b._turn.enableFill() != LogicLayer::GATE_SETTLED || b.swaps().pending() ||
                      b._turn.gameState() == GameState::checkAfterMatch || b._turn.checkCatFinish() != nullptr;
    if (!busy) {
        b._unsettled = 0.f;
        return;
    }
    b._unsettled += dt;
    if (b._unsettled < b.timings().hangSeconds) return;
    Log::error("LogicLayer: a turn has not settled after " + std::to_string(int(b.timings().hangSeconds)) +
               " s; the level ends. Board:\n" + b.toText());
    b._unsettled = 0.f;
    b._turn.setEnableFill(LogicLayer::GATE_SETTLED);
    b._turn.runBackArray().clear();
    b._turn.nextArray().clear();
    b._turn.areaEffect().clear();
    b._turn.setCheckCatFinish(nullptr);
    b._turn.setGameState(GameState::finishGame);
    b.stopRemind();
    b.setInput(true);
    b.showEndLayer();
}

}  // namespace vex
