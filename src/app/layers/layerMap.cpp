/*
 * Shows one isle as a large pannable, zoomable picture with level buttons, two doors and player
 * avatars. setMapType builds the children for an isle and must come first; setLocate then centres
 * a level at once, while locate glides to a target and chains afterGlide and followUp to play
 * unlocks and open popups. Event dispatch for the whole game is off from the start of that glide
 * until followUp, or until the map exits. Touches are collected finger by finger and end as a pan,
 * a pinch or a tap. Changing isle is left to the parent, reached through IsleChanger.
 */
#include "app/layers/layerMap.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "app/AppGlobals.h"
#include "app/CSVFileReader.h"
#include "app/GameManager/ArmatureManager.h"
#include "app/GameManager/AudioManager.h"
#include "app/GameManager/CustomManager.h"
#include "app/GameManager/RandomFriendsManager.h"
#include "app/GameModel/MapChangeModel.h"
#include "app/Struct/StructUserData.h"
#include "app/define/AudioType.h"
#include "app/define/ObsCollection.h"
#include "app/MyTool/PanelArt.h"
#include "app/sprites/avatorSprite.h"
#include "app/sprites/levelSprite.h"
#include "engine/anim/Armature.h"
#include "engine/core/action/ActionInstant.h"
#include "engine/core/action/ActionInterval.h"
#include "engine/core/event/EventDispatcher.h"
#include "engine/core/event/Touch.h"
#include "engine/core/scene/Director.h"
#include "libs/analytics/EventTracker.h"
#include "libs/resource/ResourceName.h"
#include "libs/screen/Screen.h"

namespace vex {

namespace {
float screenScale() { return static_cast<float>(Screen::getScaleRatio()); }

// Gives null when the armature can't be had, so callers need a fallback: addDoor uses a still
// picture, and unLock goes on without a loop.
RefPtr<Node> loopingDoor() {
    RefPtr<Armature> door = armatureManager().getArmatureWithNoRecycle(ObsCollection::transdoor);
    if (!door) return nullptr;
    door->getAnimation()->play("play", 1);
    return door;
}
}  // namespace

RefPtr<layerMap> layerMap::create() { return RefPtr<layerMap>(new layerMap()); }

layerMap::layerMap() {
    setContentSize(Size(WIDTH, HEIGHT));
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // The map starts at START_SCALE and locate's glide brings it to 1.
    Node::setScale(START_SCALE);
    // The map's own touches; the back key belongs to the main frame.
    setKeyBackClickEnabled(false);
    resetTouchInfo();
}

void layerMap::resetTouchInfo() {
    touchNum = 0;
    movable = true;
    moved = false;
    _fingers.clear();
}

// Reads the user's level afresh on each call, whereas type is fixed by setMapType. The two can
// differ once the gate has been opened and the current level has moved on.
bool layerMap::containsCurrentLevel() const {
    return MapChangeModel::isleOf(UserData().getCurLevel()) == mapType;
}

// Level buttons are tagged with their slot on the isle, counted from 1, not with the level number.
// The cast gives null for a missing child or one of another kind, so callers must check.
levelSprite* layerMap::node(int i) const { return dynamic_cast<levelSprite*>(getChildByTag(i)); }

// Null while the map has no parent or when the parent can't change isles; every caller then skips
// the move.
IsleChanger* layerMap::frame() const { return dynamic_cast<IsleChanger*>(getParent()); }

// --- building ---

void layerMap::setMapType(int isle) {
    // An isle out of range falls back to the first one. Each call adds a full set of children and
    // removes none, so a map object should be given its isle once.
    mapType = isMapIdValid(isle) ? isle : MIN_ISLE;
    const int current = MapChangeModel::isleOf(UserData().getCurLevel());
    // Type 1 is the isle the player is on, 2 one already passed, 3 one not reached yet. With the
    // current level on isle 3, isle 3 gets 1, isle 2 gets 2 and isle 4 gets 3. addDoors and the
    // gate code depend on it, so it must be set before them.
    type = current == mapType ? 1 : current > mapType ? 2 : 3;
    addDoors();
    const char* quarters[4] = {ResourceName::M5_1, ResourceName::M5_2, ResourceName::M5_3, ResourceName::M5_4};
    // Each quarter is anchored at the corner that touches the middle of the map, so all four share
    // one position. Anchor (1, 0), for example, is a bottom right corner and makes the top left
    // quarter.
    const Vec2 anchors[4] = {Vec2(1.f, 0.f), Vec2(0.f, 0.f), Vec2(1.f, 1.f), Vec2(0.f, 1.f)};
    for (int i = 0; i < 4; ++i) {
        RefPtr<Node> quarter = makeSprite(getResourceKey(), quarters[i]);
        quarter->setAnchorPoint(anchors[i]);
        quarter->setPosition(WIDTH / 2, HEIGHT / 2);
        addChild(quarter.get(), 0);
    }
    addNodes();
    if (containsCurrentLevel()) {
        // The avatar gets no position here; placeOwnAvatar sets it when setLocate or locate runs.
        auto own = avatorSprite::create(getResourceKey(), UserData().getFacebookInfo());
        own->setScale(own->getScale() * 1.2f);
        own->setAnchorPoint(Vec2(0.5f, 0.f));
        userIcon = own.get();
        addChild(own.get(), 102);
    }
    // Must follow addNodes, because friends are placed by looking up the level buttons.
    addFriends();
}

void layerMap::addDoors() {
    const float s = screenScale();
    if (mapType > MIN_ISLE) addDoor(TAG_FRONT, Vec2(280.f * s + 288.f, 413.f * s + 426.f));
    // The last isle gets a picture instead of a back door. It carries no TAG_BACK, so tap and
    // unLock find no door there.
    if (isLastMap()) {
        RefPtr<Node> soon = makeSprite(getResourceKey(), ResourceName::COMINGSOON);
        soon->setScale(0.9f * s);
        soon->setPosition(900.f * s + 288.f, 1417.f * s + 426.f + 30.f);
        _backDoor = soon.get();
        addChild(soon.get(), 100);
        return;
    }
    addDoor(TAG_BACK, Vec2(900.f * s + 288.f, 1417.f * s + 426.f));
}

// Picks the look of a door from type: greyed lock for an isle not reached, closed gate for the
// back door of the player's isle, and the looping door for ways already open. The closed gate has
// a padlock only while the user still needs to unlock it.
void layerMap::addDoor(int tag, const Vec2& at) {
    RefPtr<Node> door;
    if (type == 3) {
        door = makeSprite(getResourceKey(), ResourceName::GUANKA_LOCKED);
        door->setScale(screenScale());
        RefPtr<Node> grey = makeSprite(getResourceKey(), ResourceName::GREYLOCK);
        grey->setPosition(door->getContentSize().width / 2, door->getContentSize().height);
        door->addChild(grey.get());
    } else if (type == 1 && tag == TAG_BACK) {
        door = makeSprite(getResourceKey(), ResourceName::GUANKA_LOCKED);
        door->setScale(screenScale());
        if (UserData().needUnlock()) {
            RefPtr<Node> padlock = makeSprite(getResourceKey(), ResourceName::LOCK);
            padlock->setScale(0.5f);
            padlock->setAnchorPoint(Vec2(0.5f, 1.f));
            padlock->setPosition(door->getContentSize().width / 2, door->getContentSize().height - 25.f);
            padlock->setTag(LOCK_TAG);
            // The turns add up to zero (30 - 50 + 30 - 10), so the padlock is upright again after
            // each round and doesn't drift as the sequence repeats.
            RefPtr<ActionInterval> swing = Sequence::create(
                {DelayTime::create(2.f), RotateBy::create(0.1f, 30.f), RotateBy::create(0.2f, -50.f),
                 RotateBy::create(0.1f, 30.f), RotateBy::create(0.05f, -10.f)});
            padlock->runAction(RepeatForever::create(swing.get()).get());
            door->addChild(padlock.get(), 101);
        }
    } else {
        door = loopingDoor();
        if (!door) door = makeSprite(getResourceKey(), ResourceName::GUANKA_LOCKED);
        door->setScale(screenScale());
    }
    door->setPosition(at);
    // Doors of an isle not yet reached are only pictures.
    if (type != 3) door->setTag(tag);
    addChild(door.get(), 100);
    (tag == TAG_BACK ? _backDoor : _frontDoor) = door.get();
}

void layerMap::addNodes() {
    CSVFileReader reader;
    std::optional<Array<Vec2>> points;
    if (reader.setReaderName("map5.txt")) points = reader.getMapPos();
    // Without the position file the isle simply has no level buttons; later lookups through node
    // give null and are skipped.
    if (!points) return;
    const float s = screenScale();
    Array<LevelEntry>& records = UserData().getLevelInfo();
    for (int i = 1; i <= points->getObjCounts(); ++i) {
        Vec2 p = points->getAtFromFront(i).value_or(Vec2());
        // The slot becomes a level number by adding the levels of the isles before: slot 3 on isle
        // 2 is level LEVELS_PER_ISLE + 3. placeOwnAvatar and addFriends do the reverse.
        const int level = i + MapChangeModel::LEVELS_PER_ISLE * (mapType - 1);
        auto sprite = levelSprite::create();
        sprite->setLevel(level);
        sprite->setScale(0.75f);
        // A level without a record is given a default LevelEntry.
        sprite->setLock(records.getAtFromFront(level).value_or(LevelEntry()));
        sprite->setTag(i);
        sprite->setPosition(p.x * s + WIDTH / 4, p.y * s + HEIGHT / 4);
        addChild(sprite.get(), 10);
    }
}

void layerMap::addFriends() {
    _friendIcons.clear();
    for (const auto& player : randomFriendsManager().getFriendDatas()) {
        // Friends without a name, without a valid level, or on another isle are left out. The
        // level is checked before it is narrowed to int and turned into a slot.
        if (!player || player->getName().empty()) continue;
        const long long level = player->getScoreByLevel("curLevel");
        if (level < 1 || MapChangeModel::isleOf(static_cast<int>(level)) != mapType) continue;
        levelSprite* at = node(static_cast<int>(level) - MapChangeModel::LEVELS_PER_ISLE * (mapType - 1));
        if (!at) continue;
        auto icon = avatorSprite::create(getResourceKey(), *player);
        icon->setScale(icon->getScale() * 1.2f);
        icon->setAnchorPoint(Vec2(0.5f, 0.f));
        Rect box = at->getBoundingBox();
        icon->setPosition(box.getMidX(), box.getMaxY());
        _friendIcons.push_back(icon.get());
        addChild(icon.get(), 101);
    }
}

void layerMap::placeOwnAvatar() {
    // The icon exists only if the current level was on this isle when the map was built, and the
    // level may have left the isle since, so both are checked.
    if (!userIcon || !containsCurrentLevel()) return;
    int slot = UserData().getCurLevel() - MapChangeModel::LEVELS_PER_ISLE * (mapType - 1);
    if (levelSprite* at = node(slot)) {
        // The avatar is anchored at its bottom middle, so this point makes it stand on the top
        // edge of the button.
        Rect box = at->getBoundingBox();
        userIcon->setPosition(box.getMidX(), box.getMaxY());
    }
}

// --- locating ---

void layerMap::setLocate() {
    int locate = mapChangeModel().getLocateLevel();
    // Wraps a level into slots 1 to LEVELS_PER_ISLE. Level LEVELS_PER_ISLE + 1 gives slot 1. The
    // remainder of a negative number is negative in C++, so the length is added and the remainder
    // taken again: level 0 gives the last slot instead of 0.
    int slot = ((locate - 1) % MapChangeModel::LEVELS_PER_ISLE + MapChangeModel::LEVELS_PER_ISLE) %
                   MapChangeModel::LEVELS_PER_ISLE + 1;
    if (levelSprite* target = node(slot)) {
        Node* parent = getParent();
        Size visible = Director::getInstance()->getVisibleSize();
        // Both points are brought into the parent's space, as setPosition works there; the map
        // then moves by their difference.
        Vec2 centre = parent ? parent->convertToNodeSpace(Vec2(visible.width / 2, visible.height / 2))
                             : Vec2(visible.width / 2, visible.height / 2);
        Vec2 world = convertToWorldSpace(target->getPosition());
        Vec2 at = parent ? parent->convertToNodeSpace(world) : world;
        setPosition(getPosition() + (centre - at));
    }
    placeOwnAvatar();
}

// Switches the dispatcher shared by the whole game, not just this map's listener. _dispatchOff
// remembers that the map did it, so that onExit can undo it.
void layerMap::setDispatch(bool on) {
    _dispatchOff = !on;
    Director::getInstance()->getEventDispatcher()->setEnabled(on);
}

// Starts the glide to the navigation model's tag, which is a level slot or the gate. Input stays
// off through the glide and the wait after it, so each path past setDispatch(false) has to reach
// followUp or onExit.
void layerMap::locate() {
    MapChangeModel& nav = mapChangeModel();
    const int tag = nav.getLevelTag();
    placeOwnAvatar();
    // Has to return before dispatch is switched off, since no followUp would come to switch it on
    // again.
    if (isLastMap() && tag == MapChangeModel::GATE_TAG) return;
    setDispatch(false);
    if (tag == MapChangeModel::GATE_TAG || nav.isEditGuideBoxShow()) _enablePop = false;
    float extra = 0.f;
    if (nav.isUnlockAnimationEnabled()) {
        extra = UNLOCK_EXTRA_SECONDS;
        // The button is shown locked first so that afterGlide can play its unlocking. Slot 1 and
        // the gate are left out; for them afterGlide calls dealUnlock.
        if (tag > 1 && tag < MapChangeModel::GATE_TAG)
            if (levelSprite* target = node(tag)) target->lock();
    }
    Node* target = getChildByTag(tag);
    Vec2 step;
    if (target) {
        Size visible = Director::getInstance()->getVisibleSize();
        Vec2 o = Vec2(visible.width / 2, visible.height / 2) - convertToWorldSpace(target->getPosition());
        // The map grows while it moves, so the offset on screen is divided by the present scale.
        // With the map centred on the screen at scale 0.5, a target 100 units off centre would be
        // 200 off at scale 1, so the step is 200.
        step = o * (1.f / Node::getScale());
    }
    // The action is held by the map, so a strong reference in its callback would keep the map
    // alive in a circle. The later callbacks use weak references too.
    WeakRef<layerMap> weak(this);
    RefPtr<Action> glide = Sequence::create(
        {Spawn::create({MoveBy::create(GLIDE_SECONDS, step), ScaleTo::create(GLIDE_SECONDS, 1.f)}),
         CallFunc::create([weak, tag, extra] {
             if (RefPtr<layerMap> self = weak.lock()) self->afterGlide(tag, extra);
         })});
    glide->setTag(GLIDE_ACTION_TAG);
    runAction(glide.get());
}

void layerMap::afterGlide(int tag, float extra) {
    MapChangeModel& nav = mapChangeModel();
    if (!nav.isUnlockAnimationEnabled()) {
        if (nav.isMoveToNextEnabled() && tag == MapChangeModel::GATE_TAG) dealUnlock();
    } else if (tag > 1 && tag < MapChangeModel::GATE_TAG) {
        if (levelSprite* target = node(tag)) target->unLock();
    } else if (tag == 1 || tag == MapChangeModel::GATE_TAG) {
        dealUnlock();
    }
    WeakRef<layerMap> weak(this);
    // With an unlock animation the wait is longer by extra, so popups come after it.
    runAction(Sequence::create({DelayTime::create(FOLLOW_SECONDS + extra), CallFunc::create([weak, tag] {
                                    if (RefPtr<layerMap> self = weak.lock()) self->followUp(tag);
                                })})
                  .get());
}

void layerMap::followUp(int tag) {
    MapChangeModel& nav = mapChangeModel();
    CustomManager& hub = customManager();
    if (nav.isEditGuideBoxShow()) {
        // Nothing is opened over a grey layer already on show, and the guide is marked finished
        // only if it was really added.
        if (!hub.getLayerGray()) {
            hub.addLayerEditGuide();
            UserData().editGuideFinish();
        }
    } else if (tag != MapChangeModel::GATE_TAG && nav.needShowStart() && !hub.getLayerGray()) {
        showStart(nav.getMoveToLevel());
    }
    // Runs whichever branch was taken, as this ends the input lock begun in locate.
    setDispatch(true);
}

void layerMap::showStart(int level) { customManager().addLayerStart(level); }

// --- the gate ---

void layerMap::dealUnlock() {
    // Off the player's current isle there is no gate to open, so the way on is taken directly. On
    // it, enough stars open the gate at once; otherwise a popup is shown and unLock waits for its
    // callback.
    if (type != 1) {
        if (IsleChanger* owner = frame()) owner->moveToNextMap();
        return;
    }
    StructUserData& user = UserData();
    if (!user.needUnlock()) return;
    if (user.checkStar()) {
        unLock();
        return;
    }
    WeakRef<layerMap> weak(this);
    customManager().addLayerUnlock([weak] {
        if (RefPtr<layerMap> self = weak.lock()) self->unLock();
    });
}

void layerMap::unLock() {
    Node* gate = getChildByTag(TAG_BACK);
    // _gateOpening lets only the first call through, so a second tap during the animation can't
    // open the gate or log it twice.
    if (type != 1 || !gate || _gateOpening) return;
    _gateOpening = true;
    WeakRef<layerMap> weak(this);
    // Runs after the padlock has faded, or at once if there is none. The looping door is added
    // hidden in the gate's place, and finish reveals it when the burst is over.
    auto open = [weak] {
        RefPtr<layerMap> self = weak.lock();
        if (!self) return;
        Node* door = self->getChildByTag(TAG_BACK);
        if (!door) return;
        RefPtr<Armature> burst = armatureManager().getArmatureWithNoRecycle(ObsCollection::csmcs);
        RefPtr<Node> loop = loopingDoor();
        if (loop) {
            loop->setPosition(door->getPosition());
            loop->setScale(door->getScale());
            loop->setVisible(false);
            self->addChild(loop.get(), door->getLocalZOrder());
        }
        Node* loopNode = loop.get();
        // The bare loopNode pointer is used only once the map has been locked, since the map holds
        // that node as its child.
        auto finish = [weak, loopNode] {
            RefPtr<layerMap> map = weak.lock();
            if (!map) return;
            if (loopNode) loopNode->setVisible(true);
            if (IsleChanger* owner = map->frame()) owner->moveToNextMap();
        };
        if (!burst) {
            finish();
            return;
        }
        burst->setPosition(door->getPosition());
        burst->setScale(door->getScale());
        self->addChild(burst.get(), door->getLocalZOrder());
        burst->getAnimation()->setMovementEventCallFunc(
            [finish](Armature* a, MovementEventType type, const std::string&) {
                if (type != MovementEventType::Complete) return;
                a->getAnimation()->setMovementEventCallFunc(nullptr);
                a->removeFromParent(true);
                finish();
            });
        burst->getAnimation()->play("play", 0);
    };
    if (Node* padlock = gate->getChildByTag(LOCK_TAG)) {
        padlock->stopAllActions();
        padlock->runAction(Sequence::create({FadeOut::create(0.2f), CallFunc::create(open), RemoveSelf::create()}).get());
    } else {
        open();
    }

    // The user's data changes now, without waiting for the fade or burst, so leaving the map in
    // mid-animation doesn't lose the opened gate. The stars are logged with the level as it is
    // before openGate; the locate level and the tracker take the one read after it succeeds.
    StructUserData& user = UserData();
    eventTracker().logStarsSumWhenMapClear(user.getCurLevel(), user.getTotalStar());
    if (user.openGate()) {
        mapChangeModel().setLocateLevel(user.getCurLevel());
        eventTracker().setPlayerLevel(user.getCurLevel());
    }
    audioManager().playAudioByKey(AudioType::unlock);
}

// --- touches ---

float layerMap::marginX(float scale, float s) { return std::min(500.f * s * scale, 500.f * s); }

// The margin follows the zoom between two limits. With s = 1, scale 0.75 gives 600, while 0.25 is
// raised to 400 and 2 is cut to 800.
float layerMap::marginY(float scale, float s) { return std::clamp(800.f * s * scale, 400.f * s, 800.f * s); }

// Keeps at least mx by my of the map on screen, taking p as its centre. With a half width of 600,
// a margin of 250 and a screen 1000 wide, p.x stays between 250 - 600 = -350 and 1000 - 250 + 600
// = 1350.
Vec2 layerMap::boundPosition(Vec2 p, float scale, const Size& visible, float mx, float my) {
    const float hw = WIDTH * scale / 2;
    const float hh = HEIGHT * scale / 2;
    if (p.x + hw < mx)
        p.x = mx - hw;
    else if (p.x - hw > visible.width - mx)
        p.x = visible.width - mx + hw;
    if (p.y + hh < my)
        p.y = my - hh;
    else if (p.y - hh > visible.height - my)
        p.y = visible.height - my + hh;
    return p;
}

// The bounding box is in the parent's space, so the point is converted there and not into the
// map's own.
bool layerMap::insideMap(const Vec2& worldPoint) const {
    Node* parent = getParent();
    if (!parent) return false;
    return getBoundingBox().containsPoint(parent->convertToNodeSpace(worldPoint));
}

bool layerMap::overNode(const Vec2& worldPoint) const {
    for (int i = 1; i <= MapChangeModel::LEVELS_PER_ISLE; ++i)
        if (levelSprite* n = node(i))
            if (n->isInButton(worldPoint)) return true;
    return false;
}

void layerMap::panBy(const Vec2& step, float mx, float my) {
    setPosition(boundPosition(getPosition() + step, Node::getScale(), Director::getInstance()->getVisibleSize(), mx, my));
}

bool layerMap::touchBegan(Touch* touch) {
    // Kept as the base of a pinch and taken anew for each finger, so touchMoved can scale from a
    // fixed value instead of adding up small changes.
    scale = Node::getScale();
    _fingers.push_back(RefPtr<Touch>(touch));
    touchNum += 1;
    return true;
}

void layerMap::touchMoved(Touch* touch) {
    if (_fingers.empty()) return;
    const bool first = _fingers[0].get() == touch;
    const float s = screenScale();
    if (first) {
        Vec2 d = touch->getDelta();
        // The slop is measured per move event, not over the whole touch. Once set, moved stays
        // until the last finger is lifted and turns that lift into something other than a tap.
        if (std::fabs(d.x) + std::fabs(d.y) > TAP_SLOP) moved = true;
    } else if (_fingers.size() > 1 && _fingers[1].get() == touch) {
        moved = true;
    }
    // Comes after moved is set, so a gesture with three fingers neither pans nor zooms.
    if (touchNum >= 3) return;
    Touch* one = _fingers[0].get();
    if (!insideMap(one->getLocation())) return;
    Touch* two = _fingers.size() > 1 ? _fingers[1].get() : nullptr;
    if (!two || !insideMap(two->getLocation())) {
        // A single finger resting on a level button doesn't drag the map. A second finger outside
        // the map also leads here, and its own moves are then ignored.
        if (!first || overNode(one->getLocation()) || !movable) return;
        panBy(touch->getDelta(), marginX(Node::getScale(), s), marginY(Node::getScale(), s));
        return;
    }
    if (first) panBy(touch->getDelta(), 307.f * s, 512.f * s);
    const float d0 = one->getStartLocation().distance(two->getStartLocation());
    // Two fingers that began at the same point would give a division by zero.
    if (d0 == 0.f) return;
    // The zoom is the scale at touch down times the ratio of the finger distances: from 0.8,
    // fingers going from 200 to 250 apart give 0.8 * 250 / 200 = 1.
    const float next = scale * one->getLocation().distance(two->getLocation()) / d0;
    if (isScaleAccepted(next)) Node::setScale(next);
}

void layerMap::touchEnded(Touch* touch) {
    auto it = std::find_if(_fingers.begin(), _fingers.end(), [touch](const RefPtr<Touch>& t) { return t.get() == touch; });
    if (it == _fingers.end()) return;
    const bool wasFirst = it == _fingers.begin();
    _fingers.erase(it);
    touchNum = std::max(0, touchNum - 1);
    if (!_fingers.empty()) {
        // Lifting one of several fingers marks the gesture as moved, so lifting the last one isn't
        // taken for a tap.
        moved = true;
        return;
    }
    if (moved) {
        moved = false;
        return;
    }
    if (wasFirst) tap(touch->getLocation());
}

// Drops a finger without the tap that touchEnded might make of it. moved is cleared with the last
// finger, or the next tap would be swallowed.
void layerMap::forgetTouch(Touch* touch) {
    auto it = std::find_if(_fingers.begin(), _fingers.end(), [touch](const RefPtr<Touch>& t) { return t.get() == touch; });
    if (it == _fingers.end()) return;
    _fingers.erase(it);
    touchNum = std::max(0, touchNum - 1);
    if (_fingers.empty()) moved = false;
}

void layerMap::tap(const Vec2& worldPoint) {
    for (int i = 1; i <= MapChangeModel::LEVELS_PER_ISLE; ++i) {
        levelSprite* n = node(i);
        if (n && !n->isLocked() && n->isInButton(worldPoint)) showStart(n->getLevel());
    }
    // The doors are children of the map, so their boxes are compared with the point in map space.
    // Doors without a tag aren't found and don't react.
    Vec2 local = convertToNodeSpace(worldPoint);
    if (Node* front = getChildByTag(TAG_FRONT))
        if (front->getBoundingBox().containsPoint(local))
            if (IsleChanger* owner = frame()) owner->moveToPreviousMap();
    if (Node* back = getChildByTag(TAG_BACK))
        if (back->getBoundingBox().containsPoint(local)) tapNextDoor();
}

void layerMap::tapNextDoor() {
    if (isLastMap() && containsCurrentLevel()) return;
    StructUserData& user = UserData();
    if (type != 1) {
        if (IsleChanger* owner = frame()) owner->moveToNextMap();
        return;
    }
    if (!user.needUnlock()) return;
    dealUnlock();
}

void layerMap::setTouchEnabled(bool enabled) {
    // Works only between onEnter and onExit. The setting isn't remembered, as onEnter makes a new
    // listener.
    if (listener) listener->setEnabled(enabled);
}

void layerMap::onEnter() {
    BaseLayer::onEnter();
    listener = EventListenerTouchOneByOne::create();
    WeakRef<layerMap> weak(this);
    listener->onTouchBegan = [weak](Touch* t, Event*) {
        RefPtr<layerMap> self = weak.lock();
        return self ? self->touchBegan(t) : false;
    };
    listener->onTouchMoved = [weak](Touch* t, Event*) {
        if (RefPtr<layerMap> self = weak.lock()) self->touchMoved(t);
    };
    listener->onTouchEnded = [weak](Touch* t, Event*) {
        if (RefPtr<layerMap> self = weak.lock()) self->touchEnded(t);
    };
    // A cancelled touch must leave _fingers and touchNum too, or later gestures would count a
    // finger that is gone.
    listener->onTouchCancelled = listener->onTouchEnded;
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener.get(), this);
}

void layerMap::onExit() {
    if (listener) Director::getInstance()->getEventDispatcher()->removeEventListener(listener.get());
    listener = nullptr;
    // A glide cut short must not leave every listener of the game deaf.
    if (_dispatchOff) setDispatch(true);
    // Once the listener is removed, no end arrives for fingers still down, so they are forgotten
    // here.
    resetTouchInfo();
    BaseLayer::onExit();
}

void layerMap::dumpExtra(nlohmann::json& entry) const {
    BaseLayer::dumpExtra(entry);
    entry["mapType"] = mapType;
    entry["isleType"] = type;
    entry["enablePop"] = _enablePop;
    // True from the start of the glide until followUp, so it covers the wait after the movement as
    // well.
    entry["gliding"] = _dispatchOff;
}

}  // namespace vex
