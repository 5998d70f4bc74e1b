/*
 * Shows a pool picture that play() replaces with the filled one and playRemove() shrinks away
 * before the whole node goes. _pool is the picture currently shown. Both methods leave the
 * removals to the completion callback of a shine armature, and do them at once when there is no
 * such armature.
 */
#include "app/sprites/poolSprite.h"

#include "app/GameManager/ArmatureManager.h"
#include "app/GameManager/ObjectManager.h"
#include "app/define/AudioType.h"
#include "app/define/ObsCollection.h"
#include "app/sprites/SpriteHost.h"
#include "engine/core/action/ActionInstant.h"
#include "engine/core/action/ActionInterval.h"
#include "libs/screen/Screen.h"

namespace vex {

RefPtr<poolSprite> poolSprite::create() {
    RefPtr<poolSprite> node(new poolSprite());
    node->_pool = objectManager().getIconObject(ObsCollection::pool);
    if (node->_pool) {
        node->_pool->setScale(2.f);
        node->_pool->setPosition(centreOffset());
        node->addChild(node->_pool.get());
    }
    return node;
}

Vec2 poolSprite::centreOffset() {
    // At a screen ratio of 1.5 the offset is 96 on both axes.
    float s = static_cast<float>(Screen::getScaleRatio());
    return Vec2(64 * s, 64 * s);
}

bool poolSprite::play() {
    if (_state != EMPTY || !_pool) return false;
    RefPtr<Node> old = _pool;
    RefPtr<Node> filled = objectManager().getIconObject(ObsCollection::pool1);
    // Set before the picture is checked, so the fill counts, and a second play() returns false,
    // even when there is no filled picture.
    _state = FILLED;
    SpriteHost::get().playAudio(AudioType::waterConnect);
    if (!filled) return true;
    filled->setPosition(old->getPosition());
    filled->setScale(0.f);
    addChild(filled.get(), old->getLocalZOrder() + 1);
    filled->runAction(ScaleTo::create(0.2f, 2.f).get());
    _pool = filled;
    RefPtr<Armature> shine = armatureManager().getArmatureWithNoRecycle(ObsCollection::jamshine);
    if (shine) {
        shine->setPosition(centreOffset());
        shine->setScale(2.f);
        filled->addChild(shine.get(), 1);
        // The old picture stays under the growing one until the shine ends, so no gap shows
        // meanwhile; it may be gone by then, hence the weak reference.
        WeakRef<Node> oldWeak(old.get());
        shine->getAnimation()->setMovementEventCallFunc(
            [oldWeak](Armature* a, MovementEventType type, const std::string&) {
                if (type != MovementEventType::Complete) return;
                if (Node* o = oldWeak.get()) o->removeFromParent();
                a->removeFromParent();
            });
        shine->getAnimation()->play("play");
    } else {
        old->removeFromParent();
    }
    return true;
}

void poolSprite::playRemove() {
    RefPtr<Armature> shine = armatureManager().getArmatureWithNoRecycle(ObsCollection::jamshine);
    if (_pool) _pool->runAction(ScaleTo::create(0.4f, 0.f).get());
    if (!shine) {
        removeFromParent();
        return;
    }
    shine->setPosition(centreOffset());
    shine->setScale(2.f);
    // Added to this node and not to the picture, whose shrinking would take the shine with it.
    addChild(shine.get(), 1);
    shine->getAnimation()->setMovementEventCallFunc([this](Armature* a, MovementEventType type, const std::string&) {
        if (type != MovementEventType::Complete) return;
        // Leaving the parent may drop the last reference to this node, so it is held until the
        // callback returns.
        RefPtr<Node> keep(this);
        a->removeFromParent();
        removeFromParent();
    });
    shine->getAnimation()->play("play");
}

}  // namespace vex
