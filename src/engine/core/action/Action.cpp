/*
 * Turns frame time into progress: step adds up elapsed time and calls update, where an instant
 * runs its effect. startWithTarget comes first and resets that state, so one action can run again.
 */
#include "engine/core/action/Action.h"

#include <algorithm>

namespace vex {

void Action::startWithTarget(Node* target) {
    _target = target;
    _originalTarget = target;
}

void Action::stop() { _target = nullptr; }

void Action::update(float) {}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _elapsed = 0.0;
}

void ActionInterval::step(float dt) {
    _elapsed += dt;
    // With a duration of 0 and a dt of 0 or more this branch is taken, so nothing divides by zero.
    if (_elapsed >= _duration - TIME_EPSILON)
        update(1.f);
    else
        update(static_cast<float>(std::max(0.0, _elapsed / _duration)));
}

bool ActionInterval::isDone() const { return _elapsed >= _duration - TIME_EPSILON; }

double ActionInterval::getOvershoot() const { return std::max(0.0, _elapsed - _duration); }

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _done = false;
}

void ActionInstant::step(float) { update(1.f); }

void ActionInstant::update(float) {
    if (_done) return;
    _done = true;
    execute();
}

}  // namespace vex
