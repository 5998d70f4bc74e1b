#pragma once
// The record of the piece on one board cell: its kind, special kind, hits
// left, score value, fall state and view. It changes kinds, takes hits,
// removes the piece and reports to the level screen.
#include <functional>
#include <memory>
#include <optional>

#include "app/MyTool/LevelDefinition.h"
#include "app/Struct/BoardHost.h"
#include "app/Struct/PieceView.h"
#include "engine/core/math/Vec2.h"

namespace vex {

class StructObjInfo {
public:
    static constexpr int BOARD_VIEW_TAG = 1000;
    static constexpr int JUMP_ACTION_TAG = 20;
    static constexpr int PIECE_ZORDER = 5;
    static constexpr float CELL_POINTS = 64.f;

    // Special kinds (`arrowType`).
    static constexpr int PLAIN = 0;
    static constexpr int ROW_LINE = 1;
    static constexpr int COLUMN_LINE = 2;
    static constexpr int CROSS = 3;
    static constexpr int SUPER = 4;

    int type = -1;
    int arrowType = PLAIN;
    int count = 0;
    int scoreInc = 10;
    PieceViewPtr obj;
    LevelCell id;
    BoardHost* BackGround;
    bool isMovable = true;
    bool removable = true;
    bool toSetOff = false;
    float justMatch = -1.f;
    bool runBackDone = false;  // set and read by the board only
    bool fillDone = true;
    bool fallFinish = true;
    bool _isFillAble = true;
    PieceViewPtr clone;  // after the fields a move search reads, which share a cache line
    std::optional<Vec2> start;
    std::optional<Vec2> dest;
    float dt = 0.f;
    float _dy = 0.f;
    int state = 0;  // 0 down, 1 down-right, 2 down-left
    bool isFalling = false;
    float delay = 0.f;
    bool init = false;
    bool marked = false;
    bool superEffectRunned = false;
    bool isBonus = false;
    int mode = 0;
    bool finishLight = false;
    bool _isDeer = false;
    bool _changed = false;
    bool _superMark = false;
    int _enableFall = 0;

    explicit StructObjInfo(BoardHost* levelScreen = nullptr);
    // Timed callbacks hold the record's address: it stays where it was made.
    ~StructObjInfo();
    StructObjInfo(const StructObjInfo&) = delete;
    StructObjInfo& operator=(const StructObjInfo&) = delete;
    // Made on the heap, the records of a board lie side by side.
    static void* operator new(size_t size);
    static void operator delete(void* p);

    // Kinds.
    void resetInfo();
    void setObject(int newType);
    // True when it made a super piece.
    bool changeTo(int newType);
    // True when the piece became a special piece of that kind.
    bool setArrowType(int kind, bool withEffect = false, bool withSound = false);
    void changeToNormal(int newType, std::function<void()> onDone = {});
    void changeToDeer(bool withMark);
    bool isDeer() const { return _isDeer; }
    void playDeerJump();
    void setCount(int n);
    // One hit; true when the piece was removed.
    bool decCount();

    // Questions.
    int getCount() const { return count; }
    bool isSpecial() const { return arrowType > PLAIN; }
    bool isHorizon() const { return arrowType == ROW_LINE; }
    bool isVert() const { return arrowType == COLUMN_LINE; }
    bool isCross() const { return arrowType == CROSS; }
    bool isSuper() const { return arrowType == SUPER; }
    bool isAnimal() const;
    bool isNormal() const { return isAnimal() && arrowType == PLAIN; }
    bool unMovable() const { return !isMovable; }
    bool notNULL() const { return obj != nullptr; }
    bool isNULL() const { return obj == nullptr; }
    bool isMatchAble() const { return justMatch < 0.f && fillDone && !toSetOff; }
    bool isRemovable() const;
    void setRemovable(bool flag) { removable = flag; }
    bool isDecable() const;
    bool isFillAble() const { return _isFillAble; }
    void setFillAble(bool flag) { _isFillAble = flag; }
    bool decJustMatch(float frameDt);
    bool isSuperMarked() const { return _superMark; }
    void setSuperMark(bool flag) { _superMark = flag; }
    void clearSuperMark() { _superMark = false; }
    void disableFall() { ++_enableFall; }
    void enableFall() {
        if (_enableFall > 0) --_enableFall;
    }
    bool isFallEnabled() const { return _enableFall == 0; }
    void setMovable(bool flag) { isMovable = flag; }

    // View.
    void addTo(BoardNodeView* parent, std::optional<int> z = std::nullopt, std::optional<int> tag = std::nullopt);
    void setPosition(Vec2 p);
    void setPositionX(float x);
    void setPositionY(float y);
    Vec2 getPosition() const { return obj ? obj->getPosition() : Vec2(); }
    float getPositionX() const { return getPosition().x; }
    float getPositionY() const { return getPosition().y; }
    std::optional<Vec2> getClonePosition() const;
    void runAction(Action* action) {
        if (obj) obj->runAction(action);
    }
    void setId(LevelCell cell) { id = cell; }
    LevelCell getId() const { return id; }

    // Fall.
    void initFall();
    void setNext(Vec2 destination, int fallState, std::optional<Vec2> startPoint = std::nullopt);
    void setStart(Vec2 point) { start = point; }
    void toFall(float frameDt);
    void getClone();
    void playJump(int side = 1);
    // The landing bounce is still playing.
    bool isBouncing() const;
    void stopJump();
    bool isFall() const { return isFalling; }
    void setFall(bool flag);

    // Animations.
    void playCatStone();
    void playMove(int phase, std::function<void()> onDone = {});
    void playTishi();
    void playNormal();
    void shake();
    void recycle();
    // Drops the view, stopping its bounce (whose callback names this record).
    void letGo();

    // Hooks that do nothing.
    void playFall() {}
    void playDaiji() {}
    void playTeshudaiji() {}
    void printInfo() const;

private:
    BoardHost& host() const { return *BackGround; }
    float cellSize() const { return CELL_POINTS * host().screenScale(); }
    void applyKind();
    void score();
    void remove();
    void addEffect(const BoardNodeViewPtr& effect, Vec2 at);

    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace vex
