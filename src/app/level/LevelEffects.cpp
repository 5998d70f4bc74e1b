/*
 * Shows short board effects by borrowing armatures and particle systems from the shared managers
 * and adding them to a node. Armatures go back to their manager under the code they were borrowed
 * with once their animation completes, while particles remove themselves. When nothing can be
 * borrowed, the call shows nothing. The only state kept between calls is the flag that alternates
 * the one-cell effects.
 */
#include "app/level/LevelEffects.h"

#include "app/GameManager/ArmatureManager.h"
#include "app/GameManager/ParticleManager.h"
#include "app/define/ObsCollection.h"
#include "app/sprites/BoardNodeAdapter.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/scene/Node.h"

namespace vex {

namespace {
using O = ObsCollection;
}  // namespace

void LevelEffects::runSingle(Vec2 pos, int type, BoardNodeView* parent, std::function<void(const std::string&)> onFrameEvent) {
    // The flag flips only for the types that have two variants. A plain removal, a grass one and
    // another plain one, starting with the flag true, play backeffect1, grassEli and backeffect2.
    int code = singleEffect ? O::backeffect1 : O::backeffect2;
    if (type == O::special) {
        code = O::specialEffect;
    } else if (type == O::grass) {
        code = O::grassEli;
    } else if (type == O::changeBall) {
        code = singleEffect ? O::cloudEli1 : O::cloudEli2;
        singleEffect = !singleEffect;
    } else {
        singleEffect = !singleEffect;
    }
    RefPtr<Armature> effect = armatureManager().getArmature(code);
    if (!effect) return;
    effect->setAnchorPoint(Vec2(0.5f, 0.5f));
    // An effect inside the parent's node sits at that node's origin and moves with it, so pos is
    // not used. Any other parent, null included, falls back to pos.
    auto* adapter = dynamic_cast<BoardNodeAdapter*>(parent);
    if (adapter && adapter->node()) {
        effect->setPosition(Vec2::ZERO);
        adapter->node()->addChild(effect.get(), 100);
    } else {
        effect->setPosition(pos);
        _on.addChild(effect.get(), 100);
    }
    if (onFrameEvent)
        effect->getAnimation()->setFrameEventCallFunc(
            [onFrameEvent](Armature*, const std::string& name, int) { onFrameEvent(name); });
    // The code is captured by value, since the callback runs long after this call has returned.
    effect->getAnimation()->setMovementEventCallFunc([code](Armature* a, MovementEventType t, const std::string&) {
        if (t == MovementEventType::Complete) armatureManager().recycleArmature(a, code);
    });
    effect->getAnimation()->playWithIndex(0, 0);
}

// Two copies start from the same point and one is mirrored, so the sweep leaves to both sides.
// Direction 2 turns both by 90 degrees; other values leave them level. Both play the same
// animation from the same moment, so the end of the second one returns the pair.
void LevelEffects::runLine(Vec2 pos, int direction, bool variant) {
    const int code = variant ? O::sixiaohuhuan : O::lineeffect;
    RefPtr<Armature> a = armatureManager().getArmature(code);
    RefPtr<Armature> b = armatureManager().getArmature(code);
    if (!a || !b) return;
    for (Armature* e : {a.get(), b.get()}) {
        e->setPosition(pos);
        _on.addChild(e, 1000);
        if (direction == 2) e->setRotation(90.f);
        e->getAnimation()->playWithIndex(0, 0);
    }
    a->setScaleX(-1.f);
    Armature* first = a.get();
    b->getAnimation()->setMovementEventCallFunc([code, first](Armature* second, MovementEventType t, const std::string&) {
        if (t != MovementEventType::Complete) return;
        armatureManager().recycleArmature(first, code);
        armatureManager().recycleArmature(second, code);
    });
}

void LevelEffects::runCircle(Vec2 pos, float scale) {
    RefPtr<Armature> e = armatureManager().getArmature(O::specialEffect);
    if (!e) return;
    e->setPosition(pos);
    // The size is halved: 3 draws the burst at 1.5. With 0 or less the armature's scale is left
    // alone.
    if (scale > 0.f) e->setScale(scale / 2.f);
    _on.addChild(e.get(), 1000);
    e->getAnimation()->setMovementEventCallFunc([](Armature* a, MovementEventType t, const std::string&) {
        if (t == MovementEventType::Complete) armatureManager().recycleArmature(a, O::specialEffect);
    });
    e->getAnimation()->playWithIndex(0, 0);
}

void LevelEffects::runParticle(int code, Vec2 pos) {
    // Codes other than these three have no particle and are ignored.
    const char* key = code == O::bubble ? "bubbleEffect" : code == O::spidernetwhite ? "zhizhudi" : code == O::water ? "rock" : nullptr;
    if (!key) return;
    if (RefPtr<ParticleSystem> p = particleManager().lendParticle(key)) {
        p->setAutoRemoveOnFinish(true);
        p->setPosition(pos);
        _on.addChild(p.get(), 100);
    }
}

}  // namespace vex
