/*
 * Plays a timed water effect and triggers two board actions along the way. The constructor starts
 * the whole timeline: the particle rises, burst() runs at 1 s and finish() at 4 s. The board is
 * looked up afresh for each of these, and the effect runs through even without a particle or a
 * board.
 */
#include "app/level/layerPower.h"

#include "app/AppGlobals.h"
#include "app/GameManager/AudioManager.h"
#include "app/GameManager/CustomManager.h"
#include "app/GameManager/ParticleManager.h"
#include "app/define/AudioType.h"
#include "app/level/BackGround.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/action/ActionInstant.h"
#include "engine/core/action/ActionInterval.h"
#include "engine/core/scene/Director.h"

namespace vex {

namespace {
// Looked up at each step: the level screen may have gone meanwhile.
vex::LogicLayer* board() {
    auto* screen = dynamic_cast<BackGround*>(customManager().getLayerBackground());
    return screen ? screen->LogicLayer.get() : nullptr;
}
}  // namespace

RefPtr<layerPower> layerPower::create() { return RefPtr<layerPower>(new layerPower()); }

layerPower::layerPower() {
    // The back key must not end the show early, since finish() is what lowers the curtain and
    // clears the board.
    setKeyBackClickEnabled(false);
    const Size visible = Director::getInstance()->getVisibleSize();
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(visible);
    audioManager().playAudioByKey(AudioType::waterPower);
    if (RefPtr<ParticleSystem> water = particleManager().getParticle("waterpower")) {
        water->setPosition(Vec2(visible.width / 2, 0.f));
        addChild(water.get(), 1);
        _particle = water;
        WeakRef<ParticleSystem> weakWater(water.get());
        water->runAction(Sequence::create(MoveTo::create(RISE_SECONDS, Vec2(visible.width / 2, 0.55f * visible.height)),
                                          CallFunc::create([weakWater] {
                                              // Once risen, after 0.5 s, the water loses its
                                              // gravity and the particles drift freely until the
                                              // burst.
                                              if (RefPtr<ParticleSystem> p = weakWater.lock()) p->setGravity(Vec2::ZERO);
                                          }))
                             .get());
    }
    WeakRef<layerPower> weak(this);
    // The second delay counts from the burst: 4 - 1 = 3 s, which puts finish() 4 s after the
    // start.
    runAction(Sequence::create(DelayTime::create(BURST_AT), CallFunc::create([weak] {
                                   if (RefPtr<layerPower> self = weak.lock()) self->burst();
                               }),
                               DelayTime::create(END_AT - BURST_AT), CallFunc::create([weak] {
                                   if (RefPtr<layerPower> self = weak.lock()) self->finish();
                               }))
                  .get());
}

void layerPower::burst() {
    if (_particle) {
        _particle->setSpeed(BURST_SPEED);
        // Two more seconds of emission from now, then it goes with its last particle.
        _particle->setDuration(_particle->getElapsed() + BURST_EMIT_SECONDS);
        _particle->setAutoRemoveOnFinish(true);
    }
    if (vex::LogicLayer* b = board()) b->allSpecial();
}

void layerPower::finish() {
    // Removal from the parent may drop the last other reference, so this one keeps the layer alive
    // until the function returns.
    RefPtr<layerPower> hold(this);
    removeFromParent();
    customManager().decLayerGray();
    if (vex::LogicLayer* b = board()) b->clearAll();
}

}  // namespace vex
