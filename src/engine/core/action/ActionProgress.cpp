/*
 * Each action finds the target's ProgressTarget side when it starts, and update then sets the
 * percentage between two ends.
 */
#include "engine/core/action/ActionProgress.h"

#include "engine/core/scene/Node.h"
#include "engine/core/action/ProgressTarget.h"

namespace vex {

RefPtr<ProgressTo> ProgressTo::create(float duration, float percentage) {
    return RefPtr<ProgressTo>(new ProgressTo(duration, percentage));
}

// _from is left out, as the copy reads its own at its start.
RefPtr<Action> ProgressTo::clone() const { return create(_duration, _to); }

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Gives null for a node that isn't a ProgressTarget, which update checks.
    _progress = dynamic_cast<ProgressTarget*>(target);
    _from = _progress ? _progress->getPercentage() : 0.f;
}

void ProgressTo::update(float t) {
    // From 20 to 80, t = 0.25 gives 35. At t = 1 _to is used directly, free of rounding.
    if (_progress && _target) _progress->setPercentage(t == 1.f ? _to : _from + (_to - _from) * t);
}

RefPtr<ProgressFromTo> ProgressFromTo::create(float duration, float fromPercentage, float toPercentage) {
    return RefPtr<ProgressFromTo>(new ProgressFromTo(duration, fromPercentage, toPercentage));
}

RefPtr<Action> ProgressFromTo::clone() const { return create(_duration, _from, _to); }

void ProgressFromTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _progress = dynamic_cast<ProgressTarget*>(target);
}

void ProgressFromTo::update(float t) {
    if (_progress && _target) _progress->setPercentage(t == 1.f ? _to : _from + (_to - _from) * t);
}

}  // namespace vex
