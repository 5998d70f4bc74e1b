#pragma once
// The record of one board cell: its place, gravity links, spawn flag, and
// its floors (bubble layers, water or pool, net, web, conveyor, carrot exit)
// with the views that show them.
#include <memory>
#include <optional>
#include <utility>

#include "app/MyTool/LevelDefinition.h"
#include "app/Struct/BoardHost.h"
#include "app/Struct/StructLineInfo.h"
#include "engine/core/math/Vec2.h"

namespace vex {

class StructPosInfo {
public:
    using Cell = std::optional<LevelCell>;

    static constexpr float CELL_POINTS = 64.f;
    static constexpr float VIEW_SCALE = 0.5f;
    static constexpr int BOARD_VIEW_TAG = 1000;
    static constexpr float CONVEYOR_SECONDS = 0.8f;
    static constexpr float CONVEYOR_RESTORE_SECONDS = 0.82f;

    // Sides a piece comes in from (`dir`).
    static constexpr int FROM_ABOVE = 1;
    static constexpr int FROM_BELOW = 2;
    static constexpr int FROM_LEFT = 3;
    static constexpr int FROM_RIGHT = 4;

    LevelCell center;
    Vec2 pos;
    Cell up, down, left, right, upLeft, upRight, downLeft, downRight;
    int dir = FROM_ABOVE;
    bool isTop = false;
    bool prefer = true;
    int backCount = 0;
    BoardNodeViewPtr bub;
    bool _isWater = false;
    bool _isPool = false;
    int lockCount = 0;
    BoardNodeViewPtr lock;
    int spiderCount = 0;
    BoardNodeViewPtr spider;
    BoardNodeViewPtr spiderUp;
    StructLineInfo* rowInfo = nullptr;
    float _timeCounter = 0.f;
    bool _isBox = false;
    bool _markBubble = false;
    StructPosInfo* _next = nullptr;
    StructPosInfo* _pre = nullptr;
    int _moveDir = -1;  // 0 down, 1 right, 2 up, 3 left
    int _connectDir = 0;  // 1 left turn, 2 right turn, 0 straight
    BoardNodeViewPtr _dirObj;
    bool _nextMoved = false;
    BoardNodeViewPtr back;
    BoardNodeViewPtr cloneBub, cloneLock, cloneSpider, cloneSpiderUp;
    bool _block = false;

    explicit StructPosInfo(BoardHost* host = nullptr);
    // Timed callbacks hold the record's address: it stays where it was made.
    StructPosInfo(const StructPosInfo&) = delete;
    StructPosInfo& operator=(const StructPosInfo&) = delete;
    // Made on the heap, the records of a board lie side by side.
    static void* operator new(size_t size);
    static void operator delete(void* p);

    // Set-up and geometry. Without a board size no neighbour is set.
    void initPosDef(int x, int y, int width = 0, int height = 0);
    void init(int count, bool top, Vec2 position);
    Vec2 getPosition() const { return pos; }
    float getPositionX() const { return pos.x; }
    float getPositionY() const { return pos.y; }
    Vec2 PosAddition(Vec2 offset) const { return pos + offset; }
    bool isTopPos() const { return isTop; }
    // (upper right, upper left) when `prefer`, else the other way round.
    std::pair<Cell, Cell> getPreference() const;
    void revertPreference() { prefer = !prefer; }
    void setBox(bool flag) { _isBox = flag; }
    bool isBox() const { return _isBox; }
    void setMarkBubble(bool flag) { _markBubble = flag; }
    bool isMarkBubble() const { return _markBubble; }
    bool isMovable() const { return _movable; }
    // Where the grid keeps a copy of the movable flag, for scans of the whole
    // board; every change of the flag goes there too.
    void keepMovableIn(bool* copy);
    // The edge below gets a match block opposite to flag, or none with keepMatch.
    void setMovable(bool flag, bool keepMatch = false);
    void setTimeCount(float t);
    void decTimeCounter(float dt);
    bool isDone() const { return _timeCounter <= 0.f; }

    // Floors.
    void setWater(bool flag);
    void setPool(bool flag);
    void setCount(int n, bool removeView = true);
    // One hit on the layer floor; true when a bubble layer was taken.
    bool decBubble(BoardHost* levelScreen = nullptr);
    bool isWaterGrid() const;
    void setLock(int n, bool removeView = true);
    bool isLocked() const { return lock != nullptr || spiderCount == 2; }
    // One hit on the locks: a net layer, and the upper web layer; answers
    // `spidernetwhite` when a web layer was taken.
    std::optional<int> unLock();
    void setSpider(int n, bool removeView = true);
    void incSpider(BoardNodeView* parent, int from);
    void playSpider(int from);
    void recycle();
    void reset();

    // Conveyor.
    void setNextPos(StructPosInfo* next) { _next = next; }
    bool hasNext() const { return _next != nullptr; }
    Cell getNextPos() const;
    void initStreak(BoardNodeView* parent);
    std::optional<Vec2> getDeltaPos() const;
    void exchangeInfo(StructPosInfo& other);
    void resetPosInfo(bool withCopy, Vec2 moveBy, Vec2 copyPos, Vec2 copyMoveBy, bool playTile);

    void setBub(BoardNodeViewPtr view) { bub = std::move(view); }
    bool isBlocked() const { return _block; }
    void setBlock(bool flag) { _block = flag; }

private:
    bool _movable = true;
    bool* _movableCopy = nullptr;

    float cellSize() const { return CELL_POINTS * _host->screenScale(); }
    BoardNodeViewPtr makeFloor(BoardNodeViewPtr view, int z);
    void restoreZOrders();

    BoardHost* _host;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace vex
