#pragma once
// Actions change a node over time; the ActionManager steps them each frame.
// Timing is exact: an action of d seconds gets update(1) on the frame where
// its elapsed time reaches d (within TIME_EPSILON).
#include "engine/core/scene/Ref.h"

namespace vex {

class Node;

class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;
    static constexpr double TIME_EPSILON = 1e-5;

    virtual void startWithTarget(Node* target);
    // Ends the action; the target is dropped.
    virtual void stop();
    virtual void step(float dt) = 0;
    // Progress t in [0, 1].
    virtual void update(float t);
    virtual bool isDone() const = 0;
    virtual RefPtr<Action> clone() const = 0;

    Node* getTarget() const { return _target; }
    Node* getOriginalTarget() const { return _originalTarget; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

protected:
    friend class ActionManager;
    Action() = default;

    Node* _target = nullptr;
    Node* _originalTarget = nullptr;
    int _tag = INVALID_TAG;
};

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }
    void setDuration(float duration) { _duration = duration; }
    RefPtr<Action> clone() const override = 0;

protected:
    explicit FiniteTimeAction(float duration) : _duration(duration < 0.f ? 0.f : duration) {}
    float _duration = 0.f;
};

// An action over a duration; its elapsed time is kept in double.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    double getElapsed() const { return _elapsed; }
    // Time stepped past the end (for repeats that keep the leftover).
    double getOvershoot() const;

protected:
    explicit ActionInterval(float duration) : FiniteTimeAction(duration) {}
    double _elapsed = 0.0;
};

// Happens at once: update(1) on its first step.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return _done; }
    void update(float t) override;

protected:
    ActionInstant() : FiniteTimeAction(0.f) {}
    // The instant's effect.
    virtual void execute() = 0;

private:
    bool _done = false;
};

}  // namespace vex
