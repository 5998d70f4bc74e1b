/*
 * Shows a target's icon with an invisible copy of it on top, which play() flashes as a pulse.
 * create() builds both from the same code, and the counting itself is left to the caller. For the
 * mix target, onEnter() adds a touch listener that lets SpriteHost show the tip, and onExit()
 * takes it away again.
 */
#include "app/sprites/targetSprite.h"

#include "app/GameManager/ObjectManager.h"
#include "app/define/ObsCollection.h"
#include "app/sprites/SpriteHost.h"
#include "engine/core/action/ActionInterval.h"
#include "engine/core/scene/Director.h"
#include "engine/core/event/EventDispatcher.h"
#include "engine/core/event/Touch.h"

namespace vex {

RefPtr<targetSprite> targetSprite::create(int code, int count) {
    RefPtr<targetSprite> target(new targetSprite(code, count));
    target->_icon = objectManager().getIconObject(code);
    if (target->_icon) {
        Size s = target->_icon->getContentSize();
        float scale = target->_icon->getScale();
        // The node takes the icon's scaled size, so a 100 wide icon at scale 0.5 gives a 50 wide
        // target with the icon centred at 25.
        target->setContentSize(Size(s.width * scale, s.height * scale));
        target->setAnchorPoint(Vec2(0.5f, 0.5f));
        target->_icon->setPosition(Vec2(s.width * scale / 2, s.height * scale / 2));
        target->addChild(target->_icon.get());
        if ((target->_copy = objectManager().getIconObject(code))) {
            target->_copy->setScale(1.f);
            target->_copy->setOpacity(0);
            // The copy is a child of the icon and inherits its scale, so it is placed by the
            // unscaled size and covers the icon exactly at scale 1.
            target->_copy->setPosition(Vec2(s.width / 2, s.height / 2));
            target->_icon->addChild(target->_copy.get());
        }
    }
    return target;
}

void targetSprite::play() {
    if (!_copy) return;
    // A pulse still running is stopped and its opacity and scale reset, so pieces arriving quickly
    // each start a full pulse.
    _copy->stopAllActions();
    _copy->setOpacity(255);
    _copy->setScale(1.f);
    _copy->runAction(Spawn::create(Sequence::create(ScaleTo::create(0.2f, 1.7f), ScaleTo::create(0.15f, 1.5f)),
                                   FadeTo::create(0.2f, 0))
                         .get());
}

std::string targetSprite::tipText() const {
    return "Target: eliminate " + std::to_string(num) + " special animals with line or area crash power.";
}

bool targetSprite::onTouchBegan(Touch* touch, Event*) {
    if (!_icon) return true;
    // The point is in the icon's own unscaled space, hence the test against the raw content size.
    Vec2 local = _icon->convertToNodeSpace(touch->getLocation());
    Size s = _icon->getContentSize();
    if (local.x >= 0 && local.y >= 0 && local.x <= s.width && local.y <= s.height)
        SpriteHost::get().showTargetTip(tipText());
    return true;
}

void targetSprite::onEnter() {
    Node::onEnter();
    if (type != ObsCollection::mix || listener) return;
    listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener.get(), this);
}

void targetSprite::onExit() {
    // The listener holds a raw this, so it must go when the node leaves the scene; clearing it
    // lets the next onEnter() register again.
    if (listener) Director::getInstance()->getEventDispatcher()->removeEventListener(listener.get());
    listener = nullptr;
    Node::onExit();
}

}  // namespace vex
