#pragma once
// The water-bottle meter of the tournament boards: collected fish fill it,
// a full bottle shines, and draining it sets off the water power. Each
// drain makes a fish worth less. Water is counted in whole half-units
// (200 fill the bottle), so a bottle always reaches exactly full.
#include <cstdint>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/event/EventListener.h"
#include "engine/core/scene/Node.h"
#include "engine/media/ClippingNode.h"
#include "libs/resource/ResourceKey.h"

namespace vex {

class bottleSprite : public Node {
public:
    static constexpr int FULL_UNITS = 200;  // half-units of a full bottle
    static constexpr float MIN_SURFACE = -50.f;

    static RefPtr<bottleSprite> create(ResourceKey* key);

    // Adds collected water: n less half a unit per drain so far.
    void inc(double n);
    // Drains a full bottle.
    void clear();
    bool notFull() const { return !_isFull; }

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

    // Touches on a tap: shake when not full, drain when full.
    bool onTouchBegan(Touch* touch, Event* event);
    void onTouchEnded(Touch* touch, Event* event);

    double getDest() const { return _dest; }
    double getCur() const { return _cur; }
    int getDestUnits() const { return _destUnits; }
    bool isUp() const { return _isUp; }
    bool isFull() const { return _isFull; }
    int getClearTime() const { return _clearTime; }
    bool touchesOn() const { return _touchOn; }
    Node* getBottle() const { return _bottle.get(); }
    Node* getWater() const { return _water.get(); }
    Node* getFish() const { return _fish.get(); }
    Node* getStreak() const { return _streak.get(); }
    SkeletonAnimation* getShine() const { return _shine.get(); }
    float getDx() const { return _dx; }

    const char* typeName() const override { return "bottleSprite"; }

private:
    explicit bottleSprite(ResourceKey* key) : _resKey(key) {}
    void build();
    RefPtr<Node> sprite(const char* name);
    void show(double p);
    void setFish(const char* name);
    void startShine();
    void shake();

    RefPtr<ResourceKey> _resKey;
    RefPtr<Node> _bottle;
    RefPtr<ClippingNode> _clip;
    RefPtr<Node> _water;
    RefPtr<Node> _streak;
    RefPtr<Node> _fish;
    RefPtr<SkeletonAnimation> _shine;
    RefPtr<EventListenerTouchOneByOne> listener;
    double _dest = 0;
    double _cur = 0;
    int _destUnits = 0;
    bool _isUp = true;
    bool _isFull = false;
    int _clearTime = 0;
    float _dx = 0;
    bool _touchOn = true;
};

}  // namespace vex
