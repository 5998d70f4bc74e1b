#include "libs/widget/Button.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/scene/Director.h"
#include "engine/core/event/EventDispatcher.h"
#include "libs/resource/ResourceName.h"
#include "libs/util/Util.h"

namespace vex {

RefPtr<Button> Button::create() { return RefPtr<Button>(new Button()); }

Button::Button() : _clickSound(ResourceName::AUDIO_BUBBLE_BTN) { setAnchorPoint(Vec2::ANCHOR_MIDDLE); }

void Button::initTouchRect() {
    if (_touchRect) return;
    const Size& size = getContentSize();
    _touchRect = Rect(-_touchRectExtLeft, -_touchRectExtBottom, size.width + _touchRectExtLeft + _touchRectExtRight,
                      size.height + _touchRectExtBottom + _touchRectExtTop);
}

void Button::setTouchRectExt(float left, float right, float bottom, float top) {
    if (!_touchRect) {
        _touchRectExtLeft = left;
        _touchRectExtRight = right;
        _touchRectExtBottom = bottom;
        _touchRectExtTop = top;
    }
    initTouchRect();
}

void Button::setTouchSwallowEnabled(bool enabled) {
    _isTouchSwallowEnabled = enabled;
    if (_touchListener) _touchListener->setSwallowTouches(enabled);
}

bool Button::hasTouched(float x, float y) {
    initTouchRect();
    // Both forms go through the node's world transform here.
    Vec2 local = convertToNodeSpace(Vec2(x, y));
    const Rect& r = *_touchRect;
    return local.x >= r.origin.x && local.x <= r.origin.x + r.size.width && local.y >= r.origin.y &&
           local.y <= r.origin.y + r.size.height;
}

bool Button::isTouchMoved(const Touch* touch) const {
    return _touchMovedCheckEnabled && Util::isTouchMoved(touch);
}

void Button::activate() {
    if (!_isEnabled || !isVisible() || !_clickHandler) return;
    RefPtr<Button> hold(this);
    ClickHandler handler = _clickHandler;
    handler(this);
}

void Button::onEnter() {
    Node::onEnter();
    if (_touchListener) return;
    _touchListener = EventListenerTouchOneByOne::create();
    _touchListener->setSwallowTouches(_isTouchSwallowEnabled);
    _touchListener->onTouchBegan = [self = WeakRef<Button>(this)](Touch* touch, Event* event) {
        Button* button = self.get();
        return button ? button->onTouchBegan(touch, event) : false;
    };
    _touchListener->onTouchMoved = [self = WeakRef<Button>(this)](Touch* touch, Event* event) {
        if (Button* button = self.get()) button->onTouchMoved(touch, event);
    };
    _touchListener->onTouchEnded = [self = WeakRef<Button>(this)](Touch* touch, Event* event) {
        if (Button* button = self.get()) button->onTouchEnded(touch, event);
    };
    _touchListener->onTouchCancelled = _touchListener->onTouchEnded;
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_touchListener.get(), this);
}

void Button::onExit() {
    if (_touched) {
        unselected();
        _touched = false;
    }
    Node::onExit();
}

bool Button::onTouchBegan(Touch* touch, Event*) {
    if (!isEffectivelyVisible() || !_isEnabled) return false;
    const Vec2& at = touch->getLocation();
    if (!hasTouched(at.x, at.y)) return false;
    _touched = true;
    selected();
    if (_clickSoundEnabled && !_clickSound.empty()) AudioEngine::getInstance()->playEffect(_clickSound);
    return true;
}

void Button::onTouchMoved(Touch* touch, Event*) {
    if (!_touched) return;
    const Vec2& at = touch->getLocation();
    if (hasTouched(at.x, at.y) && !isTouchMoved(touch))
        selected();
    else
        unselected();
}

void Button::onTouchEnded(Touch* touch, Event*) {
    if (!_touched) return;
    _touched = false;
    unselected();
    const Vec2& at = touch->getLocation();
    if (hasTouched(at.x, at.y) && !isTouchMoved(touch)) activate();
}

}  // namespace vex
