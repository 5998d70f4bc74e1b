#include "app/board/BoardTurn.h"

namespace vex {

const char* GameState::name(int state) {
    switch (state) {
        case start: return "start";
        case checkAfterMatch: return "checkAfterMatch";
        case checkAfterMatchDone: return "checkAfterMatchDone";
        case checkGameOver: return "checkGameOver";
        case checkDeath: return "checkDeath";
        case checkBonus: return "checkBonus";
        case checkRunBonus: return "checkRunBonus";
        case checkEndBuy: return "checkEndBuy";
        case showGameoverFrame: return "showGameoverFrame";
        case checkRunGameOver: return "checkRunGameOver";
        case bonusOver: return "bonusOver";
        case checkRunGameOverAgain: return "checkRunGameOverAgain";
        case gameOver: return "gameOver";
        case bonusOverAgain: return "bonusOverAgain";
        case waitEndBuy: return "waitEndBuy";
        case finishGame: return "finishGame";
        case waitRearrange: return "waitRearrange";
        case waitBonusEnd: return "waitBonusEnd";
        case changeLogic: return "changeLogic";
        case clearIce: return "clearIce";
        case waitIce: return "waitIce";
        case clearPool: return "clearPool";
        case waitPool: return "waitPool";
        case giveBonus: return "giveBonus";
        case water: return "water";
        case waitEndAnimation: return "waitEndAnimation";
        case finalMatch: return "finalMatch";
        case wait: return "wait";
        case gameOverCheck: return "gameOverCheck";
        default: return "unknown";
    }
}

BoardTurn::BoardTurn() {
    _runBackArray.reserve(256);
    _areaEffect.reserve(16);
    _spareWaves.reserve(16);
    _superKey.reserve(8);
    _nextArray.reserve(81);
    _specialArray.reserve(81);
    _spineArray.reserve(16);
    _nextUpdatFuncArray.reserve(32);
    _nextCutArray.reserve(512);
    _nextAudioArray.reserve(32);
    _matchArray.reserve(4);
    for (auto& q : _lastConfigInfo) q.reserve(16);
}

void BoardTurn::clearQueues() {
    _runBackArray.clear();
    _nextArray.clear();
    _superKey.clear();
    _areaEffect.clear();
    _specialArray.clear();
    _nextUpdatFuncArray.clear();
    _nextCutArray.clear();
    _matchArray.clear();
    _matchType = MatchType::notMatch;
}

void BoardTurn::addWave() {
    if (_spareWaves.empty()) {
        _areaEffect.emplace_back();
        _areaEffect.back().reserve(32);
        return;
    }
    _areaEffect.push_back(std::move(_spareWaves.back()));
    _spareWaves.pop_back();
}

void BoardTurn::dropWave() {
    if (_areaEffect.empty()) return;
    std::vector<StructObjInfo*> wave = std::move(_areaEffect.front());
    wave.clear();
    _areaEffect.erase(_areaEffect.begin());
    _spareWaves.push_back(std::move(wave));
}

}  // namespace vex
