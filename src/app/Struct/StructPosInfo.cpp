/*
 * Carries out the changes to one board cell and keeps its floor views in step with its counts and
 * flags. initPosDef and init give the cell its place; setWater or setPool then has to come before
 * setCount, which picks the kind of view from those flags. Hits enter through decBubble and
 * unLock, which lower a count and pass the follow-up to the setters. The net and web setters also
 * decide, through setMovable, whether a piece may move. For conveyors, initStreak draws the track
 * from the _pre and _next links, exchangeInfo swaps contents and resetPosInfo animates the step.
 */
#include "app/Struct/StructPosInfo.h"

#include <string>
#include <utility>

#include "app/GameManager/ConstantsManager.h"
#include "app/Struct/RecordPool.h"
#include "app/define/AudioType.h"
#include "app/define/ObsCollection.h"

namespace vex {

namespace {
using O = ObsCollection;
using K = ConstantsManager;

// Kept to the end of the program: records may outlive any other static.
RecordPool& pool() {
    static RecordPool* p = new RecordPool(sizeof(StructPosInfo));
    return *p;
}
}  // namespace

// A request larger than one slot, as from a bigger derived class, goes to the global heap because
// a slot could not hold it.
void* StructPosInfo::operator new(size_t size) {
    return size <= pool().slotSize() ? pool().take() : ::operator new(size);
}

void StructPosInfo::operator delete(void* p) {
    if (!pool().give(p)) ::operator delete(p);
}

// A null host becomes the shared BoardHost::none(), so the other methods use _host without a null
// check.
StructPosInfo::StructPosInfo(BoardHost* host) : _host(host ? host : &BoardHost::none()) {}

void StructPosInfo::initPosDef(int x, int y, int width, int height) {
    center = {x, y};
    if (width <= 0 || height <= 0) return;
    // Row 0 is the bottom row and y grows upwards. At (0, 0) on a 9 by 9 board just up, right and
    // upRight get a cell; the others stay empty.
    bool hasUp = y < height - 1, hasDown = y > 0, hasLeft = x > 0, hasRight = x < width - 1;
    if (hasUp) up = LevelCell{x, y + 1};
    if (hasDown) down = LevelCell{x, y - 1};
    if (hasLeft) left = LevelCell{x - 1, y};
    if (hasRight) right = LevelCell{x + 1, y};
    if (hasUp && hasLeft) upLeft = LevelCell{x - 1, y + 1};
    if (hasUp && hasRight) upRight = LevelCell{x + 1, y + 1};
    if (hasDown && hasLeft) downLeft = LevelCell{x - 1, y - 1};
    if (hasDown && hasRight) downRight = LevelCell{x + 1, y - 1};
}

void StructPosInfo::init(int count, bool top, Vec2 position) {
    backCount = count;
    isTop = top;
    pos = position;
}

std::pair<StructPosInfo::Cell, StructPosInfo::Cell> StructPosInfo::getPreference() const {
    if (prefer) return {upRight, upLeft};
    return {upLeft, upRight};
}

void StructPosInfo::keepMovableIn(bool* copy) {
    // The pointer is kept, so the bool must stay valid until another pointer or null replaces it.
    // Writing the flag at once makes the copy right before the first change.
    _movableCopy = copy;
    if (copy) *copy = _movable;
}

void StructPosInfo::setMovable(bool flag, bool keepMatch) {
    _movable = flag;
    if (_movableCopy) *_movableCopy = flag;
    if (rowInfo) rowInfo->setMatchableBlock(keepMatch ? false : !flag);
}

void StructPosInfo::setTimeCount(float t) {
    // The longer wait wins and waits do not add up: 0.2 on a running 0.5 leaves 0.5, while 0.8
    // raises it to 0.8.
    if (t > _timeCounter) _timeCounter = t;
}

void StructPosInfo::decTimeCounter(float dt) {
    if (_timeCounter > 0.f) _timeCounter -= dt;
}

BoardNodeViewPtr StructPosInfo::makeFloor(BoardNodeViewPtr view, int z) {
    view->setScale(VIEW_SCALE);
    view->setPosition(pos);
    view->setLocalZOrder(z);
    return view;
}

void StructPosInfo::setWater(bool flag) {
    _isWater = flag;
    if (flag) _isPool = false;
}

void StructPosInfo::setPool(bool flag) {
    _isPool = flag;
    if (flag) _isWater = false;
    setMovable(!flag);
}

void StructPosInfo::setCount(int n, bool removeView) {
    backCount = n;
    if (n == 0) {
        if (bub && removeView) bub->removeFromParent();
        bub.reset();
        return;
    }
    // An existing view is kept when the count changes, so a later change of the water or pool flag
    // does not alter its kind until a count of 0 drops it.
    if (!bub) {
        BoardNodeViewPtr view = _isWater  ? _host->makeWaterView()
                                : _isPool ? _host->makePoolView()
                                          : _host->makeArmature(O::bubble);
        bub = makeFloor(std::move(view), K::bubbleZorder);
    }
    if (_isWater) {
        if (n == 2) bub->setWaterFull();
    } else if (!_isPool && n >= 1 && n <= 3) {
        bub->play("stay" + std::to_string(n));
    }
}

bool StructPosInfo::decBubble(BoardHost* levelScreen) {
    BoardHost& screen = levelScreen ? *levelScreen : *_host;
    // On water the hit goes to the view and takes no layer, so backCount stays and the answer is
    // false.
    if (_isWater) {
        if (bub) bub->clearRock(pos);
        return false;
    }
    if (_isPool || backCount <= 0) return false;
    --backCount;
    screen.runParticle(O::bubble, pos);
    // With the last layer the view goes here and the target is counted, so setCount below finds no
    // view to remove. From 2 layers, the first hit plays stay1 and the second reaches this branch.
    if (backCount == 0) {
        if (bub) bub->removeFromParent();
        bub.reset();
        screen.DecTarget(O::bubble, pos, nullptr, 0.f, 0, false);
    }
    screen.playAudio(AudioType::ice);
    setCount(backCount, false);
    return true;
}

bool StructPosInfo::isWaterGrid() const { return _isWater && bub && bub->holdsWater(); }

void StructPosInfo::setLock(int n, bool removeView) {
    lockCount = n;
    if (n == 0) {
        if (lock && removeView) lock->removeFromParent();
        lock.reset();
        setMovable(true);
        return;
    }
    // One view serves any number of net layers: going from 1 to 3 changes just lockCount.
    if (n > 0 && !lock) {
        lock = makeFloor(_host->makeArmature(O::spidernet), K::netZorder);
        setMovable(false);
    }
}

std::optional<int> StructPosInfo::unLock() {
    // One hit works on net and web in turn, so a cell with lockCount 1 and spiderCount 2 loses the
    // net and the upper web layer in a single call.
    if (lockCount > 0) {
        --lockCount;
        if (lockCount == 0 && lock) {
            // The burst takes its place, parent and z-order from the net, so it has to be set up
            // before lock is released.
            auto burst = _host->makeArmature(O::netEli);
            burst->setPosition(lock->getPosition());
            burst->setScale(VIEW_SCALE);
            if (auto* parent = lock->getParent()) burst->addTo(parent, lock->getLocalZOrder() + 1, -1);
            burst->play("play", true);
            lock->fadeAndRemove(0, 1.f, 0.5f);
            _host->playAudio(AudioType::cirrus);
            lock.reset();
            setMovable(true);
        }
    }
    if (spiderCount == 2) {
        setSpider(1);
        return O::spidernetwhite;
    }
    return std::nullopt;
}

void StructPosInfo::setSpider(int n, bool removeView) {
    // A web holds at most two layers.
    spiderCount = n > 2 ? 2 : n;
    if (spiderCount <= 0) {
        spiderCount = 0;
        // The movable flag is given back just when a web was shown, so a count of 0 on a cell
        // without one does not undo the block of a net or pool.
        if (spider) {
            if (removeView) {
                spider->removeFromParent();
                if (spiderUp) spiderUp->removeFromParent();
                spiderUp.reset();
            }
            spider.reset();
            setMovable(true);
        }
        return;
    }
    if (!spider) spider = makeFloor(_host->makeArmature(O::spidernetwhite), K::spiderBackZorder);
    if (spiderCount == 1) {
        spider->setLocalZOrder(K::spiderBackZorder);
        setMovable(true);
        // The upper view plays its last movement without its handle; the empty spiderUp also lets
        // playSpider run again.
        if (spiderUp) {
            spiderUp->play("xiaochu", true);
            spiderUp.reset();
        }
        return;
    }
    if (!spiderUp) {
        spiderUp = makeFloor(_host->makeArmature(O::spidernetwhiteup), K::spiderUpZorder);
        spiderUp->play("chuxian");
        if (auto* parent = spider->getParent()) spiderUp->addTo(parent, K::spiderUpZorder, BOARD_VIEW_TAG);
    }
    setMovable(false);
}

void StructPosInfo::incSpider(BoardNodeView* parent, int from) {
    setSpider(spiderCount + 1);
    if (spider && !spider->getParent() && parent) spider->addTo(parent, K::spiderBackZorder, BOARD_VIEW_TAG);
    playSpider(from);
}

void StructPosInfo::playSpider(int from) {
    if (!spider || spiderUp) return;
    const float c = cellSize();
    Vec2 start;
    const char* movement = nullptr;
    // These codes differ from the FROM_ constants of dir: 1 starts one cell below, 2 above, 3 to
    // the right and 4 to the left. Another value leaves the web in place.
    switch (from) {
        case 1: start = pos - Vec2(0, c); movement = "up"; break;
        case 2: start = pos + Vec2(0, c); movement = "down"; break;
        case 3: start = pos + Vec2(c, 0); movement = "right"; break;
        case 4: start = pos - Vec2(c, 0); movement = "left"; break;
        default: return;
    }
    spider->setPosition(start);
    spider->moveFromTo(start, pos, 0.3f);
    spider->play(movement);
}

void StructPosInfo::recycle() {
    // A pool view loses its handle but stays in its parent.
    if (bub && !_isPool) bub->removeFromParent();
    bub.reset();
    _isWater = false;
    _isPool = false;
}

void StructPosInfo::reset() {
    if (bub) bub->removeFromParent();
    bub.reset();
    if (spider) spider->removeFromParent();
    if (spiderUp) spiderUp->removeFromParent();
    spider.reset();
    spiderUp.reset();
    backCount = 0;
    spiderCount = 0;
    _isWater = false;
    _isPool = false;
    _markBubble = false;
}

StructPosInfo::Cell StructPosInfo::getNextPos() const {
    if (!_next) return std::nullopt;
    return _next->center;
}

void StructPosInfo::initStreak(BoardNodeView* parent) {
    if (!_pre || !_next) return;
    const LevelCell here = center, next = _next->center, pre = _pre->center;
    if (next.y == here.y && next.x == here.x + 1) _moveDir = 1;
    else if (next.y == here.y && next.x == here.x - 1) _moveDir = 3;
    else if (next.x == here.x && next.y == here.y + 1) _moveDir = 2;
    else if (next.x == here.x && next.y == here.y - 1) _moveDir = 0;

    const bool preAbove = pre.x == here.x && pre.y == here.y + 1;
    const bool preBelow = pre.x == here.x && pre.y == here.y - 1;
    const bool preRight = pre.y == here.y && pre.x == here.x + 1;
    const bool preLeft = pre.y == here.y && pre.x == here.x - 1;
    // Turns are seen in the direction of travel: moving right with the previous cell above means
    // the belt came down and turned left, so the value is 1.
    _connectDir = 0;
    switch (_moveDir) {
        case 1: _connectDir = preAbove ? 1 : preBelow ? 2 : 0; break;
        case 3: _connectDir = preAbove ? 2 : preBelow ? 1 : 0; break;
        case 2: _connectDir = preRight ? 2 : preLeft ? 1 : 0; break;
        case 0: _connectDir = preRight ? 1 : preLeft ? 2 : 0; break;
        default: break;
    }
    // The next cell is not adjacent, as on a jump link, so the direction comes from the previous
    // cell, which must have its own first.
    if (_moveDir == -1) {
        if (_pre->_moveDir == -1) return;  // drawn on the second pass
        _moveDir = _pre->_moveDir;
    }
    if (_dirObj) _dirObj->removeFromParent();
    _dirObj = _host->makeStreakTile(_connectDir == 0 ? -1 : _connectDir);
    if (_connectDir == 1) _dirObj->setFlippedY(true);
    _dirObj->setLocalZOrder(K::streakZorder);
    _dirObj->setPosition(pos);
    // Directions 0 to 3 give 90, 0, -90 and -180 degrees before the turn is added. Moving up (2)
    // after a left turn gives -90 + 90 = 0, with the tile flipped.
    float rotation = 90.f - 90.f * static_cast<float>(_moveDir);
    if (_connectDir == 2) rotation -= 90.f;
    if (_connectDir == 1) rotation += 90.f;
    _dirObj->setRotation(rotation);
    if (parent && !_dirObj->getParent()) _dirObj->addTo(parent, K::streakZorder, BOARD_VIEW_TAG);
}

std::optional<Vec2> StructPosInfo::getDeltaPos() const {
    const float c = cellSize();
    switch (_moveDir) {
        case 0: return Vec2(0, -c);
        case 1: return Vec2(c, 0);
        case 2: return Vec2(0, c);
        case 3: return Vec2(-c, 0);
        default: return std::nullopt;
    }
}

void StructPosInfo::exchangeInfo(StructPosInfo& other) {
    std::swap(bub, other.bub);
    std::swap(backCount, other.backCount);
    std::swap(spider, other.spider);
    std::swap(spiderUp, other.spiderUp);
    std::swap(spiderCount, other.spiderCount);
    std::swap(lock, other.lock);
    std::swap(lockCount, other.lockCount);
    std::swap(_block, other._block);
    std::swap(_movable, other._movable);
    // The copy pointers belong to the board place and are not swapped; the values behind them are
    // refreshed instead.
    if (_movableCopy) *_movableCopy = _movable;
    if (other._movableCopy) *other._movableCopy = other._movable;
    if (rowInfo && other.rowInfo) std::swap(rowInfo->_matchBlock, other.rowInfo->_matchBlock);
}

void StructPosInfo::resetPosInfo(bool withCopy, Vec2 moveBy, Vec2 copyPos, Vec2 copyMoveBy, bool playTile) {
    if (!withCopy && !_nextMoved) return;
    _nextMoved = false;
    struct Floor {
        BoardNodeViewPtr& view;
        BoardNodeViewPtr& copy;
    };
    // Floor holds references, so writing f.copy stores the clone in the member that restoreZOrders
    // later clears.
    Floor floors[] = {{bub, cloneBub}, {lock, cloneLock}, {spider, cloneSpider}, {spiderUp, cloneSpiderUp}};
    for (auto& f : floors) {
        if (!f.view) continue;
        if (withCopy) {
            f.copy = f.view->cloneView();
            if (&f.view == &bub) {
                auto movement = bub->currentMovement();
                if (!movement.empty()) f.copy->play(movement);
            }
            // On a jump the clone leaves from the old place while the view itself slides in at the
            // other end.
            f.copy->moveBy(copyMoveBy, CONVEYOR_SECONDS);
            // Across a jump link the view enters from one step before the cell.
            f.view->setPosition(copyPos);
        }
        f.view->moveBy(moveBy, CONVEYOR_SECONDS);
        f.view->setLocalZOrder(f.view->getLocalZOrder() - K::zorderDiff);
    }
    if (back) back->setLocalZOrder(K::backZorder - K::zorderDiff);
    if (_dirObj) {
        _dirObj->setLocalZOrder(K::streakZorder - K::zorderDiff);
        if (playTile) _dirObj->playTileMove();
    }
    // The timer may fire after the record is gone. _alive dies with the record, the weak pointer
    // then fails to lock, and the record's memory is not touched.
    std::weak_ptr<bool> alive = _alive;
    _host->runLater(CONVEYOR_RESTORE_SECONDS, [this, alive] {
        if (alive.lock()) restoreZOrders();
    });
}

// Sets fixed z-orders instead of adding zorderDiff back, so two lowerings before one restore still
// end at the right values.
void StructPosInfo::restoreZOrders() {
    if (bub) bub->setLocalZOrder(K::bubbleZorder);
    if (lock) lock->setLocalZOrder(K::netZorder);
    if (spider) spider->setLocalZOrder(K::spiderBackZorder);
    if (spiderUp) spiderUp->setLocalZOrder(K::spiderUpZorder);
    if (back) back->setLocalZOrder(K::backZorder);
    if (_dirObj) _dirObj->setLocalZOrder(K::streakZorder);
    for (BoardNodeViewPtr* copy : {&cloneBub, &cloneLock, &cloneSpider, &cloneSpiderUp}) {
        if (*copy) (*copy)->removeFromParent();
        copy->reset();
    }
}

}  // namespace vex
