/*
 * Gathers references to the fields of a LogicLayer and its parts into one flat object, so a test
 * reaches them without knowing which part holds them. The probe functions build it from a
 * reference, a pointer or a RefPtr. Nothing is copied: a write goes straight into the running
 * board, and a later read shows what the board has done since. The probe keeps no board alive, so
 * it must not be used after its board is gone.
 */
#pragma once
// The board's own state for tests: references to its private fields, by
// their names. probe(board)._gameState reads and writes the board's state;
// probe(board)._hits.runBack(p) calls a part of the board directly.
#include "app/board/BoardDeer.h"
#include "app/board/BoardPool.h"
#include "app/board/LogicLayer.h"

namespace vex {

// Copying a probe gives a second set of references to the same board. The reference members also
// rule out assigning one probe to another.
class BoardProbe {
public:
    // A new field needs a member below and an initialiser here, in the same order; a reference
    // left without one does not compile. Renaming a field in the board or its parts means changing
    // it here as well.
    explicit BoardProbe(LogicLayer& b)
        : _grid(b._grid),
          _objInfo(b._grid._objInfo),
          _posInfo(b._grid._posInfo),
          _lineInfo(b._grid._lineInfo),
          _rowInfo(b._grid._rowInfo),
          _baseArray(b._grid._baseArray),
          _poolPos(b._pool._poolPos),
          _matchArray(b._turn._matchArray),
          _matchType(b._turn._matchType),
          _runBackArray(b._turn._runBackArray),
          _enableFill(b._turn._enableFill),
          _superKey(b._turn._superKey),
          _nextArray(b._turn._nextArray),
          _fallTime(b._turn._fallTime),
          _audioTime(b._turn._audioTime),
          _superCounter(b._turn._superCounter),
          _gameState(b._turn._gameState),
          _mode(b._turn._mode),
          _checkCounter(b._turn._checkCounter),
          _nextAudio(b._turn._nextAudio),
          _enableMove(b._turn._enableMove),
          _spineArray(b._turn._spineArray),
          _specialArray(b._turn._specialArray),
          _areaEffect(b._turn._areaEffect),
          _nextUpdatFuncArray(b._turn._nextUpdatFuncArray),
          _checkCatFinish(b._turn._checkCatFinish),
          _nextCutArray(b._turn._nextCutArray),
          _lastConfigInfo(b._turn._lastConfigInfo),
          _nextAudioArray(b._turn._nextAudioArray),
          _isDeerDead(b._deer._isDeerDead),
          _deathRecheck(b._turn._deathRecheck),
          _enableDeerMove(b._deer._enableDeerMove),
          _enablePreSave(b._turn._enablePreSave),
          _toolFinish(b._turn._toolFinish),
          _endGame(b._turn._endGame),
          _inputOn(b._turn._inputOn),
          _BonusCounter(b._turn._BonusCounter),
          _isClearAll(b._turn._isClearAll),
          _isDeerClear(b._deer._isDeerClear),
          _curDeer(b._deer._curDeer),
          _forceRemove(b._turn._forceRemove),
          _endShown(b._turn._endShown),
          _hangGuard(b._hangGuard),
          width(b._grid._width),
          height(b._grid._height),
          mode(b.mode),
          levelConfig(b.levelConfig),
          BackGround(b.BackGround),
          listener(b.listener),
          _match(b._match),
          _hits(b._hits),
          _specials(b._specials),
          _conveyor(b._conveyor),
          _water(b._water),
          _pool(b._pool) {}

    BoardGrid& _grid;
    // With a height of 9, the cell at x 2, y 3 is entry 2 * 9 + 3 = 21.
    std::vector<std::unique_ptr<StructObjInfo>>& _objInfo;  // [x * height + y]
    std::vector<std::unique_ptr<StructPosInfo>>& _posInfo;
    std::vector<std::vector<std::unique_ptr<StructLineInfo>>>& _lineInfo;
    std::vector<std::vector<std::unique_ptr<StructLineInfo>>>& _rowInfo;
    std::vector<std::vector<LevelCell>>& _baseArray;
    // Empty when no position is set, so test it before reading the value.
    std::optional<Vec2>& _poolPos;
    std::vector<LevelCell>& _matchArray;
    int& _matchType;
    // Plain pointers, unlike the unique_ptr entries of _objInfo: an entry here does not keep its
    // object alive.
    std::vector<StructObjInfo*>& _runBackArray;
    float& _enableFill;
    std::vector<SuperCollector>& _superKey;
    std::vector<StructObjInfo*>& _nextArray;
    int& _fallTime;
    int& _audioTime;
    float& _superCounter;
    int& _gameState;
    // Not the same as mode further down: this one is the BoardModes of the turn, that one an int
    // of the board itself.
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
    // Refers to the board's pointer, not to the node, so it follows when the board puts another
    // node there.
    BoardNodeViewPtr& _curDeer;
    bool& _forceRemove;
    bool& _endShown;
    bool& _hangGuard;
    // Bound to the grid's _width, as height is to _height. Writing a new value does not resize the
    // cell arrays.
    int& width;
    int& height;
    int& mode;
    // A test can point the board at another config, but cannot change a config through this.
    const LevelConfig*& levelConfig;
    LevelServices*& BackGround;
    // A reference to the RefPtr itself, so the probe adds no owner to the listener.
    RefPtr<EventListenerTouchOneByOne>& listener;
    // From here on whole parts of the board, for calling their methods directly; such calls act on
    // the running board.
    BoardMatch& _match;
    BoardHits& _hits;
    BoardSpecials& _specials;
    BoardConveyor& _conveyor;
    BoardWater& _water;
    BoardPool& _pool;
};

// The probe is a temporary, but a reference taken from one of its fields stays valid after it,
// because it names the board's own field.
inline BoardProbe probe(LogicLayer& b) { return BoardProbe(b); }
// The pointer is dereferenced at once and must not be null.
inline BoardProbe probe(LogicLayer* b) { return BoardProbe(*b); }
// Lets a test that holds a const board look inside. The probe can still write, which is undefined
// for a board that was itself created const.
inline BoardProbe probe(const LogicLayer& b) { return BoardProbe(const_cast<LogicLayer&>(b)); }
template <class Board>
BoardProbe probe(const RefPtr<Board>& b) {
    // Works for any Board that converts to LogicLayer&, such as a derived class. The RefPtr must
    // hold a board.
    return BoardProbe(*b);
}

}  // namespace vex
