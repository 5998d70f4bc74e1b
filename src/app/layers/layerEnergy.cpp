/*
 * Shows a popup that follows the user's energy state frame by frame. The constructor builds the
 * countdown form with both buttons, and onEnter starts the tap listener and the per-frame update.
 * From then on update compares the user data with the labels created so far and switches between
 * countdown, unlimited and full. The label pointers double as state: a null _fullLabel or
 * _unlimitLabel means that form has not been shown yet. takeFullLayout drops the refill button, so
 * _refill can be null while the popup is open.
 */
#include "app/layers/layerEnergy.h"

#include "app/AppGlobals.h"
#include "app/GameManager/ConstantsManager.h"
#include "app/GameManager/CustomManager.h"
#include "app/MyTool/MyLabel.h"
#include "app/MyTool/NodeButton.h"
#include "app/Struct/StructUserData.h"
#include "app/MyTool/PanelArt.h"
#include "engine/core/action/ActionInstant.h"
#include "engine/core/action/ActionInterval.h"
#include "engine/core/event/EventDispatcher.h"
#include "engine/core/event/Touch.h"
#include "engine/core/scene/Director.h"
#include "libs/analytics/EventTracker.h"
#include "libs/deploy/DeployManager.h"
#include "libs/layout/LayoutUtil.h"
#include "libs/localization/LocalizationKeys.h"
#include "libs/resource/ResourceName.h"
#include "libs/screen/Screen.h"

namespace vex {

namespace {

using C = ConstantsManager;
using R = ResourceName;

constexpr float PANEL_W = 600.f;
constexpr float REFILL_Y = 170.f;
constexpr float ASK_Y = 70.f;
constexpr float BUTTON_SCALE = 0.8f;


RefPtr<MyLabel> label(const std::string& text, float size) {
    auto l = MyLabel::create(text, C::fontSaf, size);
    l->setColor(TEXT_BROWN);
    return l;
}

}  // namespace

RefPtr<layerEnergy> layerEnergy::create() { return RefPtr<layerEnergy>(new layerEnergy()); }

layerEnergy::layerEnergy() {
    setTag(C::layerEnergy);
    // Has to run before the price label is built, since the label copies the number into its text.
    // Without a deploy manager the default of 100 from the class stays.
    if (DeployManager* deploy = DeployManager::getInstance()) refillPrice = deploy->getRefillPrice();
    ResourceKey* key = getResourceKey();
    const Size size(pts(PANEL_W), pts(PANEL_HEIGHT));
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(size);
    addBackPanel(this, key);

    auto title = label(localizedText(LocalizationKeys::getmorelives), 38);
    title->setPosition(size.width / 2, size.height - pts(48));
    addChild(title.get(), 2);

    auto closeButton = makeCloseCross(key, 0.5f, TAG_CLOSE);
    closeButton->setPosition(size.width - pts(40), size.height - pts(40));
    addChild(closeButton.get(), 3);
    _close = closeButton.get();

    // The lightning in its bubble over a turning glow.
    RefPtr<Node> picture = Node::create();
    picture->setPosition(size.width / 2, pts(365));
    addChild(picture.get(), 1);
    _picture = picture.get();
    RefPtr<Node> glow = makeSprite(key, R::ENERGYLIGHT);
    glow->setScale(2.f * 0.5f);
    // Half a turn in 4 seconds, repeated without end, makes a full turn every 8 seconds.
    glow->runAction(RepeatForever::create(RotateBy::create(4.f, 180.f).get()).get());
    picture->addChild(glow.get(), 0);
    RefPtr<Node> bubble = makeSprite(key, R::BUYBUBBLE);
    bubble->setScale(0.5f);
    picture->addChild(bubble.get(), 1);
    RefPtr<Node> lightning = makeSprite(key, R::LIGHTNING);
    lightning->setScale(0.8f);
    picture->addChild(lightning.get(), 2);

    // Refill: text, diamond and price in one row.
    RefPtr<Node> refillRow = Node::create();
    auto refillText = label("补满体力", 31);
    refillText->setColor(Color3B(255, 255, 255));
    refillText->setPosition(-pts(40), 0.f);
    refillRow->addChild(refillText.get());
    RefPtr<Node> diamond = makeSprite(key, R::MAINDIAMOND);
    diamond->setScale(0.3f);
    diamond->setPosition(pts(70), 0.f);
    refillRow->addChild(diamond.get());
    auto price = label(std::to_string(refillPrice), 31);
    price->setColor(Color3B(255, 255, 255));
    // Anchored at its left edge, the price grows to the right with more digits and keeps its
    // distance from the diamond.
    price->setAnchorPoint(Vec2(0.f, 0.5f));
    price->setPosition(pts(90), 0.f);
    refillRow->addChild(price.get());
    _refill = addGreenButton(TAG_REFILL, refillRow.get(), REFILL_Y);

    RefPtr<Node> askRow = Node::create();
    auto askText = label("求助好友", 34);
    askText->setColor(Color3B(255, 255, 255));
    askText->setScale(1.25);
    askRow->addChild(askText.get());
    _ask = addGreenButton(TAG_ASK, askRow.get(), ASK_Y);

    // The timer line above the refill button.
    _timerLineY = pts(REFILL_Y + 68);
    auto next = label(localizedText(LocalizationKeys::time_to_next_life), 30);
    next->setPosition(size.width / 2 - pts(50), _timerLineY);
    addChild(next.get(), 2);
    _nextLabel = next.get();
    auto time = label("00:00", 30);
    time->setAnchorPoint(Vec2(0.f, 0.5f));
    addChild(time.get(), 2);
    _timeLabel = time.get();
    placeTimeAfter(_nextLabel);
}

// Uses the layer's width to centre the button, so the content size must be set first. y is in
// plain units and is converted here.
NodeButton* layerEnergy::addGreenButton(int tag, Node* content, float y) {
    RefPtr<Node> green =
        makePanel(getResourceKey(), R::GREENSCALE9, Rect(pts(40), pts(30), pts(20), pts(20)), Size(pts(305), pts(96)));
    content->setPosition(green->getContentSize().width / 2, green->getContentSize().height / 2);
    green->addChild(content);
    auto button = NodeButton::create(green.get());
    button->setTag(tag);
    button->setScale(BUTTON_SCALE);
    button->setPosition(getContentSize().width / 2, pts(y));
    addChild(button.get(), 3);
    return button.get();
}

// Takes the lead label as placed by its centre, so half its scaled width reaches its right edge.
// With a lead at x = 250, 200 wide and at scale 1, the time starts pts(10) to the right of 350.
// The time does not follow by itself: call this again whenever another label takes the lead.
void layerEnergy::placeTimeAfter(MyLabel* lead) {
    const float leadRight = lead->getPositionX() + lead->getContentSize().width * lead->getScaleX() / 2;
    _timeLabel->setPosition(leadRight + pts(10), lead->getPositionY());
}

void layerEnergy::onEnter() {
    layerPop::onEnter();
    for (NodeButton* b : {_refill, _ask}) {
        if (!b) continue;
        // The qualified call runs Node's own setScale and bypasses any override in NodeButton, so
        // the zero goes straight to the node before the bump starts.
        b->Node::setScale(0.f);
        b->runBump(nullptr, 0.25f);
    }
    WeakRef<layerEnergy> weak(this);
    _listener = listenForTaps(this, [weak](const Vec2& p) {
        if (RefPtr<layerEnergy> self = weak.lock()) self->touchEnded(p);
    });
    scheduleUpdate();
}

void layerEnergy::onExit() {
    unscheduleUpdate();
    dropListener(_listener);
    layerPop::onExit();
}

void layerEnergy::touchEnded(const Vec2& worldPoint) {
    if (_close->isInButton(worldPoint))
        closeLayer();
    else if (_refill && _refill->isInButton(worldPoint))
        reFill();
    else if (_ask->isInButton(worldPoint))
        askFriend();
}

// Has three outcomes. Full energy closes the popup without a purchase, a failed purchase opens the
// diamond pack and leaves this popup in place, and a paid refill closes it and is then logged. The
// first check keeps a second tap during closing from buying again.
void layerEnergy::reFill() {
    if (!isCloseEnabled()) return;  // closing already
    StructUserData& user = UserData();
    if (user.isHeartFull()) {
        closeLayer();
        return;
    }
    if (!user.buyFullHeart(refillPrice)) {
        customManager().addLayerDiamondPack();
        return;
    }
    closeLayer();
    eventTracker().logRefillLives();
}

void layerEnergy::askFriend() {
    if (!isCloseEnabled()) return;
    customManager().addLayerSendAskLives(C::layerAskLives);
}

// The moves are relative, so the flag is what keeps them from adding up: the picture goes from 365
// to 335 and the ask button from 70 to 90, and a second run would shift them further. Clearing
// _refill matters as well, because touchEnded, onEnter and dumpExtra test it.
void layerEnergy::takeFullLayout() {
    if (_fullLayout) return;
    _fullLayout = true;
    _picture->setPositionY(_picture->getPositionY() - pts(30));
    if (_refill) _refill->removeFromParent(true);
    _refill = nullptr;
    _ask->setPositionY(_ask->getPositionY() + pts(20));
}

void layerEnergy::update(float) {
    StructUserData& user = UserData();
    // getTime can itself end an unlimited period, so it runs before the isUnlimit checks below,
    // which then see the new state.
    std::string text = user.getTime();
    // The call that ends an unlimited period answers "" even below 30
    // points; the next call gives the countdown.
    if (text.empty() && !user.isUnlimit() && !user.isHeartFull()) text = user.getTime();
    _timeLabel->setString(text);
    const float middle = getContentSize().width / 2;

    // Runs once, as _fullLabel stays set afterwards. An empty text alone is not enough, since it
    // must not count as full during an unlimited period.
    if (text.empty() && !_fullLabel && !user.isUnlimit()) {
        _timeLabel->setVisible(false);
        _nextLabel->setVisible(false);
        if (_unlimitLabel) _unlimitLabel->setVisible(false);
        auto full = label("体力已满", 30);
        // Without an unlimited label the time stands at 238, and 50 less gives 188. While the time
        // still stands beside an unlimited label it is at 188 already, so its height is used
        // unchanged.
        full->setPosition(middle, _unlimitLabel ? _timeLabel->getPositionY() : _timeLabel->getPositionY() - pts(50));
        addChild(full.get(), 2);
        _fullLabel = full.get();
        if (!_unlimitLabel) takeFullLayout();
        return;
    }
    // Creates the label the first time an unlimited period is seen and moves the time from the
    // countdown line to follow it, 50 units lower. Later frames only refresh the time text.
    if (user.isUnlimit() && !_unlimitLabel) {
        _timeLabel->setVisible(true);
        _nextLabel->setVisible(false);
        auto unlimited = label("无限体力时间还剩:", 30);
        unlimited->setPosition(middle - pts(60), _timerLineY - pts(50));
        addChild(unlimited.get(), 2);
        _unlimitLabel = unlimited.get();
        placeTimeAfter(_unlimitLabel);
        takeFullLayout();
        return;
    }
    // The unlimited period is over and a countdown has begun, so the time goes back behind the
    // next-life label. The visibility test makes the swap happen once and not on every frame.
    if (!user.isUnlimit() && _unlimitLabel && _unlimitLabel->isVisible() && !text.empty()) {
        _unlimitLabel->setVisible(false);
        _nextLabel->setVisible(true);
        _timeLabel->setVisible(true);
        placeTimeAfter(_nextLabel);
    }
}

void layerEnergy::CloseFunc() { customManager().decLayerGray(); }

void layerEnergy::dumpExtra(nlohmann::json& entry) const {
    layerPop::dumpExtra(entry);
    entry["refill"] = _refill != nullptr;
    entry["refillPrice"] = refillPrice;
}

}  // namespace vex
