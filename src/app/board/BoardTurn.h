#pragma once
// The state of the turn in play that the board's parts share: the gravity
// gate, the turn-end state and the obstacle modes, the swap's match, the
// queues of hits, specials, blast waves, deferred steps and sounds, the
// frame loop's counters, the run's column queues and the switches of input,
// saving and the end.
#include <functional>
#include <vector>

#include "app/MyTool/LevelDefinition.h"
#include "app/Struct/BoardNodeView.h"
#include "app/board/BoardSpecials.h"

namespace vex {

class StructObjInfo;
class StructLineInfo;

// Codes of the last swap's result.
struct MatchType {
    static constexpr int notMatch = -1;
    static constexpr int normalMatch = 0;
    static constexpr int superAndNotSuper = 2;
    static constexpr int crossAndCross = 3;
    static constexpr int crossAndLine = 4;
    static constexpr int lineAndLine = 5;
    static constexpr int superAndSuper = 6;
};

// Turn-end states. gameOverCheck has no number of its own in the game's
// table; it is kept apart from every numbered state.
struct GameState {
    static constexpr int start = 0;
    static constexpr int checkAfterMatch = 1;
    static constexpr int checkAfterMatchDone = 2;
    static constexpr int checkGameOver = 3;
    static constexpr int checkDeath = 4;
    static constexpr int checkBonus = 6;
    static constexpr int checkRunBonus = 7;
    static constexpr int checkEndBuy = 8;
    static constexpr int showGameoverFrame = 9;
    static constexpr int checkRunGameOver = 10;
    static constexpr int bonusOver = 11;
    static constexpr int checkRunGameOverAgain = 12;
    static constexpr int gameOver = 13;
    static constexpr int bonusOverAgain = 14;
    static constexpr int waitEndBuy = 15;
    static constexpr int finishGame = 16;
    static constexpr int waitRearrange = 17;
    static constexpr int waitBonusEnd = 18;
    static constexpr int changeLogic = 19;
    static constexpr int clearIce = 20;
    static constexpr int waitIce = 21;
    static constexpr int clearPool = 22;
    static constexpr int waitPool = 23;
    static constexpr int giveBonus = 24;
    static constexpr int water = 25;
    static constexpr int waitEndAnimation = 26;
    static constexpr int finalMatch = 27;
    static constexpr int wait = 28;
    static constexpr int gameOverCheck = -100;

    static const char* name(int state);
};

// The state of one obstacle mode.
struct ModeState {
    static constexpr int disable = 0;
    static constexpr int doing = 1;
    static constexpr int done = 2;
    static constexpr int wait = 3;
};

// The obstacle modes, by key.
struct BoardModes {
    int grass = ModeState::disable;
    int rat = ModeState::disable;
    int spidernet = ModeState::disable;
    int streak = ModeState::disable;
    int deer = ModeState::disable;
    int checkcat = ModeState::disable;

    template <class F>
    void each(F f) {
        f(grass), f(rat), f(spidernet), f(streak), f(deer), f(checkcat);
    }
};

// An effect of a hit special waiting to run: type 1 row, 2 column, 3 circle.
struct SpecialEntry {
    int type = 0;
    int x = 0;
    int y = 0;
    int mode = 0;
    int localtype = 0;
};

// One carried piece of a run's column queue.
struct LastConfigEntry {
    int type = 0;
    int arrowType = 0;
    LevelCell id;
};

class BoardTurn {
public:
    using Cell = LevelCell;

    // The gravity gate: counting down it holds gravity, below 0 gravity
    // runs, SETTLED once the board has settled, BANNER while a word banner shows.
    static constexpr float GATE_SETTLED = 1000.f;
    static constexpr float GATE_BANNER = 10000.f;
    static constexpr int MAX_COLUMNS = 9;
    // The column queues of a run, indexed by column.
    using LastConfigQueues = std::vector<LastConfigEntry>[MAX_COLUMNS];

    BoardTurn();
    // Hands its wave lists on to the next board.
    ~BoardTurn();
    BoardTurn(const BoardTurn&) = delete;
    BoardTurn& operator=(const BoardTurn&) = delete;

    // A new set-up drops the queued work of the last one: it names records
    // and cells of the old grids.
    void clearQueues();

    float enableFill() const { return _enableFill; }
    void setEnableFill(float gate) { _enableFill = gate; }
    int gameState() const { return _gameState; }
    void setGameState(int state) { _gameState = state; }
    BoardModes& modes() { return _mode; }

    // The swap's match: its cells and kind.
    std::vector<Cell>& matchArray() { return _matchArray; }
    int matchType() const { return _matchType; }
    void setMatchType(int type) { _matchType = type; }
    bool enableMove() const { return _enableMove; }
    void setEnableMove(bool on) { _enableMove = on; }

    // Pieces to hit this frame.
    std::vector<StructObjInfo*>& runBackArray() { return _runBackArray; }
    const std::vector<StructObjInfo*>& runBackArray() const { return _runBackArray; }
    // The running collectors of super pieces.
    std::vector<SuperCollector>& superKey() { return _superKey; }
    const std::vector<SuperCollector>& superKey() const { return _superKey; }
    // A collector to fill, empty, with the lists of one that has finished.
    SuperCollector takeCollector();
    // A finished collector's lists, kept for the next one.
    void keepCollector(SuperCollector&& done);
    // Specials waiting to go off, one at a time.
    std::vector<StructObjInfo*>& nextArray() { return _nextArray; }
    const std::vector<StructObjInfo*>& nextArray() const { return _nextArray; }
    float superCounter() const { return _superCounter; }
    void setSuperCounter(float seconds) { _superCounter = seconds; }
    std::vector<SpecialEntry>& specialArray() { return _specialArray; }
    // Blast waves, the next one first.
    std::vector<std::vector<StructObjInfo*>>& areaEffect() { return _areaEffect; }
    // A new last wave and the first wave dropped; their lists are kept for reuse.
    void addWave();
    void dropWave();
    // Every wave dropped, the lists kept.
    void clearWaves();
    // Finished skeletal animations, one removed a frame.
    std::vector<BoardNodeViewPtr>& spineArray() { return _spineArray; }
    // Steps for the next frame's start.
    std::vector<std::function<void()>>& nextUpdatFuncArray() { return _nextUpdatFuncArray; }
    // Fences to cut at the next frame's start.
    std::vector<StructLineInfo*>& nextCutArray() { return _nextCutArray; }
    // While set, called early in each frame.
    const std::function<void()>& checkCatFinish() const { return _checkCatFinish; }
    void setCheckCatFinish(std::function<void()> check) { _checkCatFinish = std::move(check); }
    // Sound codes; COMBO_SOUND reads audioTime when played.
    std::vector<int>& nextAudioArray() { return _nextAudioArray; }
    LastConfigQueues& lastConfigInfo() { return _lastConfigInfo; }
    void clearLastConfig() {
        for (auto& q : _lastConfigInfo) q.clear();
    }

    // Matches of the turn, combo sounds of the turn, the combo sound window.
    int fallTime() const { return _fallTime; }
    void setFallTime(int n) { _fallTime = n; }
    int audioTime() const { return _audioTime; }
    void setAudioTime(int n) { _audioTime = n; }
    float nextAudio() const { return _nextAudio; }
    void setNextAudio(float seconds) { _nextAudio = seconds; }
    // The hint timer.
    float checkCounter() const { return _checkCounter; }
    void setCheckCounter(float seconds) { _checkCounter = seconds; }
    float bonusCounter() const { return _BonusCounter; }
    void setBonusCounter(float seconds) { _BonusCounter = seconds; }

    // The turn's move search met cells waiting for a flight: searched again
    // once they are done, so a board left without a move is reshuffled.
    bool deathRecheck() const { return _deathRecheck; }
    void setDeathRecheck(bool on) { _deathRecheck = on; }
    bool enablePreSave() const { return _enablePreSave; }
    void setEnablePreSave(bool on) { _enablePreSave = on; }
    bool isToolFinish() const { return _toolFinish; }
    void setToolFinish(bool on) { _toolFinish = on; }
    bool isEndGame() const { return _endGame; }
    void setEndGame(bool on) { _endGame = on; }
    bool inputOn() const { return _inputOn; }
    void setInputOn(bool on) { _inputOn = on; }
    bool isClearAll() const { return _isClearAll; }
    void setClearAll(bool on) { _isClearAll = on; }
    bool isForceRemove() const { return _forceRemove; }
    void setForceRemove(bool on) { _forceRemove = on; }
    bool endShown() const { return _endShown; }
    void setEndShown(bool on) { _endShown = on; }

private:
    std::vector<Cell> _matchArray;
    int _matchType = MatchType::notMatch;
    std::vector<StructObjInfo*> _runBackArray;
    float _enableFill = GATE_SETTLED;
    std::vector<SuperCollector> _superKey;
    std::vector<StructObjInfo*> _nextArray;
    int _fallTime = 0;
    int _audioTime = 0;
    float _superCounter = 0.2f;
    int _gameState = GameState::start;
    BoardModes _mode;
    float _checkCounter = 4.f;
    float _nextAudio = -1.f;
    bool _enableMove = true;
    std::vector<BoardNodeViewPtr> _spineArray;
    std::vector<SpecialEntry> _specialArray;
    std::vector<std::vector<StructObjInfo*>> _areaEffect;
    std::vector<std::vector<StructObjInfo*>> _spareWaves;
    std::vector<SuperCollector> _spareCollectors;
    std::vector<std::function<void()>> _nextUpdatFuncArray;
    std::function<void()> _checkCatFinish;
    std::vector<StructLineInfo*> _nextCutArray;
    LastConfigQueues _lastConfigInfo;
    std::vector<int> _nextAudioArray;
    bool _deathRecheck = false;
    bool _enablePreSave = true;
    bool _toolFinish = false;
    bool _endGame = false;
    bool _inputOn = true;
    float _BonusCounter = 0.f;
    bool _isClearAll = false;
    bool _forceRemove = false;
    bool _endShown = false;

    friend class BoardProbe;
};

}  // namespace vex
