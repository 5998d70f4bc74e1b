/*
 * Keeps a tree of nodes in which a parent holds one reference to each child, sorts its children
 * only when the order is needed, and passes displayed opacity and colour down as they change.
 * Changes to what a node draws mark it and its ancestors; visit reads those marks to choose
 * between replaying the quads a subtree recorded, recording them now, or drawing plainly.
 * Recordings nest through s_recorder and s_keeping, and the storage of destroyed nodes' recordings
 * is reused through a free list. Actions, schedules and listeners live in the Director's managers
 * under the node's address, so entering, leaving and cleanup forward to them. The statics have no
 * lock, so the tree belongs to one thread.
 */
#include "engine/core/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/action/Action.h"
#include "engine/core/action/ActionManager.h"
#include "engine/core/scene/Director.h"
#include "engine/core/event/EventDispatcher.h"
#include "engine/core/base/Log.h"
#include "engine/core/action/Scheduler.h"
#include "engine/render/DrawRecorder.h"

namespace vex {

uint64_t Node::s_treeVersion = 1;
uint64_t Node::s_arrivalCounter = 0;
DrawRecorder* Node::s_recorder = nullptr;
Node::KeptDrawing* Node::s_keeping = nullptr;
Node::KeptDrawing* Node::s_freeKept = nullptr;

RefPtr<Node> Node::create() { return RefPtr<Node>(new Node()); }

Node::Node() = default;

Node::~Node() {
    // A child that someone else still retains outlives this node, so its parent pointer is cleared
    // first. That has to come before release(), which may destroy the child.
    for (Node* child : _children) {
        child->_parent = nullptr;
        child->release();
    }
    _children.clear();
    if (_kept) giveBackKeptDrawing(std::move(_kept));
    Director* director = Director::getInstance();
    director->getActionManager()->removeAllActionsFromTarget(this);
    director->getScheduler()->unscheduleAllForTarget(this);
    if (_listenerCount > 0) director->getEventDispatcher()->removeEventListenersForTarget(this, false);
}

// --- children ---

static bool canAdopt(const Node* parent, const Node* child) {
    if (!child) {
        Log::warn("addChild: null child");
        return false;
    }
    if (child == parent || child->getParent()) {
        Log::warn("addChild: the child already has a parent");
        return false;
    }
    // A child without a parent can still be the root of the tree that holds this parent. With A
    // above B, B.addChild(A) passes the test above, but the walk up from B meets A; adopting it
    // would close a loop that the parent walks never leave.
    for (const Node* p = parent->getParent(); p; p = p->getParent())
        if (p == child) {
            Log::warn("addChild: a node cannot be added below itself");
            return false;
        }
    return true;
}

void Node::addChild(Node* child) {
    if (canAdopt(this, child)) insertChild(child, child->_localZOrder);
}

void Node::addChild(Node* child, int localZ) {
    if (canAdopt(this, child)) insertChild(child, localZ);
}

void Node::addChild(Node* child, int localZ, int tag) {
    // Checked before the tag is set, so that a refused child keeps the tag it had.
    if (!canAdopt(this, child)) return;
    child->setTag(tag);
    insertChild(child, localZ);
}

void Node::addChild(Node* child, int localZ, const std::string& name) {
    if (!canAdopt(this, child)) return;
    child->setName(name);
    insertChild(child, localZ);
}

void Node::insertChild(Node* child, int localZ) {
    // Checked again because an override may forward the child to a node other than the one
    // addChild tested.
    if (!canAdopt(this, child)) return;
    child->retain();
    _children.push_back(child);
    _childrenDirty = true;
    child->_parent = this;
    child->_localZOrder = localZ;
    // The counter is shared by all parents, so a new child gets a higher stamp than its siblings
    // and sorts after those of equal z.
    child->_orderOfArrival = ++s_arrivalCounter;
    ++s_treeVersion;
    markDrawChanged();
    // The displayed look is settled before onEnter, so the child's handler already sees it.
    // Without cascading, 255 and white leave the child's own values as they are.
    child->updateDisplayedOpacity(_cascadeOpacity ? _displayedOpacity : 255);
    child->updateDisplayedColor(_cascadeColor ? _displayedColor : Color3B::WHITE);
    if (_running) child->onEnter();
}

void Node::detachChild(size_t index, bool cleanup) {
    Node* child = _children[index];
    // The handlers below may drop the list's reference to the child; this one keeps it alive until
    // the function returns.
    RefPtr<Node> hold(child);
    if (child->_running) child->onExit();
    if (cleanup) child->cleanup();
    // The handlers may have changed the list.
    auto it = std::find(_children.begin(), _children.end(), child);
    // A handler has already detached the child, and that call did the bookkeeping and the release.
    // Going on would release it twice.
    if (it == _children.end()) return;
    _children.erase(it);
    child->_parent = nullptr;
    ++s_treeVersion;
    markDrawChanged();
    // With no parent the child shows its own values again: opacity 200 under a cascading 128 was
    // displayed as 100 and returns to 200.
    child->updateDisplayedOpacity(255);
    child->updateDisplayedColor(Color3B::WHITE);
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it == _children.end()) return;
    detachChild(static_cast<size_t>(it - _children.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeFromParent(bool cleanup) {
    if (_parent) _parent->removeChild(this, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    sortAllChildren();
    std::vector<Node*> children;
    // The handlers run against an already empty list. A child that calls removeFromParent from one
    // is not found and nothing happens, while a child added meanwhile lands in the new list and
    // stays.
    children.swap(_children);
    ++s_treeVersion;
    if (!children.empty()) markDrawChanged();
    for (Node* child : children) {
        if (child->_running) child->onExit();
        if (cleanup) child->cleanup();
        // The parent pointer lasts through onExit and cleanup, so those handlers can still reach
        // the parent.
        child->_parent = nullptr;
        child->updateDisplayedOpacity(255);
        child->updateDisplayedColor(Color3B::WHITE);
        child->release();
    }
}

Node* Node::getChildByTag(int tag) const {
    // Sorted first, so that among children sharing a tag the earliest in drawing order is
    // returned, not the earliest added.
    sortAllChildren();
    for (Node* child : _children)
        if (child->_tag == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    sortAllChildren();
    for (Node* child : _children)
        if (child->_name == name) return child;
    return nullptr;
}

const std::vector<Node*>& Node::getChildren() const {
    // The result refers to the live list, so adding, removing or sorting children changes what the
    // caller is iterating over.
    sortAllChildren();
    return _children;
}

void Node::sortChildrenNow() const {
    // std::sort does not keep equal items in order, so the arrival stamp has to break ties.
    // Children with (z, arrival) of (1, 5), (0, 7) and (1, 3) end up as (0, 7), (1, 3), (1, 5).
    std::sort(_children.begin(), _children.end(), [](const Node* a, const Node* b) {
        if (a->_localZOrder != b->_localZOrder) return a->_localZOrder < b->_localZOrder;
        return a->_orderOfArrival < b->_orderOfArrival;
    });
    _childrenDirty = false;
}

void Node::setLocalZOrder(int z) {
    if (z == _localZOrder) return;
    _localZOrder = z;
    _orderOfArrival = ++s_arrivalCounter;
    // The parent is only flagged here; its list is sorted at the next read, so many z changes cost
    // one sort.
    if (_parent) _parent->_childrenDirty = true;
    ++s_treeVersion;
    markDrawChanged();
}

// --- geometry ---

void Node::setPosition(float x, float y) {
    if (_position.x == x && _position.y == y) return;
    _position = Vec2(x, y);
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    if (_anchorPoint.x == anchor.x && _anchorPoint.y == anchor.y) return;
    _anchorPoint = anchor;
    markTransformDirty();
}

Vec2 Node::getAnchorPointInPoints() const {
    return Vec2(_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height);
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    if (_ignoreAnchor == ignore) return;
    _ignoreAnchor = ignore;
    markTransformDirty();
}

void Node::setContentSize(const Size& size) {
    if (_contentSize.width == size.width && _contentSize.height == size.height) return;
    _contentSize = size;
    // The size enters the transform through the anchor's offset, so a resize can move the node's
    // corner even though its position stays.
    markTransformDirty();
}

void Node::setScale(float scale) {
    if (_scaleX == scale && _scaleY == scale) return;
    _scaleX = _scaleY = scale;
    markTransformDirty();
}

void Node::setScaleX(float sx) {
    if (_scaleX == sx) return;
    _scaleX = sx;
    markTransformDirty();
}

void Node::setScaleY(float sy) {
    if (_scaleY == sy) return;
    _scaleY = sy;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    if (_rotation == degrees) return;
    _rotation = degrees;
    markTransformDirty();
}

const AffineTransform& Node::makeNodeToParentTransform() const {
    // Translate to the position, rotate clockwise and scale about the anchor.
    float radians = -_rotation * 3.14159265358979f / 180.f;
    // An unturned node skips the trigonometry and gets exactly 1 and 0. The angle is negated above
    // because rotation is clockwise: at 90 degrees cs is about 0 and sn is -1, which sends (1, 0)
    // to (0, -1).
    float cs = 1.f, sn = 0.f;
    if (_rotation != 0.f) {
        cs = std::cos(radians);
        sn = std::sin(radians);
    }
    AffineTransform t;
    t.a = cs * _scaleX;
    t.b = sn * _scaleX;
    t.c = -sn * _scaleY;
    t.d = cs * _scaleY;
    Vec2 anchor = getAnchorPointInPoints();
    Vec2 position = _position;
    // Only the unscaled, unturned corner lands on the position; scaling and turning still happen
    // about the anchor. In the example below the corner would come to (250, 175) rather than (300,
    // 200).
    if (_ignoreAnchor) position += anchor;
    // Chosen so that the anchor maps onto the position. Size 100 by 50, anchor (0.5, 0.5), scale 2
    // and position (300, 200) give an anchor offset of (50, 25), so tx = 300 - 100 = 200 and ty =
    // 200 - 50 = 150.
    t.tx = position.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = position.y - (t.b * anchor.x + t.d * anchor.y);
    _transform = t;
    _transformDirty = false;
    return _transform;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor goes on the left because it applies after everything below it. The root's own
    // transform is included.
    for (const Node* p = _parent; p; p = p->_parent) t = p->getNodeToParentTransform().concat(t);
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().invert(); }

// Only the node's own content rectangle counts; children that reach beyond it do not enlarge the
// box.
Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect(0.f, 0.f, _contentSize.width, _contentSize.height));
}

Rect Node::getWorldBoundingBox() const {
    return getNodeToWorldTransform().apply(Rect(0.f, 0.f, _contentSize.width, _contentSize.height));
}

Vec2 Node::convertToWorldSpace(const Vec2& p) const { return getNodeToWorldTransform().apply(p); }

Vec2 Node::convertToNodeSpace(const Vec2& p) const { return getWorldToNodeTransform().apply(p); }

Vec2 Node::convertToWorldSpaceAR(const Vec2& p) const {
    return convertToWorldSpace(p + getAnchorPointInPoints());
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& p) const {
    // The anchor offset is in node space, so it is subtracted after the conversion here, and added
    // before it in convertToWorldSpaceAR.
    return convertToNodeSpace(p) - getAnchorPointInPoints();
}

// --- look ---

bool Node::isEffectivelyVisible() const {
    for (const Node* n = this; n; n = n->_parent)
        if (!n->_visible) return false;
    return true;
}

// The displayed values follow every change of a parent's, so an unchanged
// value has nothing to pass on.
void Node::setOpacity(uint8_t opacity) {
    if (_opacity == opacity) return;
    _opacity = opacity;
    uint8_t parentOpacity = (_parent && _parent->_cascadeOpacity) ? _parent->_displayedOpacity : 255;
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // The product is at most 65025, which fits an int, and the division truncates: 128 under 128
    // gives 16384 / 255 = 64. A parent value of 255 leaves the opacity exact.
    const auto shown = static_cast<uint8_t>(_opacity * parentOpacity / 255);
    if (shown != _displayedOpacity) {
        _displayedOpacity = shown;
        markDrawChanged();
    }
    // Children are updated even when this node's shown value stayed the same. The descent ends at
    // a node that does not cascade.
    if (_cascadeOpacity)
        for (Node* child : _children) child->updateDisplayedOpacity(_displayedOpacity);
}

void Node::setColor(const Color3B& color) {
    if (_color.r == color.r && _color.g == color.g && _color.b == color.b) return;
    _color = color;
    Color3B parentColor = (_parent && _parent->_cascadeColor) ? _parent->_displayedColor : Color3B::WHITE;
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Color3B& parent) {
    const Color3B shown(static_cast<uint8_t>(_color.r * parent.r / 255),
                        static_cast<uint8_t>(_color.g * parent.g / 255),
                        static_cast<uint8_t>(_color.b * parent.b / 255));
    if (shown.r != _displayedColor.r || shown.g != _displayedColor.g || shown.b != _displayedColor.b) {
        _displayedColor = shown;
        markDrawChanged();
    }
    if (_cascadeColor)
        for (Node* child : _children) child->updateDisplayedColor(_displayedColor);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (_cascadeOpacity == enabled) return;
    _cascadeOpacity = enabled;
    // The switch affects only what the children receive, so this node's own displayed value is not
    // recomputed.
    for (Node* child : _children) child->updateDisplayedOpacity(enabled ? _displayedOpacity : 255);
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (_cascadeColor == enabled) return;
    _cascadeColor = enabled;
    for (Node* child : _children) child->updateDisplayedColor(enabled ? _displayedColor : Color3B::WHITE);
}

// --- life cycle ---

void Node::onEnter() {
    // Set before the children are entered, so that a child added by a handler is entered at once
    // by insertChild; the running check in the loop then keeps it from entering twice.
    _running = true;
    // This also lifts a pause made by hand, so a node paused before it leaves the scene runs again
    // when it re-enters.
    resume();
    ++s_treeVersion;
    sortAllChildren();
    // Handlers may add or remove children, so the loop goes by index and reads the size again each
    // time.
    for (size_t i = 0; i < _children.size(); ++i) {
        Node* child = _children[i];
        if (!child->_running) child->onEnter();
    }
}

void Node::onExit() {
    pause();
    _running = false;
    ++s_treeVersion;
    sortAllChildren();
    for (size_t i = 0; i < _children.size(); ++i) {
        Node* child = _children[i];
        if (child->_running) child->onExit();
    }
}

void Node::resetPlaceAndLook(const Vec2& anchor) {
    setTag(-1);
    setLocalZOrder(0);
    setPosition(0.f, 0.f);
    setAnchorPoint(anchor);
    setScaleX(1.f);
    setScaleY(1.f);
    setRotation(0.f);
    setVisible(true);
    setOpacity(255);
    setColor(Color3B::WHITE);
    // setOpacity and setColor return early when the node's own value is already the default,
    // though the displayed one may still carry a parent's cascade. These calls set the displayed
    // values from the node's own alone.
    updateDisplayedOpacity(255);
    updateDisplayedColor(Color3B::WHITE);
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    if (_listenerCount > 0) Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this, false);
    sortAllChildren();
    for (size_t i = 0; i < _children.size(); ++i) _children[i]->cleanup();
}

void Node::pause() {
    // The flag covers this node only, not its children. It is remembered because work added later
    // is handed over with it.
    _paused = true;
    Director* director = Director::getInstance();
    director->getActionManager()->pauseTarget(this);
    director->getScheduler()->pauseTarget(this);
}

void Node::resume() {
    _paused = false;
    Director* director = Director::getInstance();
    director->getActionManager()->resumeTarget(this);
    director->getScheduler()->resumeTarget(this);
}

// --- actions ---

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // A node starts out paused, so an action given to it before it enters a scene is added paused
    // and released by the resume() in onEnter. Schedules pass the same flag.
    Director::getInstance()->getActionManager()->addAction(action, this, _paused);
    return action;
}

void Node::stopAction(Action* action) { Director::getInstance()->getActionManager()->removeAction(action); }

void Node::stopActionByTag(int tag) { Director::getInstance()->getActionManager()->removeActionByTag(tag, this); }

void Node::stopAllActionsByTag(int tag) {
    Director::getInstance()->getActionManager()->removeAllActionsByTag(tag, this);
}

void Node::stopAllActions() { Director::getInstance()->getActionManager()->removeAllActionsFromTarget(this); }

Action* Node::getActionByTag(int tag) const {
    return Director::getInstance()->getActionManager()->getActionByTag(tag, this);
}

int Node::getNumberOfRunningActions() const {
    return Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(this);
}

// --- schedules ---

void Node::scheduleUpdate(int priority) {
    Director::getInstance()->getScheduler()->scheduleUpdate(this, priority, _paused);
}

void Node::unscheduleUpdate() { Director::getInstance()->getScheduler()->unscheduleUpdate(this); }

void Node::update(float) {}

void Node::schedule(const std::function<void(float)>& callback, const std::string& key, float interval,
                    unsigned repeat, float delay) {
    Director::getInstance()->getScheduler()->schedule(callback, this, interval, repeat, delay, _paused, key);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key) {
    // A repeat of 0 means a single run, since the callback runs repeat + 1 times.
    schedule(callback, key, 0.f, 0, delay);
}

void Node::unschedule(const std::string& key) { Director::getInstance()->getScheduler()->unschedule(key, this); }

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance()->getScheduler()->isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() { Director::getInstance()->getScheduler()->unscheduleAllForTarget(this); }

// --- drawing ---

namespace {
// Siblings lie apart in the heap: their fields are fetched a few ahead of
// their visit, while the ones before them draw.
constexpr size_t kPrefetchAhead = 4;
inline void prefetchNode(const Node* node) {
    const char* p = reinterpret_cast<const char*>(node);
    // Prefetching is only a hint to the processor. The two fetches lie 64 bytes apart and aim at
    // the start of the node, where the fields read by a visit are declared.
    __builtin_prefetch(p);
    __builtin_prefetch(p + 64);
}
}  // namespace

// Read on every kept visit: defined here, before its use, to be inlined.
inline bool Node::watchedUnchanged(const KeptDrawing& kept) {
    // The list holds bare pointers. They are followed only while the drawing is valid and its node
    // unmarked; taking a watched node out of the subtree marks the ancestors, so visit drops the
    // drawing before this check could reach a destroyed node.
    for (const Watched& w : kept.watched)
        if (w.node->drawingVersion() != w.version) return false;
    return true;
}

void Node::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    // A hidden node keeps its change mark. Showing it again marks the ancestors too, so their kept
    // quads, which lack this node, are not replayed.
    if (!_visible) return;
    if (s_recorder) noteWhileKeeping();
    const bool changed = _drawChanged;
    // Cleared before drawing, so that a change made during this visit is still seen at the next
    // one.
    _drawChanged = false;
    // A changed node draws plainly and records only once it has stayed unchanged for a visit:
    // after a change, the first visit draws, the second records and the third can replay, provided
    // no wait is running.
    if (changed) {
        _keepRefused = false;
        if (_kept) _kept->valid = false;
        missedKeeping();
    } else if (_keepWait > 0) {
        // Its drawings went stale right after keeping: drawn afresh a while.
        --_keepWait;
    } else if (!_children.empty() && !_keepRefused && (_kept || canKeepDrawing()) && !renderer.isWritingStencil()) {
        // (A kept drawing is only ever taken by a node that can keep one.)
        // Unchanged since the last visit: draw the kept quads, or keep them now.
        const Renderer* target = s_recorder ? &s_recorder->base() : &renderer;
        // Inside another keeping, `renderer` is a recorder on the stack whose address means
        // nothing after the visit, so the target compared below comes from the recorder's base().
        if (!_kept) _kept = takeKeptDrawing();
        KeptDrawing& kept = *_kept;
        // The quads depend on all of these, not just on the subtree's marks. A moved ancestor
        // marks nothing down here, but it changes parentTransform and so makes the drawing stale.
        if (kept.valid && kept.renderer == target && kept.resources == Renderer::resourcesVersion() &&
            kept.parentTransform == parentTransform && watchedUnchanged(kept)) {
            _keptLast = false;
            _keepMisses = 0;
            renderer.drawQuads(kept.quads.data(), kept.quads.size());
            // The quads just drawn also became part of each enclosing recording, but the nodes
            // inside were not visited and could not note themselves. Their watch entries are
            // copied outwards, or an outer drawing would miss their changes.
            for (KeptDrawing* k = s_keeping; k; k = k->outer) {
                roomierWatched(k->watched, k->watched.size() + kept.watched.size());
                k->watched.insert(k->watched.end(), kept.watched.begin(), kept.watched.end());
            }
            return;
        }
        // Reached without a mark on this node, for example when its parent moves at each visit. It
        // counts as a miss just as a change does.
        missedKeeping();
        if (_keepWait > 0) {
            kept.valid = false;
            visitSelfAndChildren(renderer, parentTransform);
            return;
        }
        _keptLast = true;
        // Read before drawing, so that if drawing itself raises the version, the stored number is
        // already old and the next visit records again.
        const uint64_t resources = Renderer::resourcesVersion();
        DrawRecorder recorder(renderer, kept.quads, s_recorder, &Node::roomierQuads);
        kept.watched.clear();
        // The links form a stack from the innermost keeping outwards, which nodes walk to register
        // with each level.
        kept.outer = s_keeping;
        s_recorder = &recorder;
        s_keeping = &kept;
        visitSelfAndChildren(recorder, parentTransform);
        // The recorder dies with this block, so the outer one must be back in place before
        // returning.
        s_recorder = recorder.outer();
        s_keeping = kept.outer;
        kept.outer = nullptr;
        // A spoiled recording is not replayed, and _keepRefused stops further tries until the
        // subtree changes.
        kept.valid = !recorder.isSpoiled();
        _keepRefused = recorder.isSpoiled();
        kept.renderer = target;
        kept.resources = resources;
        kept.parentTransform = parentTransform;
        return;
    }
    visitSelfAndChildren(renderer, parentTransform);
}

void Node::missedKeeping() {
    if (!_keptLast) return;
    _keptLast = false;
    // Kept at the last visit and stale at this one: keeping again soon would
    // most likely be wasted too. The wait doubles with each such miss in a
    // row, up to 32 visits.
    if (_keepMisses < 5) ++_keepMisses;
    // One miss brings no wait. The second in a row skips 4 unchanged visits, then 8, 16 and 32; a
    // successful replay sets the count back to 0.
    if (_keepMisses >= 2) _keepWait = static_cast<uint8_t>(1u << _keepMisses);
}

// Call only while s_recorder is set. It runs before visit chooses its path, so a node that replays
// its own quads still reports to the keepings around it.
void Node::noteWhileKeeping() const {
    if (!canKeepDrawing()) s_recorder->spoil();
    if (const uint64_t version = drawingVersion())
        for (KeptDrawing* k = s_keeping; k; k = k->outer) {
            roomierWatched(k->watched, k->watched.size() + 1);
            k->watched.push_back({this, version});
        }
}

namespace {
// What the free kept drawings may hold between them: enough for the short
// lived nodes of a turn, not the drawing of a whole screen left behind.
constexpr size_t kMaxFreeKept = 256, kMaxFreeQuads = 2048, kMaxFreeWatched = 4096;
constexpr size_t kFirstKeptQuads = 16, kFirstKeptWatched = 32;
// The two totals count capacity, not items in use. Each move of a list into or out of the free
// list must adjust them, or the limits above stop matching the memory held.
size_t s_freeKeptCount = 0, s_freeQuads = 0, s_freeWatched = 0;
}  // namespace

std::unique_ptr<Node::KeptDrawing> Node::takeKeptDrawing() {
    if (!s_freeKept) {
        // Room for a piece and its effects from the start, so that a small
        // subtree does not grow its lists a block at a time.
        auto kept = std::make_unique<KeptDrawing>();
        kept->quads.reserve(kFirstKeptQuads);
        kept->watched.reserve(kFirstKeptWatched);
        return kept;
    }
    // The free list owns its entries through plain pointers; ownership passes back to a unique_ptr
    // here.
    std::unique_ptr<KeptDrawing> kept(s_freeKept);
    s_freeKept = kept->outer;
    kept->outer = nullptr;
    --s_freeKeptCount;
    s_freeQuads -= kept->quads.capacity();
    s_freeWatched -= kept->watched.capacity();
    return kept;
}

void Node::giveBackKeptDrawing(std::unique_ptr<KeptDrawing> kept) {
    // When the list is full, the drawing is simply destroyed with the parameter.
    if (s_freeKeptCount >= kMaxFreeKept) return;
    // Swapping with an empty vector gives the block up, which clear() would not. With 2040 quads
    // of room already held, a list with room for 16 would make 2056, above 2048, so its block goes
    // while the watched list may still be kept.
    if (s_freeQuads + kept->quads.capacity() > kMaxFreeQuads) std::vector<QuadCommand>().swap(kept->quads);
    if (s_freeWatched + kept->watched.capacity() > kMaxFreeWatched) std::vector<Watched>().swap(kept->watched);
    kept->quads.clear();
    kept->watched.clear();
    kept->valid = false;
    kept->renderer = nullptr;
    kept->outer = s_freeKept;
    s_freeKept = kept.release();
    ++s_freeKeptCount;
    // Counted after the trimming above, and read through s_freeKept because `kept` is null after
    // release().
    s_freeQuads += s_freeKept->quads.capacity();
    s_freeWatched += s_freeKept->watched.capacity();
}

// Swaps a list that lacks room with the roomiest list of that kind among the
// free kept drawings, when that one has room enough: the storage the free
// drawings hold serves the drawings in use as they grow, instead of new
// blocks. `total` is the room the free drawings hold of that kind.
template <class Item>
void Node::takeRoomier(std::vector<Item>& list, size_t needed, std::vector<Item> KeptDrawing::*kind, size_t& total) {
    if (needed <= list.capacity()) return;
    KeptDrawing* roomiest = nullptr;
    for (KeptDrawing* k = s_freeKept; k; k = k->outer)
        if ((k->*kind).capacity() >= needed && (!roomiest || (k->*kind).capacity() > (roomiest->*kind).capacity()))
            roomiest = k;
    // With no free list big enough nothing happens, and the caller's list grows by its own
    // allocation.
    if (!roomiest) return;
    std::vector<Item>& roomy = roomiest->*kind;
    // The two blocks change places, so both capacities are booked before the swap. If the total is
    // 100, a list with room for 16 that takes a block of 64 leaves 100 + 16 - 64 = 52.
    total += list.capacity();
    total -= roomy.capacity();
    // The items are copied before the swap, so the list keeps its contents. This allocates
    // nothing, since the chosen block has room for `needed`, which exceeds the list's capacity.
    roomy.assign(list.begin(), list.end());
    std::swap(roomy, list);
    roomy.clear();
}

void Node::roomierQuads(std::vector<QuadCommand>& quads, size_t needed) {
    takeRoomier(quads, needed, &KeptDrawing::quads, s_freeQuads);
}

void Node::roomierWatched(std::vector<Watched>& watched, size_t needed) {
    takeRoomier(watched, needed, &KeptDrawing::watched, s_freeWatched);
}

void Node::visitSelfAndChildren(Renderer& renderer, const AffineTransform& parentTransform) {
    AffineTransform world = parentTransform.concat(getNodeToParentTransform());
    sortAllChildren();
    // Then, two siblings ahead, whose fields have come by now, their list of
    // children and kept drawing, and one ahead, whose list and kept drawing
    // have come, its first child and kept quads.
    auto prefetchChildren = [](const Node* node) {
        if (node->_children.empty()) return;
        __builtin_prefetch(node->_children.data());
        if (node->_kept) __builtin_prefetch(node->_kept.get());
    };
    auto prefetchFirstChild = [](const Node* node) {
        if (node->_children.empty()) return;
        prefetchNode(node->_children.front());
        if (node->_kept && node->_kept->valid) __builtin_prefetch(node->_kept->quads.data());
    };
    // The count is read once and the list is then indexed directly, so neither draw nor a child's
    // visit may remove children from this node.
    const size_t count = _children.size();
    for (size_t k = 0; k < count && k < kPrefetchAhead; ++k) prefetchNode(_children[k]);
    size_t i = 0;
    // The list is sorted, so the children below z 0 come first and `i` stops where the node itself
    // belongs. With z of -1, 0 and 3 the order is the -1 child, this node, then 0 and 3. While
    // child 0 is visited, child 4's fields, child 2's list and child 1's first child are on their
    // way.
    for (; i < count && _children[i]->_localZOrder < 0; ++i) {
        if (i + kPrefetchAhead < count) prefetchNode(_children[i + kPrefetchAhead]);
        if (i + 2 < count) prefetchChildren(_children[i + 2]);
        if (i + 1 < count) prefetchFirstChild(_children[i + 1]);
        _children[i]->visit(renderer, world);
    }
    draw(renderer, world);
    for (; i < count; ++i) {
        if (i + kPrefetchAhead < count) prefetchNode(_children[i + kPrefetchAhead]);
        if (i + 2 < count) prefetchChildren(_children[i + 2]);
        if (i + 1 < count) prefetchFirstChild(_children[i + 1]);
        _children[i]->visit(renderer, world);
    }
}

// A plain node draws nothing, so it can serve just to group children under one transform.
void Node::draw(Renderer&, const AffineTransform&) {}

void Node::dumpExtra(nlohmann::json&) const {}

}  // namespace vex
