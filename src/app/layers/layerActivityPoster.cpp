/*
 * Builds an offer poster for one of two kinds and grants its pack when the take button is tapped.
 * The constructor chooses the content, and each content method calls buildPanel first because the
 * rest is added to that panel. Taps arrive through the listener at touchEnded, which looks the
 * buttons up by tag. A kind without content leaves the panel null, so no button is found and taps
 * do nothing.
 */
#include "app/layers/layerActivityPoster.h"

#include "app/AppGlobals.h"
#include "app/GameManager/ConstantsManager.h"
#include "app/GameManager/CustomManager.h"
#include "app/GameManager/DataManager.h"
#include "app/MyTool/MyLabel.h"
#include "app/MyTool/NodeButton.h"
#include "app/Struct/StructUserData.h"
#include "app/MyTool/PanelArt.h"
#include "engine/core/event/EventDispatcher.h"
#include "engine/core/event/Touch.h"
#include "engine/core/scene/Director.h"
#include "libs/layout/LayoutUtil.h"
#include "libs/resource/ResourceName.h"
#include "libs/screen/Screen.h"

namespace vex {

namespace {
// Unscaled sizes; pts converts them wherever they are used.
constexpr float PANEL_W = 504.f;
constexpr float PANEL_H = 547.f;
const Color3B TITLE_COLOUR(190, 60, 30);
}  // namespace

RefPtr<layerActivityPoster> layerActivityPoster::create(int kind) {
    return RefPtr<layerActivityPoster>(new layerActivityPoster(kind));
}

layerActivityPoster::layerActivityPoster(int kind) : _activityType(kind) {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Size(pts(PANEL_W), pts(PANEL_H)));
    if (kind == Kind::diamonds) diamondSale();
    if (kind == Kind::coin) coin();
}

void layerActivityPoster::buildPanel() {
    _panel = addTitledPanel(this, getResourceKey(), "超值大礼包", 36.f, TITLE_COLOUR);

    RefPtr<Node> sale = makeSprite(getResourceKey(), ResourceName::SALEBACK);
    sale->setScale(pts(1.f));
    // Tag 0 stays clear of the take and close tags, which button() looks for among the same
    // children.
    sale->setTag(0);
    // The panel's middle raised by 40, at (252, 313.5) before scaling. The gem or the coins go to
    // the same point one z-order higher, so they lie on this backdrop.
    sale->setPosition(pts(PANEL_W / 2), pts(PANEL_H / 2 + 40));
    _panel->addChild(sale.get(), 1);
}

NodeButton* layerActivityPoster::addTakeButton(float width) {
    // The 20 by 20 centre of the image stretches to the requested width, while the corners keep
    // their shape.
    RefPtr<Node> green = makePanel(getResourceKey(), ResourceName::GREENSCALE9, Rect(pts(40), pts(30), pts(20), pts(20)),
                                   Size(pts(width), pts(92)));
    auto label = MyLabel::create("确定", "", 46);
    green->addChild(label.get(), 1);
    LayoutUtil::layoutParentCenter(label.get());
    auto take = NodeButton::create(green.get(), true);
    // The tag is what connects the button to its action: touchEnded finds it by tag and hit-tests
    // it, and no callback is set here.
    take->setTag(TAG_TAKE);
    take->setTouchEffectEnabled(false);
    take->setPosition(pts(PANEL_W / 2), pts(80));
    _panel->addChild(take.get(), 3);
    return take.get();
}

void layerActivityPoster::diamondSale() {
    buildPanel();
    RefPtr<Node> gem = makeSprite(getResourceKey(), ResourceName::SALEDIAMOND);
    gem->setScale(pts(1.f));
    gem->setPosition(pts(PANEL_W / 2), pts(PANEL_H / 2 + 40));
    _panel->addChild(gem.get(), 2);
    auto amount = MyLabel::create("x" + std::to_string(PACK_DIAMONDS), "", 40);
    amount->setColor(TEXT_BROWN);
    amount->setPosition(pts(PANEL_W / 2), pts(170));
    _panel->addChild(amount.get(), 2);
    addTakeButton(266.f);

    // The coin poster gets no cross, so the close test in touchEnded finds null there and passes
    // on to the take button.
    addCornerCross(_panel, getResourceKey(), TAG_CLOSE);
}

void layerActivityPoster::coin() {
    buildPanel();
    RefPtr<Node> coins = makeSprite(getResourceKey(), ResourceName::SALECOIN);
    coins->setScale(pts(1.f));
    coins->setPosition(pts(PANEL_W / 2), pts(PANEL_H / 2 + 40));
    _panel->addChild(coins.get(), 2);
    auto notice = MyLabel::create("恭喜获得500金币，可用于道具购买", "", 16);
    notice->setColor(TEXT_BROWN);
    notice->setAlignment(TextHAlign::Center, TextVAlign::Center);
    // Size 16 enlarged 1.6 times reads like size 25.6.
    notice->setScale(1.6);
    notice->setPosition(pts(PANEL_W / 2), pts(165));
    _panel->addChild(notice.get(), 2);
    addTakeButton(266.f);
}

NodeButton* layerActivityPoster::button(int tag) const {
    // Null without a panel, without a child of that tag, or when the child is no NodeButton, so
    // callers test the result.
    return _panel ? dynamic_cast<NodeButton*>(_panel->getChildByTag(tag)) : nullptr;
}

void layerActivityPoster::onEnter() {
    layerPop::onEnter();
    // A weak reference, because the poster itself holds the listener that keeps this callback.
    WeakRef<layerActivityPoster> weak(this);
    _listener = listenForTaps(this, [weak](const Vec2& p) {
        if (RefPtr<layerActivityPoster> self = weak.lock()) self->touchEnded(p);
    });
}

void layerActivityPoster::onExit() {
    dropListener(_listener);
    layerPop::onExit();
}

void layerActivityPoster::touchEnded(const Vec2& worldPoint) {
    // Close is tested first and returns, so one tap cannot both close the poster and grant the
    // pack.
    if (NodeButton* close = button(TAG_CLOSE); close && close->isInButton(worldPoint)) {
        closeLayer();
        return;
    }
    if (NodeButton* take = button(TAG_TAKE); take && take->isInButton(worldPoint)) onTake();
}

void layerActivityPoster::onTake() {
    // A second tap while the poster closes grants nothing more.
    if (_taken || !isCloseEnabled()) return;
    // Set before anything is granted, so a call that comes back here during the grant stops at the
    // test above.
    _taken = true;
    StructUserData& user = UserData();
    if (_activityType == Kind::diamonds) {
        // The diamonds are added before the save and the icon update, so both work with the new
        // amount.
        user.addDiamond(PACK_DIAMONDS);
        dataManager().saveData();
        customManager().updateMainFrameIcon();
    } else if (_activityType == Kind::coin) {
        user.addCoin(PACK_COINS);
    }
    closeLayer();
}

void layerActivityPoster::CloseFunc() { customManager().decLayerGray(); }

void layerActivityPoster::dumpExtra(nlohmann::json& entry) const {
    layerPop::dumpExtra(entry);
    entry["kind"] = _activityType;
}

}  // namespace vex
