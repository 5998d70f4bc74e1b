/*
 * Runs the meter as a small state machine driven by update(). inc() only raises the target _dest;
 * update() moves the shown level _cur after it and, when that reaches 1, marks the bottle full and
 * calls startShine(). A tap on a full bottle calls clear(), which reverses the direction through
 * _isUp; update() then lowers _cur below zero, resets the level for the next filling and calls
 * playWater(). Water added while the bottle is full or draining is dropped.
 */
#include "app/sprites/bottleSprite.h"

#include <algorithm>
#include <cmath>

#include "app/define/AudioType.h"
#include "app/sprites/SpriteHost.h"
#include "engine/anim/SkeletonDataCache.h"
#include "engine/core/action/ActionInstant.h"
#include "engine/core/action/ActionInterval.h"
#include "engine/core/scene/Director.h"
#include "engine/core/event/EventDispatcher.h"
#include "engine/core/event/Touch.h"
#include "engine/media/ProgramCache.h"
#include "engine/media/Sprite.h"
#include "libs/LibsGlobals.h"
#include "libs/resource/ResourceManager.h"
#include "libs/resource/ResourceName.h"
#include "libs/screen/Screen.h"

namespace vex {

RefPtr<bottleSprite> bottleSprite::create(ResourceKey* key) {
    RefPtr<bottleSprite> bottle(new bottleSprite(key));
    bottle->build();
    return bottle;
}

RefPtr<Node> bottleSprite::sprite(const char* name) {
    RefPtr<Sprite> s = _resKey && _resKey->isValid() ? _resKey->getSprite(name) : Sprite::create(name);
    // The pictures are artwork pixels, like the points this bottle is laid out in.
    if (s) s->setScale(pts(1));
    return RefPtr<Node>(s.get());
}

void bottleSprite::build() {
    if (_resKey && libs().ResourceManager) libs().ResourceManager->loadSpineDataResource(ResourceName::SPINE_SKELETON, _resKey.get());
    _bottle = sprite(ResourceName::BOTTLE1);
    if (_bottle) addChild(_bottle.get());
    // What is in the clip shows only inside the water shape. By z-order the water is rearmost
    // (-2), then the fish (-1), then the streak (0).
    _clip = ClippingNode::create(sprite(ResourceName::WATERSHAPE).get());
    _clip->setAlphaThreshold(0.05f);
    addChild(_clip.get(), -1);
    _water = sprite(ResourceName::BOTTLE_WATER);
    if (_water) {
        _water->setShaderProgram(ProgramCache::getInstance().getProgram("cut"));
        _clip->addChild(_water.get(), -2);
    }
    setFish(ResourceName::BOTTLE_FISH1);
    _streak = sprite(ResourceName::WATERSTREAK);
    if (_streak) {
        _streak->setShaderProgram(ProgramCache::getInstance().getProgram("move"));
        _clip->addChild(_streak.get(), 0);
    }
    scheduleUpdate();
    show(0);
}

void bottleSprite::setFish(const char* name) {
    // The new fish keeps the old one's height, so a swap does not make it jump; the first one
    // starts at -20 points.
    float y = _fish ? _fish->getPosition().y : pts(-20);
    if (_fish) _fish->removeFromParent();
    _fish = sprite(name);
    if (!_fish) return;
    _fish->setPosition(Vec2(0, y));
    _clip->addChild(_fish.get(), -1);
}

void bottleSprite::show(double p) {
    if (p > 1) return;
    if (_streak) _streak->setPosition(Vec2(0, pts(MIN_SURFACE + 5 + 85 * static_cast<float>(p))));
    if (_fish) _fish->setPosition(Vec2(0, pts(-20 + 20 * static_cast<float>(p))));
    if (_water) _water->setUniform("scale", UniformValue::ofFloat(0.8f - 0.55f * static_cast<float>(p)));
}

void bottleSprite::inc(double n) {
    // Written as !(n > 0) the test also turns away NaN, and the upper bound keeps llround() within
    // range.
    if (!_isUp || _isFull || !(n > 0) || n > 1e6) return;
    // Half-units: a drop of 3 is 6, less one per drain so far.
    long long units = std::llround(n * 2) - _clearTime;
    if (units <= 0) return;
    // With two drains behind it, n = 3 gives 6 - 2 = 4 units, or 0.02 of the bottle. The cap makes
    // a full target exactly 200 / 200 = 1, which update() tests for.
    _destUnits = static_cast<int>(std::min<long long>(FULL_UNITS, _destUnits + units));
    _dest = static_cast<double>(_destUnits) / FULL_UNITS;
}

void bottleSprite::update(float dt) {
    _dx += dt;
    while (_dx > 8) _dx -= 8;
    if (_streak) _streak->setUniform("dx", UniformValue::ofFloat(_dx / 8));

    if (_cur < _dest && _cur >= 0) {
        if (_isUp) {
            // Rises by half a bottle a second. min() lands exactly on _dest, so a target of 1 does
            // reach the full test below.
            _cur = std::min(_cur + dt / 2.0, _dest);
            show(_cur);
        } else {
            // Drains a whole bottle in about a second. A level below zero is not shown; it is the
            // signal for the reset on the next update.
            _cur -= dt;
            if (_cur > 0) show(_cur);
        }
    } else if (_cur < 0) {
        _isUp = true;
        _dest = _cur = 0;
        _destUnits = 0;
        _touchOn = true;
        // Has to come before setFish(), because the new fish inherits the height set here.
        show(0);
        SpriteHost::get().playWater();
        setFish(ResourceName::BOTTLE_FISH1);
    } else if (_cur >= 1 && !_isFull) {
        _isFull = true;
        startShine();
    }
}

// The flying fish and the skeleton are added to the parent, at z-order +2 and +1, so they draw
// above the bottle with the fish on top. Without a parent both are left out.
void bottleSprite::startShine() {
    setFish(ResourceName::BOTTLE_FISH2);
    Node* parent = getParent();
    if (parent) {
        if (RefPtr<Node> copy = sprite(ResourceName::BOTTLE_FISH2)) {
            copy->setPosition(getPosition());
            // The copy is not under this node, so the node's own scale has to be multiplied in.
            copy->setScale(getScale() * pts(1));
            parent->addChild(copy.get(), getLocalZOrder() + 2);
            if (RefPtr<Node> glow = sprite(ResourceName::ENERGYLIGHT)) {
                Size c = copy->getContentSize();
                glow->setPosition(Vec2(c.width / 2, c.height / 2));
                glow->setScale(0);
                copy->addChild(glow.get(), -1);
                glow->runAction(RepeatForever::create(RotateBy::create(1.f, 90.f).get()).get());
                // 0.4 + 0.3 + 1.1 = 1.8 s, the same as the copy's 0.5 s flight and 1.3 s rest, so
                // the glow goes just as the fish sets off home.
                glow->runAction(Sequence::create(DelayTime::create(0.4f), ScaleTo::create(0.3f, 1.f),
                                                 DelayTime::create(1.1f), RemoveSelf::create())
                                    .get());
            }
            Size visible = Director::getInstance()->getVisibleSize();
            Vec2 origin = Director::getInstance()->getVisibleOrigin();
            Vec2 middle = parent->convertToNodeSpace(origin + Vec2(visible.width / 2, visible.height / 2));
            Vec2 home = getPosition();
            auto rock = [] {
                return Sequence::create(RotateBy::create(0.25f, 30.f), RotateBy::create(0.25f, -30.f));
            };
            copy->runAction(Sequence::create(Spawn::create(MoveTo::create(0.5f, middle), rock()),
                                             DelayTime::create(1.3f),
                                             Spawn::create(MoveTo::create(0.5f, home), rock()), RemoveSelf::create())
                                .get());
        }
    }
    if (_bottle) _bottle->setVisible(false);
    if (_water) _water->setVisible(false);
    if (parent && _resKey && _resKey->isValid()) _shine = _resKey->getSkeletonAnimation(ResourceName::SPINE_SKELETON);
    else if (parent) _shine = SkeletonAnimation::createWithFile(ResourceName::SPINE_SKELETON);
    if (_shine) {
        _shine->setScale(pts(1));
        _shine->setPosition(getPosition() + Vec2(0, pts(-74)));
        parent->addChild(_shine.get(), getLocalZOrder() + 1);
        _shine->setAnimation(0, "chuxian", false);
        _shine->addAnimation(0, "xunhuan", true);
        _shine->setAnimation(1, "texiao", true);
    }
}

void bottleSprite::clear() {
    if (!_isFull) return;
    _isFull = false;
    _touchOn = false;
    _isUp = false;
    // Just under the target, so update() takes the draining branch and does not see a level of 1,
    // which would start the shine again.
    _cur = _dest - 0.0001;
    SpriteHost::get().playAudio(AudioType::waterDrop);
    ++_clearTime;
    if (_bottle) _bottle->setVisible(true);
    if (_water) _water->setVisible(true);
    if (_shine) {
        RefPtr<SkeletonAnimation> shine = _shine;
        _shine = nullptr;
        shine->clearTrack(1);
        shine->setAnimation(0, "xiaoshi", false);
        // The skeleton holds this listener, so a strong reference to it here would be a cycle.
        WeakRef<SkeletonAnimation> weak(shine.get());
        shine->setCompleteListener([weak](int track, const std::string& name) {
            SkeletonAnimation* s = weak.get();
            if (!s || track != 0 || name != "xiaoshi") return;
            s->runAction(Sequence::create(DelayTime::create(0.03f), RemoveSelf::create()).get());
        });
    }
}

void bottleSprite::shake() {
    _touchOn = false;
    WeakRef<bottleSprite> self(this);
    // The turns add up to zero (20 - 30 + 15 - 10 + 5), so the bottle ends at the angle it began
    // with. Touches stay off for these 0.75 s so that taps cannot stack shakes.
    runAction(Sequence::create(RotateBy::create(0.15f, 20.f), RotateBy::create(0.3f, -30.f),
                               RotateBy::create(0.15f, 15.f), RotateBy::create(0.1f, -10.f),
                               RotateBy::create(0.05f, 5.f), CallFunc::create([self] {
                                   if (bottleSprite* b = self.get()) b->_touchOn = true;
                               }))
                  .get());
    SpriteHost::get().addLayerSendTip("bottle_tip");
}

bool bottleSprite::onTouchBegan(Touch* touch, Event*) {
    // A full bottle has its picture hidden but must still take the tap, so the node's visibility
    // is asked, not the picture's.
    if (!_touchOn || !_bottle || !isVisible()) return false;
    Vec2 local = _bottle->convertToNodeSpace(touch->getLocation());
    Size s = _bottle->getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= s.width && local.y <= s.height;
}

void bottleSprite::onTouchEnded(Touch*, Event*) {
    if (!_touchOn) return;
    if (_isFull) clear();
    else shake();
}

void bottleSprite::onEnter() {
    Node::onEnter();
    if (listener) return;
    listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener.get(), this);
}

void bottleSprite::onExit() {
    if (listener) Director::getInstance()->getEventDispatcher()->removeEventListener(listener.get());
    listener = nullptr;
    Node::onExit();
}

}  // namespace vex
