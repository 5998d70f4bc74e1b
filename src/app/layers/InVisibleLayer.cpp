/*
 * Covers the visible area with a layer that claims touches, while a flag decides whether they stop
 * there. The flag outlives the listener, which exists between onEnter and onExit, so a choice made
 * off screen takes effect at the next entry.
 */
#include "app/layers/InVisibleLayer.h"

#include "app/GameManager/ConstantsManager.h"
#include "engine/core/scene/Director.h"
#include "engine/core/event/EventDispatcher.h"

namespace vex {

RefPtr<InVisibleLayer> InVisibleLayer::create() { return RefPtr<InVisibleLayer>(new InVisibleLayer()); }

InVisibleLayer::InVisibleLayer() {
    setTag(ConstantsManager::layerInvisible);
    setContentSize(Director::getInstance()->getVisibleSize());
}

void InVisibleLayer::onEnter() {
    BaseLayer::onEnter();
    _listener = EventListenerTouchOneByOne::create();
    // Swallowing applies to claimed touches alone, so the claim is constant and the flag does the
    // switching.
    _listener->onTouchBegan = [](Touch*, Event*) { return true; };
    _listener->setSwallowTouches(_swallow);
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_listener.get(), this);
}

void InVisibleLayer::onExit() {
    if (_listener) {
        Director::getInstance()->getEventDispatcher()->removeEventListener(_listener.get());
        _listener = nullptr;
    }
    BaseLayer::onExit();
}

void InVisibleLayer::disableTouch() {
    _swallow = true;
    if (_listener) _listener->setSwallowTouches(true);
}

void InVisibleLayer::enableTouch() {
    _swallow = false;
    if (_listener) _listener->setSwallowTouches(false);
}

}  // namespace vex
