/*
 * Computes the easing curves and feeds them to a wrapped action. The inherited step works out
 * linear progress, ActionEase::update bends it through the subclass's ease, and the result goes
 * straight to the inner action's update. The inner action is not stepped here, so the wrapper
 * alone counts the time. Two macros generate create and clone for the ease classes.
 */
#include "engine/core/action/ActionEase.h"

#include <cmath>

namespace vex {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kOvershoot = 1.70158f;
}  // namespace

// Every curve: exactly 0 at or before 0 and exactly 1 at or after 1.
#define VEX_EASE_ENDS(t) \
    if ((t) <= 0.f) return 0.f; \
    if ((t) >= 1.f) return 1.f

float Easing::in(float t, float rate) {
    VEX_EASE_ENDS(t);
    // A rate of 2 turns 0.5 into 0.25.
    return std::pow(t, rate);
}

float Easing::out(float t, float rate) {
    VEX_EASE_ENDS(t);
    // The inverse of in for the same rate: with rate 2, 0.25 gives 0.5. The rate must not be 0.
    return std::pow(t, 1.f / rate);
}

float Easing::inOut(float t, float rate) {
    VEX_EASE_ENDS(t);
    // Each half is a power curve at half size, and they meet at 0.5. With rate 2, 0.25 gives 0.125
    // and 0.75 gives 0.875.
    t *= 2.f;
    if (t < 1.f) return 0.5f * std::pow(t, rate);
    return 1.f - 0.5f * std::pow(2.f - t, rate);
}

float Easing::sineIn(float t) {
    VEX_EASE_ENDS(t);
    return 1.f - std::cos(t * kPi / 2.f);
}

float Easing::sineOut(float t) {
    VEX_EASE_ENDS(t);
    return std::sin(t * kPi / 2.f);
}

float Easing::sineInOut(float t) {
    VEX_EASE_ENDS(t);
    return -0.5f * (std::cos(kPi * t) - 1.f);
}

float Easing::backIn(float t) {
    VEX_EASE_ENDS(t);
    // Negative while t is below about 0.63: 0.5 gives about -0.088.
    return t * t * ((kOvershoot + 1.f) * t - kOvershoot);
}

float Easing::backOut(float t) {
    VEX_EASE_ENDS(t);
    // Shifting t to the range -1 to 0 mirrors backIn, so 0.5 gives about 1.088.
    t -= 1.f;
    return t * t * ((kOvershoot + 1.f) * t + kOvershoot) + 1.f;
}

float Easing::backInOut(float t) {
    VEX_EASE_ENDS(t);
    const float o = kOvershoot * 1.525f;
    t *= 2.f;
    if (t < 1.f) return (t * t * ((o + 1.f) * t - o)) / 2.f;
    t -= 2.f;
    return (t * t * ((o + 1.f) * t + o)) / 2.f + 1.f;
}

float Easing::elasticIn(float t, float period) {
    VEX_EASE_ENDS(t);
    if (period <= 0.f) period = 0.3f;
    // A quarter period of shift puts the sine at -1 when the shifted t is 0, so the curve meets
    // the end value 1 there.
    float s = period / 4.f;
    t -= 1.f;
    return -std::pow(2.f, 10.f * t) * std::sin((t - s) * kPi * 2.f / period);
}

float Easing::elasticOut(float t, float period) {
    VEX_EASE_ENDS(t);
    if (period <= 0.f) period = 0.3f;
    float s = period / 4.f;
    return std::pow(2.f, -10.f * t) * std::sin((t - s) * kPi * 2.f / period) + 1.f;
}

float Easing::elasticInOut(float t, float period) {
    VEX_EASE_ENDS(t);
    if (period <= 0.f) period = 0.3f * 1.5f;
    float s = period / 4.f;
    // The halves meet at 0.5: there t becomes 0, the sine is -1 and the power is 1.
    t = t * 2.f - 1.f;
    if (t < 0.f) return -0.5f * std::pow(2.f, 10.f * t) * std::sin((t - s) * kPi * 2.f / period);
    return std::pow(2.f, -10.f * t) * std::sin((t - s) * kPi * 2.f / period) * 0.5f + 1.f;
}

static float bounceTime(float t) {
    // Four parabolas that touch 1 where they meet, with the later low points at 0.75, 0.9375 and
    // 0.984375, so each bounce is smaller. For 0.5 the second applies and gives about 0.766.
    if (t < 1.f / 2.75f) return 7.5625f * t * t;
    if (t < 2.f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float Easing::bounceOut(float t) {
    VEX_EASE_ENDS(t);
    return bounceTime(t);
}

float Easing::bounceIn(float t) {
    VEX_EASE_ENDS(t);
    return 1.f - bounceTime(1.f - t);
}

float Easing::bounceInOut(float t) {
    VEX_EASE_ENDS(t);
    if (t < 0.5f) return (1.f - bounceTime(1.f - t * 2.f)) * 0.5f;
    return bounceTime(t * 2.f - 1.f) * 0.5f + 0.5f;
}

float Easing::exponentialIn(float t) {
    VEX_EASE_ENDS(t);
    // Near the start the power is about 0.00098, which the subtraction nearly cancels; the guard
    // above supplies the exact 1 at the end.
    return std::pow(2.f, 10.f * (t - 1.f)) - 0.001f;
}

float Easing::exponentialOut(float t) {
    VEX_EASE_ENDS(t);
    return 1.f - std::pow(2.f, -10.f * t);
}

float Easing::exponentialInOut(float t) {
    VEX_EASE_ENDS(t);
    t *= 2.f;
    if (t < 1.f) return 0.5f * std::pow(2.f, 10.f * (t - 1.f));
    return 0.5f * (2.f - std::pow(2.f, -10.f * (t - 1.f)));
}

#undef VEX_EASE_ENDS

// --- ActionEase ---

ActionEase::ActionEase(ActionInterval* action) : ActionInterval(action ? action->getDuration() : 0.f), _inner(action) {}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (_inner) _inner->startWithTarget(target);
}

void ActionEase::update(float t) {
    // Back and elastic curves give values outside 0 to 1, and these are passed on unclamped.
    if (_inner && _target) _inner->update(ease(t));
}

void ActionEase::stop() {
    if (_inner) _inner->stop();
    ActionInterval::stop();
}

static ActionInterval* cloneInner(const ActionInterval* inner, RefPtr<Action>& holder) {
    if (!inner) return nullptr;
    // The caller's holder keeps the copy alive until the new ease holds it, as only a raw pointer
    // is returned. The cast relies on clone returning the same kind of action.
    holder = inner->clone();
    return static_cast<ActionInterval*>(holder.get());
}

#define VEX_EASE_FACTORY(Name)                                                             \
    RefPtr<Name> Name::create(ActionInterval* action) { return RefPtr<Name>(new Name(action)); } \
    RefPtr<Action> Name::clone() const {                                                   \
        RefPtr<Action> holder;                                                             \
        return create(cloneInner(_inner.get(), holder));                                   \
    }

#define VEX_EASE_FACTORY_ARG(Name, field)                                                  \
    RefPtr<Name> Name::create(ActionInterval* action, float value) {                       \
        return RefPtr<Name>(new Name(action, value));                                      \
    }                                                                                      \
    RefPtr<Action> Name::clone() const {                                                   \
        RefPtr<Action> holder;                                                             \
        return create(cloneInner(_inner.get(), holder), field);                            \
    }

VEX_EASE_FACTORY_ARG(EaseIn, _rate)
VEX_EASE_FACTORY_ARG(EaseOut, _rate)
VEX_EASE_FACTORY_ARG(EaseInOut, _rate)
VEX_EASE_FACTORY(EaseSineIn)
VEX_EASE_FACTORY(EaseSineOut)
VEX_EASE_FACTORY(EaseSineInOut)
VEX_EASE_FACTORY(EaseBackIn)
VEX_EASE_FACTORY(EaseBackOut)
VEX_EASE_FACTORY(EaseBackInOut)
VEX_EASE_FACTORY_ARG(EaseElasticIn, _period)
VEX_EASE_FACTORY_ARG(EaseElasticOut, _period)
VEX_EASE_FACTORY_ARG(EaseElasticInOut, _period)
VEX_EASE_FACTORY(EaseBounceIn)
VEX_EASE_FACTORY(EaseBounceOut)
VEX_EASE_FACTORY(EaseBounceInOut)
VEX_EASE_FACTORY(EaseExponentialIn)
VEX_EASE_FACTORY(EaseExponentialOut)
VEX_EASE_FACTORY(EaseExponentialInOut)

#undef VEX_EASE_FACTORY
#undef VEX_EASE_FACTORY_ARG

}  // namespace vex
