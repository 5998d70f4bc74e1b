#pragma once
// The board's own state for tests: references to its private fields, by
// their names. probe(board)._gameState reads and writes the board's state.
#include "app/board/BoardDeer.h"
#include "app/board/BoardPool.h"
#include "app/board/LogicLayer.h"

namespace vex {

class BoardProbe {
public:
    explicit BoardProbe(LogicLayer& b)
        : _objInfo(b._grid._objInfo),
          _posInfo(b._grid._posInfo),
          _lineInfo(b._grid._lineInfo),
          _rowInfo(b._grid._rowInfo),
          _baseArray(b._grid._baseArray),
          _poolPos(b._pool->_poolPos),
          _matchArray(b._matchArray),
          _matchType(b._matchType),
          _runBackArray(b._runBackArray),
          _enableFill(b._enableFill),
          _superKey(b._superKey),
          _nextArray(b._nextArray),
          _fallTime(b._fallTime),
          _audioTime(b._audioTime),
          _superCounter(b._superCounter),
          _gameState(b._gameState),
          _mode(b._mode),
          _checkCounter(b._checkCounter),
          _nextAudio(b._nextAudio),
          _enableMove(b._enableMove),
          _spineArray(b._spineArray),
          _specialArray(b._specialArray),
          _areaEffect(b._areaEffect),
          _nextUpdatFuncArray(b._nextUpdatFuncArray),
          _checkCatFinish(b._checkCatFinish),
          _nextCutArray(b._nextCutArray),
          _lastConfigInfo(b._lastConfigInfo),
          _nextAudioArray(b._nextAudioArray),
          _isDeerDead(b._deer->_isDeerDead),
          _deathRecheck(b._deathRecheck),
          _enableDeerMove(b._deer->_enableDeerMove),
          _enablePreSave(b._enablePreSave),
          _toolFinish(b._toolFinish),
          _endGame(b._endGame),
          _inputOn(b._inputOn),
          _BonusCounter(b._BonusCounter),
          _isClearAll(b._isClearAll),
          _isDeerClear(b._deer->_isDeerClear),
          _curDeer(b._deer->_curDeer),
          _forceRemove(b._forceRemove),
          _endShown(b._endShown),
          _hangGuard(b._hangGuard),
          width(b._grid.width),
          height(b._grid.height),
          mode(b.mode),
          levelConfig(b.levelConfig),
          BackGround(b.BackGround),
          listener(b.listener) {}

    std::vector<std::vector<std::unique_ptr<StructObjInfo>>>& _objInfo;
    std::vector<std::vector<std::unique_ptr<StructPosInfo>>>& _posInfo;
    std::vector<std::vector<std::unique_ptr<StructLineInfo>>>& _lineInfo;
    std::vector<std::vector<std::unique_ptr<StructLineInfo>>>& _rowInfo;
    std::vector<std::vector<LevelCell>>& _baseArray;
    std::optional<Vec2>& _poolPos;
    std::vector<LevelCell>& _matchArray;
    int& _matchType;
    std::vector<StructObjInfo*>& _runBackArray;
    float& _enableFill;
    std::vector<SuperCollector>& _superKey;
    std::vector<StructObjInfo*>& _nextArray;
    int& _fallTime;
    int& _audioTime;
    float& _superCounter;
    int& _gameState;
    BoardModes& _mode;
    float& _checkCounter;
    float& _nextAudio;
    bool& _enableMove;
    std::vector<BoardNodeViewPtr>& _spineArray;
    std::vector<SpecialEntry>& _specialArray;
    std::vector<std::vector<StructObjInfo*>>& _areaEffect;
    std::vector<std::function<void()>>& _nextUpdatFuncArray;
    std::function<void()>& _checkCatFinish;
    std::vector<StructLineInfo*>& _nextCutArray;
    LogicLayer::LastConfigQueues& _lastConfigInfo;
    std::vector<int>& _nextAudioArray;
    bool& _isDeerDead;
    bool& _deathRecheck;
    bool& _enableDeerMove;
    bool& _enablePreSave;
    bool& _toolFinish;
    bool& _endGame;
    bool& _inputOn;
    float& _BonusCounter;
    bool& _isClearAll;
    bool& _isDeerClear;
    BoardNodeViewPtr& _curDeer;
    bool& _forceRemove;
    bool& _endShown;
    bool& _hangGuard;
    int& width;
    int& height;
    int& mode;
    const LevelConfig*& levelConfig;
    LevelServices*& BackGround;
    RefPtr<EventListenerTouchOneByOne>& listener;
};

inline BoardProbe probe(LogicLayer& b) { return BoardProbe(b); }
inline BoardProbe probe(LogicLayer* b) { return BoardProbe(*b); }
inline BoardProbe probe(const LogicLayer& b) { return BoardProbe(const_cast<LogicLayer&>(b)); }
template <class Board>
BoardProbe probe(const RefPtr<Board>& b) {
    return BoardProbe(*b);
}

}  // namespace vex
