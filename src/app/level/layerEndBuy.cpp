/*
 * Offers more moves for diamonds on a small panel and carries the player's answer back to the
 * board. The constructor fixes the price and builds the nodes, onEnter plays the entrance and
 * registers two listeners, and onExit takes them off again. A released touch reaches onTouchEnded,
 * which picks close(), or Buy() once the diamonds are taken. Both go through shrink, which sets
 * _chosen so that later touches are ignored and lets the board go on only after the panel has
 * shrunk away.
 */
#include "app/level/layerEndBuy.h"

#include "app/AppGlobals.h"
#include "app/GameManager/ConstantsManager.h"
#include "app/GameManager/CustomManager.h"
#include "app/MyTool/MyLabel.h"
#include "app/MyTool/NodeButton.h"
#include "app/Struct/StructUserData.h"
#include "app/MyTool/PanelArt.h"
#include "app/MyTool/LevelPopupArt.h"
#include "app/level/BackGround.h"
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
const Color3B INK(110, 62, 28);
}  // namespace

RefPtr<layerEndBuy> layerEndBuy::create() { return RefPtr<layerEndBuy>(new layerEndBuy()); }

// Looked up afresh at each use, so no pointer to the board is kept. It is null when the background
// layer is missing or of another type, and callers test for that.
BackGround* layerEndBuy::screen() { return dynamic_cast<BackGround*>(customManager().getLayerBackground()); }

layerEndBuy::layerEndBuy() {
    setTag(C::layerEndBuy);
    BackGround* level = screen();
    DeployManager* deploy = DeployManager::getInstance();
    const bool tournament = level && level->level >= TOURNAMENT_FROM;
    // Levels from TOURNAMENT_FROM (1000) up take the tournament price. The fixed numbers serve
    // when there is no deploy manager: level 999 then costs 100 and level 1000 costs 60.
    diamondCost = tournament ? (deploy ? deploy->getDunMoveAddPrice() : 60) : (deploy ? deploy->getMoveAddPrice() : 100);

    ResourceKey* key = getResourceKey();
    const Size size(pts(554.f), pts(322.f));
    setContentSize(size);
    RefPtr<Node> panel = artPanel(key, ResourceName::BUYBACK, Rect(60.f, 60.f, 60.f, 100.f), size);
    panel->setTag(PANEL_TAG);
    addChild(panel.get());
    LayoutUtil::layoutParentCenter(panel.get());
    _panel = panel.get();

    auto title = MyLabel::create(localizedText(LocalizationKeys::move_ran_out), "", 38);
    title->setPosition(size.width / 2, size.height - pts(50.f));
    title->setColor(INK);
    _panel->addChild(title.get());
    auto line = MyLabel::create("是否继续", "", 28);
    line->setPosition(size.width / 2, size.height - pts(125.f));
    line->setColor(INK);
    _panel->addChild(line.get());

    auto shut = NodeButton::create(makeSprite(key, ResourceName::STARTCLOSE).get(), true);
    shut->setScale(static_cast<double>(Screen::getScaleRatio()));
    shut->setTag(CLOSE_TAG);
    shut->setPosition(size.width - pts(30.f), size.height - pts(30.f));
    _panel->addChild(shut.get());
    _close = shut.get();

    RefPtr<Node> back = artPanel(key, ResourceName::GREENSCALE9, Rect(46.f, 30.f, 28.f, 32.f),
                                  Size(pts(394.f), pts(96.f)));
    // The picture, the diamond and the price are placed as fractions of this size, so they follow
    // if the button's size changes.
    const Size bs = back->getContentSize();
    RefPtr<Node> moves = makeSprite(key, ResourceName::MOVEADD5);
    moves->setScale(0.4f);
    moves->setPosition(bs.width * 0.25f, bs.height / 2);
    back->addChild(moves.get());
    RefPtr<Node> diamond = makeSprite(key, ResourceName::MAINDIAMOND);
    diamond->setScale(0.35f);
    diamond->setPosition(bs.width * 0.55f, bs.height / 2);
    back->addChild(diamond.get());
    auto price = MyLabel::create(std::to_string(diamondCost), "", 32);
    price->setPosition(bs.width * 0.75f, bs.height / 2);
    back->addChild(price.get());
    auto buy = NodeButton::create(back.get());
    buy->setTag(BUY_TAG);
    buy->setPosition(size.width / 2, pts(80.f));
    _panel->addChild(buy.get());
    _buy = buy.get();
}

void layerEndBuy::onEnter() {
    BaseLayer::onEnter();
    _panel->setScale(0.f);
    _panel->runAction(Sequence::create(ScaleTo::create(0.2f, 1.2f), ScaleTo::create(0.2f, 1.f)).get());
    // The button gets its own entrance inside the growing panel. The qualified call below runs
    // Node's setScale whatever NodeButton declares under that name.
    _buy->stopFuncScale();
    _buy->Node::setScale(0.f);
    _buy->runBump(nullptr, 0.2f);

    // The listeners' functions hold the layer weakly: the layer owns the listeners, so a strong
    // reference would make a cycle, and a call that comes after the layer has gone does nothing.
    WeakRef<layerEndBuy> weak(this);
    listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    listener->onTouchEnded = [weak](Touch* touch, Event*) {
        if (RefPtr<layerEndBuy> self = weak.lock()) self->onTouchEnded(touch->getLocation());
    };
    EventDispatcher* events = Director::getInstance()->getEventDispatcher();
    events->addEventListenerWithSceneGraphPriority(listener.get(), this);
    customListener = EventListenerCustom::create(C::EVENT_ENDBUY_RESUME, [weak](EventCustom*) {
        if (RefPtr<layerEndBuy> self = weak.lock()) self->resume();
    });
    // Registered by a fixed priority and not by this node, so onExit has to remove it by hand.
    events->addEventListenerWithFixedPriority(customListener.get(), 1);
}

void layerEndBuy::onExit() {
    EventDispatcher* events = Director::getInstance()->getEventDispatcher();
    if (listener) events->removeEventListener(listener.get());
    if (customListener) events->removeEventListener(customListener.get());
    listener = nullptr;
    customListener = nullptr;
    BaseLayer::onExit();
}

// Close is tested before buy. Diamonds are taken only for a touch on the buy button; if there are
// too few, the diamond pack opens and _chosen stays false, so the offer can still be answered
// afterwards.
void layerEndBuy::onTouchEnded(Vec2 point) {
    if (_chosen) return;
    if (_close->isInButton(point)) {
        close();
        return;
    }
    if (!_buy->isInButton(point)) return;
    if (!UserData().decDiamond(diamondCost)) {
        customManager().addLayerDiamondPack();
        return;
    }
    BackGround* level = screen();
    Buy();
    eventTracker().logMoveAddBuy(level && level->level > TOURNAMENT_FROM ? 2 : 1);
}

void layerEndBuy::shrink(std::function<void()> then) {
    // Set before the animation starts, so a second tap during its 0.4 seconds can't pay again.
    _chosen = true;
    WeakRef<layerEndBuy> weak(this);
    _panel->runAction(Sequence::create(ScaleTo::create(0.2f, 1.2f), ScaleTo::create(0.2f, 0.f), CallFunc::create([weak, then] {
                                           // The strong reference keeps the layer alive while then
                                           // runs. If the layer has gone, then is not called,
                                           // which is why Buy and close can capture plain this.
                                           RefPtr<layerEndBuy> self = weak.lock();
                                           if (!self) return;
                                           then();
                                       }))
                          .get());
}

// Takes no diamonds itself; onTouchEnded has done so before calling it.
void layerEndBuy::Buy() {
    shrink([this] {
        // removeFromParent may drop the last other reference to the layer, so it is held until the
        // function ends.
        RefPtr<layerEndBuy> hold(this);
        BackGround* level = screen();
        if (level) {
            // The count is given as a decrease, so -5 adds five moves. They are in place before
            // continueLayer lets the game go on.
            level->setMoveCountDec(-MOVES, true);
            level->startLayer();
        }
        removeFromParent();
        customManager().decLayerGray();
        if (level && level->LogicLayer) level->LogicLayer->continueLayer();
    });
}

// Follows the same order as Buy, offer and curtain first and then the board, but ends the game and
// costs nothing.
void layerEndBuy::close() {
    shrink([this] {
        RefPtr<layerEndBuy> hold(this);
        BackGround* level = screen();
        removeFromParent();
        customManager().decLayerGray();
        if (level && level->LogicLayer) level->LogicLayer->endGame();
    });
}

void layerEndBuy::dumpExtra(nlohmann::json& entry) const {
    BaseLayer::dumpExtra(entry);
    // Whether the app takes input now (touches, back key, events).
    entry["input"] = Director::getInstance()->getEventDispatcher()->isEnabled();
    entry["diamondCost"] = diamondCost;
    entry["chosen"] = _chosen;
}

}  // namespace vex
