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
// between them, come and go every turn, and the end bonus banner every
// play; all start their first movement when made: they are kept for the
// whole run and lent again once nothing but the pool holds them.
bool isKeptEffect(int code) {
    return code == ObsCollection::specialChoosedEffect || code == ObsCollection::specialChoosedOutEffect ||
           code == ObsCollection::specialLineEffect || code == ObsCollection::pets_frenzy;
}

// A view kept for the whole run, lent again once nothing but its list holds it.
struct KeptView {
    int code;
    std::shared_ptr<BoardNodeAdapter> view;
    Node* node;
};
using KeptViews = std::vector<KeptView>;

KeptViews& keptEffects() {
    static KeptViews kept;
    return kept;
}

// The icons of the board (the cross-and-line pair, fence edges, cat stones)
// are kept for the whole run too.
KeptViews& keptIcons() {
    static KeptViews kept;
    return kept;
}

// The armature as a fresh one: nothing running, no handlers, first place
// and look.
void makeNewEffect(Node& node) {
    auto& a = static_cast<Armature&>(node);
    a.cleanup();
    ArmatureAnimation* animation = a.getAnimation();
    animation->stop();
    animation->setMovementEventCallFunc(nullptr);
    animation->setFrameEventCallFunc(nullptr);
    animation->setSpeedScale(1.f);
    a.resetPlaceAndLook(Vec2::ANCHOR_MIDDLE);
    if (auto* beam = dynamic_cast<LightNing*>(&a)) beam->reset();
}

// The icon sprite as the object manager makes it: half size, nothing
// running, no children, first place and look.
void makeNewIcon(Node& s) {
    s.cleanup();
    s.removeAllChildren();
    s.resetPlaceAndLook(Vec2::ANCHOR_MIDDLE);
    s.setScale(0.5f);
}

// A blank sprite as new: nothing running, no children, first place and look.
void makeNewBlank(Node& s) {
    s.cleanup();
    s.removeAllChildren();
    s.resetPlaceAndLook(Vec2::ANCHOR_MIDDLE);
}

// A free kept view of the code made as new, else a new one from make, kept.
BoardNodeViewPtr lendKept(KeptViews& kept, int code, void (*makeNew)(Node&), RefPtr<Node> (*make)(int code)) {
    for (KeptView& k : kept) {
        if (k.code != code || k.view.use_count() != 1 || k.node->getReferenceCount() != 1) continue;
        makeNew(*k.node);
        return k.view;
    }
    RefPtr<Node> made = make(code);
    if (!made) return wrapOrEmpty(nullptr);
    std::shared_ptr<BoardNodeAdapter> view = BoardNodeAdapter::wrap(made.get());
    kept.push_back({code, view, made.get()});
    return view;
}

// The views of lent particles come and go every turn: they are kept and
// bound to the next particle once no one holds them.
std::vector<std::shared_ptr<BoardNodeAdapter>>& keptParticleViews() {
    static std::vector<std::shared_ptr<BoardNodeAdapter>> kept;
    return kept;
}

RefPtr<Node> newEffect(int code) { return armatureManager().getArmatureWithNoRecycle(code); }
RefPtr<Node> newIcon(int code) { return objectManager().getIconObject(code); }
RefPtr<Node> newBlank(int) { return Sprite::create(); }

// The blank sprites of the cross effects, kept as the icons are.
KeptViews& keptBlanks() {
    static KeptViews kept;
    return kept;
}
}  // namespace

float BoardArtHost::screenScale() const { return static_cast<float>(Screen::getScaleRatio()); }

BoardNodeViewPtr BoardArtHost::makeArmature(int code) {
    if (isKeptEffect(code) && !armatureManager().getOriginName(code).empty()) return lendKept(keptEffects(), code, makeNewEffect, newEffect);
    if (!armatureManager().getOriginName(code).empty())
        return wrapOrEmpty(armatureManager().getArmatureWithNoRecycle(code).get());
    return wrapOrEmpty(objectManager().getObject(code).get());
}

BoardNodeViewPtr BoardArtHost::makeIcon(int code) { return lendKept(keptIcons(), code, makeNewIcon, newIcon); }

BoardNodeViewPtr BoardArtHost::makeBlankSprite() { return lendKept(keptBlanks(), 0, makeNewBlank, newBlank); }

BoardNodeViewPtr BoardArtHost::makeWaterView() { return wrapOrEmpty(waterSprite::create().get()); }

BoardNodeViewPtr BoardArtHost::makePoolView() { return wrapOrEmpty(poolSprite::create().get()); }

BoardNodeViewPtr BoardArtHost::makeStreakTile(int connectDir) {
    return wrapOrEmpty(streakSprite::create(connectDir).get());
}

BoardNodeViewPtr BoardArtHost::makeParticle(const std::string& key) {
    // A free view lets go of its particle first, so the pool may lend it again.
    std::shared_ptr<BoardNodeAdapter>* free = nullptr;
    for (auto& view : keptParticleViews()) {
        if (view.use_count() != 1) continue;
        view->rebind(nullptr);
        if (!free) free = &view;
    }
    RefPtr<ParticleSystem> particle = particleManager().lendParticle(key);
    if (!particle) return wrapOrEmpty(nullptr);
    particle->setAutoRemoveOnFinish(true);
    if (free) {
        (*free)->rebind(particle.get());
        return *free;
    }
    std::shared_ptr<BoardNodeAdapter> view = BoardNodeAdapter::wrap(particle.get());
    keptParticleViews().push_back(view);
    return view;
}

PieceViewPtr BoardArtHost::makePiece(int type) { return pieceViewPool().make(type); }

}  // namespace vex
