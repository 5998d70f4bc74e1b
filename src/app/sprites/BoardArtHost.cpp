#include "app/sprites/BoardArtHost.h"

#include <memory>
#include <vector>

#include "app/GameManager/ArmatureManager.h"
#include "app/GameManager/ObjectManager.h"
#include "app/GameManager/ParticleManager.h"
#include "app/GameModel/LightNing.h"
#include "app/define/ObsCollection.h"
#include "app/armatures/BaseNodeView.h"
#include "app/armatures/PieceViewPool.h"
#include "app/sprites/BoardNodeAdapter.h"
#include "app/sprites/poolSprite.h"
#include "app/sprites/streakSprite.h"
#include "app/sprites/waterSprite.h"
#include "engine/media/Sprite.h"
#include "libs/screen/Screen.h"

namespace vex {

namespace {
// A view that draws nothing when the art is missing, so records go on.
BoardNodeViewPtr wrapOrEmpty(Node* node) {
    if (!node) return BoardNodeAdapter::wrap(Node::create().get());
    return BoardNodeAdapter::wrap(node);
}

// The rings of a special piece and of the pieces it lights, and the beams
// between them, come and go every turn and always start their first
// movement when made: they are kept for the whole run and lent again once
// nothing but the pool holds them.
bool isKeptEffect(int code) {
    return code == ObsCollection::specialChoosedEffect || code == ObsCollection::specialChoosedOutEffect ||
           code == ObsCollection::specialLineEffect;
}

struct KeptEffect {
    int code;
    std::shared_ptr<BoardNodeAdapter> view;
    Armature* armature;
};

std::vector<KeptEffect>& keptEffects() {
    static std::vector<KeptEffect> kept;
    return kept;
}

// The armature as a fresh one: nothing running, no handlers, first place
// and look.
void makeNew(Armature& a) {
    a.cleanup();
    ArmatureAnimation* animation = a.getAnimation();
    animation->stop();
    animation->setMovementEventCallFunc(nullptr);
    animation->setFrameEventCallFunc(nullptr);
    animation->setSpeedScale(1.f);
    a.resetPlaceAndLook(Vec2::ANCHOR_MIDDLE);
    if (auto* beam = dynamic_cast<LightNing*>(&a)) beam->reset();
}

BoardNodeViewPtr lendEffect(int code) {
    for (KeptEffect& kept : keptEffects()) {
        if (kept.code != code || kept.view.use_count() != 1 || kept.armature->getReferenceCount() != 1) continue;
        makeNew(*kept.armature);
        return kept.view;
    }
    RefPtr<Armature> made = armatureManager().getArmatureWithNoRecycle(code);
    if (!made) return wrapOrEmpty(nullptr);
    std::shared_ptr<BoardNodeAdapter> view = BoardNodeAdapter::wrap(made.get());
    keptEffects().push_back({code, view, made.get()});
    return view;
}

// The icons of the board (the cross-and-line pair, fence edges, cat stones)
// are kept for the whole run too, and lent again once nothing but the pool
// holds them.
struct KeptIcon {
    int code;
    std::shared_ptr<BoardNodeAdapter> view;
    Sprite* sprite;
};

std::vector<KeptIcon>& keptIcons() {
    static std::vector<KeptIcon> kept;
    return kept;
}

// The icon sprite as the object manager makes it: half size, nothing
// running, no children, first place and look.
void makeNewIcon(Sprite& s) {
    s.cleanup();
    s.removeAllChildren();
    s.resetPlaceAndLook(Vec2::ANCHOR_MIDDLE);
    s.setScale(0.5f);
}

BoardNodeViewPtr lendIcon(int code) {
    for (KeptIcon& kept : keptIcons()) {
        if (kept.code != code || kept.view.use_count() != 1 || kept.sprite->getReferenceCount() != 1) continue;
        makeNewIcon(*kept.sprite);
        return kept.view;
    }
    RefPtr<Sprite> made = objectManager().getIconObject(code);
    if (!made) return wrapOrEmpty(nullptr);
    std::shared_ptr<BoardNodeAdapter> view = BoardNodeAdapter::wrap(made.get());
    keptIcons().push_back({code, view, made.get()});
    return view;
}
}  // namespace

float BoardArtHost::screenScale() const { return static_cast<float>(Screen::getScaleRatio()); }

BoardNodeViewPtr BoardArtHost::makeArmature(int code) {
    if (isKeptEffect(code) && !armatureManager().getOriginName(code).empty()) return lendEffect(code);
    if (!armatureManager().getOriginName(code).empty())
        return wrapOrEmpty(armatureManager().getArmatureWithNoRecycle(code).get());
    return wrapOrEmpty(objectManager().getObject(code).get());
}

BoardNodeViewPtr BoardArtHost::makeIcon(int code) { return lendIcon(code); }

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
