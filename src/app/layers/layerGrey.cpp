/*
 * Covers the visible area with half-transparent black and claims each touch that reaches it, with
 * the constructor's flag deciding whether listeners behind it still get that touch. The listener
 * exists only between onEnter and onExit.
 */
#include "app/layers/layerGrey.h"

#include "app/GameManager/ConstantsManager.h"
#include "engine/core/scene/Director.h"
#include "engine/core/event/EventDispatcher.h"

namespace vex {

RefPtr<layerGrey> layerGrey::create(bool swallow) { return RefPtr<layerGrey>(new layerGrey(swallow)); }

layerGrey::layerGrey(bool swallow)
    : LayerColor(Color4B(0, 0, 0, 255), Director::getInstance()->getVisibleSize()), _swallowTouchEnabled(swallow) {
    setTag(ConstantsManager::layerGrey);
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(Vec2(0.f, 0.f));
    // Replaces the full alpha given to the base class: 127 of 255 is about half.
    setOpacity(127);
}

void layerGrey::onEnter() {
    LayerColor::onEnter();
    _listener = EventListenerTouchOneByOne::create();
    // Returning true claims the touch, and swallowing takes effect only for a claimed one.
    _listener->onTouchBegan = [](Touch*, Event*) { return true; };
    _listener->onTouchEnded = [](Touch*, Event*) {};
    _listener->setSwallowTouches(_swallowTouchEnabled);
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_listener.get(), this);
}

void layerGrey::onExit() {
    if (_listener) {
        Director::getInstance()->getEventDispatcher()->removeEventListener(_listener.get());
        _listener = nullptr;
    }
    LayerColor::onExit();
}

}  // namespace vex
