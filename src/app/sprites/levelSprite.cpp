/*
 * Draws a map level in one of three looks. lock() and unLock() both go through setLock(), which
 * picks the look with lookFor() and has show() rebuild the children from nothing. The look and the
 * number depend on level, so setLevel() belongs before these calls; it redraws nothing itself. The
 * node holds its own resource key from construction until cleanup(), and show() draws through that
 * key.
 */
#include "app/sprites/levelSprite.h"

#include <cmath>
#include <cstdlib>

#include "app/GameManager/ArmatureManager.h"
#include "app/Struct/StructUserData.h"
#include "app/define/ObsCollection.h"
#include "app/MyTool/PanelArt.h"
#include "engine/anim/Armature.h"
#include "engine/core/action/ActionInterval.h"
#include "engine/media/LabelAtlas.h"
#include "libs/LibsGlobals.h"
#include "libs/resource/ResourceManager.h"
#include "libs/resource/ResourceName.h"
#include "libs/screen/Screen.h"

namespace vex {

levelSprite::Look levelSprite::lookFor(const LevelEntry& entry, int level, int curLevel, bool gateFlag) {
    if (entry.lock) return Look::Grey;
    // With the gate flag set, the current level looks like any other open one and does not pulse.
    if (level == curLevel && !gateFlag) return Look::Current;
    return Look::Blue;
}

RefPtr<levelSprite> levelSprite::create() { return RefPtr<levelSprite>(new levelSprite()); }

levelSprite::levelSprite() : NodeButton(nullptr, true) {
    auto& manager = libs().ResourceManager;
    _resKey = manager ? manager->createResourceKey() : ResourceKey::create();
    setTouchEffectEnabled(false);
    setClickSoundEnable(false);
    setFuncScaleEnabled(false);
}

void levelSprite::cleanup() {
    NodeButton::cleanup();
    if (!_resKey) return;
    // Moving the key out makes a second cleanup() skip the release, and the local reference keeps
    // the key alive until the manager is done with it.
    RefPtr<ResourceKey> key = std::move(_resKey);
    if (auto& manager = libs().ResourceManager) manager->releaseResourceKey(key.get());
}

void levelSprite::setLock(const LevelEntry& entry) {
    islocked = entry.lock;
    show(lookFor(entry, level, UserData().getCurLevel(), UserData().needUnlock()), entry.lock ? 0 : entry.starNum);
}

void levelSprite::lock() {
    LevelEntry locked;
    locked.lock = true;
    setLock(locked);
}

void levelSprite::unLock() {
    // The frame event may arrive after the node is gone, so the callback holds it weakly.
    WeakRef<levelSprite> weak(this);
    auto open = [weak] {
        RefPtr<levelSprite> self = weak.lock();
        if (!self) return;
        LevelEntry entry;
        entry.lock = false;
        self->setLock(entry);
    };
    RefPtr<Armature> armature = armatureManager().getArmatureWithNoRecycle(ObsCollection::levelUnlock);
    // Without the armature there is no frame event to wait for, so the node opens at once.
    if (!armature) {
        open();
        return;
    }
    armature->setScale(static_cast<float>(Screen::getScaleRatio()));
    armature->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    addChild(armature.get(), (back ? back->getLocalZOrder() : 0) + 1);
    armature->getAnimation()->setFrameEventCallFunc([open](Armature*, const std::string& name, int) {
        if (name == "chuxian") open();
    });
    armature->getAnimation()->setMovementEventCallFunc([](Armature* a, MovementEventType type, const std::string&) {
        if (type == MovementEventType::Complete) a->removeFromParent(true);
    });
    armature->getAnimation()->play("play", 0);
}

void levelSprite::show(Look look, int stars) {
    const float s = static_cast<float>(Screen::getScaleRatio());
    _look = look;
    _stars = stars;
    removeAllChildren();
    _spriteNode = nullptr;
    stopActionByTag(PULSE_ACTION_TAG);
    // A pulse stopped halfway can leave the node at up to 1.1 times its size, so the base scale is
    // put back.
    setScale(scale);

    const char* image = look == Look::Grey      ? ResourceName::GREYLEVEL
                        : look == Look::Current ? ResourceName::CURLEVEL
                                                : ResourceName::BLUELEVEL;
    RefPtr<Node> picture = makeSprite(_resKey.get(), image);
    picture->setScale(s);
    back = picture.get();
    setSpriteNode(picture.get());

    if (look != Look::Grey) {
        const char* digits = look == Look::Current ? ResourceName::LEVELNUMRED : ResourceName::LEVELNUMBLUE;
        if (RefPtr<LabelAtlas> number = _resKey->getLabelAtlas(digits, std::to_string(level), 38, 42, '0')) {
            number->setAnchorPoint(Vec2(0.5f, 0.5f));
            // Digit cells are 38 wide: three of them take about 48 at 0.42, where 0.5 would take
            // 57.
            number->setScale(level >= 100 ? 0.42f : 0.5f);
            number->setPosition(getContentSize().width / 2, getContentSize().height / 2 + 2.f * s);
            number->setTag(NUMBER_TAG);
            addChild(number.get(), 1);
        }
    }
    if (look == Look::Current) {
        RefPtr<ActionInterval> pulse = Sequence::create(
            {ScaleTo::create(1.f, scale * 1.1f), ScaleTo::create(1.f, scale)});
        RefPtr<Action> forever = RepeatForever::create(pulse.get());
        // The tag is how the next show() finds this endless action and stops it.
        forever->setTag(PULSE_ACTION_TAG);
        runAction(forever.get());
    }
    // With no stars the whole row is left out, rather than showing three grey ones.
    if (look != Look::Grey && stars > 0) {
        for (int i = 1; i <= 3; ++i) {
            RefPtr<Node> star = makeSprite(_resKey.get(), i <= stars ? ResourceName::STARYELLOW : ResourceName::STARGREY);
            star->setScale(s);
            star->setAnchorPoint(Vec2(0.5f, 1.f));
            // The outer stars tilt and sit higher. Before the factor s, i = 1 gives 15 degrees at
            // x -40, y -20; i = 2 gives no tilt at 0, -30; i = 3 mirrors the first.
            star->setRotation(15.f * (2 - i));
            star->setPosition(getContentSize().width / 2 + (i - 2) * 40.f * s,
                              (-30.f + std::abs(i - 2) * 10.f) * s);
            star->setTag(STAR_TAG + i - 1);
            addChild(star.get(), 2);
        }
    }
}

}  // namespace vex
