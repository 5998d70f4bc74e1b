/*
 * Builds a popup with two offers side by side: play ordinary levels to earn chances, or buy one
 * chance with diamonds. The constructor reads the price and today's play count, and fills the left
 * panel while that count is below the target. buy charges and closes the popup, while startNow
 * takes away both the popup and the tournament screen behind it. Whichever way the popup leaves,
 * onExit asks the tournament screen to refresh its play button, so a bought chance shows there.
 */
#include "app/layers/layerDunPop.h"

#include <cstdio>
#include <vector>

#include "app/AppGlobals.h"
#include "app/GameManager/ConstantsManager.h"
#include "app/GameManager/CustomManager.h"
#include "app/MyTool/MyLabel.h"
#include "app/MyTool/NodeButton.h"
#include "app/Struct/StructUserData.h"
#include "app/MyTool/PanelArt.h"
#include "app/layers/layerDungeons.h"
#include "app/MyTool/LevelPopupArt.h"
#include "libs/analytics/EventTracker.h"
#include "libs/deploy/DeployManager.h"
#include "libs/localization/LocalizationKeys.h"
#include "libs/resource/ResourceName.h"
#include "libs/screen/Screen.h"

namespace vex {

namespace {

// The texts of the two panels: dark on the panels' blue, 11 points.
constexpr Color3B PANEL_TEXT(18, 34, 80);
// Used for measuring as well as for drawing: description wraps at this size and panelText draws at
// it, so the two have to agree.
constexpr float PANEL_TEXT_SIZE = 22.f;
// A panel's description: lines this far apart, at most this wide, its top
// this far below the panel's top (artwork units); the left panel's starts
// under the help button in its corner.
constexpr float LINE_PITCH = 24.f;
// Narrower than the 189 units of a panel, which leaves 9.5 at each side.
constexpr float TEXT_WIDTH = 170.f;
constexpr float TEXT_DOWN = 12.f;
constexpr float TEXT_DOWN_UNDER_HELP = 36.f;

RefPtr<MyLabel> text(const std::string& s, float size, const Vec2& at, Node* parent, int z = 2) {
    auto label = MyLabel::create(s, ConstantsManager::fontSaf, size);
    label->setPosition(at);
    parent->addChild(label.get(), z);
    return label;
}

// Goes through text and then recolours the label; captions made with text directly keep the
// label's default colour.
RefPtr<MyLabel> panelText(const std::string& s, const Vec2& at, Node* parent) {
    auto label = text(s, PANEL_TEXT_SIZE, at, parent);
    label->setColor(PANEL_TEXT);
    return label;
}

// The lines of `s` centred on `x`, the first one's top at `top`.
void description(const std::string& s, float x, float top, Node* parent) {
    const float pitch = pts(LINE_PITCH);
    // Labels are placed by their centres, so the first one sits half a pitch, 12 units, below the
    // top and the next ones 24 further down each.
    float y = top - pitch / 2;
    for (const std::string& line : MyLabel::wrapLines(s, ConstantsManager::fontSaf, PANEL_TEXT_SIZE, pts(TEXT_WIDTH))) {
        panelText(line, Vec2(x, y), parent);
        y -= pitch;
    }
}
}  // namespace

RefPtr<layerDunPop> layerDunPop::create() { return RefPtr<layerDunPop>(new layerDunPop()); }

layerDunPop::layerDunPop() {
    DeployManager* deploy = DeployManager::getInstance();
    // 80 is the price when there is no DeployManager. The value is read once, so the button shows
    // the same price that buy charges.
    _price = deploy ? deploy->getDunChancePrice() : 80;
    ResourceKey* key = getResourceKey();
    const Size size(pts(460.f), pts(540.f));
    setContentSize(size);
    RefPtr<Node> picture = artSprite(key, ResourceName::DUNGEONSPOP);
    const Size art = picture->getContentSize();
    // Stretches the picture to the popup's size; the test avoids a division by zero when the
    // picture has no size.
    if (art.width > 0.f && art.height > 0.f) {
        picture->setScaleX(size.width / art.width);
        picture->setScaleY(size.height / art.height);
    }
    picture->setPosition(size.width / 2, size.height / 2);
    addChild(picture.get(), 0);
    text(localizedText(LocalizationKeys::dunPopStr), 22, Vec2(size.width / 2, size.height - pts(50.f)), this);

    RefPtr<Node> girl = artSprite(key, ResourceName::GUIDEGIRL, 0.7f);
    girl->setAnchorPoint(Vec2(0.7f, 0.8f));
    girl->setPosition(0.f, 0.f);
    addChild(girl.get(), 1);

    const Size frame(pts(189.f), pts(218.f));
    const float gap = pts(20.f);
    // In artwork units the panels' centres are at 230 - 94.5 - 10 = 125.5 and 230 + 94.5 + 10 =
    // 334.5. They span 31 to 220 and 240 to 429, with the gap of 20 in the middle of the popup.
    const Vec2 left(size.width / 2 - frame.width / 2 - gap / 2, size.height / 2 + pts(20.f));
    const Vec2 right(size.width / 2 + frame.width / 2 + gap / 2, size.height / 2 + pts(20.f));
    for (const Vec2& at : {left, right}) {
        RefPtr<Node> panel = artPanel(key, ResourceName::DUNGEONSPOPFRAME, Rect(), frame);
        panel->setPosition(at);
        addChild(panel.get(), 1);
    }

    const int played = getPlayCount();
    // Once the target is reached the left frame stays without text and without a start button; the
    // purchase on the right is offered either way.
    if (played < DAILY_TARGET) {
        description(localizedText(LocalizationKeys::play_descrip), left.x,
                    left.y + frame.height / 2 - pts(TEXT_DOWN_UNDER_HELP), this);
        RefPtr<Node> helpArt = artSprite(key, ResourceName::HELP, 0.4f);
        auto help = NodeButton::create(helpArt.get());
        help->setPosition(left + Vec2(frame.width / 2 - pts(19.f), frame.height / 2 - pts(19.f)));
        WeakRef<layerDunPop> weak(this);
        help->setTouchEndCallBack([weak] {
            if (RefPtr<layerDunPop> self = weak.lock()) self->showHelp();
        });
        addChild(help.get(), 3);
        RefPtr<Node> icon = artSprite(key, ResourceName::BLUELEVEL, 0.7f);
        icon->setPosition(left + Vec2(-pts(34.f), -pts(41.f)));
        RefPtr<Node> q = artSprite(key, ResourceName::DUNGEONSQ);
        // The picture becomes a child of the icon and would shrink with it; dividing by the icon's
        // scale keeps it at its own size.
        q->setScale(q->getScale() / icon->getScale());
        q->setPosition(icon->getContentSize().width / 2, icon->getContentSize().height / 2);
        icon->addChild(q.get());
        addChild(icon.get(), 2);
        char count[32];
        std::snprintf(count, sizeof count, "%d/%d", played, DAILY_TARGET);
        // The tag lets the count label be found among the layer's children.
        panelText(count, left + Vec2(pts(44.f), -pts(41.f)), this)->setTag(TAG_COUNT);
        panelText("周赛次数 +2", left + Vec2(0.f, -pts(89.f)), this);
        RefPtr<Node> back = artPanel(key, ResourceName::BLUESCALE9, Rect(), Size(pts(266.f), pts(92.f)));
        text("现在开始", 40, Vec2(back->getContentSize().width / 2, back->getContentSize().height / 2), back.get());
        auto start = NodeButton::create(back.get());
        start->setScale(0.7f);
        start->setTag(TAG_START);
        // Measured from the panel's centre: 109 to its lower edge and 40 more, so the button hangs
        // below the frame.
        start->setPosition(left - Vec2(0.f, frame.height / 2 + pts(40.f)));
        start->setTouchEndCallBack([weak] {
            if (RefPtr<layerDunPop> self = weak.lock()) self->startNow();
        });
        addChild(start.get(), 3);
    }

    description(localizedText(LocalizationKeys::buy_descrip), right.x, right.y + frame.height / 2 - pts(TEXT_DOWN),
                this);
    RefPtr<Node> fish = artSprite(key, ResourceName::FISH, 0.7f);
    fish->setPosition(right + Vec2(0.f, -pts(41.f)));
    addChild(fish.get(), 2);
    panelText("周赛次数 +1", right + Vec2(0.f, -pts(89.f)), this);
    RefPtr<Node> back = artPanel(key, ResourceName::GREENSCALE9, Rect(), Size(pts(266.f), pts(92.f)));
    const Size bs = back->getContentSize();
    text(std::to_string(_price), 38, Vec2(bs.width / 2 + pts(20.f), bs.height / 2), back.get());
    RefPtr<Node> diamond = artSprite(key, ResourceName::MAINDIAMOND);
    diamond->setPosition(bs.width / 2 - pts(50.f), bs.height / 2);
    back->addChild(diamond.get());
    auto buyButton = NodeButton::create(back.get());
    buyButton->setScale(0.7f);
    buyButton->setTag(TAG_BUY);
    buyButton->setPosition(right - Vec2(0.f, frame.height / 2 + pts(40.f)));
    // The earlier weak reference belongs to the block of the left offer, which may not have run,
    // so the buttons from here on need their own.
    WeakRef<layerDunPop> weak(this);
    buyButton->setTouchEndCallBack([weak] {
        if (RefPtr<layerDunPop> self = weak.lock()) self->buy();
    });
    addChild(buyButton.get(), 3);

    RefPtr<Node> cross = artSprite(key, ResourceName::STARTCLOSE);
    auto close = NodeButton::create(cross.get());
    close->setPosition(size.width - pts(20.f), size.height - pts(20.f));
    close->setTouchEndCallBack([weak] {
        if (RefPtr<layerDunPop> self = weak.lock()) self->closeLayer();
    });
    addChild(close.get(), 5);
}

int layerDunPop::getPlayCount() { return UserData().getAdvInfo().getOneDayPlay(); }

// Passes the key of the text, not the localized text itself.
void layerDunPop::showHelp() { customManager().addLayerSendTip(LocalizationKeys::normal_tip); }

void layerDunPop::buy() {
    // A second tap while the popup is closing must not buy another chance.
    if (_bought) return;
    // When the purchase is refused the popup stays open and _bought stays false, so the player can
    // try again after visiting the diamond pack.
    if (!UserData().buyPlayChance(_price)) {
        customManager().addLayerDiamondPack();
        return;
    }
    _bought = true;
    eventTracker().logDunChanceBuy(_price);
    closeLayer();
}

void layerDunPop::startNow() {
    // Leaving the parent may release the last reference, so the layer is held until the method
    // ends.
    RefPtr<layerDunPop> hold(this);
    removeFromParent();
    // closeLayer is bypassed here, so the curtain has to be lowered by hand.
    customManager().decLayerGray();
    // The cast gives null when the tournament screen is not open, and nothing more is closed then.
    if (auto* screen = dynamic_cast<layerDungeons*>(customManager().getLayerByTag(ConstantsManager::layerDungeons)))
        screen->closeLayer();
}

void layerDunPop::onExit() {
    // Runs on each exit, with or without a purchase; refreshBtn itself ignores the call when there
    // is no chance to show.
    if (auto* screen = dynamic_cast<layerDungeons*>(customManager().getLayerByTag(ConstantsManager::layerDungeons)))
        screen->refreshBtn();
    layerPop::onExit();
}

void layerDunPop::CloseFunc() { customManager().decLayerGray(); }

}  // namespace vex
