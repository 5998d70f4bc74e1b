/*
 * Holds the actions that run over time: those that change one node property, and those that time
 * other actions. A property action reads its start value in startWithTarget and computes each
 * frame's value from it, so rounding does not build up from frame to frame. Sequence, Spawn and
 * Repeat turn their progress back into seconds and hand each child its share through update, while
 * RepeatForever and Speed pass frame time on to the child's step. A callback may stop a group in
 * mid-update, so the groups check their target again before going on.
 */
#include "engine/core/action/ActionInterval.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene/Node.h"

namespace vex {

namespace {

RefPtr<FiniteTimeAction> cloneFinite(const FiniteTimeAction* action) {
    // The action must not be null. The cast relies on clone returning the same kind of action, and
    // the returned pointer keeps the copy alive once the local one goes.
    RefPtr<Action> copy = action->clone();
    return RefPtr<FiniteTimeAction>(static_cast<FiniteTimeAction*>(copy.get()));
}

// Null entries are dropped once here, so later loops can use the children unchecked.
std::vector<RefPtr<FiniteTimeAction>> withoutNulls(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
    std::vector<RefPtr<FiniteTimeAction>> out;
    for (const auto& a : actions)
        if (a) out.push_back(a);
    return out;
}

float sumOfDurations(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
    // Summed in double so that many short durations do not pile up float rounding.
    double total = 0.0;
    for (const auto& a : actions)
        if (a) total += a->getDuration();
    return static_cast<float>(total);
}

float longestDuration(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
    // An empty list, or one of instants alone, gives 0, and the spawn then ends on its first step.
    float longest = 0.f;
    for (const auto& a : actions)
        if (a) longest = std::max(longest, a->getDuration());
    return longest;
}

uint8_t lerpByte(uint8_t from, uint8_t to, float t) {
    // Returns the end value itself, free of rounding.
    if (t == 1.f) return to;
    float v = from + (static_cast<float>(to) - from) * t;
    // Eased progress can lead out of the byte range, and a plain cast would not hold the value.
    // From 200 to 250 with t of 1.2 the sum is 260, which becomes 255.
    return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

constexpr double kEpsilon = Action::TIME_EPSILON;

}  // namespace

// --- MoveBy / MoveTo ---

RefPtr<MoveBy> MoveBy::create(float duration, const Vec2& delta) {
    return RefPtr<MoveBy>(new MoveBy(duration, delta));
}
RefPtr<Action> MoveBy::clone() const { return create(_duration, _delta); }

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The target must not be null. _previous is the position this action last saw or wrote, so a
    // difference found later is movement from elsewhere.
    _origin = _previous = target->getPosition();
    _endPoint = _origin + _delta;
    _offset = Vec2();
}

void MoveBy::update(float t) {
    if (!_target) return;
    // Whatever moved the node since the last update joins the offset, so both movements count. Say
    // a move runs from 0 to 100 and other code shifts the node from 50 to 60: the offset becomes
    // 10 and the move ends at 110.
    _offset += _target->getPosition() - _previous;
    // The stored end point lets MoveTo land without rounding error. Eased values past 1 run
    // further along the line.
    Vec2 base = t == 1.f ? _endPoint : _origin + _delta * t;
    Vec2 p = base + _offset;
    _target->setPosition(p);
    _previous = p;
}

RefPtr<MoveTo> MoveTo::create(float duration, const Vec2& position) {
    return RefPtr<MoveTo>(new MoveTo(duration, position));
}
// Copies the absolute end, since the delta depends on where the last run started.
RefPtr<Action> MoveTo::clone() const { return create(_duration, _end); }

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Must follow the base start, which sets the origin. From 30 to 100 the delta is 70; the end
    // point is then set directly, so that rounding cannot shift it.
    _delta = _end - _origin;
    _endPoint = _end;
}

// --- JumpBy / JumpTo ---

RefPtr<JumpBy> JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    return RefPtr<JumpBy>(new JumpBy(duration, delta, height, jumps));
}
RefPtr<Action> JumpBy::clone() const { return create(_duration, _delta, _height, _jumps); }

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _origin = _previous = target->getPosition();
    _endPoint = _origin + _delta;
    _offset = Vec2();
}

void JumpBy::update(float t) {
    if (!_target) return;
    // Keeps movement made by others, as in MoveBy.
    _offset += _target->getPosition() - _previous;
    Vec2 base = _endPoint;
    if (t != 1.f) {
        // The fraction of the current jump drives a parabola that is 0 at take-off and landing and
        // reaches the full height half way. With 2 jumps and a height of 50, t of 0.25 gives a
        // fraction of 0.5 and y of 50, while t of 0.125 gives 0.25 and 37.5.
        float frac = std::fmod(t * _jumps, 1.f);
        float y = _height * 4.f * frac * (1.f - frac);
        base = _origin + Vec2(_delta.x * t, _delta.y * t + y);
    }
    Vec2 p = base + _offset;
    _target->setPosition(p);
    _previous = p;
}

RefPtr<JumpTo> JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    return RefPtr<JumpTo>(new JumpTo(duration, position, height, jumps));
}
RefPtr<Action> JumpTo::clone() const { return create(_duration, _end, _height, _jumps); }

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // The hops stay as they are; the straight line beneath them is aimed at the absolute end.
    _delta = _end - _origin;
    _endPoint = _end;
}

// --- BezierBy / BezierTo ---

static float bezierAt(float a, float b, float c, float d, float t) {
    // The weights of the four values add up to 1. With 0, 0, 100, 100 and t of 0.5 the result is
    // 37.5 + 12.5 = 50.
    float u = 1.f - t;
    return u * u * u * a + 3.f * t * u * u * b + 3.f * t * t * u * c + t * t * t * d;
}

RefPtr<BezierBy> BezierBy::create(float duration, const BezierConfig& config) {
    return RefPtr<BezierBy>(new BezierBy(duration, config));
}
RefPtr<Action> BezierBy::clone() const { return create(_duration, _config); }

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _origin = _previous = target->getPosition();
    _endPoint = _origin + _config.endPosition;
    _offset = Vec2();
}

void BezierBy::update(float t) {
    if (!_target) return;
    _offset += _target->getPosition() - _previous;
    Vec2 base = _endPoint;
    if (t != 1.f) {
        // The first value is 0 because the curve is relative to the origin, which is added
        // afterwards.
        float x = bezierAt(0.f, _config.controlPoint1.x, _config.controlPoint2.x, _config.endPosition.x, t);
        float y = bezierAt(0.f, _config.controlPoint1.y, _config.controlPoint2.y, _config.endPosition.y, t);
        base = _origin + Vec2(x, y);
    }
    Vec2 p = base + _offset;
    _target->setPosition(p);
    _previous = p;
}

RefPtr<BezierTo> BezierTo::create(float duration, const BezierConfig& config) {
    return RefPtr<BezierTo>(new BezierTo(duration, config));
}
RefPtr<Action> BezierTo::clone() const { return create(_duration, _toConfig); }

void BezierTo::startWithTarget(Node* target) {
    // The absolute points are made relative to the current position before the base start, which
    // reads the end position from _config. _toConfig stays untouched, so clones and later runs
    // still have the absolute points.
    Vec2 start = target->getPosition();
    _config.controlPoint1 = _toConfig.controlPoint1 - start;
    _config.controlPoint2 = _toConfig.controlPoint2 - start;
    _config.endPosition = _toConfig.endPosition - start;
    BezierBy::startWithTarget(target);
    // Replaces start plus difference, which could miss the wanted end by rounding.
    _endPoint = _toConfig.endPosition;
}

// --- ScaleTo / ScaleBy ---

RefPtr<ScaleTo> ScaleTo::create(float duration, float scale) {
    return RefPtr<ScaleTo>(new ScaleTo(duration, scale, scale));
}
RefPtr<ScaleTo> ScaleTo::create(float duration, float scaleX, float scaleY) {
    return RefPtr<ScaleTo>(new ScaleTo(duration, scaleX, scaleY));
}
RefPtr<Action> ScaleTo::clone() const { return create(_duration, _endX, _endY); }

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startX = target->getScaleX();
    _startY = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!_target) return;
    float sx = t == 1.f ? _endX : _startX + (_endX - _startX) * t;
    float sy = t == 1.f ? _endY : _startY + (_endY - _startY) * t;
    if (sx == sy) {
        _target->setScale(sx);
    } else {
        _target->setScaleX(sx);
        _target->setScaleY(sy);
    }
}

RefPtr<ScaleBy> ScaleBy::create(float duration, float scale) {
    return RefPtr<ScaleBy>(new ScaleBy(duration, scale, scale));
}
RefPtr<ScaleBy> ScaleBy::create(float duration, float scaleX, float scaleY) {
    return RefPtr<ScaleBy>(new ScaleBy(duration, scaleX, scaleY));
}
// Takes the factors, as the end values hold the result of the last start.
RefPtr<Action> ScaleBy::clone() const { return create(_duration, _byX, _byY); }

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // The end is worked out on each start, so a rerun multiplies again: from 2 with a factor of
    // 1.5 it ends at 3, then at 4.5. A start scale of 0 stays 0.
    _endX = _startX * _byX;
    _endY = _startY * _byY;
}

// --- RotateTo / RotateBy ---

RefPtr<RotateTo> RotateTo::create(float duration, float degrees) {
    return RefPtr<RotateTo>(new RotateTo(duration, degrees));
}
RefPtr<Action> RotateTo::clone() const { return create(_duration, _end); }

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = std::fmod(target->getRotation(), 360.f);
    _diff = _end - _start;
    _diff = std::fmod(_diff, 360.f);
    // Takes the shorter way round. From 350 to 10 the difference is -340, which becomes 20, so the
    // rotation ends at 370, the same angle as 10. A difference of exactly 180 keeps its sign.
    if (_diff > 180.f) _diff -= 360.f;
    if (_diff < -180.f) _diff += 360.f;
}

void RotateTo::update(float t) {
    if (_target) _target->setRotation(_start + _diff * t);
}

RefPtr<RotateBy> RotateBy::create(float duration, float degrees) {
    return RefPtr<RotateBy>(new RotateBy(duration, degrees));
}
RefPtr<Action> RotateBy::clone() const { return create(_duration, _delta); }

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Not reduced to one turn, and neither is the delta, so 720 degrees gives two full turns.
    _start = target->getRotation();
}

void RotateBy::update(float t) {
    if (_target) _target->setRotation(_start + _delta * t);
}

// --- fades ---

RefPtr<FadeTo> FadeTo::create(float duration, uint8_t opacity) {
    return RefPtr<FadeTo>(new FadeTo(duration, opacity));
}
RefPtr<Action> FadeTo::clone() const { return create(_duration, _end); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getOpacity();
}

void FadeTo::update(float t) {
    // Computed from the stored start each time, so a change made elsewhere is overwritten, unlike
    // in MoveBy.
    if (_target) _target->setOpacity(lerpByte(_start, _end, t));
}

RefPtr<FadeIn> FadeIn::create(float duration) { return RefPtr<FadeIn>(new FadeIn(duration)); }
RefPtr<Action> FadeIn::clone() const { return create(_duration); }

RefPtr<FadeOut> FadeOut::create(float duration) { return RefPtr<FadeOut>(new FadeOut(duration)); }
RefPtr<Action> FadeOut::clone() const { return create(_duration); }

// --- tints ---

RefPtr<TintTo> TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    return RefPtr<TintTo>(new TintTo(duration, Color3B(red, green, blue)));
}
RefPtr<Action> TintTo::clone() const { return create(_duration, _end.r, _end.g, _end.b); }

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getColor();
}

void TintTo::update(float t) {
    if (!_target) return;
    _target->setColor(Color3B(lerpByte(_start.r, _end.r, t), lerpByte(_start.g, _end.g, t),
                              lerpByte(_start.b, _end.b, t)));
}

RefPtr<TintBy> TintBy::create(float duration, int deltaRed, int deltaGreen, int deltaBlue) {
    return RefPtr<TintBy>(new TintBy(duration, deltaRed, deltaGreen, deltaBlue));
}
RefPtr<Action> TintBy::clone() const { return create(_duration, _dr, _dg, _db); }

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getColor();
}

void TintBy::update(float t) {
    if (!_target) return;
    // Limits each channel, because a delta may lead out of the byte range: 250 + 20 gives 255. The
    // stored start is not changed, so the limit on one frame does not affect later ones.
    auto channel = [t](uint8_t from, int delta) {
        return static_cast<uint8_t>(std::clamp(std::lround(from + delta * t), 0L, 255L));
    };
    _target->setColor(Color3B(channel(_start.r, _dr), channel(_start.g, _dg), channel(_start.b, _db)));
}

// --- Blink ---

RefPtr<Blink> Blink::create(float duration, int times) { return RefPtr<Blink>(new Blink(duration, times)); }
RefPtr<Action> Blink::clone() const { return create(_duration, _times); }

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _originalVisible = target->isVisible();
}

void Blink::update(float t) {
    // Zero times would divide by zero below. At t of 1 the visibility is left for stop to restore.
    if (!_target || _times == 0 || t == 1.f) return;
    float slice = 1.f / _times;
    float m = std::fmod(t, slice);
    // Each blink hides the node in its first half and shows it in its second. With 2 times a slice
    // is 0.5, so t of 0.1 hides the node and 0.3 shows it.
    _target->setVisible(m > slice / 2.f);
}

void Blink::stop() {
    // Must come before the base stop, which clears the target. A second stop finds no target and
    // changes nothing.
    if (_target) _target->setVisible(_originalVisible);
    ActionInterval::stop();
}

// --- DelayTime ---

RefPtr<DelayTime> DelayTime::create(float duration) { return RefPtr<DelayTime>(new DelayTime(duration)); }
RefPtr<Action> DelayTime::clone() const { return create(_duration); }

// --- Sequence ---

RefPtr<Sequence> Sequence::create(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
    return RefPtr<Sequence>(new Sequence(actions));
}

Sequence::Sequence(const std::vector<RefPtr<FiniteTimeAction>>& actions)
    : ActionInterval(sumOfDurations(actions)), _actions(withoutNulls(actions)) {
    double start = 0.0;
    for (const auto& a : _actions) {
        // Start times are fixed here, while update reads each child's length anew, so a child's
        // duration must not change afterwards.
        _starts.push_back(start);
        start += a->getDuration();
    }
}

RefPtr<Action> Sequence::clone() const {
    std::vector<RefPtr<FiniteTimeAction>> copies;
    // Children hold the state of their run, so a copy needs its own; shared ones would let two
    // sequences disturb each other.
    for (const auto& a : _actions) copies.push_back(cloneFinite(a.get()));
    return create(copies);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Children start when their turn comes, so each reads the node as the one before left it.
    _current = 0;
    _currentStarted = false;
}

void Sequence::update(float t) {
    double time = t == 1.f ? static_cast<double>(_duration) : static_cast<double>(t) * _duration;
    // One update may finish several children. With lengths 1, 0 and 2 and t of 0.5, time is 1.5:
    // the first ends, the instant runs, and the third gets (1.5 - 1) / 2 = 0.25.
    while (_target && _current < _actions.size()) {
        FiniteTimeAction* action = _actions[_current].get();
        if (!_currentStarted) {
            action->startWithTarget(_target);
            _currentStarted = true;
        }
        double start = _starts[_current];
        double length = action->getDuration();
        // An eased time may pass the end before the sequence's own time ends:
        // the last action then takes it as it is.
        bool last = _current + 1 == _actions.size();
        // The epsilon absorbs rounding in t times duration. A last child that is an instant fires
        // when t is 1, not before.
        if (time >= start + length - kEpsilon && !(last && t != 1.f)) {
            // This one ends within the step; the rest of the time goes on to the next.
            action->update(1.f);
            if (!_target) return;  // the step stopped the whole sequence
            // Stopped before the next child starts, so that Blink, for example, restores the
            // visibility first.
            action->stop();
            ++_current;
            _currentStarted = false;
            continue;
        }
        // Avoids dividing by the zero length of an instant.
        if (length > kEpsilon) {
            double local = (time - start) / length;
            // Children before the last are held within 0 to 1, so an easing dip below 0 does not
            // reach them. Finished children are not reopened if eased time runs back.
            action->update(static_cast<float>(last ? local : std::clamp(local, 0.0, 1.0)));
        }
        break;
    }
}

void Sequence::stop() {
    // Only a child that is under way needs stopping; finished ones were stopped in update.
    if (_currentStarted && _current < _actions.size()) _actions[_current]->stop();
    _currentStarted = false;
    ActionInterval::stop();
}

// --- Spawn ---

RefPtr<Spawn> Spawn::create(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
    return RefPtr<Spawn>(new Spawn(actions));
}

Spawn::Spawn(const std::vector<RefPtr<FiniteTimeAction>>& actions)
    : ActionInterval(longestDuration(actions)), _actions(withoutNulls(actions)) {}

RefPtr<Action> Spawn::clone() const {
    std::vector<RefPtr<FiniteTimeAction>> copies;
    for (const auto& a : _actions) copies.push_back(cloneFinite(a.get()));
    return create(copies);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _finished.assign(_actions.size(), false);
    // All children start before any is updated, so they read the same node state. Two MoveBy
    // children add up, as each takes the other's movement into its offset.
    for (const auto& a : _actions) a->startWithTarget(target);
}

void Spawn::update(float t) {
    double time = t == 1.f ? static_cast<double>(_duration) : static_cast<double>(t) * _duration;
    for (size_t i = 0; i < _actions.size() && _target; ++i) {
        if (_finished[i]) continue;
        FiniteTimeAction* action = _actions[i].get();
        double length = action->getDuration();
        // The longest actions end with the spawn's own time and take an eased
        // time past 1 as it is; shorter ones end when their part is over.
        bool longest = length >= _duration - kEpsilon;
        // With lengths 1 and 2 and t of 0.75, time is 1.5: the first child ends and the second
        // gets 0.75. An instant beside a longer child runs as soon as time is not below 0.
        if (longest ? t == 1.f : time >= length - kEpsilon) {
            action->update(1.f);
            // The child may have stopped the spawn, and stop has then already reached this child.
            if (!_target) return;
            action->stop();
            _finished[i] = true;
        } else if (length > kEpsilon) {
            action->update(static_cast<float>(time / length));
        }
    }
}

void Spawn::stop() {
    // Finished children were stopped in update. The size check covers a spawn that was not started
    // yet, when the flags are empty.
    for (size_t i = 0; i < _actions.size(); ++i)
        if (i < _finished.size() && !_finished[i]) _actions[i]->stop();
    ActionInterval::stop();
}

// --- Repeat ---

RefPtr<Repeat> Repeat::create(FiniteTimeAction* action, unsigned times) {
    return RefPtr<Repeat>(new Repeat(action, times));
}

// A null action sets both the duration and the count to 0, so there are no turns to run.
Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : ActionInterval(action ? static_cast<float>(static_cast<double>(action->getDuration()) * times) : 0.f),
      _inner(action),
      _times(action ? times : 0) {}

// The temporary copy lives until create has returned, and by then the new repeat holds it.
RefPtr<Action> Repeat::clone() const { return create(_inner ? cloneFinite(_inner.get()).get() : nullptr, _times); }

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _done = 0;
    _innerRunning = false;
}

void Repeat::update(float t) {
    if (!_inner) return;
    double time = t == 1.f ? static_cast<double>(_duration) : static_cast<double>(t) * _duration;
    double length = _inner->getDuration();
    while (_target && _done < _times) {
        if (!_innerRunning) {
            // A fresh start for each turn lets relative actions build on the last one: three turns
            // of a MoveBy of 10 move the node by 30.
            _inner->startWithTarget(_target);
            _innerRunning = true;
        }
        // With a length of 1, 3 times and t of 0.5, time is 1.5: the first turn ends and the
        // second gets 0.5.
        double end = (_done + 1) * length;
        // As in a sequence, the last turn ends only with the repeat's own time.
        bool last = _done + 1 == _times;
        if (time >= end - kEpsilon && !(last && t != 1.f)) {
            _inner->update(1.f);
            if (!_target) return;
            _inner->stop();
            _innerRunning = false;
            ++_done;
            continue;
        }
        if (length > kEpsilon) {
            double local = (time - _done * length) / length;
            _inner->update(static_cast<float>(last ? local : std::clamp(local, 0.0, 1.0)));
        }
        break;
    }
}

void Repeat::stop() {
    if (_innerRunning) _inner->stop();
    _innerRunning = false;
    ActionInterval::stop();
}

// --- RepeatForever ---

RefPtr<RepeatForever> RepeatForever::create(ActionInterval* action) {
    return RefPtr<RepeatForever>(new RepeatForever(action));
}

RefPtr<Action> RepeatForever::clone() const {
    if (!_inner) return create(nullptr);
    RefPtr<Action> copy = _inner->clone();
    return create(static_cast<ActionInterval*>(copy.get()));
}

void RepeatForever::startWithTarget(Node* target) {
    // No time is kept here; the inner action counts its own.
    Action::startWithTarget(target);
    if (_inner) _inner->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    if (!_inner || !_target) return;
    _inner->step(dt);
    // A callback in the inner step may have stopped this action, and a restart would then pass on
    // a null target.
    if (!_target || !_inner->isDone()) return;
    // Read before the restart, which sets the elapsed time back to 0. If a 1 second action reaches
    // 1.02, the next turn begins at 0.02, so the loop keeps time.
    double leftover = _inner->getOvershoot();
    _inner->stop();
    _inner->startWithTarget(_target);
    if (leftover > kEpsilon) _inner->step(static_cast<float>(leftover));
}

void RepeatForever::stop() {
    if (_inner) _inner->stop();
    Action::stop();
}

// --- Speed ---

RefPtr<Speed> Speed::create(ActionInterval* action, float speed) {
    return RefPtr<Speed>(new Speed(action, speed));
}

RefPtr<Action> Speed::clone() const {
    if (!_inner) return create(nullptr, _speed);
    RefPtr<Action> copy = _inner->clone();
    return create(static_cast<ActionInterval*>(copy.get()), _speed);
}

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    if (_inner) _inner->startWithTarget(target);
}

void Speed::step(float dt) {
    // With a speed of 2 a 1 second action ends after 0.5 seconds; a speed of 0 holds it still.
    if (_inner && _target) _inner->step(dt * _speed);
}

void Speed::stop() {
    if (_inner) _inner->stop();
    Action::stop();
}

// Follows the inner action, where the scaled time is counted; without one it is done at once.
bool Speed::isDone() const { return !_inner || _inner->isDone(); }

}  // namespace vex
