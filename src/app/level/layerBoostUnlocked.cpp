/*
 * Turns one number, the boost's kind, into a finished popup: the constructor builds every node,
 * asking three static lookups for the picture, name and description. Nothing is rebuilt later, so
 * a notice shows one boost for its whole life. Both buttons share a callback that ends in
 * closeLayer, and CloseFunc holds this popup's own part of closing, a call to decLayerGray.
 */
#include "app/level/layerBoostUnlocked.h"

#include "app/AppGlobals.h"
#include "app/GameManager/ConstantsManager.h"
#include "app/GameManager/CustomManager.h"
#include "app/MyTool/MyLabel.h"
#include "app/MyTool/NodeButton.h"
#include "app/MyTool/PanelArt.h"
#include "engine/core/action/ActionInterval.h"
#include "libs/layout/LayoutUtil.h"
#include "libs/localization/LocalizationKeys.h"
#include "libs/resource/ResourceName.h"
#include "libs/screen/Screen.h"

namespace vex {

namespace {
constexpr float PANEL_W = 520.f;
constexpr float PANEL_H = 560.f;
}  // namespace

// A kind outside 1 to 4 still gives a picture, the lock, while nameOf and descriptionOf give empty
// strings: create(0) shows a lock above two blank labels. A new boost needs a case in all three.
const char* layerBoostUnlocked::pictureOf(int kind) {
    switch (kind) {
        case 1: return ResourceName::REARRANGE;
        case 2: return ResourceName::SPECIALCHANGE;
        case 3: return ResourceName::FORCEREMOVE;
        case 4: return ResourceName::MOVEADD5;
        default: return ResourceName::LOCK;
    }
}

std::string layerBoostUnlocked::nameOf(int kind) {
    switch (kind) {
        case 1: return "Refresh";
        case 2: return "Feed";
        case 3: return "Scoop";
        case 4: return "Add Moves";
        default: return "";
    }
}

std::string layerBoostUnlocked::descriptionOf(int kind) {
    switch (kind) {
        case 1: return localizedText(LocalizationKeys::rearrange_descrip);
        case 2: return localizedText(LocalizationKeys::specialcreating_descrip);
        case 3: return localizedText(LocalizationKeys::forceremove_descrip);
        case 4: return localizedText(LocalizationKeys::moveadd5_descrip);
        default: return "";
    }
}

RefPtr<layerBoostUnlocked> layerBoostUnlocked::create(int kind) {
    return RefPtr<layerBoostUnlocked>(new layerBoostUnlocked(kind));
}

layerBoostUnlocked::layerBoostUnlocked(int k) : kind(k) {
    setTag(ConstantsManager::layerBoostUnlocked);
    setKeyBackClickEnabled(false);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Size(pts(PANEL_W), pts(PANEL_H)));
    ResourceKey* key = getResourceKey();
    _panel = addBackPanel(this, key);

    auto title = MyLabel::create(localizedText(LocalizationKeys::newboostunlocked), "", 40);
    title->setColor(TEXT_COLOUR);
    _panel->addChild(title.get(), 2);
    title->setPosition(Vec2(pts(PANEL_W / 2), pts(PANEL_H - 50)));

    // With a panel of 520 by 560 this is (260, 360), counted from the lower left corner. Glow,
    // bubble and picture share the point, so their z orders 1, 2 and 3 alone decide which lies in
    // front.
    const Vec2 middle(pts(PANEL_W / 2), pts(PANEL_H - 200));
    RefPtr<Node> glow = makeSprite(key, ResourceName::ENDSTARLIGHT);
    glow->setScale(0.5f);
    glow->setPosition(middle);
    _panel->addChild(glow.get(), 1);
    // Each round adds 180 degrees to the angle reached so far, so the repeat has no jump and a
    // full turn takes 8 seconds.
    glow->runAction(RepeatForever::create(RotateBy::create(4.f, 180.f).get()).get());
    RefPtr<Node> bubble = makeSprite(key, ResourceName::BUYBUBBLE);
    bubble->setScale(0.5f);
    bubble->setPosition(middle);
    _panel->addChild(bubble.get(), 2);
    RefPtr<Node> picture = makeSprite(key, pictureOf(kind));
    picture->setScale(0.5f);
    picture->setPosition(middle);
    _panel->addChild(picture.get(), 3);

    auto name = MyLabel::create(nameOf(kind), "", 36);
    name->setColor(TEXT_COLOUR);
    _panel->addChild(name.get(), 2);
    name->setPosition(Vec2(pts(PANEL_W / 2), pts(PANEL_H - 320)));
    auto text = MyLabel::create(descriptionOf(kind), "", 26);
    text->setColor(TEXT_COLOUR);
    text->setDimensions(Size(pts(840), pts(160)));
    text->setAlignment(TextHAlign::Center, TextVAlign::Center);
    _panel->addChild(text.get(), 2);
    text->setPosition(Vec2(pts(PANEL_W / 2), pts(PANEL_H - 390)));

    // The buttons are descendants of this layer and keep the callback. A strong reference in it
    // would form a ring that never frees the layer; the weak one is locked just for the length of
    // the call.
    WeakRef<layerBoostUnlocked> weak(this);
    auto closeThis = [weak] {
        if (RefPtr<layerBoostUnlocked> self = weak.lock()) self->closeLayer();
    };
    RefPtr<Node> closePicture = makeSprite(key, ResourceName::STARTCLOSE);
    closePicture->setScale(0.5f);
    auto close = NodeButton::create(closePicture.get(), true);
    // button() finds the button by this tag among the direct children of _panel, so it must not be
    // moved into a deeper node.
    close->setTag(CLOSE_TAG);
    close->setTouchEndCallBack(closeThis);
    _panel->addChild(close.get(), 3);
    close->setPosition(Vec2(pts(PANEL_W - 40), pts(PANEL_H - 40)));

    RefPtr<Node> green = makePanel(key, ResourceName::GREENSCALE9, Rect(pts(40), pts(30), pts(20), pts(20)), Size(pts(240), pts(96)));
    RefPtr<Node> ok = makeSprite(key, ResourceName::OK);
    ok->setScale(0.5f);
    green->addChild(ok.get());
    // Centring works from the parent, so it has to come after addChild.
    LayoutUtil::layoutParentCenter(ok.get());
    auto okButton = NodeButton::create(green.get());
    okButton->setTag(OK_TAG);
    okButton->setTouchEndCallBack(closeThis);
    _panel->addChild(okButton.get(), 3);
    okButton->setPosition(Vec2(pts(PANEL_W / 2), pts(80)));
}

void layerBoostUnlocked::onEnter() {
    // Straight up: none of the popups' bounce or sound.
    BaseLayer::onEnter();
    // Set here because this override goes past layerPop::onEnter straight to BaseLayer.
    _enableClose = true;
}

void layerBoostUnlocked::CloseFunc() { customManager().decLayerGray(); }

// Null for an unknown tag, and also when the child with that tag is not a NodeButton.
NodeButton* layerBoostUnlocked::button(int tag) const {
    return _panel ? dynamic_cast<NodeButton*>(_panel->getChildByTag(tag)) : nullptr;
}

}  // namespace vex
