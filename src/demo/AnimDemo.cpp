/*
 * Puts an armature, a skeleton and a touch listener on the given parent as a small showcase of
 * animation, particles and sound. Each tap leaves a particle burst at the finger and plays a
 * click. An animation that fails to load is skipped and the rest is still set up.
 */
#include "demo/AnimDemo.h"

#include <string>

#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/runner/AppRunner.h"
#include "engine/core/scene/Director.h"
#include "engine/core/event/EventDispatcher.h"
#include "engine/core/event/EventListener.h"
#include "engine/core/event/Touch.h"

namespace vex {

void AnimDemo::addTo(Node* parent) {
    Size size = Director::getInstance()->getVisibleSize();

    ArmatureDataManager::getInstance()->addArmatureFileInfo("images/animals/flaAnimal/cat_output/cat_output.xml");
    if (RefPtr<Armature> cat = Armature::create("mao_1")) {
        cat->setPosition(size.width * 0.25f, size.height * 0.65f);
        cat->getAnimation()->play("tishi", 1);
        parent->addChild(cat.get(), 3, TAG_ARMATURE);
    }

    if (RefPtr<SkeletonAnimation> shine = SkeletonAnimation::createWithFile("spine/skeleton.json")) {
        shine->setPosition(size.width * 0.75f, size.height * 0.65f);
        shine->setAnimation(0, "chuxian", false);
        // Queued behind the first animation on track 0, so the looping one starts when that has
        // played once.
        shine->addAnimation(0, "xunhuan", true);
        // Track 1 runs alongside track 0 instead of replacing it.
        shine->setAnimation(1, "texiao", true);
        parent->addChild(shine.get(), 3, TAG_SKELETON);
    }

    // In a window the click is heard; headless runs stay on the silent backend.
    AudioEngine* audio = AudioEngine::getInstance();
    if (AppRunner::currentOptions().mode == DisplayMode::Window && std::string(audio->backendName()) == "silent")
        audio->open();
    audio->preloadEffect("audio/click.mp3");
    auto listener = EventListenerTouchOneByOne::create();
    // The touch must be claimed here, or onTouchEnded would not be called.
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    // The listener keeps a weak reference, so it does not hold the parent alive and a tap after
    // its end does nothing.
    WeakRef<Node> weak(parent);
    listener->onTouchEnded = [weak](Touch* touch, Event*) {
        Node* host = weak.get();
        if (!host) return;
        if (RefPtr<ParticleSystem> burst = ParticleSystem::create("images/cabbagefragment/baokai_xingxing.plist")) {
            // Finished bursts remove themselves; otherwise every tap would leave a node behind.
            burst->setAutoRemoveOnFinish(true);
            burst->setPosition(host->convertToNodeSpace(touch->getLocation()));
            host->addChild(burst.get(), 4, TAG_BURST);
        }
        AudioEngine::getInstance()->playEffect("audio/click.mp3");
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, parent);
}

}  // namespace vex
