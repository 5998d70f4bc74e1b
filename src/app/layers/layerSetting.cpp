/*
 * Lays out the popup once in the constructor and then only reacts to taps. Widgets are children of
 * the panel, which owns them; the raw pointers and the tag lookup in button() merely find them
 * again. Edit handles its tap through its own callback, while the close cross and the two switches
 * are hit-tested in touchEnded by a listener that lives from onEnter to onExit. Player data is
 * read from UserData() when a label is built or refreshed, so a changed name shows only after
 * onLogoutFb.
 */
#include "app/layers/layerSetting.h"

#include "app/AppGlobals.h"
#include "app/GameManager/ConstantsManager.h"
#include "app/GameManager/CustomManager.h"
#include "app/MyTool/MyLabel.h"
#include "app/MyTool/NodeButton.h"
#include "app/MyTool/audioSprite.h"
#include "app/Struct/StructUserData.h"
#include "app/MyTool/PanelArt.h"
#include "app/sprites/avatorSprite.h"
#include "engine/core/action/ActionInstant.h"
#include "engine/core/action/ActionInterval.h"
#include "engine/core/event/EventDispatcher.h"
#include "engine/core/event/Touch.h"
#include "engine/core/scene/Director.h"
#include "libs/layout/LayoutUtil.h"
#include "libs/localization/LocalizationKeys.h"
#include "libs/resource/ResourceName.h"
#include "libs/screen/Screen.h"

namespace vex {

namespace {
// Layout units, turned into screen sizes by pts(). Upper widgets are placed from the top edge: the
// avatar's height of PANEL_H - 170 is 287 above the bottom.
constexpr float PANEL_W = 504.f;
constexpr float PANEL_H = 457.f;
}  // namespace

RefPtr<layerSetting> layerSetting::create() { return RefPtr<layerSetting>(new layerSetting()); }

layerSetting::layerSetting() {
    setTag(ConstantsManager::layerSetting);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Size(pts(PANEL_W), pts(PANEL_H)));
    _panel = addTitledPanel(this, getResourceKey(), localizedText(LocalizationKeys::setting), 38.f, TEXT_COLOUR);

    addCornerCross(_panel, getResourceKey(), TAG_CLOSE);

    auto avatar = avatorSprite::create(getResourceKey(), UserData().getFacebookInfo());
    avatar->setTag(TAG_AVATAR);
    avatar->setScale(1.4f);
    avatar->setPosition(pts(120), pts(PANEL_H - 170));
    _panel->addChild(avatar.get(), 2);

    auto name = MyLabel::create(UserData().getName(), "", 30);
    name->setColor(TEXT_COLOUR);
    name->setAnchorPoint(Vec2(0.f, 0.5f));
    name->setPosition(pts(210), pts(PANEL_H - 135));
    _panel->addChild(name.get(), 2);
    _name = name.get();

    RefPtr<Node> green = makePanel(getResourceKey(), ResourceName::GREENSCALE9, Rect(pts(40), pts(30), pts(20), pts(20)),
                                   Size(pts(266), pts(92)));
    auto editText = MyLabel::create("编辑", "", 40);
    green->addChild(editText.get(), 1);
    LayoutUtil::layoutParentCenter(editText.get());
    auto edit = NodeButton::create(green.get());
    edit->setTag(TAG_EDIT);
    edit->setSwallow(true);
    edit->setScale(0.55);
    edit->setAnchorPoint(Vec2(0.f, 0.5f));
    edit->setPosition(pts(210), pts(PANEL_H - 205));
    // The button is a descendant of this layer, so its callback holds the layer weakly to avoid an
    // ownership cycle.
    WeakRef<layerSetting> weak(this);
    edit->setTouchEndCallBack([weak] {
        if (RefPtr<layerSetting> self = weak.lock()) self->onEdit();
    });
    _panel->addChild(edit.get(), 3);

    RefPtr<Node> line = makeSprite(getResourceKey(), ResourceName::SHOPLINE);
    line->setScale(pts(1.f));
    line->setPosition(pts(PANEL_W / 2), pts(PANEL_H - 275));
    _panel->addChild(line.get(), 1);

    auto sound = audioSprite::create(audioSprite::SOUND);
    sound->setTag(TAG_SOUND);
    // Switches sit 120 units either side of the middle: 252 - 120 = 132 for sound and 252 + 120 =
    // 372 for music.
    sound->setPosition(pts(PANEL_W / 2 - 120), pts(90));
    _panel->addChild(sound.get(), 3);
    _sound = sound.get();
    auto music = audioSprite::create(audioSprite::MUSIC);
    music->setTag(TAG_MUSIC);
    music->setPosition(pts(PANEL_W / 2 + 120), pts(90));
    _panel->addChild(music.get(), 3);
    _music = music.get();
}

// Gives null both for an unused tag and for a child that is not a NodeButton, so callers test the
// result.
NodeButton* layerSetting::button(int tag) const { return dynamic_cast<NodeButton*>(_panel->getChildByTag(tag)); }

void layerSetting::onLogoutFb() {
    if (_name) _name->setString(UserData().getName());
}

void layerSetting::onEdit() {
    // The editor opens only while this popup may be closed, so taps at other times are dropped.
    if (!isCloseEnabled()) return;
    customManager().addLayerEditProfile();
}

void layerSetting::onEnter() {
    layerPop::onEnter();
    if (NodeButton* edit = button(TAG_EDIT)) {
        // Starts from nothing before the bump. The qualified call runs Node's own setScale,
        // whatever NodeButton does in its version.
        edit->Node::setScale(0.f);
        edit->runBump(nullptr, 0.2f);
    }
    for (Node* sw : {static_cast<Node*>(_sound), static_cast<Node*>(_music)}) {
        sw->setScale(0.f);
        // Waits 0.2 s, overshoots to 1.1 and settles at 1, so the switches are at full size 0.5 s
        // after entering.
        sw->runAction(Sequence::create(DelayTime::create(0.2f), ScaleTo::create(0.2f, 1.1f), ScaleTo::create(0.1f, 1.f)).get());
    }
    WeakRef<layerSetting> weak(this);
    _listener = listenForTaps(this, [weak](const Vec2& p) {
        if (RefPtr<layerSetting> self = weak.lock()) self->touchEnded(p);
    });
}

void layerSetting::onExit() {
    dropListener(_listener);
    layerPop::onExit();
}

// The knobs swallow their own taps, so a tap reaching here off a knob flips
// the switch once.
void layerSetting::touchEnded(const Vec2& worldPoint) {
    // The cross is tested first and returns, so one tap can't both close the popup and flip a
    // switch.
    if (NodeButton* close = button(TAG_CLOSE); close && close->isInButton(worldPoint)) {
        closeLayer();
        return;
    }
    for (audioSprite* sw : {_music, _sound})
        if (sw && sw->isInButton(worldPoint)) {
            sw->setState(!sw->getState());
            return;
        }
}

void layerSetting::CloseFunc() { customManager().decLayerGray(); }

}  // namespace vex
