/*
 * Runs a popup through opening, open, closing and closed, tracked by three flags. onEnter installs
 * the touch listener and opens the popup, with or without an animation, and both ways end in
 * didOpenPopup. closePopup likewise ends in didClosePopup, either directly or after the mask has
 * faded. That last step calls the close handler and takes the popup off its parent. The animation
 * callbacks hold weak references, so a pending one does not keep the popup alive.
 */
#include "libs/ui/BasePopupLayer.h"

#include "engine/core/action/ActionEase.h"
#include "engine/core/action/ActionInstant.h"
#include "engine/core/action/ActionInterval.h"
#include "engine/core/scene/Director.h"
#include "engine/core/event/EventDispatcher.h"
#include "libs/ui/UIPopupManager.h"

namespace vex {

RefPtr<BasePopupLayer> BasePopupLayer::create() { return RefPtr<BasePopupLayer>(new BasePopupLayer()); }

BasePopupLayer::BasePopupLayer() {
    _popupType = UIPopupManager::PopupType_Normal;
    setMaskVisible(true);
}

void BasePopupLayer::setMaskVisible(bool visible) {
    _isMaskVisible = visible;
    // The mask is made once and then only shown or hidden, so its colour and opacity survive a
    // hide.
    if (visible && !_maskBg) {
        Size win = Director::getInstance()->getWinSize();
        // As a child, the mask shrinks with the popup. At ten times the window size it still spans
        // three windows when the opening starts at scale 0.3.
        _maskBg = LayerColor::create(Color4B(0, 0, 0, MASK_OPACITY), win.width * 10, win.height * 10);
        _maskBg->setIgnoreAnchorPointForPosition(false);
        _maskBg->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        const Size& own = getContentSize();
        _maskBg->setPosition(own.width / 2, own.height / 2);
        addChild(_maskBg.get());
    }
    if (_maskBg) _maskBg->setVisible(visible);
}

// The alpha becomes the mask's opacity, which showOpenAnim reads as the end value of its fade, so
// a colour set before the popup enters is the one faded to.
void BasePopupLayer::setMaskColor(const Color4B& color) {
    if (!_maskBg) return;
    _maskBg->setColor(Color3B(color.r, color.g, color.b));
    _maskBg->setOpacity(color.a);
}

void BasePopupLayer::onEnter() {
    BaseLayer::onEnter();
    if (!_touchListener) {
        _touchListener = EventListenerTouchOneByOne::create();
        _touchListener->setSwallowTouches(true);
        // The listener is owned by the popup, so a strong reference here would form a cycle.
        _touchListener->onTouchBegan = [self = WeakRef<BasePopupLayer>(this)](Touch* touch, Event* event) {
            BasePopupLayer* popup = self.get();
            return popup ? popup->onTouchBegan(touch, event) : false;
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_touchListener.get(),
                                                                                           this);
    }
    openPopup();
}

void BasePopupLayer::onExit() {
    if (_touchListener) {
        Director::getInstance()->getEventDispatcher()->removeEventListener(_touchListener.get());
        // Cleared so that the next onEnter builds and registers a new listener.
        _touchListener = nullptr;
    }
    BaseLayer::onExit();
}

void BasePopupLayer::cleanup() { BaseLayer::cleanup(); }

// Claims the touch; together with the swallow flag this keeps it from listeners further down.
bool BasePopupLayer::onTouchBegan(Touch*, Event*) { return true; }

void BasePopupLayer::openPopup() {
    // _hasPopup is set only when the opening has finished, so this stops an open popup from
    // replaying its entry.
    if (_hasPopup) return;
    if (_showPopupAnim)
        showOpenAnim();
    else
        didOpenPopup();
}

void BasePopupLayer::showOpenAnim() {
    setScale(OPEN_SCALE_FROM);
    runAction(Sequence::create(EaseBackOut::create(ScaleTo::create(OPEN_SCALE_TIME, 1.f)),
                               CallFunc::create([self = WeakRef<BasePopupLayer>(this)] {
                                   if (BasePopupLayer* popup = self.get()) popup->didOpenPopup();
                               })));
    if (_maskBg && _isMaskVisible) {
        _maskBg->setVisible(true);
        // Read before the opacity is set to 0, because it is where the fade must end: 100, then 0,
        // then back to 100 over 0.2 s with the default mask.
        uint8_t opacity = _maskBg->getOpacity();
        _maskBg->setOpacity(0);
        _maskBg->runAction(FadeTo::create(OPEN_MASK_TIME, opacity));
    }
}

void BasePopupLayer::didOpenPopup() {
    _hasPopup = true;
    _hasClosed = false;
    if (_maskBg && _isMaskVisible) _maskBg->setVisible(true);
}

void BasePopupLayer::closePopup() {
    // _hasPreparedToClose covers the time while the fade runs and _hasClosed is still false, so a
    // second call cannot start another fade.
    if (_hasClosed || _hasPreparedToClose) return;
    _hasPreparedToClose = true;
    if (_showPopupAnim && _maskBg && _isMaskVisible)
        fadeOutMask();
    else
        didClosePopup();
}

void BasePopupLayer::stopSubtree(Node* node) {
    node->stopAllActions();
    node->unscheduleAllCallbacks();
    for (Node* child : node->getChildren()) stopSubtree(child);
}

// Hides the content at once, leaving the mask to fade while the popup itself fades and scales.
// stopSubtree has to come before the new actions, as it would stop them too.
void BasePopupLayer::fadeOutMask() {
    std::vector<Node*> children = getChildren();
    for (Node* child : children) {
        if (child == _maskBg.get()) continue;
        child->setVisible(false);
        child->stopAllActions();
        child->unscheduleAllCallbacks();
    }
    // Stops the opening too, when it still runs; the touch listener stays,
    // so touches are swallowed until the popup is gone.
    stopSubtree(this);
    runAction(Sequence::create(FadeTo::create(CLOSE_FADE_TIME, 0),
                               EaseBackInOut::create(ScaleTo::create(CLOSE_SCALE_TIME, 1.1f))));
    // The mask's 0.2 s fade decides when the popup closes; the popup's own sequence takes 0.1 +
    // 0.1 s, the same time.
    _maskBg->runAction(Sequence::create(FadeTo::create(CLOSE_MASK_TIME, 0), CallFunc::create([self = WeakRef<BasePopupLayer>(this)] {
                                            if (BasePopupLayer* popup = self.get()) popup->didClosePopup();
                                        })));
}

void BasePopupLayer::didClosePopup() {
    if (_hasClosed) return;
    // Keeps the popup alive to the end of this method, even if the handler or the removal drops
    // the last other reference.
    RefPtr<BasePopupLayer> hold(this);
    _hasClosed = true;
    _hasPopup = false;
    // Moved out before the call, so the handler runs once and may set a new one without destroying
    // itself. It runs while the popup has not yet been removed here.
    std::function<void()> handler = std::move(_closePopupHandler);
    _closePopupHandler = nullptr;
    if (handler) handler();
    removeFromParent(true);
}

// Answers true even when a close is already running, so repeated presses are still consumed.
bool BasePopupLayer::onKeyBackClicked() {
    if (!_keyBackClickEnabled) return false;
    closePopup();
    return true;
}

}  // namespace vex
