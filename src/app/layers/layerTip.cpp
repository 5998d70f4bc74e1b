/*
 * Builds a centred panel with a title and a wrapped text, then arranges for it to close itself.
 * The constructor resolves the text once, taking it literally or looking it up as a key. Entering
 * the scene starts a one-shot timer and registers a touch listener, and both end in closeLayer.
 * Leaving the scene removes the listener, and CloseFunc lowers the grey curtain.
 */
#include "app/layers/layerTip.h"

#include "app/AppGlobals.h"
#include "app/GameManager/ConstantsManager.h"
#include "app/GameManager/CustomManager.h"
#include "app/MyTool/MyLabel.h"
#include "app/MyTool/PanelArt.h"
#include "engine/core/scene/Director.h"
#include "engine/core/event/EventDispatcher.h"
#include "engine/core/event/Touch.h"
#include "libs/LibsGlobals.h"
#include "libs/layout/LayoutUtil.h"
#include "libs/localization/LocalizationKeys.h"
#include "libs/resource/ResourceName.h"
#include "libs/screen/Screen.h"

namespace vex {

RefPtr<layerTip> layerTip::create(const std::string& text, bool isLiteral) {
    return RefPtr<layerTip>(new layerTip(text, isLiteral));
}

layerTip::layerTip(const std::string& text, bool isLiteral) : _text(isLiteral ? text : localizedText(text)) {
    setTag(ConstantsManager::layerTip);
    const float s = static_cast<float>(Screen::getScaleRatio());
    Size size(554.f * s, 232.f * s);
    RefPtr<Node> panel =
        makePanel(getResourceKey(), ResourceName::BUYBACK, Rect(60.f * s, 100.f * s, 20.f * s, 60.f * s), size);
    setContentSize(size);
    addChild(panel.get());
    LayoutUtil::layoutParentCenter(panel.get());

    auto title = MyLabel::create(localizedText(LocalizationKeys::tip), "", 38);
    addChild(title.get());
    LayoutUtil::layoutParentTop(title.get());

    auto body = MyLabel::create(_text, "", 26);
    body->setMaxLineWidth(400);
    body->setAlignment(TextHAlign::Center, TextVAlign::Center);
    addChild(body.get());
    LayoutUtil::layoutParentCenter(body.get());
}

void layerTip::onEnter() {
    layerPop::onEnter();
    // The callbacks hold only a weak reference, so they don't keep the layer alive, and one that
    // fires after it is gone does nothing.
    WeakRef<layerTip> weak(this);
    scheduleOnce([weak](float) {
        if (RefPtr<layerTip> self = weak.lock()) self->closeLayer();
    }, SHOW_SECONDS, "layerTip.timer");
    _listener = makeSwallowingListener();
    _listener->onTouchBegan = [weak](Touch* touch, Event*) {
        RefPtr<layerTip> self = weak.lock();
        if (!self || !self->getParent()) return false;
        // The bounding box is in the parent's space, so the touch is converted there too. A touch
        // outside returns false and is not claimed, so its end does not close the tip.
        return self->getBoundingBox().containsPoint(self->getParent()->convertToNodeSpace(touch->getLocation()));
    };
    _listener->onTouchEnded = [weak](Touch*, Event*) {
        if (RefPtr<layerTip> self = weak.lock()) self->closeLayer();
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_listener.get(), this);
}

void layerTip::onExit() {
    if (_listener) {
        Director::getInstance()->getEventDispatcher()->removeEventListener(_listener.get());
        _listener = nullptr;
    }
    layerPop::onExit();
}

void layerTip::CloseFunc() { customManager().decLayerGray(); }

}  // namespace vex
