/*
 * Keeps the clock of one movement and calls the handlers as that clock passes events and the end.
 * Starting or jumping only sets state; update then adds the scaled time, fires what is due and
 * wraps or finishes. Since a handler may call back into this object, start, the jumps, stop and
 * pause raise _generation, and update leaves at once when the number it began with is outdated.
 * _poseVersion is separate and tells the armature when to pose again.
 */
#include "engine/anim/ArmatureAnimation.h"

#include <algorithm>

#include "engine/core/base/ErrorHandler.h"
#include "engine/core/base/Log.h"

namespace vex {
namespace {
// Frame times are sums of float steps; this absorbs their rounding.
constexpr double kEpsilon = 1e-6;
// A huge dt on a looping movement is worked through, but not forever.
constexpr int kMaxCyclesPerUpdate = 1000;
// getCurrentMovementID returns a reference, so the empty name needs storage that outlives the
// call.
const std::string kNoMovement;
}  // namespace

ArmatureAnimation::ArmatureAnimation(std::shared_ptr<const ArmatureData> data, Armature* owner)
    : _data(std::move(data)), _owner(owner) {}

int ArmatureAnimation::getMovementCount() const { return static_cast<int>(_data->movements().size()); }

const std::string& ArmatureAnimation::getCurrentMovementID() const { return _movement ? _movement->name : kNoMovement; }

void ArmatureAnimation::play(const std::string& name, int loop) {
    int index = _data->movementIndex(name);
    if (index < 0 && name.empty() && getMovementCount() > 0) index = 0;
    if (index < 0) {
        Log::warn("armature '" + _data->name() + "' has no movement '" + name + "'");
        return;
    }
    start(index, loop);
}

void ArmatureAnimation::playWithIndex(int index, int loop) {
    if (index < 0 || index >= getMovementCount()) {
        Log::warn("armature '" + _data->name() + "' has no movement " + std::to_string(index));
        return;
    }
    start(index, loop);
}

void ArmatureAnimation::start(int index, int loop) {
    ++_generation;
    ++_poseVersion;
    _movement = &_data->movements()[index];
    // A negative loop takes the movement's own setting; otherwise 0 plays once and other values
    // loop.
    _loop = loop < 0 ? _movement->loop : loop != 0;
    _playing = true;
    _paused = false;
    _complete = false;
    _pendingStart = true;
    _time = 0;
    _nextEvent = 0;
}

void ArmatureAnimation::gotoAndPlay(int frame) {
    if (!_movement) return;
    ++_generation;
    ++_poseVersion;
    // Both ends are allowed: in a movement of 30 frames, 45 becomes 30 and -5 becomes 0.
    frame = std::clamp(frame, 0, _movement->frames);
    _time = static_cast<double>(frame) / frameRate();
    // Events before the target are passed over silently, while one exactly on it still fires at
    // the next running update. Jumping to 10 with events at 5, 10 and 20 leaves the index on the
    // second.
    _nextEvent = 0;
    while (_nextEvent < _movement->events.size() && _movement->events[_nextEvent].frame < frame) ++_nextEvent;
    _playing = true;
    _paused = false;
    _complete = false;
    _pendingStart = false;
}

void ArmatureAnimation::gotoAndPause(int frame) {
    // The jump clears _paused, so the pause has to be set after it.
    gotoAndPlay(frame);
    _paused = true;
}

void ArmatureAnimation::stop() {
    // The pose version stays as it is, because the frame shown does not change.
    ++_generation;
    _playing = false;
    _pendingStart = false;
}

void ArmatureAnimation::pause() {
    ++_generation;  // a handler's pause holds the rest of this frame too
    _paused = true;
}
void ArmatureAnimation::resume() { _paused = false; }

void ArmatureAnimation::setSpeedScale(float scale) { _speedScale = std::max(0.0f, scale); }

bool ArmatureAnimation::fireMovement(MovementEventType type, unsigned generation) {
    if (_movementCallback) {
        // The handler may replace itself: it runs moved out, and the name
        // stays in the armature's data whatever it plays next.
        const unsigned sets = _movementSets;
        MovementCallback callback = std::move(_movementCallback);
        _movementCallback = nullptr;
        const std::string& id = _movement->name;
        try {
            callback(_owner, type, id);
        } catch (...) {
            ErrorHandler::reportCurrentException();
        }
        // An unchanged count means the handler set no other one while it ran, so it goes back. If
        // it did, or cleared it, that choice stands.
        if (sets == _movementSets) _movementCallback = std::move(callback);
    }
    return generation == _generation;
}

bool ArmatureAnimation::fireEvents(unsigned generation) {
    const auto& events = _movement->events;
    double fps = frameRate();
    // The index moves past an event before its handler runs, so a jump made in the handler can set
    // the index without it being advanced afterwards.
    while (_nextEvent < events.size() && events[_nextEvent].frame / fps <= _time + kEpsilon) {
        const FrameEventData& e = events[_nextEvent++];
        if (_frameCallback) {
            const unsigned sets = _frameSets;
            FrameEventCallback callback = std::move(_frameCallback);
            _frameCallback = nullptr;
            try {
                callback(_owner, e.name, e.frame);
            } catch (...) {
                ErrorHandler::reportCurrentException();
            }
            if (sets == _frameSets) _frameCallback = std::move(callback);
            if (generation != _generation) return false;
        }
    }
    return true;
}

void ArmatureAnimation::update(double dt) {
    if (!_movement || !_playing || _paused) return;
    // Taken once here and compared after each callback; a difference means that the rest of this
    // step belongs to a movement state that is gone.
    const unsigned generation = _generation;
    if (_pendingStart) {
        _pendingStart = false;
        if (!fireMovement(MovementEventType::Start, generation)) return;
        if (!fireEvents(generation)) return;
    }
    if (dt > 0 && _speedScale > 0) {
        _time += dt * _speedScale;
        ++_poseVersion;
    }
    const double duration = static_cast<double>(_movement->frames) / frameRate();
    // With a duration of 1 s and a time of 2.3 s, a looping movement fires its events and
    // LoopComplete twice, then the events up to 0.3 s.
    for (int cycle = 0; cycle < kMaxCyclesPerUpdate; ++cycle) {
        if (!fireEvents(generation)) return;
        if (_time + kEpsilon < duration) return;
        if (!_loop) {
            // The time is pinned to the end so the last frame is held exactly, and the flags are
            // set before the handler runs so that it sees a finished movement and may play
            // another.
            _time = duration;
            _playing = false;
            _complete = true;
            fireMovement(MovementEventType::Complete, generation);
            return;
        }
        if (!fireMovement(MovementEventType::LoopComplete, generation)) return;
        // The end is accepted slightly early because of kEpsilon, so the difference can be a tiny
        // negative number; the clamp keeps the time from falling below 0.
        _time = std::max(0.0, _time - duration);
        _nextEvent = 0;
        ++_poseVersion;
    }
    // The last pass has already reset the event index and raised the pose version, so the time is
    // all that is left to set.
    _time = 0;  // gave up catching up: carry on from the start of a cycle
}

}  // namespace vex
