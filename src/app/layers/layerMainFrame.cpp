/*
 * Runs the main screen: the isle map with the counters, icon columns and clouds above it. The
 * constructor builds the fixed parts, while the icons wait for the first update after onEnter and
 * are rebuilt by addAll on each icon event. An isle change passes through closeClouds, a flag that
 * update reads, swapMap and openClouds, with event dispatch off from the first step to the last.
 * Touches on a control switch the map's own touch handling off until they end or are cancelled. A
 * frame made without a map has none of this, and its entry points test for that.
 */
#include "app/layers/layerMainFrame.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include <nlohmann/json.hpp>

#include "app/AppGlobals.h"
#include "app/GameManager/ArmatureManager.h"
#include "app/GameManager/AudioManager.h"
#include "app/GameManager/ConstantsManager.h"
#include "app/GameManager/CustomManager.h"
#include "app/GameManager/RandomFriendsManager.h"
#include "app/GameManager/RequestManager.h"
#include "app/GameManager/ServerManager.h"
#include "app/GameManager/ShaderManager.h"
#include "app/GameModel/MapChangeModel.h"
#include "app/MyTool/NodeButton.h"
#include "app/MyTool/circleSprite.h"
#include "app/Struct/StructUserData.h"
#include "app/define/AudioType.h"
#include "app/define/ObsCollection.h"
#include "app/MyTool/PanelArt.h"
#include "app/layers/layerMap.h"
#include "app/level/LevelLoader.h"
#include "app/sprites/topfactorSprite.h"
#include "engine/anim/Armature.h"
#include "engine/core/base/DeviceClock.h"
#include "engine/core/action/ActionInstant.h"
#include "engine/core/action/ActionInterval.h"
#include "engine/core/event/EventDispatcher.h"
#include "engine/core/event/Touch.h"
#include "engine/core/scene/Director.h"
#include "engine/media/LabelAtlas.h"
#include "libs/deploy/DeployManager.h"
#include "libs/layout/LayoutUtil.h"
#include "libs/resource/ResourceName.h"
#include "libs/screen/Screen.h"

namespace vex {

namespace {
using C = ConstantsManager;

float screenScale() { return static_cast<float>(Screen::getScaleRatio()); }

// The cast yields null for a missing cloud and for the plain node that stands in for a missing
// armature; both are then left alone.
void playCloud(Node* cloud, const std::string& movement) {
    if (auto* armature = dynamic_cast<Armature*>(cloud)) armature->getAnimation()->play(movement, 0);
}

// The box of a node in its parent's space, whatever its scale.
Vec2 bottomCentre(Node* node) {
    Rect box = node->getBoundingBox();
    return Vec2(box.getMidX(), box.getMinY());
}
}  // namespace

RefPtr<layerMainFrame> layerMainFrame::create(bool withMap, int isle) {
    return RefPtr<layerMainFrame>(new layerMainFrame(withMap, isle));
}

void layerMainFrame::decodeLevelSetting(int level) { LevelLoader::decodeLevelSetting(level); }

layerMainFrame::layerMainFrame(bool withMap, int isle) {
    setTag(C::layerMainFrame);
    // Without a map the frame stays bare: map remains null, and onEnter and addAll return early
    // because of it.
    if (!withMap) return;
    Size visible = Director::getInstance()->getVisibleSize();
    setContentSize(visible);
    // Half of what the screen height has over 1024 scaled units, and the distance the clouds
    // travel. At scale 1 a height of 1136 gives 56; a screen shorter than 1024 units gives a
    // negative value, which reverses the moves.
    _e = (visible.height - 1024.f * screenScale()) / 2.f;

    auto isleMap = layerMap::create();
    // An isle number outside the valid range opens isle 1.
    isleMap->setMapType(layerMap::isMapIdValid(isle) ? isle : 1);
    map = isleMap.get();
    mapIndex = map->getMapType();
    addChild(isleMap.get(), 1);
    LayoutUtil::layoutParentCenter(isleMap.get());

    // Needs the content size and _e, both set above.
    buildClouds();
    buildTopBar();
    UserData().checkLevelTask();

    const float s = screenScale();
    RefPtr<Node> gear = makeSprite(getResourceKey(), ResourceName::SETTINGBTN);
    gear->setScale(s);
    auto setting = NodeButton::create(gear.get());
    setting->setTag(TAG_SETTING);
    setting->setAnchorPoint(Vec2(0.f, 1.f));
    setting->setPosition(5.f * s, 135.f * s);
    addChild(setting.get(), CONTROL_Z);

    RefPtr<Node> backdrop = makeSprite(getResourceKey(), ResourceName::SQUARE);
    backdrop->setAnchorPoint(Vec2(0.f, 0.f));
    // Stretches the backdrop to the whole screen, with a separate factor for each axis. An image
    // without width is left unscaled to avoid dividing by zero.
    if (backdrop->getContentSize().width > 0.f) {
        backdrop->setScaleX(visible.width / backdrop->getContentSize().width);
        backdrop->setScaleY(visible.height / backdrop->getContentSize().height);
    }
    if (ShaderProgram* red = shaderManager().getGLProgram("red")) backdrop->setShaderProgram(red);
    addChild(backdrop.get(), 0);
}

void layerMainFrame::buildClouds() {
    Size visible = getContentSize();
    const float s = screenScale();
    // Resting places above the top edge, from which closing moves the clouds by _e. At scale 1
    // with _e = 56 the upper one rests at +166 and closes at +110, the lower one rests at +38 and
    // closes at +94.
    const struct {
        int tag;
        Vec2 at;
        const char* movement;
    } clouds[2] = {
        {TAG_CLOUD_UP, Vec2(visible.width / 2 + 20.f * s, visible.height + 110.f * s + _e), "yun_he_S"},
        {TAG_CLOUD_DOWN, Vec2(visible.width / 2 + 30.f * s, visible.height + 150.f * s - 2.f * _e), "yun_he_X"}};
    for (const auto& c : clouds) {
        RefPtr<Node> cloud = armatureManager().getArmatureWithNoRecycle(ObsCollection::cloud);
        // An empty node takes the place of a missing armature, so the tag lookup and the timed
        // move that ends the closing still work.
        if (!cloud) cloud = Node::create();
        if (auto* armature = dynamic_cast<Armature*>(cloud.get())) {
            armature->getAnimation()->play(c.movement, 0);
            // Starts the movement and holds it at its first frame; closeClouds plays it when an
            // isle change begins.
            armature->getAnimation()->gotoAndPause(0);
        }
        cloud->setScale(0.5f * screenScale());
        cloud->setAnchorPoint(Vec2(0.5f, 0.5f));
        cloud->setPosition(c.at);
        cloud->setTag(c.tag);
        addChild(cloud.get(), CLOUD_Z);
    }
}

void layerMainFrame::buildTopBar() {
    Size visible = getContentSize();
    const float s = screenScale();
    auto coin = topfactorSprite::create();
    coin->setType(topfactorSprite::COIN);
    coin->setTag(TAG_COIN);
    coin->setAnchorPoint(Vec2(0.5f, 1.f));
    // Each counter's plus badge hangs 30 units past its right end: the row,
    // badges included, is centred on the screen.
    coin->setPosition(visible.width / 2 - 15.f * s, visible.height - 28.f * s);
    addChild(coin.get(), CONTROL_Z);
    auto energy = topfactorSprite::create();
    energy->setType(topfactorSprite::ENERGY);
    energy->setTag(TAG_ENERGY);
    energy->setAnchorPoint(Vec2(0.5f, 1.f));
    // The outer counters are set a third of the screen from the coin counter. At width 640 and
    // scale 1 the coin is at 305, energy at about 92 and diamonds at about 518.
    energy->setPosition(coin->getPositionX() - visible.width / 3, coin->getPositionY());
    addChild(energy.get(), CONTROL_Z);
    auto diamond = topfactorSprite::create();
    diamond->setType(topfactorSprite::DIAMOND);
    diamond->setTag(TAG_DIAMOND);
    diamond->setAnchorPoint(Vec2(0.5f, 1.f));
    diamond->setPosition(coin->getPositionX() + visible.width / 3, coin->getPositionY());
    addChild(diamond.get(), CONTROL_Z);

    // If the digit image is missing, _time stays null and update leaves the clock out.
    if (RefPtr<LabelAtlas> time = getResourceKey()->getLabelAtlas(ResourceName::TOPTIMENUM, FIRST_TIME_TEXT, 26, 28, '0')) {
        time->setScale(0.5f);
        time->setMargin(-10.f);
        time->setAnchorPoint(Vec2(0.5f, 1.f));
        // The clock hangs from the energy counter's lower edge, so that counter must already have
        // its final position.
        Vec2 under = bottomCentre(energy.get());
        time->setPosition(under.x, under.y - 4.f * s);
        time->setTag(TAG_TIME);
        _time = time.get();
        addChild(time.get(), CONTROL_Z);
    }
}

topfactorSprite* layerMainFrame::counter(int tag) const { return dynamic_cast<topfactorSprite*>(getChildByTag(tag)); }

MapHost* layerMainFrame::getCurMap() { return map; }

RefPtr<Node> layerMainFrame::createEnergyIcon() {
    topfactorSprite* energy = counter(TAG_ENERGY);
    if (!energy) return nullptr;
    RefPtr<Node> icon = energy->getEnergyIcon();
    // The counter's icon position is local to the counter. Converting it to world space lets the
    // caller use the icon outside the counter's own tree.
    icon->setPosition(energy->convertToWorldSpace(icon->getPosition()));
    return icon;
}

bool layerMainFrame::isMapIdValid(int isle) const { return layerMap::isMapIdValid(isle); }

// Takes the isle number as it comes; moveToNextMap and moveToPreviousMap check the range before
// the clouds close. The old map is removed before the pointer is overwritten, as afterwards it
// could not be found through map.
void layerMainFrame::addMap(int isle) {
    if (map) map->removeFromParent(true);
    auto isleMap = layerMap::create();
    isleMap->setMapType(isle);
    map = isleMap.get();
    addChild(isleMap.get(), 1);
    LayoutUtil::layoutParentCenter(isleMap.get());
}

// --- icons ---

void layerMainFrame::removeIcon(Node*& icon) {
    // Takes the member pointer by reference and leaves it null, so controlAt and the badge code do
    // not meet a removed icon. A null icon is fine, which lets addAll call this before the icon
    // was ever made.
    if (!icon) return;
    for (Array<RefPtr<Node>>* column : {&_upArray, &_downArray}) {
        Array<RefPtr<Node>> kept;
        // Positions in these arrays count from 1 up to and including getObjCounts, here and in the
        // other loops of the frame.
        for (int i = 1; i <= column->getObjCounts(); ++i) {
            RefPtr<Node> n = column->getAtFromFront(i).value_or(nullptr);
            if (n && n.get() != icon) kept.pushLast(n);
        }
        *column = kept;
    }
    // The columns let go of the icon first, so no array keeps a node that has left the scene and
    // layoutColumns will not leave a gap for it.
    icon->removeFromParent(true);
    icon = nullptr;
}

// The returned pointer is not owning; the button lives as long as it is a child of the frame or an
// entry in a column. The top-centre anchor matches the way layoutColumns hangs the icons.
NodeButton* layerMainFrame::makeIcon(int tag, const std::string& image, bool bright, std::function<void()> open) {
    RefPtr<Node> picture = makeSprite(getResourceKey(), image);
    picture->setScale(screenScale());
    auto button = NodeButton::create(picture.get());
    button->setTag(tag);
    button->setAnchorPoint(Vec2(0.5f, 1.f));
    if (bright) button->setClickedShader("ButtonClickedBright");
    button->setTouchEndCallBack(std::move(open));
    addChild(button.get(), CONTROL_Z);
    return button.get();
}

void layerMainFrame::addBadge(Node* icon, int count) {
    auto badge = circleSprite::create(getResourceKey());
    badge->setScale(0.85f);
    badge->setTag(TAG_BADGE);
    // The upper right corner of the icon. As a child the badge moves with its icon and is removed
    // with it.
    badge->setPosition(icon->getContentSize().width, icon->getContentSize().height);
    badge->setInfoNum(count);
    icon->addChild(badge.get(), 5);
}

void layerMainFrame::addMailBadge(Node* icon, int count) {
    RefPtr<Node> disc = makeSprite(getResourceKey(), ResourceName::TOOLNUMFREEBACK);
    disc->setScale(0.35f);
    disc->setTag(TAG_BADGE);
    disc->setPosition(icon->getContentSize().width, icon->getContentSize().height);
    if (RefPtr<LabelAtlas> digits = getResourceKey()->getLabelAtlas(ResourceName::TOOLNUM, std::to_string(count), 22, 22, '/')) {
        digits->setAnchorPoint(Vec2(0.5f, 0.5f));
        digits->setScale(1.f);
        digits->setPosition(disc->getContentSize().width / 2, disc->getContentSize().height / 2);
        disc->addChild(digits.get());
    }
    // The disc exists even for a count of 0 and is only hidden, which badgeOf reports as 0.
    disc->setVisible(count > 0);
    icon->addChild(disc.get(), 5);
}

void layerMainFrame::addLight(Node* icon) {
    RefPtr<Node> light = makeSprite(getResourceKey(), ResourceName::ENERGYLIGHT);
    light->setScale(0.5f * screenScale());
    light->setPosition(icon->getContentSize().width / 2, icon->getContentSize().height / 2);
    // Half a turn in four seconds, repeated, so a full turn takes eight. The z of -1 below puts
    // the light behind the icon.
    light->runAction(RepeatForever::create(RotateBy::create(4.f, 180.f).get()).get());
    icon->addChild(light.get(), -1);
}

// Reads the number back from what is on screen. Two kinds of badge occur: a circleSprite gives its
// text itself, while the mail disc holds its digits in a LabelAtlas child. No icon, no badge or a
// hidden badge counts as 0.
int layerMainFrame::badgeOf(int tag) const {
    Node* icon = getChildByTag(tag);
    Node* badge = icon ? icon->getChildByTag(TAG_BADGE) : nullptr;
    if (!badge || !badge->isVisible()) return 0;
    if (auto* circle = dynamic_cast<circleSprite*>(badge)) return std::atoi(circle->shownText().c_str());
    for (Node* child : badge->getChildren())
        if (auto* digits = dynamic_cast<LabelAtlas*>(child)) return std::atoi(digits->getString().c_str());
    return 0;
}

void layerMainFrame::refreshMailBadge() {
    if (!_mail) return;
    // The badge is thrown away and rebuilt instead of being edited, so digits and visibility both
    // follow the new count.
    _mail->removeChildByTag(TAG_BADGE);
    addMailBadge(_mail, static_cast<int>(requestManager().getRequests().size()));
}

// Can run any number of times: every icon is removed before the test that may create it again, so
// repeated events neither double an icon nor keep one whose condition has ended.
void layerMainFrame::addAll() {
    if (!map) return;
    StructUserData& user = UserData();
    WeakRef<layerMainFrame> weak(this);

    removeIcon(_newBie);
    if (!user.isGuideTaskFinished()) {
        NodeButton* icon = makeIcon(TAG_NEWBIE, ResourceName::NEWBIE, true, [weak] {
            customManager().addLayerNewBie(
                [weak] {
                    RefPtr<layerMainFrame> self = weak.lock();
                    // Another addAll may have removed or replaced the icon while the layer was
                    // open, so the member is read again here and not captured.
                    if (!self || !self->_newBie) return;
                    if (auto* badge = dynamic_cast<circleSprite*>(self->_newBie->getChildByTag(TAG_BADGE)))
                        badge->setInfoNum(UserData().getGetableTaskNum());
                },
                [] { customManager().updateMainFrameIcon(); });
        });
        addBadge(icon, user.getGetableTaskNum());
        _newBie = icon;
        _upArray.pushLast(RefPtr<Node>(icon));
    }
    removeIcon(_signIn);
    _signIn = makeIcon(TAG_SIGNIN, ResourceName::SIGNIN, true, [] { customManager().addLayerSignIn(); });
    _downArray.pushLast(RefPtr<Node>(_signIn));

    removeIcon(_newbiePack);
    if (user.isNewBiePackGetAble()) {
        _newbiePack = makeIcon(TAG_NEWBIEPACK, ResourceName::NEWBIEPACKICON, true, [] { customManager().addLayerNewbiePack(); });
        addLight(_newbiePack);
        _upArray.pushLast(RefPtr<Node>(_newbiePack));
    }
    removeIcon(_diamondPack);
    _diamondPack = makeIcon(TAG_DIAMONDPACK, ResourceName::DIAMONDSALEICON, true, [] { customManager().addLayerDiamondPack(); });
    addLight(_diamondPack);
    _upArray.pushLast(RefPtr<Node>(_diamondPack));

    removeIcon(_mail);
    _mail = makeIcon(TAG_MAIL, ResourceName::MAILBOX, true, [] { customManager().addLayerMail(); });
    addMailBadge(_mail, static_cast<int>(requestManager().getRequests().size()));
    _downArray.pushLast(RefPtr<Node>(_mail));

    removeIcon(_friend);
    _friend = makeIcon(TAG_FRIEND, ResourceName::FRIENDICON, true, [] { customManager().addLayerAddfriend(); });
    _downArray.pushLast(RefPtr<Node>(_friend));

    removeIcon(_advBtn);
    adventureInfo& week = user.getAdvInfo();
    // The icon needs a start time for the adventure and a high enough level. The start time is
    // asked for in onEnter, whose callback requests an icon update, so the icon can appear after
    // the rest.
    if (week._startTime > 0 && user.getCurLevel() >= TOURNAMENT_LEVEL) {
        NodeButton* icon = makeIcon(TAG_DUNGEONS, ResourceName::DAILYADVENTURE, false, [] {
            // The adventure time is requested again on each tap, and the layer opens from the
            // callback.
            serverManager().getAdventureTime([] { customManager().addLayerDungeons(); });
        });
        addBadge(icon, week.getPlayTime());
        _advBtn = icon;
        _upArray.pushLast(RefPtr<Node>(icon));
    }
    // Must follow the last pushLast, because positions depend on the complete columns.
    layoutColumns();
    // The mail icon asks for its count as it comes on screen.
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(C::EVENT_REFRESH_MAIL);
}

void layerMainFrame::layoutColumns() {
    const float s = screenScale();
    for (Array<RefPtr<Node>>* column : {&_upArray, &_downArray}) {
        std::vector<RefPtr<Node>> icons;
        for (int i = 1; i <= column->getObjCounts(); ++i)
            if (RefPtr<Node> n = column->getAtFromFront(i).value_or(nullptr)) icons.push_back(n);
        // Sorting by tag fixes the order from top to bottom, whatever the order in which the icons
        // were added.
        std::stable_sort(icons.begin(), icons.end(), [](const RefPtr<Node>& a, const RefPtr<Node>& b) {
            return a->getTag() < b->getTag();
        });
        column->Empty();
        for (auto& n : icons) column->pushLast(n);
    }
    auto place = [&](Array<RefPtr<Node>>& column, topfactorSprite* head, float dx, float overlap) {
        if (!head) return;
        // The first icon starts 30 units under the lower edge of its counter, shifted sideways by
        // dx. The calls below move the energy column left and the diamond column right.
        Vec2 top = bottomCentre(head) + Vec2(dx * s, -30.f * s);
        for (int i = 1; i <= column.getObjCounts(); ++i) {
            RefPtr<Node> icon = column.getAtFromFront(i).value_or(nullptr);
            if (!icon) continue;
            icon->setAnchorPoint(Vec2(0.5f, 1.f));
            icon->setPosition(top);
            // The next icon hangs from the lower edge of this one, raised by the overlap. At scale
            // 1 a lower edge at 420 and an overlap of 10 put the next top at 430. The box has to
            // be read after setPosition.
            top = bottomCentre(icon.get()) + Vec2(0.f, overlap * s);
        }
    };
    place(_upArray, counter(TAG_ENERGY), -30.f, 10.f);
    place(_downArray, counter(TAG_DIAMOND), 30.f, 15.f);
}

// Drops the icon and its column entry only. The icons below it keep their places until
// layoutColumns runs again.
void layerMainFrame::_removeNewBie() {
    removeIcon(_newbiePack);
}

void layerMainFrame::receiveCustomEvent() {
    ++_refreshCount;
    for (int tag : {TAG_ENERGY, TAG_DIAMOND, TAG_COIN})
        if (topfactorSprite* c = counter(tag)) c->updateData();
}

bool layerMainFrame::onKeyBackClicked() {
    if (DeployManager* deploy = DeployManager::getInstance()) deploy->endGame();
    return true;
}

// --- isle change ---

void layerMainFrame::setDispatch(bool on) {
    // Remembered because the switch is on the shared dispatcher and reaches far beyond this frame;
    // onExit uses it to turn events back on.
    _dispatchOff = !on;
    Director::getInstance()->getEventDispatcher()->setEnabled(on);
}

void layerMainFrame::moveToNextMap() {
    // Refuses without a map, past the last isle, or while a change is already under way.
    if (!map || !isMapIdValid(map->getMapType() + 1) || isChangingIsle()) return;
    mapChangeModel().setMoveToNextEnabled(false);
    mapChangeModel().setNeedShowStart(false);
    // Only the target is noted here. The old map stays in place until the clouds have closed and
    // swapMap reads this number.
    mapIndex = map->getMapType() + 1;
    closeClouds();
}

void layerMainFrame::moveToPreviousMap() {
    if (!map || !isMapIdValid(map->getMapType() - 1) || isChangingIsle()) return;
    mapChangeModel().setMoveToNextEnabled(false);
    mapChangeModel().setNeedShowStart(false);
    mapIndex = map->getMapType() - 1;
    closeClouds();
}

void layerMainFrame::closeClouds() {
    // Events go off before anything moves, so no touch can reach the map that is about to be
    // removed.
    setDispatch(false);
    _cloudsClosed = true;
    Node* up = getChildByTag(TAG_CLOUD_UP);
    Node* down = getChildByTag(TAG_CLOUD_DOWN);
    playCloud(up, "yun_he_S");
    playCloud(down, "yun_he_X");
    if (down) down->runAction(MoveBy::create(CLOUD_SECONDS, Vec2(0.f, _e)).get());
    WeakRef<layerMainFrame> weak(this);
    // Only raises a flag; update does the swap, so the map is not replaced from inside a running
    // action.
    auto closed = [weak] {
        if (RefPtr<layerMainFrame> self = weak.lock()) self->_changeMap = true;
    };
    // The upper cloud carries the end of the step for both, as the two moves last equally long.
    // Without it the step ends at once, since events would otherwise stay off.
    if (up)
        up->runAction(Sequence::create({MoveBy::create(CLOUD_SECONDS, Vec2(0.f, -_e)), CallFunc::create(closed)}).get());
    else
        closed();
}

void layerMainFrame::swapMap() {
    addMap(mapIndex);
    // Cleared so that the next update does not swap the map again.
    _changeMap = false;
    openClouds();
}

void layerMainFrame::openClouds() {
    Node* up = getChildByTag(TAG_CLOUD_UP);
    Node* down = getChildByTag(TAG_CLOUD_DOWN);
    playCloud(up, "yun_kai_S");
    playCloud(down, "yun_kai_X");
    // These moves are the exact opposite of those in closeClouds, so both clouds return to their
    // resting places and repeated changes do not make them drift.
    if (down) down->runAction(MoveBy::create(CLOUD_SECONDS, Vec2(0.f, -_e)).get());
    WeakRef<layerMainFrame> weak(this);
    auto opened = [weak] {
        RefPtr<layerMainFrame> self = weak.lock();
        if (!self) return;
        self->_cloudsClosed = false;
        self->setDispatch(true);
        // Only the isle that holds the player's current level is scrolled to it; on another isle
        // the map stays as it was built.
        if (self->map && self->map->containsCurrentLevel()) {
            mapChangeModel().setLocateLevel(UserData().getCurLevel());
            mapChangeModel().setMoveToNextEnabled(false);
            self->map->locate();
        }
    };
    if (up)
        up->runAction(Sequence::create({MoveBy::create(CLOUD_SECONDS, Vec2(0.f, _e)), CallFunc::create(opened)}).get());
    else
        opened();
}

// --- touches ---

Node* layerMainFrame::controlAt(const Vec2& worldPoint) const {
    // Counters are tested before icons, so a counter wins where the two overlap. Icons that do not
    // exist are null here and fail the cast.
    for (int tag : {TAG_ENERGY, TAG_DIAMOND, TAG_COIN})
        if (topfactorSprite* c = counter(tag))
            if (c->isInButton(worldPoint)) return c;
    for (Node* icon : {getChildByTag(TAG_SETTING), _newBie, _signIn, _newbiePack, _diamondPack, _mail, _friend, _advBtn})
        if (auto* button = dynamic_cast<NodeButton*>(icon))
            if (button->isInButton(worldPoint)) return button;
    return nullptr;
}

bool layerMainFrame::touchBegan(Touch* touch) {
    // A touch outside the controls is not claimed and stays with the map.
    if (!controlAt(touch->getLocation())) return false;
    if (map) {
        // The map, drawn above the frame's own node, has seen this touch begin.
        map->forgetTouch(touch);
        // Keeps the map from scrolling under a pressed control. Both touchEnded and the cancel
        // callback switch it on again.
        map->setTouchEnabled(false);
    }
    return true;
}

void layerMainFrame::touchEnded(Touch* touch) {
    // Comes before the early return: a finger that slid off the control must still give the map
    // its touches back.
    if (map) map->setTouchEnabled(true);
    Node* control = controlAt(touch->getLocation());
    if (!control) return;
    CustomManager& hub = customManager();
    switch (control->getTag()) {
        case TAG_ENERGY: hub.addLayerEnergy(); break;
        case TAG_DIAMOND: hub.addLayerShop(C::layerDiamondShop); break;
        case TAG_COIN: hub.addLayerShop(C::layerCoinShop); break;
        case TAG_SETTING: hub.addLayerSetting(); break;
        default: break;  // the icons act through their own buttons
    }
}

// --- lifecycle ---

void layerMainFrame::onEnter() {
    BaseLayer::onEnter();
    if (!map) return;
    // Leaves the icons and the addLayerInVisible call to the first update, when the frame is
    // already on stage.
    _enableInVisible = true;
    audioManager().playAudioByKey(AudioType::MainBack);
    EventDispatcher* events = Director::getInstance()->getEventDispatcher();
    listener = EventListenerTouchOneByOne::create();
    WeakRef<layerMainFrame> weak(this);
    listener->onTouchBegan = [weak](Touch* t, Event*) {
        RefPtr<layerMainFrame> self = weak.lock();
        return self ? self->touchBegan(t) : false;
    };
    listener->onTouchEnded = [weak](Touch* t, Event*) {
        if (RefPtr<layerMainFrame> self = weak.lock()) self->touchEnded(t);
    };
    // A cancelled touch gets no end event, so without this the map would stay deaf after an
    // interrupted press.
    listener->onTouchCancelled = [weak](Touch*, Event*) {
        RefPtr<layerMainFrame> self = weak.lock();
        if (self && self->map) self->map->setTouchEnabled(true);
    };
    events->addEventListenerWithSceneGraphPriority(listener.get(), this);
    scheduleUpdate();
    // Kept in ListenerArray so that onExit can remove it; a listener left out would go on being
    // called after the frame is gone.
    ListenerArray.pushLast(events->addCustomEventListener(C::EVENT_UPDATE_LAYERMAINFRAME, [weak](EventCustom*) {
        if (RefPtr<layerMainFrame> self = weak.lock()) self->receiveCustomEvent();
    }));
    ListenerArray.pushLast(events->addCustomEventListener(C::EVENT_REFRESH_MAINFRAMEICON, [weak](EventCustom*) {
        if (RefPtr<layerMainFrame> self = weak.lock()) self->addAll();
    }));
    _mailListener = events->addCustomEventListener(C::EVENT_REFRESH_MAIL, [weak](EventCustom*) {
        if (RefPtr<layerMainFrame> self = weak.lock()) self->refreshMailBadge();
    });
    UserData().setNewBieIconRemover([weak] {
        if (RefPtr<layerMainFrame> self = weak.lock()) self->_removeNewBie();
    });

    UserData().initTime();
    randomFriendsManager().reloadFriend();
    serverManager().getAdventureTime([] { customManager().updateMainFrameIcon(); });
    serverManager().askForTime([weak] {
        customManager().updateMainFrameIcon();
        RefPtr<layerMainFrame> self = weak.lock();
        // The answer may come after the frame has left the stage, so that is checked before a
        // popup is considered. The sign-in layer then opens only if getCurDay().second is false,
        // no grey curtain is up and the map allows popups.
        if (!self || !self->map || !self->isRunning()) return;
        if (!UserData().getCurDay().second && !customManager().getLayerGray() && self->map->enablePop())
            customManager().addLayerSignIn();
    });
}

void layerMainFrame::onExit() {
    _enableInVisible = false;
    unscheduleUpdate();
    EventDispatcher* events = Director::getInstance()->getEventDispatcher();
    if (listener) events->removeEventListener(listener.get());
    listener = nullptr;
    // The listeners are taken off one by one before the array is emptied, as the array holds the
    // handles needed to remove them.
    for (int i = 1; i <= ListenerArray.getObjCounts(); ++i)
        if (RefPtr<EventListenerCustom> l = ListenerArray.getAtFromFront(i).value_or(nullptr)) events->removeEventListener(l.get());
    ListenerArray.Empty();
    if (_mailListener) events->removeEventListener(_mailListener.get());
    _mailListener = nullptr;
    // The record's remover stays: it does nothing once this frame is gone,
    // and the next frame may already have put its own in place.
    // Clouds cut short must not leave every listener of the game deaf.
    if (_dispatchOff) setDispatch(true);
    BaseLayer::onExit();
}

void layerMainFrame::update(float) {
    if (_enableInVisible) {
        // Cleared first, so the block runs once per onEnter.
        _enableInVisible = false;
        customManager().addLayerInVisible();
        addAll();
    }
    // The text moves by whole seconds: asking once a second shows the same
    // and keeps an idle frame free of work (the record's answer refreshes
    // the counters as well).
    const long long second = static_cast<long long>(std::floor(DeviceClock::getInstance().now()));
    // With full energy and no unlimited period the text is "" and nothing is due.
    StructUserData& user = UserData();
    // LLONG_MIN means no text has been fetched yet. Testing for it lets the first pass write the
    // text even with full energy, which replaces the placeholder set in buildTopBar.
    const bool idle = user.isHeartFull() && !user.isUnlimit() && _shownSecond != LLONG_MIN;
    // Times of 12.2 and 12.9 both give second 12, so only the first of them asks the record; 13.0
    // asks again. setString is skipped when the text is unchanged.
    if (_time && second != _shownSecond && !idle) {
        _shownSecond = second;
        std::string text = UserData().getTime();
        if (_time->getString() != text) _time->setString(text);
    }
    // The flag is set when the clouds have closed, so the map changes while they cover it.
    if (_changeMap) swapMap();
}

void layerMainFrame::dumpExtra(nlohmann::json& entry) const {
    BaseLayer::dumpExtra(entry);
    entry["mapIndex"] = mapIndex;
    entry["events"] = {{ConstantsManager::EVENT_UPDATE_LAYERMAINFRAME, _refreshCount}};
    // Lists the tags in column order, which after layoutColumns is the order on screen from top to
    // bottom.
    auto tags = [](const Array<RefPtr<Node>>& column) {
        nlohmann::json out = nlohmann::json::array();
        for (int i = 1; i <= column.getObjCounts(); ++i)
            if (RefPtr<Node> n = column.getAtFromFront(i).value_or(nullptr)) out.push_back(n->getTag());
        return out;
    };
    entry["upIcons"] = tags(_upArray);
    entry["downIcons"] = tags(_downArray);
}

}  // namespace vex
