/*
 * Picks the bent or the straight conveyor armature by the side given at creation, holds it paused
 * on frame 0, and runs it on playMove(); without an armature the node stays empty and playMove()
 * does nothing.
 */
#include "app/sprites/streakSprite.h"

#include "app/GameManager/ArmatureManager.h"
#include "app/define/ObsCollection.h"

namespace vex {

RefPtr<streakSprite> streakSprite::create(int dir) {
    RefPtr<streakSprite> node(new streakSprite(dir));
    node->_tile = armatureManager().getArmatureWithNoRecycle(node->isBent() ? ObsCollection::csd2 : ObsCollection::csd1);
    if (node->_tile) {
        node->_tile->setScale(0.5f);
        // A tile that has not moved yet shows its first frame.
        node->_tile->getAnimation()->play("play");
        node->_tile->getAnimation()->gotoAndPause(0);
        node->addChild(node->_tile.get());
    }
    return node;
}

void streakSprite::playMove() {
    if (_tile) _tile->getAnimation()->play("play");
}

}  // namespace vex
