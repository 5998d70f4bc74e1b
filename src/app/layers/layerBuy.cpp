/*
 * Builds and runs a popup that sells one kind of boost. The constructor reads the price first and
 * then lays out the panel; onEnter plays the pop-in and starts listening for taps and for the
 * resume event that updates the diamond counter. A tap goes through touchEnded to onClose, onBuy
 * or the diamond shop. Closing and a paid purchase both go through leave, which plays the exit
 * animation and then calls closeLayer. leave raises _leaving, and later taps then do nothing, so a
 * popup on its way out does not charge again.
 */
#include "app/layers/layerBuy.h"

#include "app/AppGlobals.h"
#include "app/GameManager/ConstantsManager.h"
#include "app/GameManager/CustomManager.h"
#include "app/MyTool/MyLabel.h"
#include "app/MyTool/NodeButton.h"
#include "app/Struct/StructUserData.h"
#include "app/define/ToolType.h"
#include "app/MyTool/PanelArt.h"
#include "app/level/BackGround.h"
#include "app/level/LevelBoosts.h"
#include "app/sprites/toolSprite.h"
#include "app/sprites/topfactorSprite.h"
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
// Artwork units; the constructor converts them with pts where it uses them.
constexpr float PANEL_W = 474.f;
constexpr float PANEL_H = 228.f;
}  // namespace

RefPtr<layerBuy> layerBuy::create(int toolType) { return RefPtr<layerBuy>(new layerBuy(toolType)); }

// A code outside the three cases gives an empty text, so the popup still builds, with a blank
// name.
std::string layerBuy::getWordByType(int toolType) {
    switch (toolType) {
        case ToolType::rearrange: return localizedText(LocalizationKeys::rearrange);
        case ToolType::forceremove: return localizedText(LocalizationKeys::shovel);
        case ToolType::arrowsetting: return localizedText(LocalizationKeys::fruit_jam);
        default: return "";
    }
}

std::string layerBuy::getNameByType(int toolType) { return toolSprite::iconOf(toolType); }

layerBuy::layerBuy(int toolType) : _toolType(toolType) {
    setTag(ConstantsManager::layerBuy);
    setKeyBackClickEnabled(false);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // Has to come before the price label further down, whose text is set once from _price.
    initConfig();
    const Size size(pts(PANEL_W), pts(PANEL_H));
    setContentSize(size);
    RefPtr<Node> panel = makePanel(getResourceKey(), ResourceName::BUYBACK, Rect(), size);
    panel->setPosition(size.width / 2, size.height / 2);
    addChild(panel.get());
    // A raw pointer is enough, because the panel lives as a child of this layer.
    _panel = panel.get();

    auto name = MyLabel::create(getWordByType(toolType), "", 40);
    name->setColor(TEXT_COLOUR);
    name->setPosition(size.width / 2, size.height - pts(30));
    _panel->addChild(name.get(), 2);

    RefPtr<Node> bubble = makeSprite(getResourceKey(), ResourceName::BUYBUBBLE);
    bubble->setScale(pts(1.f));
    bubble->setPosition(pts(110), pts(PANEL_H / 2 - 10));
    _panel->addChild(bubble.get(), 1);
    RefPtr<Node> icon = makeSprite(getResourceKey(), getNameByType(toolType));
    // Children are placed in the bubble's own unscaled coordinates, hence half its content size
    // without pts.
    icon->setPosition(bubble->getContentSize().width / 2, bubble->getContentSize().height / 2);
    bubble->addChild(icon.get(), 1);
    RefPtr<Node> three = makeSprite(getResourceKey(), ResourceName::MULT3);
    three->setPosition(0.f, bubble->getContentSize().height);
    bubble->addChild(three.get(), 2);

    RefPtr<Node> buyPicture = makeSprite(getResourceKey(), ResourceName::ACTIVITY_BUY);
    RefPtr<Node> green = makePanel(getResourceKey(), ResourceName::GREENSCALE9, Rect(pts(40), pts(30), pts(20), pts(20)),
                                   Size(pts(180), pts(80)));
    buyPicture->setScale(pts(1.f));
    buyPicture->setPosition(green->getContentSize().width / 2, green->getContentSize().height / 2);
    green->addChild(buyPicture.get(), 1);
    auto buy = NodeButton::create(green.get());
    buy->setTag(TAG_BUY);
    buy->setTouchEffectEnabled(false);
    buy->setPosition(size.width - pts(120), pts(55));
    _panel->addChild(buy.get(), 3);
    RefPtr<Node> gem = makeSprite(getResourceKey(), ResourceName::MAINDIAMOND);
    gem->setScale(pts(0.8f));
    gem->setPosition(size.width - pts(160), pts(125));
    _panel->addChild(gem.get(), 2);
    auto price = MyLabel::create(std::to_string(_price), "", 26);
    price->setColor(TEXT_COLOUR);
    // Anchored at its left edge, so a longer price grows away from the gem: in artwork units the
    // gem's centre is at 474 - 160 = 314 and the digits start at 474 - 130 = 344.
    price->setAnchorPoint(Vec2(0.f, 0.5f));
    price->setPosition(size.width - pts(130), pts(125));
    _panel->addChild(price.get(), 2);

    auto close = makeCloseCross(getResourceKey(), pts(1.f), TAG_CLOSE);
    close->setPosition(topRightCorner(size, close->getContentSize()));
    _panel->addChild(close.get(), 3);

    auto counter = topfactorSprite::create();
    counter->setType(topfactorSprite::DIAMOND);
    counter->setPosition(pts(60), size.height + pts(20));
    // A child of the layer and not of the panel, so the panel's pop-in scale does not touch it and
    // onEnter animates it separately.
    addChild(counter.get(), 3);
    _counter = counter.get();
}

void layerBuy::initConfig() {
    DeployManager* deploy = DeployManager::getInstance();
    // The price stays 0 when there is no DeployManager or the code is none of the three below.
    _price = 0;
    if (!deploy) return;
    if (_toolType == ToolType::rearrange) _price = deploy->getRearrangePrice();
    if (_toolType == ToolType::forceremove) _price = deploy->getScoopPrice();
    if (_toolType == ToolType::arrowsetting) _price = deploy->getFeedPrice();
}

// Searches the panel's direct children, where the cross and the buy button are. An unknown tag
// gives null, so callers test the result.
NodeButton* layerBuy::button(int tag) const { return dynamic_cast<NodeButton*>(_panel->getChildByTag(tag)); }

void layerBuy::onEnter() {
    BaseLayer::onEnter();
    // Starts at nothing and settles at full size after 0.15 + 0.15 + 0.15 + 0.1 = 0.55 seconds.
    _panel->setScale(0.f);
    _panel->runAction(Sequence::create(ScaleTo::create(0.15f, 1.1f), ScaleTo::create(0.15f, 0.95f),
                                       ScaleTo::create(0.15f, 1.05f), ScaleTo::create(0.1f, 1.f))
                          .get());
    if (NodeButton* buy = button(TAG_BUY)) {
        // The qualified name selects Node's own setScale, whatever NodeButton may define under
        // that name.
        buy->Node::setScale(0.f);
        buy->runBump(nullptr, 0.2f);
    }
    _counter->setScale(0.f);
    _counter->runAction(Sequence::create(ScaleTo::create(0.2f, 1.2f), ScaleTo::create(0.2f, 1.f)).get());

    EventDispatcher* events = Director::getInstance()->getEventDispatcher();
    // The callbacks hold the layer weakly, because the layer owns the listeners and a strong
    // reference back would form a cycle. lock() also keeps the layer alive while a tap is being
    // handled.
    WeakRef<layerBuy> weak(this);
    _listener = listenForTaps(this, [weak](const Vec2& p) {
        if (RefPtr<layerBuy> self = weak.lock()) self->touchEnded(p);
    });
    _resume = events->addCustomEventListener(ConstantsManager::EVENT_ENDBUY_RESUME, [weak](EventCustom*) {
        if (RefPtr<layerBuy> self = weak.lock()) self->_counter->updateData();
    });
}

void layerBuy::onExit() {
    EventDispatcher* events = Director::getInstance()->getEventDispatcher();
    // Paired with onEnter: the listeners are removed and forgotten here, so entering again
    // registers fresh ones.
    if (_listener) events->removeEventListener(_listener.get());
    if (_resume) events->removeEventListener(_resume.get());
    _listener = nullptr;
    _resume = nullptr;
    BaseLayer::onExit();
}

void layerBuy::touchEnded(const Vec2& worldPoint) {
    if (_leaving) return;
    if (NodeButton* close = button(TAG_CLOSE); close && close->isInButton(worldPoint)) {
        onClose();
    } else if (NodeButton* buy = button(TAG_BUY); buy && buy->isInButton(worldPoint)) {
        onBuy();
    } else if (_counter->isInButton(worldPoint)) {
        customManager().addLayerShop(ConstantsManager::layerDiamondShop);
    }
}

void layerBuy::leave(std::function<void()> done) {
    // Raised before the 0.4 second animation starts, so taps during it are ignored.
    _leaving = true;
    WeakRef<layerBuy> weak(this);
    runAction(Sequence::create(ScaleTo::create(0.2f, 1.2f), ScaleTo::create(0.2f, 0.f), CallFunc::create([weak, done] {
                                   if (RefPtr<layerBuy> self = weak.lock()) {
                                       // done runs while the layer is still in place, and
                                       // closeLayer follows. Neither runs if the layer is already
                                       // gone.
                                       if (done) done();
                                       self->closeLayer();
                                   }
                               }))
                  .get());
}

void layerBuy::onClose() {
    if (_leaving) return;
    leave(nullptr);
}

void layerBuy::onBuy() {
    if (_leaving) return;
    // The purchase is made at once; the level screen and the tracker hear of it after the exit
    // animation.
    if (!UserData().buyTool(_toolType, BOUGHT, _price)) {
        customManager().addLayerDiamondPack();
        return;
    }
    // Copied, so the callback below needs no pointer to the layer.
    const int kind = _toolType;
    leave([kind] {
        // The cast gives null when the background layer is not a level screen, and the boost count
        // is then left alone.
        if (auto* screen = dynamic_cast<BackGround*>(customManager().getLayerBackground()))
            screen->boosts().addToolNum(kind, BOUGHT);
        if (kind == ToolType::rearrange) eventTracker().logRearrangeBuy();
        if (kind == ToolType::arrowsetting) eventTracker().logArrowSettingBuy();
        if (kind == ToolType::forceremove) eventTracker().logForceRemoveBuy();
    });
}

void layerBuy::closeLayer() {
    customManager().decLayerGray();
    removeFromParent(true);
}

}  // namespace vex
