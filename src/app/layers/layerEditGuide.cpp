/*
 * Builds a full-screen popup in which one button drives a two-step flow. The constructor lays out
 * page 1 and keeps raw pointers to the nodes that page 2 has to change, while the child lists own
 * those nodes. A tap on the button reaches onButton, which on page 1 stores a usable name and
 * calls showPage2, and on page 2 clears the pointer nodes and closes. showPage2 reworks the same
 * panel instead of opening another popup, so _page alone decides what a tap means.
 */
#include "app/layers/layerEditGuide.h"

#include <nlohmann/json.hpp>

#include "app/AppGlobals.h"
#include "app/GameManager/ConstantsManager.h"
#include "app/GameManager/CustomManager.h"
#include "app/GameManager/DataManager.h"
#include "app/MyTool/MyLabel.h"
#include "app/MyTool/NodeButton.h"
#include "app/Struct/StructUserData.h"
#include "app/MyTool/PanelArt.h"
#include "app/layers/layerEditProfile.h"
#include "engine/core/action/ActionInterval.h"
#include "engine/core/scene/Director.h"
#include "engine/media/EditBox.h"
#include "libs/layout/LayoutUtil.h"
#include "libs/localization/LocalizationKeys.h"
#include "libs/resource/ResourceName.h"
#include "libs/screen/Screen.h"

namespace vex {

RefPtr<layerEditGuide> layerEditGuide::create() { return RefPtr<layerEditGuide>(new layerEditGuide()); }

layerEditGuide::layerEditGuide() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    const Size visible = Director::getInstance()->getVisibleSize();
    setContentSize(visible);

    RefPtr<Node> back = makeSprite(getResourceKey(), ResourceName::GUIDEBACK2);
    back->setScale(pts(1.f));
    back->setPosition(visible.width / 2, visible.height / 2);
    addChild(back.get(), 1);
    _back = back.get();

    const Vec2 middle(visible.width / 2, visible.height / 2);
    // The panel is sized in plain units and scaled as a whole by pts(1), so its children take
    // positions and sizes without pts. Using pts on them too would apply the factor twice.
    RefPtr<Node> white = makePanel(getResourceKey(), ResourceName::GUIDEWHITEBACK, Rect(), Size(326.f, 194.f));
    white->setScale(pts(1.f));
    white->setPosition(middle.x, middle.y + pts(30));
    addChild(white.get(), 2);
    _white = white.get();

    auto text = MyLabel::create(localizedText(LocalizationKeys::editguide1), "", 22);
    text->setColor(TEXT_COLOUR);
    text->setAlignment(TextHAlign::Center, TextVAlign::Center);
    text->setDimensions(Size(300.f, 0.f));
    text->setScale(2.0);
    text->setPosition(326.f / 2, 194.f - 60.f);
    _white->addChild(text.get(), 1);
    _text = text.get();

    RefPtr<Node> frame = makePanel(getResourceKey(), ResourceName::NAMEBACK, Rect(), Size(278.f, 54.f));
    frame->setPosition(326.f / 2, 55.f);
    _white->addChild(frame.get(), 1);
    _frame = frame.get();
    RefPtr<Node> pen = makeSprite(getResourceKey(), ResourceName::PEN);
    pen->setPosition(278.f - 22.f, 27.f);
    frame->addChild(pen.get(), 1);
    auto box = EditBox::create(Size(228.f, 54.f), MyLabel::SYSTEM_FONT, 22.f);
    box->setTag(TAG_NAME);
    box->setMaxLength(NAME_LIMIT);
    box->setFontColor(TEXT_COLOUR);
    box->setPlaceHolder("你的名字");
    box->setPlaceholderFontSize(25.f);
    // 114 is half the box width of 228, so a box placed by its centre runs from 12 to 240 and
    // stops short of the pen, which is centred at 278 - 22 = 256.
    box->setPosition(12.f + 114.f, 27.f);
    frame->addChild(box.get(), 2);
    _box = box.get();

    _button = makeButton("继续");

    RefPtr<Node> girl = makeSprite(getResourceKey(), ResourceName::GUIDEGIRL);
    girl->setTag(TAG_GIRL);
    girl->setScale(pts(1.f));
    girl->setAnchorPoint(Vec2(0.f, 0.f));
    girl->setPosition(0.f, 0.f);
    addChild(girl.get(), 2);
    _girl = girl.get();
}

// Reads the layer's content size and _back, so both must be set before the first call. The
// returned pointer stays valid because addChild keeps the button after the local reference ends.
NodeButton* layerEditGuide::makeButton(const char* text) {
    RefPtr<Node> green = makePanel(getResourceKey(), ResourceName::GREENSCALE9, Rect(40, 30, 20, 20), Size(246.f, 90.f));
    auto label = MyLabel::create(text, "", 40);
    label->setScale(2.0);
    green->addChild(label.get(), 1);
    LayoutUtil::layoutParentCenter(label.get());
    auto button = NodeButton::create(green.get());
    button->setTag(TAG_BUTTON);
    button->setSwallow(true);
    button->setScale(0.85 * pts(1.f));
    const Vec2 middle(getContentSize().width / 2, getContentSize().height / 2);
    button->setPosition(middle.x, middle.y - _back->getContentSize().height * pts(1.f) / 2 + pts(45));
    // A strong reference here would close a cycle of layer, button, callback and layer, and none
    // of them would be freed. Locking also keeps the layer alive while onButton runs.
    WeakRef<layerEditGuide> weak(this);
    button->setTouchEndCallBack([weak] {
        if (RefPtr<layerEditGuide> self = weak.lock()) self->onButton();
    });
    addChild(button.get(), 3);
    return button.get();
}

void layerEditGuide::onButton() {
    if (!isCloseEnabled()) return;
    if (_page == 2) {
        for (int tag : {TAG_POINTER, TAG_HAND}) removeChildByTag(tag);
        closeLayer();
        return;
    }
    const std::string typed = _box ? _box->getText() : "";
    // Trimming only decides whether the name counts as blank; the text is stored as typed. A blank
    // entry skips the saving and still moves on to page 2, so the name is optional here.
    if (!layerEditProfile::trimText(typed).empty()) {
        StructUserData& user = UserData();
        user.setName(typed);
        user.saveProfile();
        showPage2();
        dataManager().saveData();
        return;
    }
    showPage2();
}

void layerEditGuide::showPage2() {
    _page = 2;
    if (_box) _box->detachWithIME();
    // The edit box and the pen are children of the frame, so hiding it hides all three.
    if (_frame) _frame->setVisible(false);
    _text->setString(localizedText(LocalizationKeys::editguide2));
    _text->setPositionY(194.f / 2);
    // The old button goes first because makeButton gives the new one the same tag and the same
    // place.
    if (_button) _button->removeFromParent(true);
    _button = makeButton("确定");

    const Size visible = Director::getInstance()->getVisibleSize();
    // The negative scale mirrors the picture around its left-edge anchor, so from x =
    // visible.width it extends leftwards into view.
    _girl->setScaleX(-pts(1.f));
    _girl->setPosition(visible.width, 0.f);

    // A copy of the main frame's settings button, at its very place.
    const Vec2 origin = Director::getInstance()->getVisibleOrigin();
    const Vec2 topLeft = convertToNodeSpace(Vec2(origin.x + pts(5), origin.y + pts(135)));
    RefPtr<Node> gear = makeSprite(getResourceKey(), ResourceName::SETTINGBTN);
    gear->setTag(TAG_POINTER);
    gear->setScale(pts(1.f));
    gear->setAnchorPoint(Vec2(0.f, 1.f));
    gear->setPosition(topLeft);
    addChild(gear.get(), 3);
    const Size gs = gear->getContentSize() * pts(1.f);

    RefPtr<Node> hand = makeSprite(getResourceKey(), ResourceName::HAND);
    hand->setTag(TAG_HAND);
    hand->setScale(0.65f * pts(1.f));
    hand->setRotation(-90.f);
    hand->setPosition(topLeft.x + gs.width, topLeft.y);
    addChild(hand.get(), 4);
    // The second move is the exact reverse of the first, so the hand returns to its start each
    // second and does not drift.
    hand->runAction(RepeatForever::create(Sequence::create(MoveBy::create(0.5f, Vec2(-pts(4), -pts(2))),
                                                           MoveBy::create(0.5f, Vec2(pts(4), pts(2)))))
                        .get());
}

void layerEditGuide::CloseFunc() { customManager().decLayerGray(); }

void layerEditGuide::dumpExtra(nlohmann::json& entry) const {
    layerPop::dumpExtra(entry);
    entry["page"] = _page;
}

}  // namespace vex
