#include "app/sprites/BoardArtHost.h"

#include "app/GameManager/ArmatureManager.h"
#include "app/GameManager/ObjectManager.h"
#include "app/GameManager/ParticleManager.h"
#include "app/armatures/BaseNodeView.h"
#include "app/armatures/PieceViewPool.h"
#include "app/sprites/BoardNodeAdapter.h"
#include "app/sprites/poolSprite.h"
#include "app/sprites/streakSprite.h"
#include "app/sprites/waterSprite.h"
#include "libs/screen/Screen.h"

namespace vex {

namespace {
// A view that draws nothing when the art is missing, so records go on.
BoardNodeViewPtr wrapOrEmpty(Node* node) {
    if (!node) return BoardNodeAdapter::wrap(Node::create().get());
    return BoardNodeAdapter::wrap(node);
}
}  // namespace

float BoardArtHost::screenScale() const { return static_cast<float>(Screen::getScaleRatio()); }

BoardNodeViewPtr BoardArtHost::makeArmature(int code) {
    if (!armatureManager().getOriginName(code).empty())
        return wrapOrEmpty(armatureManager().getArmatureWithNoRecycle(code).get());
    return wrapOrEmpty(objectManager().getObject(code).get());
}

BoardNodeViewPtr BoardArtHost::makeIcon(int code) { return wrapOrEmpty(objectManager().getIconObject(code).get()); }

BoardNodeViewPtr BoardArtHost::makeWaterView() { return wrapOrEmpty(waterSprite::create().get()); }

BoardNodeViewPtr BoardArtHost::makePoolView() { return wrapOrEmpty(poolSprite::create().get()); }

BoardNodeViewPtr BoardArtHost::makeStreakTile(int connectDir) {
    return wrapOrEmpty(streakSprite::create(connectDir).get());
}

BoardNodeViewPtr BoardArtHost::makeParticle(const std::string& key) {
    RefPtr<ParticleSystem> particle = particleManager().lendParticle(key);
    if (particle) particle->setAutoRemoveOnFinish(true);
    return wrapOrEmpty(particle.get());
}

PieceViewPtr BoardArtHost::makePiece(int type) { return pieceViewPool().make(type); }

}  // namespace vex
