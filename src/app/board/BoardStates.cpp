#include "app/board/BoardStates.h"

#include "app/board/LogicLayer.h"

namespace vex {

bool BoardStates::isModeDone() const {
    bool idle = true;
    BoardModes m = _b._mode;
    m.each([&idle](int& s) {
        if (s == ModeState::doing || s == ModeState::wait) idle = false;
    });
    return idle;
}

bool BoardStates::modeCheck() {
    // The obstacles' own moves are not in yet: every due move is
    // counted as made, so the turn end goes on.
    _b._mode.each([](int& s) {
        if (s == ModeState::doing) s = ModeState::done;
    });
    return true;
}

void BoardStates::checkGameState(float dt) {
    (void)dt;
    switch (_b._gameState) {
        case GameState::checkAfterMatch:
            if (modeCheck()) _b._gameState = GameState::checkAfterMatchDone;
            break;
        case GameState::checkAfterMatchDone:
            if (isModeDone() && _b._enableFill == LogicLayer::GATE_SETTLED)
                _b._gameState = _b._isDeerDead ? GameState::gameOverCheck : GameState::checkDeath;
            break;
        case GameState::checkDeath:
            // Reshuffles come with dead ends; a board without a move goes on to the question.
            _b.deathCheck(false);
            _b._gameState = GameState::gameOverCheck;
            break;
        case GameState::gameOverCheck: gameOverCheck(); break;
        case GameState::checkEndBuy: {
            _b._gameState = GameState::waitEndBuy;
            LogicLayer* board = &_b;
            _b.runLater(0.2f, [board] { board->BackGround->addLayerEndBuy(); });
            _b.setInput(true);
            break;
        }
        case GameState::gameOver: gameOver(); break;
        default: break;
    }
}

void BoardStates::gameOverCheck() {
    LevelServices* host = _b.BackGround;
    if (host->isGameOver() && !_b._toolFinish) {
        if (host->isVictory() && host->getModeByLevel() == LevelServices::ORDINARY)
            _b._gameState = GameState::gameOver;  // the end bonus follows with the specials
        else if (!_b._isDeerDead)
            _b._gameState = GameState::checkEndBuy;
        else
            _b._gameState = GameState::waitEndAnimation;
        _b.stopRemind();
        return;
    }
    _b._gameState = GameState::start;
    _b.setInput(true);
    _b._enablePreSave = true;
    _b._checkCounter = 4.f;
}

void BoardStates::gameOver() {
    _b._gameState = GameState::finishGame;
    LogicLayer* board = &_b;
    _b.runLater(0.3f, [board] {
        board->setInput(true);
        board->BackGround->showEndLayer();
    });
}

void BoardStates::endGame() {
    if (_b.BackGround->getModeByLevel() == LevelServices::ORDINARY) {
        _b._gameState = GameState::gameOver;
        return;
    }
    _b.setInput(false);
    _b._gameState = GameState::gameOver;
    _b._endGame = true;
}

void BoardStates::continueLayer() { _b._gameState = GameState::start; }

void BoardStates::recheckGame() { _b._gameState = GameState::checkAfterMatch; }

}  // namespace vex
