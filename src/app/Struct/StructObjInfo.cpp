/*
 * Runs the life of one board piece, from getting a view through changing kind, falling and taking
 * hits to being removed. The record holds the rules and numbers, the view only shows them, and
 * sounds, effects and target counts go through the host. The board drives a fall with setNext for
 * each target and toFall for each frame. decCount takes a hit and calls remove when the piece is
 * used up. Callbacks that may fire late hold a weak copy of _alive and test it before touching the
 * record; the landing bounce instead relies on letGo stopping it.
 */
#include "app/Struct/StructObjInfo.h"

#include <string>

#include "app/Struct/RecordPool.h"
#include "app/define/AudioType.h"
#include "app/define/ObsCollection.h"
#include "engine/core/base/Log.h"

namespace vex {

namespace {
using O = ObsCollection;

// Kept to the end of the program: records may outlive any other static.
RecordPool& pool() {
    static RecordPool* p = new RecordPool(sizeof(StructObjInfo));
    return *p;
}
}  // namespace

// A slot fits exactly this class, so a larger derived object goes to the global heap. operator
// delete mirrors this: what the pool does not accept as its own is freed globally.
void* StructObjInfo::operator new(size_t size) {
    return size <= pool().slotSize() ? pool().take() : ::operator new(size);
}

void StructObjInfo::operator delete(void* p) {
    if (!pool().give(p)) ::operator delete(p);
}

StructObjInfo::StructObjInfo(BoardHost* levelScreen) : BackGround(levelScreen ? levelScreen : &BoardHost::none()) {
    resetInfo();
    // resetInfo leaves this false, which would make isMatchAble refuse a record that has no fall
    // to finish.
    fillDone = true;
    init = false;
}

// Returns the piece's own state to its defaults but leaves the view, the cell id, _isFillAble,
// isBonus, mode and _superMark as they are.
void StructObjInfo::resetInfo() {
    type = O::randomtype;
    arrowType = PLAIN;
    count = 0;
    scoreInc = 10;
    clone.reset();
    isMovable = true;
    removable = true;
    toSetOff = false;
    justMatch = -1.f;
    fillDone = false;
    fallFinish = true;
    start.reset();
    dest.reset();
    dt = 0.f;
    _dy = 0.f;
    state = 0;
    isFalling = false;
    delay = 0.f;
    init = false;
    marked = false;
    superEffectRunned = false;
    finishLight = false;
    _isDeer = false;
    _changed = false;
    _enableFall = 0;
}

// Lays a kind's values over the current ones. Fish and ice touch only isMovable, carrot only
// scoreInc, and kinds not listed change nothing, so whatever is not set here carries over.
void StructObjInfo::applyKind() {
    switch (type) {
        case O::cabbage:
        case O::grass: scoreInc = 100; isMovable = false; break;
        case O::fish:
        case O::ice: isMovable = false; break;
        case O::carrot: scoreInc = 10000; break;
        case O::rat:
        case O::gamecoin: scoreInc = 100; break;
        case O::catstone: scoreInc = 400; break;
        default: break;
    }
}

// The old view and clone go back first, then one hit is set and a new view made. That view has no
// parent until addTo is called.
void StructObjInfo::setObject(int newType) {
    recycle();
    count = 1;
    type = newType;
    obj = host().makePiece(newType);
    applyKind();
}

bool StructObjInfo::changeTo(int newType) {
    if (newType == O::empty) {
        resetInfo();
        // Must follow resetInfo, which writes randomtype.
        type = O::empty;
        if (obj) obj->recycle();
        letGo();
        return false;
    }
    if (!obj) {
        Log::warn("StructObjInfo: changeTo without a view");
        return false;
    }
    switch (newType) {
        case O::stone:
        case O::pool:
        case O::pumpkin:
            // All three share the hidden stone view; type alone tells them apart.
            obj->setNodeType(O::stone);
            obj->setVisible(false);
            type = newType;
            isMovable = false;
            arrowType = PLAIN;
            if (newType != O::pool) scoreInc = 0;
            break;
        case O::special:
            arrowType = SUPER;
            obj->setNodeType(O::special);
            obj->growFromZero(0.2f);
            type = O::special;
            // Leaves before applyKind and sets no score, so the 500 that setArrowType wrote
            // beforehand stays.
            return true;
        default:
            obj->setNodeType(newType, PLAIN);
            // Undoes the hiding done for stone, pool and pumpkin.
            obj->setVisible(true);
            arrowType = PLAIN;
            type = newType;
            break;
    }
    applyKind();
    return false;
}

bool StructObjInfo::setArrowType(int kind, bool withEffect, bool withSound) {
    int value;
    switch (kind) {
        case PLAIN: value = 0; break;
        case ROW_LINE:
        case COLUMN_LINE: value = 150; break;
        case CROSS: value = 200; break;
        case SUPER: value = 500; break;
        // An unknown kind is turned away before anything has changed.
        default: return false;
    }
    if (!obj || !isMovable) return false;
    // A deer that becomes special reports its hat now, because with _isDeer cleared remove will no
    // longer turn it into one.
    if (_isDeer) {
        _isDeer = false;
        host().DecTarget(O::hat, getPosition(), obj.get(), 0.f, 1, true);
    }
    obj->revertDeer();
    scoreInc = value;
    toSetOff = false;
    // Line and cross kinds are only for types from cat up to, but not including, special. SUPER
    // skips this block and replaces the type itself.
    if (type >= O::cat && type < O::special && kind <= CROSS) {
        arrowType = kind;
        obj->setNodeType(type, kind, withSound);
        if (kind > PLAIN && withEffect) {
            auto shine = host().makeArmature(O::jamshine);
            addEffect(shine, getPosition());
            shine->play("play", true);
        }
        return true;
    }
    if (kind == SUPER) {
        changeTo(O::special);
        return true;
    }
    return false;
}

void StructObjInfo::addEffect(const BoardNodeViewPtr& effect, Vec2 at) {
    effect->setPosition(at);
    // Without a view on a parent, the effect gets its position but is not added anywhere.
    if (obj)
        if (auto* parent = obj->getParent()) effect->addTo(parent, obj->getLocalZOrder() + 1, -1);
}

void StructObjInfo::changeToNormal(int newType, std::function<void()> onDone) {
    // Works once per piece: _changed stays set until resetInfo.
    if (_changed || !obj) return;
    _changed = true;
    // Keeps isMatchAble false until decJustMatch has counted this below zero.
    justMatch = 1.f;
    changeTo(newType);
    obj->initScale();
    std::weak_ptr<bool> alive = _alive;
    host().runSingle(getPosition(), O::changeBall, obj.get(),
                     [this, alive, onDone](const std::string& event) {
                         // The lock comes first because the record may be gone when the event
                         // arrives; in that case onDone is not called. With the record alive but
                         // its view gone, onDone still runs at once.
                         if (!alive.lock() || event != "dongwu") return;
                         host().playAudio(AudioType::cloudEli);
                         if (obj)
                             obj->playScale(onDone);
                         else if (onDone)
                             onDone();
                     });
}

// The type stays the same while the deer is on the board; only remove changes it to hat.
void StructObjInfo::changeToDeer(bool withMark) {
    if (_isDeer || !obj) return;
    _isDeer = true;
    arrowType = PLAIN;
    obj->changeToDeer(withMark);
}

void StructObjInfo::playDeerJump() {
    if (!obj) return;
    obj->setLocalZOrder(PIECE_ZORDER + id.y);
    obj->playDeerJump();
}

void StructObjInfo::setCount(int n) {
    count = n;
    if (obj) obj->setCount(n);
}

void StructObjInfo::score() { host().showScore(id, scoreInc); }

// The count drops first, so each case below sees the hits that remain. Grass, gamecoin and the
// kinds without a case are removed by any hit, whatever the count.
bool StructObjInfo::decCount() {
    --count;
    bool removed = true;
    switch (type) {
        case O::cabbage: {
            host().playAudio(AudioType::flower);
            score();
            addEffect(host().makeParticle("lizi"), getPosition());
            if (count >= 1 && count <= 4 && obj) {
                std::weak_ptr<bool> alive = _alive;
                // Going from 5 hits to 4 plays shengji_1 and then daiji_2. The callback reads
                // count afresh, so a hit taken during the first animation still ends in the
                // matching idle one.
                obj->playAnimation("shengji_" + std::to_string(5 - count), [this, alive] {
                    if (alive.lock() && count > 0 && count <= 5 && obj)
                        obj->playAnimation("daiji_" + std::to_string(6 - count));
                });
            }
            removed = count <= 0;
            break;
        }
        case O::grass:
            score();
            host().playAudio(AudioType::mud);
            break;
        case O::fish:
        case O::ice:
            if (obj) obj->play();
            removed = count <= 0;
            break;
        case O::rat: {
            score();
            if ((count == 2 || count == 1) && obj) {
                std::string next = count == 2 ? "rat2_daiji" : "rat3_daiji";
                std::weak_ptr<bool> alive = _alive;
                PieceView* view = obj.get();
                obj->playAnimation(count == 2 ? "rat1_bian" : "rat2_bian", [this, alive, view, next] {
                    // The record may have taken another view meanwhile, and that one must not get
                    // the rat's animation.
                    if (!alive.lock() || obj.get() != view) return;
                    obj->clearAnimationHandler();
                    obj->playAnimation(next);
                });
            }
            removed = count <= 0;
            break;
        }
        case O::gamecoin: score(); break;
        case O::catstone: {
            host().playAudio(AudioType::catstoneEli);
            score();
            removed = false;
            if (count <= 0) {
                // A catstone is never removed by hits: the count is put back to 1, so later hits
                // only score and play the sound.
                count = 1;  // the look stays
                break;
            }
            if (obj && obj->getCount() != count) {
                obj->setCount(count);
                auto smoke = host().makeParticle("smoke");
                const float rise = 24.f * host().screenScale();
                addEffect(smoke, getPosition() + Vec2(0, rise));
                // The callback holds the smoke and a number but not the record, so it needs no
                // _alive check.
                host().runLater(count == 3 ? 0.4f : 0.f, [smoke, rise] { smoke->moveBy(Vec2(0, rise), 0.3f); });
            }
            break;
        }
        default: break;
    }
    if (removed) remove();
    return removed;
}

// Order matters: the type is settled before it is reported, the position is read while there is a
// view, and the view is let go last.
void StructObjInfo::remove() {
    if (_isDeer) {
        // A deer counts as a hat in the effect and the target report below.
        type = O::hat;
        if (obj) {
            obj->play();
            obj->setLocalZOrder(obj->getLocalZOrder() + 100);
        }
    }
    if (clone) clone->recycle();
    clone.reset();
    // Blocks refilling of the cell until the target callback sets it again.
    _isFillAble = false;
    const Vec2 at = getPosition();
    host().runSingle(at, type);
    // Row, column and cross pieces also count towards mix, besides their own type; super pieces do
    // not.
    if (arrowType >= ROW_LINE && arrowType <= CROSS) host().DecTarget(O::mix, at, obj.get(), 0.f, 0, true);
    std::weak_ptr<bool> alive = _alive;
    // The callback keeps the view alive while the screen shrinks and recycles it.
    PieceViewPtr view = obj;
    host().DecTarget(type, at, view.get(), delay, 0, false, [this, alive, view] {
        if (alive.lock()) _isFillAble = true;
    });
    if (type == O::fish) host().collectFish(at);
    letGo();
}

bool StructObjInfo::isAnimal() const { return O::isAnimal(type); }

// Carrot and stone refuse whatever the flag says.
bool StructObjInfo::isRemovable() const {
    if (type == O::carrot || type == O::stone) return false;
    return removable;
}

bool StructObjInfo::isDecable() const {
    if (isAnimal()) return true;
    // Kinds other than animals qualify only on their last hit: a rat with count 2 does not, with
    // count 1 it does.
    return count == 1 && type != O::carrot && type != O::stone && obj != nullptr;
}

// Still returns true on the call that takes the timer below zero; the next call returns false.
bool StructObjInfo::decJustMatch(float frameDt) {
    if (justMatch < 0.f) return false;
    justMatch -= frameDt;
    return true;
}

void StructObjInfo::addTo(BoardNodeView* parent, std::optional<int> z, std::optional<int> tag) {
    if (!parent || !obj) {
        Log::debug("StructObjInfo: addTo without a parent or a view");
        return;
    }
    obj->addTo(parent, z.value_or(obj->getLocalZOrder()), tag.value_or(BOARD_VIEW_TAG));
}

void StructObjInfo::setPosition(Vec2 p) {
    if (obj) obj->setPosition(p);
}

// Without a view nothing moves, and the coordinate read back is 0.
void StructObjInfo::setPositionX(float x) { setPosition(Vec2(x, getPositionY())); }

void StructObjInfo::setPositionY(float y) { setPosition(Vec2(getPositionX(), y)); }

std::optional<Vec2> StructObjInfo::getClonePosition() const {
    if (!clone) return std::nullopt;
    return clone->getPosition();
}

// Clears start so that the next setNext can take a new one; fillDone, isFalling and the view are
// untouched.
void StructObjInfo::initFall() {
    start.reset();
    dest.reset();
    dt = 0.f;
    _dy = 0.f;
    state = 0;
}

void StructObjInfo::setNext(Vec2 destination, int fallState, std::optional<Vec2> startPoint) {
    // A running bounce would otherwise end during the new fall and clear isFalling through its
    // callback.
    stopJump();
    if (obj) obj->setLocalZOrder(PIECE_ZORDER + id.y);
    if (!isFalling) setFall(true);
    if (!start && startPoint) start = startPoint;
    // A new direction starts from rest at startPoint. In the same direction dt and _dy are kept,
    // so the piece carries its speed from cell to cell.
    if (fallState != state && startPoint) {
        dt = 0.f;
        _dy = 0.f;
        state = fallState;
        start = startPoint;
        if (obj) obj->setPosition(*startPoint);
    }
    state = fallState;
    fillDone = false;
    dest = destination;
}

void StructObjInfo::toFall(float frameDt) {
    // Needs a start, so a record fresh from initFall stays still until setNext or setStart gives
    // one.
    if (fillDone || !obj || !start) return;
    const float t0 = dt;
    dt += frameDt;
    const float t = dt;
    const float c = cellSize();
    float step;
    if (state == 0) {
        // The difference of squares makes the total 1024 t² at any frame rate. At scale 1 a cell
        // of 64 points takes 0.25 s from rest, since 1024 × 0.0625 = 64.
        step = 1024.f * host().screenScale() * (t * t - t0 * t0);
    } else {
        // Cells travelled so far: the span is 0.25 s per cell at first, 0.18 s after two, and
        // reaches the 0.05 s floor shortly before the sixth.
        const float n = _dy / c;
        // The slide speeds up with every cell; kept finite on long slides.
        float span = 0.25f - 0.035f * n;
        if (span < 0.05f) span = 0.05f;
        step = c / span * frameDt;
    }
    _dy += step;
    // Tested before the move, and the step is still applied in full below, so the view may end a
    // little under dest; it is not snapped here.
    if (dest && obj->getPosition().y - step < dest->y) {
        fillDone = true;
        if (clone) clone->recycle();
        clone.reset();
    }
    fallFinish = false;
    // Diagonal slides move sideways as far as down, at 45 degrees.
    const float side = state == 1 ? step : state == 2 ? -step : 0.f;
    obj->setPosition(obj->getPosition() + Vec2(side, -step));
    if (clone) clone->setPosition(clone->getPosition() + Vec2(0, -step));
}

void StructObjInfo::getClone() {
    if (obj) clone = obj->clone(count);
}

// The piece still counts as falling during the bounce; the callback at its end clears isFalling.
void StructObjInfo::playJump(int side) {
    (void)side;
    if (!obj) return;
    host().playAudio(AudioType::falldown);
    // Every landing bounces: the callback holds the record alone (no heap),
    // which is safe since the record stops the bounce whenever it lets go of
    // its view (letGo).
    obj->jumpInPlace(4.f * host().screenScale(), 0.2f, JUMP_ACTION_TAG, [this] { setFall(false); });
}

bool StructObjInfo::isBouncing() const { return obj && obj->hasActionByTag(JUMP_ACTION_TAG); }

void StructObjInfo::stopJump() {
    if (obj) obj->stopActionByTag(JUMP_ACTION_TAG);
}

void StructObjInfo::setFall(bool flag) {
    // Only a plain animal can start falling, but clearing always works, even for a piece that
    // turned special on the way down.
    if (flag && !isNormal()) return;
    isFalling = flag;
    playDaiji();
}

void StructObjInfo::playCatStone() {
    // Set even without a view. Hits then bring it to 3, 2 and 1, where decCount holds it.
    count = 4;
    if (!obj) return;
    std::weak_ptr<bool> alive = _alive;
    obj->playHide([this, alive] {
        if (!alive.lock() || !obj) return;
        addEffect(host().makeParticle("smoke"), getPosition() + Vec2(0, 15.f));
    });
}

void StructObjInfo::playMove(int phase, std::function<void()> onDone) {
    // Without a view onDone is never called, so a caller must not wait for it blindly.
    if (obj) obj->playMove(phase, count, std::move(onDone));
}

void StructObjInfo::playTishi() {
    if (obj) obj->playTishi();
}

void StructObjInfo::playNormal() {
    if (obj) obj->playNormal();
}

void StructObjInfo::shake() {
    if (obj) obj->shake();
}

// Hands the views back before dropping them, whereas letGo only drops the piece's own view.
void StructObjInfo::recycle() {
    if (clone) clone->recycle();
    clone.reset();
    if (obj) obj->recycle();
    letGo();
}

void StructObjInfo::letGo() {
    // The bounce callback holds a bare pointer to this record and has no _alive check, so it must
    // be stopped before the view is released.
    if (obj) obj->stopActionByTag(JUMP_ACTION_TAG);
    obj.reset();
}

// Stops the bounce for the same reason; the other callbacks find _alive expired.
StructObjInfo::~StructObjInfo() { letGo(); }

void StructObjInfo::printInfo() const {
    // Skips building the text when debug output is off.
    if (!Log::enabled(LogLevel::Debug)) return;
    Log::debug("StructObjInfo (" + std::to_string(id.x) + "," + std::to_string(id.y) + ") type " +
               std::to_string(type) + " kind " + std::to_string(arrowType) + " count " + std::to_string(count) +
               " score " + std::to_string(scoreInc));
}

}  // namespace vex
