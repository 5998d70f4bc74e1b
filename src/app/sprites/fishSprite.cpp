/*
 * Stacks the ice block, the fish and at most one tagged overlay, and finds them again by tag.
 * setState() builds the stack anew; each play() goes one step down, from 3 to 2 to 1 to 0, and
 * _state drops at once while the animations run on. At 0 further hits are ignored until setState()
 * is called again.
 */
#include "app/sprites/fishSprite.h"

#include "app/GameManager/ArmatureManager.h"
#include "app/GameManager/ObjectManager.h"
#include "app/define/ObsCollection.h"
#include "engine/core/action/ActionInstant.h"
#include "engine/core/action/ActionInterval.h"

namespace vex {

using O = ObsCollection;

RefPtr<fishSprite> fishSprite::create(bool withFish) { return RefPtr<fishSprite>(new fishSprite(withFish)); }

int fishSprite::fishCode(int layers) { return layers >= 3 ? O::fish2 : layers == 2 ? O::fish1 : O::fish; }

// Null when the manager has no picture; the callers then leave the layer out, and the state still
// counts it.
RefPtr<Node> fishSprite::layerImage(int layer) {
    int code = layer == 2 ? (_withFish ? O::ice1 : O::ice3) : (_withFish ? O::ice2 : O::ice4);
    RefPtr<Node> image = objectManager().getIconObject(code);
    if (image) image->setScale(1.1f);
    return image;
}

void fishSprite::setState(int n) {
    if (n < 1 || n > 3) return;
    removeAllChildren();
    if (RefPtr<Armature> block = armatureManager().getArmatureWithNoRecycle(O::breakice)) {
        block->setScale(1.1f);
        addChild(block.get(), 0, BLOCK);
    }
    if (_withFish) {
        if (RefPtr<Node> fish = objectManager().getIconObject(fishCode(n))) {
            fish->setScale(1.f);
            addChild(fish.get(), 1, FISH);
        }
    }
    if (n == 2)
        if (RefPtr<Node> image = layerImage(2)) addChild(image.get(), 2, LAYER2);
    // Only the outermost layer is drawn: at 3 the picture of the second one is absent, and play()
    // adds it when the third breaks.
    if (n == 3)
        if (RefPtr<Node> image = layerImage(3)) addChild(image.get(), 3, LAYER3);
    _state = n;
}

void fishSprite::breakLayer(Node* image) {
    if (!image) return;
    // The picture stays a child for another 0.5 s while it plays out; without its tag,
    // getChildByTag() cannot find it and break it twice.
    image->setTag(-1);
    image->runAction(
        Sequence::create(Spawn::create(Sequence::create(RotateBy::create(0.2f, 30.f), RotateBy::create(0.2f, -40.f),
                                                        RotateBy::create(0.1f, 10.f)),
                                       ScaleTo::create(0.4f, 1.5f), FadeTo::create(0.4f, 0)),
                         RemoveSelf::create())
            .get());
}

void fishSprite::play() {
    if (_state < 1) return;
    if (_state == 1) {
        if (auto* block = dynamic_cast<Armature*>(getChildByTag(BLOCK))) {
            // On the last hit the block goes when its animation completes, while the fish is
            // removed at once.
            block->getAnimation()->setMovementEventCallFunc(
                [](Armature* a, MovementEventType type, const std::string&) {
                    if (type == MovementEventType::Complete) a->removeFromParent();
                });
            block->getAnimation()->play("xiaochu_fei ren wu", 0);
        }
        if (Node* fish = getChildByTag(FISH)) fish->removeFromParent();
    } else if (_state == 2) {
        breakLayer(getChildByTag(LAYER2));
    } else {
        breakLayer(getChildByTag(LAYER3));
        if (RefPtr<Node> image = layerImage(2)) addChild(image.get(), 2, LAYER2);
    }
    --_state;
    changeFish();
}

void fishSprite::changeFish() {
    // After the last hit the state is 0, so the fish that play() removed is not put back.
    if (!_withFish || _state < 1) return;
    Node* old = getChildByTag(FISH);
    float rotation = old ? old->getRotation() : 0.f;
    if (old) old->removeFromParent();
    if (RefPtr<Node> fish = objectManager().getIconObject(fishCode(_state))) {
        fish->setScale(1.f);
        fish->setRotation(rotation);
        addChild(fish.get(), 1, FISH);
    }
}

void fishSprite::shake() {
    if (!_withFish) return;
    Node* fish = getChildByTag(FISH);
    if (!fish) return;
    // The turns add up to zero (-25 + 15 - 10 + 15 - 10 + 15), so the fish ends at its starting
    // angle after 0.9 s.
    fish->runAction(Sequence::create(RotateBy::create(0.3f, -25.f), RotateBy::create(0.1f, 15.f),
                                     RotateBy::create(0.1f, -10.f), RotateBy::create(0.1f, 15.f),
                                     RotateBy::create(0.1f, -10.f), RotateBy::create(0.2f, 15.f))
                        .get());
}

}  // namespace vex
