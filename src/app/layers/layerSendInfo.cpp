/*
 * Builds a message panel that runs its own course: the constructor queues the pop-in, the wait and
 * the call to closeLayer as one action sequence. Between onEnter and onExit a touch listener can
 * make that same call sooner. Both routes meet in closeLayer, where a flag lets only the first one
 * through and the node removes itself at the end.
 */
#include "app/layers/layerSendInfo.h"

#include "app/MyTool/MyLabel.h"
#include "app/MyTool/PanelArt.h"
#include "engine/core/action/ActionInstant.h"
#include "engine/core/action/ActionInterval.h"
#include "engine/core/scene/Director.h"
#include "engine/core/event/EventDispatcher.h"
#include "libs/layout/LayoutUtil.h"
#include "libs/resource/ResourceName.h"
#include "libs/screen/Screen.h"

namespace vex {

RefPtr<layerSendInfo> layerSendInfo::create(const std::string& text, bool isLiteral) {
    return RefPtr<layerSendInfo>(new layerSendInfo(text, isLiteral));
}

layerSendInfo::layerSendInfo(const std::string& text, bool isLiteral)
    : _text(isLiteral ? text : localizedText(text)) {
    setKeyBackClickEnabled(false);
    // Needed for the fade in closeLayer: it runs on this node alone, and cascading carries the
    // opacity on to the panel, girl and label.
    setCascadeOpacityEnabled(true);
    const float s = static_cast<float>(Screen::getScaleRatio());
    Size size(500.f * s, 102.f * s);
    setContentSize(size);
    RefPtr<Node> panel = makePanel(getResourceKey(), ResourceName::SENDBOTTOM, Rect(), size);
    addChild(panel.get());
    LayoutUtil::layoutParentCenter(panel.get(), 10.f * s, 0.f);

    RefPtr<Node> girl = makeSprite(getResourceKey(), ResourceName::GUIDEGIRL);
    girl->setScale(0.47f * s);
    addChild(girl.get());
    LayoutUtil::layoutParentBottomLeft(girl.get(), -50.f * s, 12.f * s);

    auto label = MyLabel::create(_text, "", isLiteral ? 22.f : 28.f);
    label->setMaxLineWidth(400);
    label->setColor(TEXT_COLOUR);
    label->setAlignment(TextHAlign::Center, TextVAlign::Center);
    addChild(label.get());
    LayoutUtil::layoutParentCenter(label.get());

    Node::setScale(0.f);
    // The sequence belongs to this node, so a strong reference captured in it would keep the node
    // alive through its own action.
    WeakRef<layerSendInfo> weak(this);
    runAction(Sequence::create({ScaleTo::create(0.1f, 1.2f), ScaleTo::create(0.1f, 0.9f), ScaleTo::create(0.05f, 1.1f),
                                ScaleTo::create(0.05f, 1.f), DelayTime::create(2.f), CallFunc::create([weak] {
                                    if (RefPtr<layerSendInfo> self = weak.lock()) self->closeLayer();
                                })})
                  .get());
}

void layerSendInfo::onEnter() {
    BaseLayer::onEnter();
    _listener = makeSwallowingListener();
    // Returning true claims the touch; without it no onTouchEnded would follow.
    _listener->onTouchBegan = [](Touch*, Event*) { return true; };
    WeakRef<layerSendInfo> weak(this);
    _listener->onTouchEnded = [weak](Touch*, Event*) {
        if (RefPtr<layerSendInfo> self = weak.lock()) self->closeLayer();
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_listener.get(), this);
}

void layerSendInfo::onExit() {
    if (_listener) {
        Director::getInstance()->getEventDispatcher()->removeEventListener(_listener.get());
        _listener = nullptr;
    }
    BaseLayer::onExit();
}

void layerSendInfo::closeLayer() {
    if (_closing) return;
    _closing = true;
    // Must come before the new runAction, or it would cancel the fade too. It also drops what is
    // left of the pop-in and its pending close.
    stopAllActions();
    runAction(Sequence::create({Spawn::create({ScaleTo::create(0.2f, 1.2f), FadeTo::create(0.2f, 0)}),
                                RemoveSelf::create()})
                  .get());
}

}  // namespace vex
