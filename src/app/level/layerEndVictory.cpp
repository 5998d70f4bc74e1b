/*
 * Shows the result of a level, stores a win, and leads on to the next level, a retry or the map.
 * The constructor builds the whole screen, and the level screen then fills in the score and
 * targets with setScore, setTarget and initTargetPos. onEnter blocks input and bounces the panel
 * in; StartFunc opens input again and calls runStar, which records the win and lands the stars one
 * by one, the last of them starting the reward count. A choice sets flags for the map, leaves a
 * follow-up with setCloseFunc and closes the layer. Animations built ahead are kept in lists and
 * started again from there.
 */
#include "app/level/layerEndVictory.h"

#include <algorithm>
#include <cstdio>

#include "app/AppGlobals.h"
#include "app/GameManager/AudioManager.h"
#include "app/GameManager/ConstantsManager.h"
#include "app/GameManager/CustomManager.h"
#include "app/GameManager/ObjectManager.h"
#include "app/GameManager/ParticleManager.h"
#include "app/layers/layerLeaderBoard.h"
#include "app/GameManager/RandomFriendsManager.h"
#include "app/MyTool/MyLabel.h"
#include "app/MyTool/NodeButton.h"
#include "app/Struct/StructUserData.h"
#include "app/define/AudioType.h"
#include "app/define/ObsCollection.h"
#include "app/MyTool/PanelArt.h"
#include "app/MyTool/LevelPopupArt.h"
#include "app/level/BackGround.h"
#include "app/GameModel/MapChangeModel.h"
#include "app/level/starSprite.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/action/ActionInstant.h"
#include "engine/core/action/ActionInterval.h"
#include "engine/core/base/Log.h"
#include "engine/core/base/Random.h"
#include "engine/core/event/EventDispatcher.h"
#include "engine/core/event/Touch.h"
#include "engine/core/scene/Director.h"
#include "engine/core/scene/Scene.h"
#include "engine/media/Sprite.h"
#include "engine/media/SpriteFrame.h"
#include "libs/resource/ResourceKey.h"
#include "libs/analytics/EventTracker.h"
#include "libs/layout/LayoutUtil.h"
#include "libs/localization/LocalizationKeys.h"
#include "libs/resource/ResourceName.h"
#include "libs/screen/Screen.h"

namespace vex {

namespace {
using C = ConstantsManager;
Size visible() { return Director::getInstance()->getVisibleSize(); }
// Acts on the one dispatcher of the whole app, so every layer is deaf while it is off, not just
// this one.
void setInput(bool on) { Director::getInstance()->getEventDispatcher()->setEnabled(on); }

constexpr float PANEL_W = 500.f;
const Color3B INK(110, 62, 28);

// A picture of the artwork at its drawn size.
RefPtr<Node> art(ResourceKey* key, const char* image, float scale = 1.f) {
    RefPtr<Node> node = makeSprite(key, image);
    node->setScale(static_cast<float>(Screen::getScaleRatio()) * scale);
    return node;
}
constexpr float PANEL_H = 540.f;

// Makes a green button with the icon in its middle; only the width varies, the height is 90
// points. The caller still has to place it, tag it and add it to the panel.
RefPtr<NodeButton> greenButton(ResourceKey* key, float width, const char* icon) {
    RefPtr<Node> back = artPanel(key, ResourceName::GREENSCALE9, Rect(46.f, 30.f, 28.f, 32.f),
                                  Size(pts(width), pts(90.f)));
    RefPtr<Node> picture = art(key, icon);
    back->addChild(picture.get());
    LayoutUtil::layoutParentCenter(picture.get());
    auto button = NodeButton::create(back.get());
    return button;
}
}  // namespace

RefPtr<layerEndVictory> layerEndVictory::create(bool won, int stars, int level) {
    return RefPtr<layerEndVictory>(new layerEndVictory(won, stars, level));
}

// Stars are clamped to 0..3 because there are three slots: 5 becomes 3 and -1 becomes 0. The order
// of the steps matters, since buildButtons reads _panel and payReward reads the level and star
// count. The label and button members are plain pointers to nodes that their parents keep alive.
layerEndVictory::layerEndVictory(bool won, int stars, int levelNumber)
    : isVictory(won), levelNum(levelNumber), _starNum(std::clamp(stars, 0, 3)) {
    setTag(C::layerEndVictory);
    const Size screen = visible();
    setContentSize(screen);
    const Vec2 centre(screen.width / 2, screen.height / 2);
    ResourceKey* key = getResourceKey();

    // a. The panel and its texts.
    RefPtr<Node> panel = artPanel(key, ResourceName::STARTSCALE9BACK, Rect(60.f, 60.f, 60.f, 100.f),
                                   Size(pts(PANEL_W), pts(PANEL_H)));
    panel->setTag(PANEL_TAG);
    panel->setPosition(centre);
    addChild(panel.get());
    _panel = panel.get();
    const Size ps = panel->getContentSize();

    auto title = MyLabel::create(localizedText(won ? LocalizationKeys::complete : LocalizationKeys::failed), "", 44);
    title->setPosition(ps.width / 2, ps.height - pts(70.f));
    title->setColor(INK);
    _panel->addChild(title.get());
    char text[32];
    std::snprintf(text, sizeof text, "第%d关", levelNum);
    auto levelLabel = MyLabel::create(text, "", 30);
    levelLabel->setPosition(ps.width / 2, ps.height - pts(125.f));
    levelLabel->setColor(INK);
    _panel->addChild(levelLabel.get());
    level = levelLabel.get();

    RefPtr<Node> box = artPanel(key, ResourceName::BACKFRIENDS, Rect(30.f, 30.f, 60.f, 40.f),
                                 Size(pts(426.f), pts(100.f)));
    box->setPosition(ps.width / 2, ps.height - pts(215.f));
    _panel->addChild(box.get());
    _tarBack = box.get();

    auto scoreCaption = MyLabel::create("分数", "", 28);
    scoreCaption->setPosition(ps.width / 2 - pts(110.f), ps.height - pts(305.f));
    scoreCaption->setColor(INK);
    _panel->addChild(scoreCaption.get());
    auto scoreLabel = MyLabel::create("0", "", 32);
    scoreLabel->setPosition(ps.width / 2 + pts(40.f), ps.height - pts(305.f));
    scoreLabel->setColor(INK);
    _panel->addChild(scoreLabel.get());
    score = scoreLabel.get();

    auto rewardCaption = MyLabel::create("奖励", "", 28);
    rewardCaption->setPosition(ps.width / 2 - pts(170.f), ps.height - pts(370.f));
    rewardCaption->setColor(INK);
    _panel->addChild(rewardCaption.get());
    RefPtr<Node> coinIcon = art(key, ResourceName::MAINCOIN, 0.6f);
    coinIcon->setPosition(ps.width / 2 - pts(75.f), ps.height - pts(370.f));
    _panel->addChild(coinIcon.get());
    auto coins = MyLabel::create("0", "", 28);
    coins->setPosition(ps.width / 2 - pts(15.f), ps.height - pts(370.f));
    coins->setColor(INK);
    _panel->addChild(coins.get());
    coinScore = coins.get();
    RefPtr<Node> energyIcon = art(key, ResourceName::LIGHTNING, 0.6f);
    energyIcon->setPosition(ps.width / 2 + pts(75.f), ps.height - pts(370.f));
    _panel->addChild(energyIcon.get());
    auto energyLabel = MyLabel::create("0", "", 28);
    energyLabel->setPosition(ps.width / 2 + pts(135.f), ps.height - pts(370.f));
    energyLabel->setColor(INK);
    _panel->addChild(energyLabel.get());
    energy = energyLabel.get();

    // The three star slots above the panel, the outer two smaller and turned outwards.
    for (int i = 1; i <= 3; ++i) {
        RefPtr<Node> slot = art(key, ResourceName::STARTRANSPARENT);
        // The tag is the star's number, by which starAt finds the slot again. For 1, 2 and 3, dx
        // below gives -140, 0 and 140 points.
        slot->setTag(i);
        const float dx = (i - 2) * pts(140.f);
        slot->setPosition(centre + Vec2(dx, ps.height / 2 + (i == 2 ? pts(40.f) : pts(10.f))));
        if (i != 2) {
            slot->setScale(slot->getScale() * 0.8f);
            slot->setRotation(i == 1 ? -20.f : 20.f);
        }
        addChild(slot.get(), 2);
        RefPtr<starSprite> star = starSprite::create(key);
        star->setTag(STAR_TAG);
        // Stays hidden until landStar starts it.
        star->setVisible(false);
        const Size ss = slot->getContentSize();
        star->setPosition(ss.width / 2, ss.height / 2);
        slot->addChild(star.get());
    }

    // b, c. The reward is paid on opening.
    payReward();

    // d. Buttons.
    buildButtons();
    if (!won) {
        audioManager().stopBgm();
        audioManager().playAudioByKey(AudioType::fail);
    }

    // e. The glow behind the panel.
    RefPtr<Node> glow = art(key, won ? ResourceName::YELLOWENDBACK : ResourceName::WHITEENDBACK);
    // Read before the scale is set to 0, as the glow has to grow to 1.1 times its drawn size. It
    // turns 45 degrees a second, a full round in 8 seconds.
    const float glowScale = glow->getScale() * 1.1f;
    glow->setPosition(centre);
    glow->setScale(0.f);
    addChild(glow.get(), -1);
    glow->runAction(RepeatForever::create(RotateBy::create(1.f, 45.f).get()).get());
    glow->runAction(ScaleTo::create(0.15f, glowScale).get());

    // f. The sparkles, all of one picture.
    Random& random = Random::getInstance();
    // Looked up once so that the sprites share one frame; without a key or a frame each is made by
    // makeSprite instead.
    RefPtr<SpriteFrame> spot = key ? key->getSpriteFrame(ResourceName::SPOTLIGHT) : nullptr;
    for (int i = 0; i < SPARKLES; ++i) {
        RefPtr<Node> light = spot ? RefPtr<Node>(Sprite::createWithSpriteFrame(spot.get()))
                                  : makeSprite(key, ResourceName::SPOTLIGHT);
        // Full transparency marks a light as free, which sparkle tests before it picks one.
        light->setOpacity(0);
        light->setScale(pts(0.5f + 0.5f * random.nextFloat()));
        light->setPosition(sparklePos());
        addChild(light.get(), 1000);
        // _light and _twinkle are filled in step, so one index names a light and its own action in
        // both.
        _light.push_back(light.get());
        // Its twinkle, run again each time it shows.
        _twinkle.push_back(
            Sequence::create(FadeTo::create(0.3f, 255), FadeTo::create(0.3f, 0), ScaleTo::create(0.3f, pts(1.f))));
    }
    // A shake of the panel for each star that lands.
    const float s = pts(1.f) * 0.5f;
    // The four moves add up to nothing (x: 10 - 10 - 10 + 10, y: 10 - 20 + 20 - 10), so the panel
    // ends where it began. If one is changed, another has to make up for it, or the panel drifts
    // with each star.
    for (int i = 0; i < 3; ++i)
        _shakes.push_back(Sequence::create(MoveBy::create(0.05f, Vec2(10.f * s, 10.f * s)),
                                           MoveBy::create(0.05f, Vec2(-10.f * s, -20.f * s)),
                                           MoveBy::create(0.05f, Vec2(-10.f * s, 20.f * s)),
                                           MoveBy::create(0.05f, Vec2(10.f * s, -10.f * s))));

    // g. The offer wall and the offer after a level.
    // Run on this layer, so it outlives the call.
    layerEndVictory* self = this;
    runAction(Sequence::create(DelayTime::create(OFFER_DELAY), CallFunc::create([self] {
                                   // Only notes that this point was reached, for dumpExtra to
                                   // report.
                                   self->offerWallAsked = true;
                                   Log::info("result screen: no offer wall on this platform");
                                   customManager().addLayerRandomPack(self->levelNum, false, self->isVictory);
                               }))
                  .get());
}

// Works out the reward for this level and star count. For a win with stars these are provisional
// numbers: runStar replaces them with what recordWin really paid.
void layerEndVictory::payReward() {
    StructUserData& user = UserData();
    const LevelReward reward = user.winReward(levelNum, _starNum);
    _energyNumber = reward.energy;
    _coinNumber = static_cast<int>(reward.coins);
    // A win is paid with its result in one save when the entrance ends (runStar);
    // a loss only recomputes the energy.
    if (!isVictory || _starNum <= 0) user.refreshData();
}

// Needs _panel to be built. A win gets retry and next side by side, a loss one wide retry in the
// middle, and both get the close button.
void layerEndVictory::buildButtons() {
    ResourceKey* key = getResourceKey();
    const Size ps = _panel->getContentSize();
    const float foot = pts(75.f);
    if (isVictory) {
        // The two widths and places balance around the panel's middle: retry, 146 wide at -123,
        // covers -196 to -50, and next, 226 wide at 83, covers -30 to 196. That leaves a gap of 20
        // points.
        RefPtr<NodeButton> again = greenButton(key, 146.f, ResourceName::SIGNRETRY);
        again->setPosition(ps.width / 2 - pts(123.f), foot);
        RefPtr<NodeButton> forward = greenButton(key, 226.f, ResourceName::NEXT);
        forward->setPosition(ps.width / 2 + pts(83.f), foot);
        forward->setTag(NEXT_TAG);
        _panel->addChild(forward.get());
        next = forward.get();
        retry = again.get();
        again->setTag(RETRY_TAG);
        _panel->addChild(again.get());
    } else {
        RefPtr<NodeButton> again = greenButton(key, 266.f, ResourceName::RETRY);
        again->setPosition(ps.width / 2, foot);
        again->setTag(RETRY_TAG);
        _panel->addChild(again.get());
        retry = again.get();
    }
    auto shut = NodeButton::create(makeSprite(key, ResourceName::STARTCLOSE).get(), true);
    shut->setScale(static_cast<double>(Screen::getScaleRatio()));
    shut->setPosition(ps.width - pts(30.f), ps.height - pts(30.f));
    shut->setTag(CLOSE_TAG);
    _panel->addChild(shut.get());
    close = shut.get();
}

// --- the level screen's calls ---

void layerEndVictory::setScore(long long value) {
    _score = value;
    score->setString(std::to_string(value));
}

// Adds one goal to the box, with a tick when nothing remains and a cross otherwise. Call it once
// for each goal; initTargetPos then spreads them out.
void layerEndVictory::setTarget(int type, int remaining, int total) {
    RefPtr<Node> icon = objectManager().getIconObject(type);
    // An empty node stands in for a type without an icon, so the goal keeps its place in the row
    // and its mark has a parent.
    if (!icon) icon = Node::create();
    _tarBack->addChild(icon.get());
    RefPtr<Node> mark = art(getResourceKey(), remaining <= 0 ? ResourceName::TICK : ResourceName::CROSSEND);
    mark->setTag(MARK_TAG);
    // The mark hangs on the icon only for now; initTargetPos finds it there by its tag and moves
    // it to the box.
    icon->addChild(mark.get());
    target.push_back({icon.get(), type, remaining, total});
    ++_targetNum;
}

// Lays the goals out in a centred row. Call it once, after the last setTarget: the spacing depends
// on how many there are, and a second call after a loss would add the counts again.
void layerEndVictory::initTargetPos() {
    const Size box = _tarBack->getContentSize();
    const int n = static_cast<int>(target.size());
    const float raise = isVictory ? 0.f : pts(10.f);
    for (int i = 0; i < n; ++i) {
        Target& t = target[static_cast<size_t>(i)];
        // Neighbours stand 95 points apart around the middle: two goals get -47.5 and 47.5, three
        // get -95, 0 and 95.
        const float x = box.width / 2 + (i + 1 - (n + 1) / 2.f) * pts(95.f);
        t.sp->setPosition(x, box.height / 2 + raise);
        const Size icon = t.sp->getContentSize();
        if (Node* mark = t.sp->getChildByTag(MARK_TAG)) {
            // The mark keeps its place beside the icon but belongs to the box.
            RefPtr<Node> held(mark);
            // held keeps the mark alive while it has no parent.
            mark->removeFromParent();
            mark->setPosition(x + pts(25.f), box.height / 2 + raise - pts(isVictory ? 23.f : 14.f));
            _tarBack->addChild(mark, 1);
        }
        // Counts appear only after a loss, and only under goals that were not met.
        if (isVictory || t.num <= 0) continue;
        // This type shows just what is left; the others show done over total, so 5 left of 20
        // reads "15/20".
        const bool web = t.type == ObsCollection::spidernetwhite;
        const std::string count =
            web ? std::to_string(t.num) : std::to_string(t.totalNum - t.num) + "/" + std::to_string(t.totalNum);
        auto label = MyLabel::create(count, "", web ? 22 : 16);
        label->setColor(Color3B::RED);
        // Under the icon's left half, clear of the mark at its right.
        label->setPosition(x - pts(22.f), box.height / 2 + raise - icon.height * t.sp->getScale() / 2 - pts(12.f));
        _tarBack->addChild(label.get(), 2);
        _labels.push_back(label.get());
    }
}

// --- entrance ---

void layerEndVictory::onEnter() {
    layerPop::onEnter();
    // The panel bounces in, not the whole screen.
    stopActionByTag(ENTER_ACTION_TAG);
    setScale(1.f);
    // Input stays off for the 0.55 seconds of the bounce. StartFunc, the last step of that
    // sequence, is what turns it on again, so the step has to stay in it.
    setInput(false);
    // Added here so that StartFunc finds it by tag and can slide it in.
    customManager().addLayerLeaderBoard(false);
    _panel->setScale(0.f);
    WeakRef<layerEndVictory> weak(this);
    RefPtr<Action> bounce = Sequence::create({ScaleTo::create(0.15f, 1.1f), ScaleTo::create(0.15f, 0.95f),
                                              ScaleTo::create(0.15f, 1.05f), ScaleTo::create(0.1f, 1.f),
                                              CallFunc::create([weak] {
                                                  if (RefPtr<layerEndVictory> self = weak.lock()) self->StartFunc();
                                              })});
    bounce->setTag(ENTER_ACTION_TAG);
    _panel->runAction(bounce.get());
    _sparkling = true;
    scheduleUpdate();
    _listener = EventListenerTouchOneByOne::create();
    // Touches are not swallowed, so they still go on to the listeners below this one.
    _listener->setSwallowTouches(false);
    _listener->onTouchBegan = [](Touch*, Event*) { return true; };
    _listener->onTouchEnded = [weak](Touch* touch, Event*) {
        if (RefPtr<layerEndVictory> self = weak.lock()) self->onTouchEnded(touch->getLocation());
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_listener.get(), this);
}

// Runs once the panel has settled. runStar has to come before the leader board is refreshed,
// because it stores the score the board may show.
void layerEndVictory::StartFunc() {
    setInput(true);
    runStar(_starNum);
    if (Node* strip = customManager().getLayerByTag(C::layerLeaderBoard)) {
        // The stored best may be new.
        if (auto* board = dynamic_cast<layerLeaderBoard*>(strip)) board->refreshBoard();
        const int z = getLocalZOrder();
        // The strip lies one step below this screen while it slides in, and comes up to the same
        // order when it has arrived. It is held weakly, as it may be removed on the way.
        strip->setLocalZOrder(z - 1);
        WeakRef<Node> held(strip);
        strip->runAction(Sequence::create(MoveTo::create(0.15f, Vec2(visible().width / 2, pts(119.f))),
                                          CallFunc::create([held, z] {
                                              if (RefPtr<Node> s = held.lock()) s->setLocalZOrder(z);
                                          }))
                             .get());
    }
}

void layerEndVictory::onExit() {
    if (_listener) {
        Director::getInstance()->getEventDispatcher()->removeEventListener(_listener.get());
        _listener = nullptr;
    }
    // Marks that initTargetPos has moved belong to the box, so this finds only those still hanging
    // on an icon.
    for (Target& t : target)
        if (t.sp) t.sp->removeChildByTag(MARK_TAG);
    unscheduleUpdate();
    layerPop::onExit();
}

// --- the stored result and the stars ---

void layerEndVictory::runStar(int stars) {
    if (stars <= 0) return;
    StructUserData& user = UserData();
    // Saves stars and score together and reports what changed. The lines below act on that report:
    // the log, the friends' scores, the map's unlock animation and the player's level.
    const LevelWinChange change = user.recordWin(levelNum, stars, _score);
    _energyNumber = change.paid.energy;
    _coinNumber = static_cast<int>(change.paid.coins);
    if (_coinNumber > 0)
        eventTracker().logBonusItem(EventTracker::CURRENCY_COIN_ID, std::to_string(_coinNumber), "1");
    if (change.bestScore) randomFriendsManager().saveScores(user.getFacebookInfo().getPlayerInfo());
    if (change.unlockAnimation) mapChangeModel().setUnlockAnimationEnabled(true);
    if (change.levelRaised) eventTracker().setPlayerLevel(user.getCurLevel());
    // Has to follow the two assignments above, since its steps are built from the amounts really
    // paid.
    makeCountUp();

    // Run on this layer, so it outlives them.
    layerEndVictory* self = this;
    // The first star starts at once, and each later one STAR_INTERVAL after the one before.
    for (int i = 1; i <= stars; ++i)
        runAction(Sequence::create(DelayTime::create(STAR_INTERVAL * static_cast<float>(i - 1)),
                                   CallFunc::create([self, i] { self->landStar(i); }))
                      .get());
}

// Goes from slot to star by their tags, and gives null if either is missing.
starSprite* layerEndVictory::starAt(int i) const {
    Node* slot = getChildByTag(i);
    return slot ? dynamic_cast<starSprite*>(slot->getChildByTag(STAR_TAG)) : nullptr;
}

// Starts one star. When its animation reports back, starLanded takes over.
void layerEndVictory::landStar(int i) {
    starSprite* star = starAt(i);
    if (!star) return;
    // The star lies under this layer, so this outlives its landing.
    layerEndVictory* self = this;
    star->play([self, i] { self->starLanded(i); });
}

void layerEndVictory::starLanded(int i) {
    // The count waits for the last star. With two stars it starts when star 2 lands, and not at
    // all if nothing was paid.
    if (i == _starNum && (_coinNumber > 0 || _energyNumber > 0)) countUp();
    playShake();
    if (starSprite* star = starAt(i)) star->celebrate();
}

// Prepares one action for each number to be shown, so that countUp has only to start them. An
// energy reward of 3 makes three steps that show 1, 2 and 3 after 0.1, 0.2 and 0.3 seconds. Coins
// and energy count side by side.
void layerEndVictory::makeCountUp() {
    _countUp.clear();
    // The steps run on this layer, so it outlives them; their functions hold
    // no more than a pointer and a number, and copy without a block.
    layerEndVictory* self = this;
    for (int k = 1; k <= _coinNumber / COIN_STEP; ++k)
        _countUp.push_back(Sequence::create(DelayTime::create(0.1f * static_cast<float>(k)),
                                            CallFunc::create([self, k] { self->showCount(self->coinScore, COIN_STEP * k); })));
    for (int k = 1; k <= _energyNumber; ++k)
        _countUp.push_back(Sequence::create(DelayTime::create(0.1f * static_cast<float>(k)),
                                            CallFunc::create([self, k] { self->showCount(self->energy, k); })));
}

void layerEndVictory::showCount(MyLabel* label, int value) {
    if (!label) return;
    // Room for any 32-bit int: at most 11 characters with the sign, and the closing zero.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    // One string is used for every step, so its memory can be used again and again.
    _countText.assign(text);
    label->setString(_countText);
}

void layerEndVictory::countUp() {
    // A step that has a target is still running and is left alone.
    for (const RefPtr<Action>& step : _countUp)
        if (!step->getTarget()) runAction(step.get());
}

// Takes the first shake that is not running. If all three are busy, the landing goes without one.
void layerEndVictory::playShake() {
    // Each star has its own, so that two landings never share one.
    for (const RefPtr<Action>& shake : _shakes)
        if (!shake->getTarget()) {
            _panel->runAction(shake.get());
            return;
        }
}

// --- choices ---

void layerEndVictory::onTouchEnded(Vec2 point) {
    if (close && close->isInButton(point)) closeFunction();
    if (retry && retry->isInButton(point)) Retry();
    if (isVictory && next && next->isInButton(point)) {
        mapChangeModel().setNeedShowStart(true);
        Next();
    }
}

// The back key does the same as the close button, and true reports it as handled.
bool layerEndVictory::onKeyBackClicked() {
    closeFunction();
    return true;
}

// Goes back without asking for the start popup. The map moves on only if this win has left an
// unlock animation to play.
void layerEndVictory::closeFunction() {
    MapChangeModel& flags = mapChangeModel();
    flags.setNeedShowStart(false);
    if (flags.isUnlockAnimationEnabled()) flags.setMoveToNextEnabled(true);
    Quit();
}

// Moves the map on whether or not there is something to unlock, unlike closeFunction.
void layerEndVictory::Next() {
    mapChangeModel().setMoveToNextEnabled(true);
    Quit();
}

// Leaves for the map once the layer has closed. The follow-up captures nothing and runs its delay
// on the scene, so it doesn't depend on this layer still being there. The loading layer goes up
// first, and 0.1 seconds later the board quits beneath it.
void layerEndVictory::Quit() {
    setCloseFunc([] {
        customManager().addLoadLayer();
        Scene* scene = Director::getInstance()->getRunningScene();
        if (!scene) return;
        scene->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([] {
                                              if (auto* screen =
                                                      dynamic_cast<BackGround*>(customManager().getLayerBackground()))
                                                  screen->quit();
                                              customManager().removeLayerByTag(C::layerEntering);
                                          }))
                             .get());
    });
    closeLayer();
}

void layerEndVictory::Retry() {
    // Copied out, so the follow-up needs no pointer to a layer that is closing.
    const int levelNumber = levelNum;
    setCloseFunc([levelNumber] { customManager().addLayerStart(levelNumber); });
    closeLayer();
}

// Closes the popup and sends the leader board down off the screen, where it removes itself.
void layerEndVictory::closeLayer() {
    // Tested here as well, before anything moves, so that a refused close leaves the strip in its
    // place.
    if (!_enableClose) return;
    layerPop::closeLayer();
    if (Node* strip = customManager().getLayerByTag(C::layerLeaderBoard))
        strip->runAction(Sequence::create(MoveTo::create(0.3f, Vec2(visible().width / 2, pts(-500.f))),
                                          RemoveSelf::create())
                             .get());
}

// --- sparkles ---

Vec2 layerEndVictory::sparklePos() {
    Random& random = Random::getInstance();
    const Size screen = visible();
    const float r = (random.nextFloat() - 0.5f) * screen.width;
    const float u = random.nextFloat();
    const Size panel = _panel ? _panel->getContentSize() : Size();
    const float y = std::abs(r) > panel.width / 2 ? screen.height / 2 + 400.f * u
                                                   : screen.height / 2 + panel.height / 2 + 200.f * u;
    return Vec2(screen.width / 2 + r, y);
}

void layerEndVictory::update(float) {
    if (_sparkling) sparkle();
}

// Called on each frame while _sparkling is set. The number drawn is one of tries: a pick that is
// busy is passed over, so fewer lights may start.
void layerEndVictory::sparkle() {
    Random& random = Random::getInstance();
    const int tries = 5 + random.nextInt(1, 3);
    for (int i = 0; i < tries; ++i) {
        const auto k = static_cast<size_t>(random.nextInt(0, SPARKLES - 1));
        Node* light = _light[k];
        // Both tests are needed. A twinkle ends with 0.3 seconds of scaling after it has faded
        // out, when the light is already transparent but its action still runs; that action must
        // not be started a second time.
        if (light->getOpacity() != 0 || light->getNumberOfRunningActions() > 0) continue;
        // Set anew each time, because the twinkle leaves the light at full scale.
        light->setScale(pts(0.5f + 0.5f * random.nextFloat()));
        light->setPosition(sparklePos());
        light->runAction(_twinkle[k].get());
    }
}

void layerEndVictory::dumpExtra(nlohmann::json& entry) const {
    layerPop::dumpExtra(entry);
    // Whether the app takes input now (touches, back key, events).
    entry["input"] = Director::getInstance()->getEventDispatcher()->isEnabled();
    entry["won"] = isVictory;
    entry["stars"] = _starNum;
    entry["level"] = levelNum;
    entry["score"] = _score;
    // These two hold the amounts from payReward until runStar puts in what was paid. After a loss
    // they stay as payReward set them.
    entry["coinsPaid"] = _coinNumber;
    entry["energyPaid"] = _energyNumber;
    entry["offerWall"] = offerWallAsked;
    const MapChangeModel& flags = mapChangeModel();
    entry["mapFlags"] = {{"moveToNext", flags.isMoveToNextEnabled()},
                         {"unlockAnimation", flags.isUnlockAnimationEnabled()},
                         {"needShowStart", flags.needShowStart()}};
}

}  // namespace vex
