/*
 * Gives each easing curve a wrapper action that holds an inner action and takes over its timing.
 * Start, progress and stop are passed on to the inner action, which should not be run on its own
 * at the same time, as both runs would share its state. The subclasses differ in ease, which calls
 * the matching Easing function with the stored rate or period if there is one. Objects come from
 * create, because the constructors are protected.
 */
#pragma once
// Easing: wraps an interval action and reshapes its progress. Every curve
// maps 0 to 0 and 1 to exactly 1.
#include "engine/core/action/ActionInterval.h"

namespace vex {

// The curves, usable on their own.
class Easing {
public:
    // A rate above 1 starts slowly and speeds up, 1 is linear, and a rate between 0 and 1 starts
    // fast.
    static float in(float t, float rate);
    // Rates act the other way round here: above 1 starts fast and slows down.
    static float out(float t, float rate);
    static float inOut(float t, float rate);
    static float sineIn(float t);
    static float sineOut(float t);
    static float sineInOut(float t);
    // Dips below 0 before it heads for 1.
    static float backIn(float t);
    // Passes 1 and then comes back to it.
    static float backOut(float t);
    static float backInOut(float t);
    // Swings around 0 with growing size; a shorter period gives more swings. A period of 0 or less
    // is replaced by a default.
    static float elasticIn(float t, float period);
    static float elasticOut(float t, float period);
    static float elasticInOut(float t, float period);
    // Small hops up from 0 grow until the last one reaches 1.
    static float bounceIn(float t);
    static float bounceOut(float t);
    static float bounceInOut(float t);
    static float exponentialIn(float t);
    static float exponentialOut(float t);
    static float exponentialInOut(float t);
};

// Inherits step and isDone, so the wrapper counts time itself and the inner action sees just eased
// progress. A null inner action gives a duration of 0 and an ease that ends on its first step
// without effect.
class ActionEase : public ActionInterval {
public:
    // Starts the inner action as well, which lets it read its start values from the target at this
    // point.
    void startWithTarget(Node* target) override;
    // Does nothing after stop, when the target is null.
    void update(float t) override;
    // Reaches the inner action too, so that one such as Blink can restore what it changed.
    void stop() override;
    // Null if the ease was created without an action.
    ActionInterval* getInnerAction() const { return _inner.get(); }

protected:
    // The duration is read once here, so a later setDuration on the inner action does not change
    // the wrapper's.
    explicit ActionEase(ActionInterval* action);
    // Receives linear progress and may return values below 0 or above 1 between the ends.
    virtual float ease(float t) const = 0;
    RefPtr<ActionInterval> _inner;
};

// In / Out / InOut with a rate (power curve).
class EaseIn : public ActionEase {
public:
    static RefPtr<EaseIn> create(ActionInterval* action, float rate);
    RefPtr<Action> clone() const override;
protected:
    EaseIn(ActionInterval* action, float rate) : ActionEase(action), _rate(rate) {}
    float ease(float t) const override { return Easing::in(t, _rate); }
    // Kept so that clone can pass it on with the copied inner action.
    float _rate;
};

class EaseOut : public ActionEase {
public:
    static RefPtr<EaseOut> create(ActionInterval* action, float rate);
    RefPtr<Action> clone() const override;
protected:
    EaseOut(ActionInterval* action, float rate) : ActionEase(action), _rate(rate) {}
    float ease(float t) const override { return Easing::out(t, _rate); }
    float _rate;
};

class EaseInOut : public ActionEase {
public:
    static RefPtr<EaseInOut> create(ActionInterval* action, float rate);
    RefPtr<Action> clone() const override;
protected:
    EaseInOut(ActionInterval* action, float rate) : ActionEase(action), _rate(rate) {}
    float ease(float t) const override { return Easing::inOut(t, _rate); }
    float _rate;
};

// Starts gently: at half time the curve is at about 0.29.
class EaseSineIn : public ActionEase {
public:
    static RefPtr<EaseSineIn> create(ActionInterval* action);
    RefPtr<Action> clone() const override;
protected:
    explicit EaseSineIn(ActionInterval* action) : ActionEase(action) {}
    float ease(float t) const override { return Easing::sineIn(t); }
};

// Ends gently: at half time the curve is already at about 0.71.
class EaseSineOut : public ActionEase {
public:
    static RefPtr<EaseSineOut> create(ActionInterval* action);
    RefPtr<Action> clone() const override;
protected:
    explicit EaseSineOut(ActionInterval* action) : ActionEase(action) {}
    float ease(float t) const override { return Easing::sineOut(t); }
};

class EaseSineInOut : public ActionEase {
public:
    static RefPtr<EaseSineInOut> create(ActionInterval* action);
    RefPtr<Action> clone() const override;
protected:
    explicit EaseSineInOut(ActionInterval* action) : ActionEase(action) {}
    float ease(float t) const override { return Easing::sineInOut(t); }
};

class EaseBackIn : public ActionEase {
public:
    static RefPtr<EaseBackIn> create(ActionInterval* action);
    RefPtr<Action> clone() const override;
protected:
    explicit EaseBackIn(ActionInterval* action) : ActionEase(action) {}
    float ease(float t) const override { return Easing::backIn(t); }
};

class EaseBackOut : public ActionEase {
public:
    static RefPtr<EaseBackOut> create(ActionInterval* action);
    RefPtr<Action> clone() const override;
protected:
    explicit EaseBackOut(ActionInterval* action) : ActionEase(action) {}
    float ease(float t) const override { return Easing::backOut(t); }
};

// Dips below 0 early and passes 1 late, so the inner action must cope with both.
class EaseBackInOut : public ActionEase {
public:
    static RefPtr<EaseBackInOut> create(ActionInterval* action);
    RefPtr<Action> clone() const override;
protected:
    explicit EaseBackInOut(ActionInterval* action) : ActionEase(action) {}
    float ease(float t) const override { return Easing::backInOut(t); }
};

class EaseElasticIn : public ActionEase {
public:
    // With the default of 0.3 a full swing takes three tenths of the duration.
    static RefPtr<EaseElasticIn> create(ActionInterval* action, float period = 0.3f);
    RefPtr<Action> clone() const override;
protected:
    EaseElasticIn(ActionInterval* action, float period) : ActionEase(action), _period(period) {}
    float ease(float t) const override { return Easing::elasticIn(t, _period); }
    float _period;
};

class EaseElasticOut : public ActionEase {
public:
    static RefPtr<EaseElasticOut> create(ActionInterval* action, float period = 0.3f);
    RefPtr<Action> clone() const override;
protected:
    EaseElasticOut(ActionInterval* action, float period) : ActionEase(action), _period(period) {}
    float ease(float t) const override { return Easing::elasticOut(t, _period); }
    float _period;
};

class EaseElasticInOut : public ActionEase {
public:
    // Time runs twice as fast inside this curve, so a period of 0.3 takes 0.15 of the duration.
    static RefPtr<EaseElasticInOut> create(ActionInterval* action, float period = 0.3f);
    RefPtr<Action> clone() const override;
protected:
    EaseElasticInOut(ActionInterval* action, float period) : ActionEase(action), _period(period) {}
    float ease(float t) const override { return Easing::elasticInOut(t, _period); }
    float _period;
};

class EaseBounceIn : public ActionEase {
public:
    static RefPtr<EaseBounceIn> create(ActionInterval* action);
    RefPtr<Action> clone() const override;
protected:
    explicit EaseBounceIn(ActionInterval* action) : ActionEase(action) {}
    float ease(float t) const override { return Easing::bounceIn(t); }
};

// Progress first reaches 1 well before the end, then falls back to 0.75 and bounces on.
class EaseBounceOut : public ActionEase {
public:
    static RefPtr<EaseBounceOut> create(ActionInterval* action);
    RefPtr<Action> clone() const override;
protected:
    explicit EaseBounceOut(ActionInterval* action) : ActionEase(action) {}
    float ease(float t) const override { return Easing::bounceOut(t); }
};

class EaseBounceInOut : public ActionEase {
public:
    static RefPtr<EaseBounceInOut> create(ActionInterval* action);
    RefPtr<Action> clone() const override;
protected:
    explicit EaseBounceInOut(ActionInterval* action) : ActionEase(action) {}
    float ease(float t) const override { return Easing::bounceInOut(t); }
};

// Almost still at first: at half time the curve is at about 0.03.
class EaseExponentialIn : public ActionEase {
public:
    static RefPtr<EaseExponentialIn> create(ActionInterval* action);
    RefPtr<Action> clone() const override;
protected:
    explicit EaseExponentialIn(ActionInterval* action) : ActionEase(action) {}
    float ease(float t) const override { return Easing::exponentialIn(t); }
};

// Nearly there early: at half time the curve is at about 0.97.
class EaseExponentialOut : public ActionEase {
public:
    static RefPtr<EaseExponentialOut> create(ActionInterval* action);
    RefPtr<Action> clone() const override;
protected:
    explicit EaseExponentialOut(ActionInterval* action) : ActionEase(action) {}
    float ease(float t) const override { return Easing::exponentialOut(t); }
};

class EaseExponentialInOut : public ActionEase {
public:
    static RefPtr<EaseExponentialInOut> create(ActionInterval* action);
    RefPtr<Action> clone() const override;
protected:
    explicit EaseExponentialInOut(ActionInterval* action) : ActionEase(action) {}
    float ease(float t) const override { return Easing::exponentialInOut(t); }
};

}  // namespace vex
