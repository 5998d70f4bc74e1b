/*
 * Holds the turn's queues and recycles the memory of those that are filled and emptied repeatedly.
 * Wave and collector lists move between active use and spare pools; clearing them keeps their
 * capacity. When a board is destroyed its spares pass to static pools, from which the next board's
 * constructor draws.
 */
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
        // Numbers without a state, such as 5, end up here.
        default: return "unknown";
    }
}

namespace {

constexpr size_t WAVES = 32;
constexpr size_t WAVE_PIECES = 32;

// Wave lists outlive the board that grew them: the next board starts with
// the capacities the last ones reached.
std::vector<std::vector<StructObjInfo*>>& keptWaves() {
    static std::vector<std::vector<StructObjInfo*>> kept;
    return kept;
}

constexpr size_t COLLECTORS = 8;

// The same for the lists of super collectors.
std::vector<SuperCollector>& keptCollectors() {
    static std::vector<SuperCollector> kept;
    return kept;
}

}  // namespace

BoardTurn::BoardTurn() {
    _runBackArray.reserve(256);
    _areaEffect.reserve(WAVES);
    _spareWaves.reserve(WAVES);
    auto& kept = keptWaves();
    // Kept lists are taken first and new ones only fill up to 16: a first board creates all 16,
    // while one that finds 20 kept takes those and creates none.
    while (!kept.empty() && _spareWaves.size() < WAVES) {
        _spareWaves.push_back(std::move(kept.back()));
        kept.pop_back();
    }
    while (_spareWaves.size() < WAVES / 2) {
        _spareWaves.emplace_back();
        _spareWaves.back().reserve(WAVE_PIECES);
    }
    _superKey.reserve(8);
    _spareCollectors.reserve(COLLECTORS);
    auto& collectors = keptCollectors();
    while (!collectors.empty() && _spareCollectors.size() < COLLECTORS) {
        _spareCollectors.push_back(std::move(collectors.back()));
        collectors.pop_back();
    }
    _nextArray.reserve(81);
    _specialArray.reserve(81);
    _spineArray.reserve(16);
    _nextUpdatFuncArray.reserve(128);
    _nextCutArray.reserve(512);
    _nextAudioArray.reserve(32);
    _matchArray.reserve(4);
    for (auto& q : _lastConfigInfo) q.reserve(16);
}

// Wave lists go back to the spares. Sounds, finished animations, column queues and counters are
// left alone.
void BoardTurn::clearQueues() {
    _runBackArray.clear();
    _nextArray.clear();
    _superKey.clear();
    clearWaves();
    _specialArray.clear();
    _nextUpdatFuncArray.clear();
    _nextCutArray.clear();
    _matchArray.clear();
    _matchType = MatchType::notMatch;
}

// With no spare left a new list is created, so the number of waves has no fixed limit.
void BoardTurn::addWave() {
    if (_spareWaves.empty()) {
        _areaEffect.emplace_back();
        _areaEffect.back().reserve(WAVE_PIECES);
        return;
    }
    _areaEffect.push_back(std::move(_spareWaves.back()));
    _spareWaves.pop_back();
}

void BoardTurn::dropWave() {
    if (_areaEffect.empty()) return;
    // The list is moved out before the erase, which would otherwise free its memory. The erase
    // then shifts the next wave to the front.
    std::vector<StructObjInfo*> wave = std::move(_areaEffect.front());
    wave.clear();
    _areaEffect.erase(_areaEffect.begin());
    _spareWaves.push_back(std::move(wave));
}

SuperCollector BoardTurn::takeCollector() {
    // Only the three lists come from the spare; the other fields start at their defaults, so
    // nothing of the finished collector carries over.
    SuperCollector c;
    if (!_spareCollectors.empty()) {
        c.bindArray = std::move(_spareCollectors.back().bindArray);
        c.beams = std::move(_spareCollectors.back().beams);
        c.effects = std::move(_spareCollectors.back().effects);
        _spareCollectors.pop_back();
    }
    c.bindArray.clear();
    c.beams.clear();
    c.effects.clear();
    c.bindArray.reserve(16);
    c.beams.reserve(16);
    c.effects.reserve(16);
    return c;
}

void BoardTurn::keepCollector(SuperCollector&& done) {
    // Cleared so that a spare does not hold on to a record of a grid that may be gone.
    done.info = nullptr;
    done.bindArray.clear();
    done.beams.clear();
    done.effects.clear();
    _spareCollectors.push_back(std::move(done));
}

void BoardTurn::clearWaves() {
    for (auto& wave : _areaEffect) {
        wave.clear();
        _spareWaves.push_back(std::move(wave));
    }
    _areaEffect.clear();
}

BoardTurn::~BoardTurn() {
    // Active waves join the spares first, so their memory is handed on too, and they are emptied,
    // so no record pointers reach the next board.
    clearWaves();
    auto& kept = keptWaves();
    for (auto& wave : _spareWaves)
        if (kept.size() < WAVES) kept.push_back(std::move(wave));
    auto& collectors = keptCollectors();
    for (SuperCollector& c : _spareCollectors)
        if (collectors.size() < COLLECTORS) collectors.push_back(std::move(c));
}

}  // namespace vex
