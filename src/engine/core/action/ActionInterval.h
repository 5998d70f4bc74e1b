/*
 * Declares actions that change a Node over time; outside code makes them through create, as the
 * constructors are protected. A constructor stores what the caller asked for, and startWithTarget
 * is where the target's own state can be read, so one action can start again from wherever the
 * target then stands. After that update takes the progress t, which ends at 1. Sequence, Spawn and
 * Repeat hold finite actions and are driven by t as well, while RepeatForever and Speed derive
 * from Action directly and work through step.
 */
#pragma once
// Actions over a duration: movement, scale, rotation, fades, tints, blink,
// delay, and the compositions Sequence, Spawn, Repeat, RepeatForever, Speed.
#include <vector>

#include "engine/core/action/Action.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Vec2.h"

namespace vex {

class MoveBy : public ActionInterval {
public:
    static RefPtr<MoveBy> create(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;

protected:
    MoveBy(float duration, const Vec2& delta) : ActionInterval(duration), _delta(delta) {}
    Vec2 _delta;
    Vec2 _origin;    // position at start
    Vec2 _endPoint;  // where t = 1 lands, before outside moves
    Vec2 _offset;    // moves made by others meanwhile (actions stack)
    Vec2 _previous;
};

// The distance is unknown until the target's position is, so MoveBy gets a zero delta and
// startWithTarget is overridden to find it. From (10, 0) to an _end of (50, 20) the delta is (40,
// 20). The inherited MoveBy::update then does the moving.
class MoveTo : public MoveBy {
public:
    static RefPtr<MoveTo> create(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    RefPtr<Action> clone() const override;

protected:
    MoveTo(float duration, const Vec2& position) : MoveBy(duration, Vec2()), _end(position) {}
    Vec2 _end;
};

// Parabolic hops: height is the peak of each hop.
class JumpBy : public ActionInterval {
public:
    static RefPtr<JumpBy> create(float duration, const Vec2& delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;

protected:
    // A count below 1 becomes 1: jumps of 0 or -3 both give one hop, so nothing that divides the
    // time by _jumps meets zero.
    JumpBy(float duration, const Vec2& delta, float height, int jumps)
        : ActionInterval(duration), _delta(delta), _height(height), _jumps(jumps < 1 ? 1 : jumps) {}
    Vec2 _delta;
    float _height;
    int _jumps;
    Vec2 _origin;
    Vec2 _endPoint;
    Vec2 _offset;
    Vec2 _previous;
};

// As with MoveTo, the delta is zero until startWithTarget knows where the target is. Height and
// jumps go to JumpBy unchanged, so its lower limit of one hop holds here too.
class JumpTo : public JumpBy {
public:
    static RefPtr<JumpTo> create(float duration, const Vec2& position, float height, int jumps);
    void startWithTarget(Node* target) override;
    RefPtr<Action> clone() const override;

protected:
    JumpTo(float duration, const Vec2& position, float height, int jumps)
        : JumpBy(duration, Vec2(), height, jumps), _end(position) {}
    Vec2 _end;
};

// A cubic Bezier curve: control points and end, relative for BezierBy.
struct BezierConfig {
    // The end comes first, before the control points, which matters when the struct is filled by
    // position in braces.
    Vec2 endPosition;
    Vec2 controlPoint1;
    Vec2 controlPoint2;
};

class BezierBy : public ActionInterval {
public:
    static RefPtr<BezierBy> create(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;

protected:
    BezierBy(float duration, const BezierConfig& config) : ActionInterval(duration), _config(config) {}
    BezierConfig _config;  // relative to the start
    Vec2 _origin;
    Vec2 _endPoint;
    Vec2 _offset;
    Vec2 _previous;
};

class BezierTo : public BezierBy {
public:
    static RefPtr<BezierTo> create(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    RefPtr<Action> clone() const override;

protected:
    BezierTo(float duration, const BezierConfig& config) : BezierBy(duration, config), _toConfig(config) {}
    // The points as the caller gave them, in absolute terms. The inherited _config holds the same
    // values at first but must be relative before BezierBy::update uses it: from a start of (10,
    // 10), an end of (110, 60) becomes (100, 50). Keeping this copy lets every start work that out
    // afresh.
    BezierConfig _toConfig;
};

class ScaleTo : public ActionInterval {
public:
    static RefPtr<ScaleTo> create(float duration, float scale);
    static RefPtr<ScaleTo> create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;

protected:
    ScaleTo(float duration, float sx, float sy) : ActionInterval(duration), _endX(sx), _endY(sy) {}
    float _endX, _endY;
    float _startX = 1.f, _startY = 1.f;
};

// Multiplies the scale the target has when it starts.
class ScaleBy : public ScaleTo {
public:
    static RefPtr<ScaleBy> create(float duration, float scale);
    static RefPtr<ScaleBy> create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    RefPtr<Action> clone() const override;

protected:
    ScaleBy(float duration, float sx, float sy) : ScaleTo(duration, sx, sy), _byX(sx), _byY(sy) {}
    // The factors, kept apart from _endX and _endY because the end scale depends on the scale at
    // each start. A factor of 1.5 on a target at 2 ends at 3; run again, it ends at 4.5.
    float _byX, _byY;
};

// Turns the shorter way to the angle (degrees, clockwise).
class RotateTo : public ActionInterval {
public:
    static RefPtr<RotateTo> create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;

protected:
    RotateTo(float duration, float degrees) : ActionInterval(duration), _end(degrees) {}
    float _end;
    // _diff is the signed turn from _start, taken the shorter way: from 350 to 10 degrees it is
    // 20, not -340.
    float _start = 0.f, _diff = 0.f;
};

class RotateBy : public ActionInterval {
public:
    static RefPtr<RotateBy> create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;

protected:
    // The angle is stored as given, with no shorter way sought, so 720 stays two full turns and a
    // negative angle turns the other way.
    RotateBy(float duration, float degrees) : ActionInterval(duration), _delta(degrees) {}
    float _delta;
    float _start = 0.f;
};

class FadeTo : public ActionInterval {
public:
    // A uint8_t parameter wraps silently: a caller that passes 256 gets 0, which is a fade to
    // nothing.
    static RefPtr<FadeTo> create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;

protected:
    FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), _end(opacity) {}
    uint8_t _end;
    uint8_t _start = 255;
};

// Only the end value and clone differ from FadeTo. Nothing here sets the opacity to 0 first, so
// the fade runs like any FadeTo with 255.
class FadeIn : public FadeTo {
public:
    static RefPtr<FadeIn> create(float duration);
    RefPtr<Action> clone() const override;

protected:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

class FadeOut : public FadeTo {
public:
    static RefPtr<FadeOut> create(float duration);
    RefPtr<Action> clone() const override;

protected:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

class TintTo : public ActionInterval {
public:
    // Takes no opacity, so a tint can run beside a fade on the same target.
    static RefPtr<TintTo> create(float duration, uint8_t red, uint8_t green, uint8_t blue);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;

protected:
    TintTo(float duration, const Color3B& color) : ActionInterval(duration), _end(color) {}
    Color3B _end;
    Color3B _start;
};

// Adds signed deltas to each channel, clamped to 0..255.
class TintBy : public ActionInterval {
public:
    static RefPtr<TintBy> create(float duration, int deltaRed, int deltaGreen, int deltaBlue);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;

protected:
    TintBy(float duration, int dr, int dg, int db) : ActionInterval(duration), _dr(dr), _dg(dg), _db(db) {}
    // Plain ints, as a delta may be negative and the sum may leave the range of a byte before it
    // is clamped: 200 + 100 gives 255, and 20 - 50 gives 0.
    int _dr, _dg, _db;
    Color3B _start;
};

// Toggles visibility times times; the original visibility returns at the end.
class Blink : public ActionInterval {
public:
    static RefPtr<Blink> create(float duration, int times);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    // Overridden because a blink can end while the target is hidden. ActionManager::update calls
    // stop on an action that is done; its remove methods drop an action without that call.
    void stop() override;
    RefPtr<Action> clone() const override;

protected:
    Blink(float duration, int times) : ActionInterval(duration), _times(times < 0 ? 0 : times) {}
    int _times;
    bool _originalVisible = true;
};

class DelayTime : public ActionInterval {
public:
    static RefPtr<DelayTime> create(float duration);
    // Empty on purpose: the base class counts the time, and a delay only has to last.
    void update(float) override {}
    RefPtr<Action> clone() const override;

protected:
    explicit DelayTime(float duration) : ActionInterval(duration) {}
};

// Runs its actions one after another; the time left over when one ends is
// handed to the next, so the whole lasts exactly the sum of the parts.
class Sequence : public ActionInterval {
public:
    static RefPtr<Sequence> create(const std::vector<RefPtr<FiniteTimeAction>>& actions);
    // Each argument becomes its own RefPtr, so actions of different types can be mixed. A single
    // vector still goes to the overload above, as a non-template wins an equal match.
    template <class... A>
    static RefPtr<Sequence> create(A... actions) {
        return create(std::vector<RefPtr<FiniteTimeAction>>{RefPtr<FiniteTimeAction>(actions)...});
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    RefPtr<Action> clone() const override;

protected:
    explicit Sequence(const std::vector<RefPtr<FiniteTimeAction>>& actions);
    std::vector<RefPtr<FiniteTimeAction>> _actions;
    // Durations of 1, 0.5 and 2 give starts of 0, 1 and 1.5. Doubles keep the rounding error of a
    // long sum small.
    std::vector<double> _starts;  // start time of each action
    size_t _current = 0;          // first action not finished
    // Whether the action at _current has had its startWithTarget. Each one starts only when its
    // turn comes, so that it sees the state its predecessor left.
    bool _currentStarted = false;
};

// Runs its actions together; lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    static RefPtr<Spawn> create(const std::vector<RefPtr<FiniteTimeAction>>& actions);
    template <class... A>
    static RefPtr<Spawn> create(A... actions) {
        return create(std::vector<RefPtr<FiniteTimeAction>>{RefPtr<FiniteTimeAction>(actions)...});
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    RefPtr<Action> clone() const override;

protected:
    explicit Spawn(const std::vector<RefPtr<FiniteTimeAction>>& actions);
    std::vector<RefPtr<FiniteTimeAction>> _actions;
    // Runs parallel to _actions by index. A shorter action ends before the whole does: one of 1
    // second in a Spawn of 3 is over at t = 1/3 and must not be run on after that.
    std::vector<bool> _finished;
};

// Runs an action times times in a row.
class Repeat : public ActionInterval {
public:
    static RefPtr<Repeat> create(FiniteTimeAction* action, unsigned times);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    RefPtr<Action> clone() const override;

protected:
    Repeat(FiniteTimeAction* action, unsigned times);
    RefPtr<FiniteTimeAction> _inner;
    unsigned _times;
    // Full runs completed so far. With 3 runs of 2 seconds, t = 0.5 is 3 seconds in: one run done,
    // the second half way.
    unsigned _done = 0;
    bool _innerRunning = false;
};

// Restarts its action whenever it ends, keeping the leftover time.
class RepeatForever : public Action {
public:
    static RefPtr<RepeatForever> create(ActionInterval* action);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    // Never done, so ActionManager::update never stops it by itself and it runs until it is
    // removed. Not being a FiniteTimeAction, it can't be put into a Sequence, Spawn or Repeat.
    bool isDone() const override { return false; }
    RefPtr<Action> clone() const override;

protected:
    explicit RepeatForever(ActionInterval* action) : _inner(action) {}
    RefPtr<ActionInterval> _inner;
};

// Steps its action speed times as fast.
class Speed : public Action {
public:
    static RefPtr<Speed> create(ActionInterval* action, float speed);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    bool isDone() const override;
    RefPtr<Action> clone() const override;
    float getSpeed() const { return _speed; }
    // May be called while the action runs. At speed 2 a frame of 0.1 seconds steps the inner
    // action by 0.2, and an inner action of 2 seconds takes 1.
    void setSpeed(float speed) { _speed = speed; }

protected:
    Speed(ActionInterval* action, float speed) : _inner(action), _speed(speed) {}
    RefPtr<ActionInterval> _inner;
    float _speed;
};

}  // namespace vex
