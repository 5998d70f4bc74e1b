/*
 * Advances each track's clock and turns the elapsed time into listener calls and hand-overs.
 * update() scales dt and calls step() for each track; step() moves the clocks, and run() then
 * works off starts, events, completions and queued animations until nothing more is due. Listeners
 * are called in the middle of this and may change the tracks, so run() goes on only while the
 * track exists with the generation it began with. slotPose() reads the outcome without changing
 * it.
 */
#include "engine/anim/SkeletonAnimationState.h"

#include <algorithm>

#include "engine/core/base/ErrorHandler.h"
#include "engine/core/base/Log.h"

namespace vex {
namespace {
// Slack for rounding in summed frame times: an event at 0.5 s already fires when the clock stands
// at 0.4999995.
constexpr double kEpsilon = 1e-6;
// Bounds the passes of one run(), so a very short loop under a large dt cannot stall the frame.
// The clocks keep what is left for the next update.
constexpr int kMaxStepsPerUpdate = 1000;
const std::string kNone;
}  // namespace

SkeletonAnimationState::SkeletonAnimationState(std::shared_ptr<const SkeletonData> data) : _data(std::move(data)) {}

const SkeletonAnimationData* SkeletonAnimationState::find(int trackIndex, const std::string& name) const {
    if (trackIndex < 0) {
        Log::warn("skeleton: track " + std::to_string(trackIndex) + " does not exist");
        return nullptr;
    }
    const SkeletonAnimationData* a = _data->findAnimation(name);
    if (!a) Log::warn("skeleton has no animation '" + name + "'");
    return a;
}

SkeletonAnimationState::Track* SkeletonAnimationState::track(int index) {
    auto it = _tracks.find(index);
    return it == _tracks.end() ? nullptr : &it->second;
}

// An unknown name leaves the track as it was. Otherwise the new entry is fully in place before End
// is fired for the old one, so the listener already sees the new animation and may itself change
// the track. The old name is copied first because the entry holding it is overwritten. Start is
// not fired here: pendingStart leaves it to run().
bool SkeletonAnimationState::setAnimation(int trackIndex, const std::string& name, bool loop) {
    const SkeletonAnimationData* a = find(trackIndex, name);
    if (!a) return false;
    Track& t = _tracks[trackIndex];
    ++t.generation;
    std::string old;
    bool endOld = t.hasCurrent && !t.current.ended;
    if (endOld) old = t.current.animation->name;
    t.queue.clear();
    t.current = Entry();
    t.current.animation = a;
    t.current.loop = loop;
    t.hasCurrent = true;
    if (endOld && _onEnd) {
        TrackListener listener = _onEnd;
        try {
            listener(trackIndex, old);
        } catch (...) {
            ErrorHandler::reportCurrentException();
        }
    }
    return true;
}

bool SkeletonAnimationState::addAnimation(int trackIndex, const std::string& name, bool loop, float delay) {
    const SkeletonAnimationData* a = find(trackIndex, name);
    if (!a) return false;
    Track& t = _tracks[trackIndex];
    // The wait restarts only for the first entry queued on an idle track; a second one must not
    // reset the time the first has already waited.
    bool idle = t.queue.empty() && (!t.hasCurrent || t.current.ended);
    if (idle) t.idle = 0;
    Entry e;
    e.animation = a;
    e.loop = loop;
    e.delay = delay;
    t.queue.push_back(e);
    return true;
}

void SkeletonAnimationState::clearTrack(int trackIndex) {
    Track* t = track(trackIndex);
    if (!t) return;
    std::string old;
    bool endOld = t->hasCurrent && !t->current.ended;
    if (endOld) old = t->current.animation->name;
    // Erased before the listener is called, so an animation the listener starts on this track is
    // not wiped out afterwards.
    _tracks.erase(trackIndex);
    if (endOld && _onEnd) {
        TrackListener listener = _onEnd;
        try {
            listener(trackIndex, old);
        } catch (...) {
            ErrorHandler::reportCurrentException();
        }
    }
}

void SkeletonAnimationState::clearTracks() {
    // The indices are copied because End listeners may add or erase tracks, which would upset a
    // loop over the map itself.
    std::vector<int> indices;
    for (const auto& [index, t] : _tracks) indices.push_back(index);
    for (int index : indices) clearTrack(index);
}

// Returns a reference, hence the lasting empty string kNone. An ended animation counts as nothing
// playing, although its pose is still shown and getTrackTime() still reports its time.
const std::string& SkeletonAnimationState::getCurrentAnimation(int trackIndex) const {
    auto it = _tracks.find(trackIndex);
    if (it == _tracks.end() || !it->second.hasCurrent || it->second.current.ended) return kNone;
    return it->second.current.animation->name;
}

double SkeletonAnimationState::getTrackTime(int trackIndex) const {
    auto it = _tracks.find(trackIndex);
    return (it == _tracks.end() || !it->second.hasCurrent) ? 0.0 : it->second.current.time;
}

// A negative scale becomes 0, which stops the clocks. update() still runs the tracks then, so a
// newly set animation fires its Start and its events at time 0.
void SkeletonAnimationState::setTimeScale(float scale) { _timeScale = std::max(0.0f, scale); }

bool SkeletonAnimationState::fire(const TrackListener& listener, int index, const std::string& name,
                                  unsigned generation) {
    if (listener) {
        // Calls a copy, because a listener may replace itself through a setter, which would
        // destroy the function while it runs.
        TrackListener copy = listener;
        std::string n = name;
        try {
            copy(index, n);
        } catch (...) {
            ErrorHandler::reportCurrentException();
        }
    }
    Track* t = track(index);
    return t && t->generation == generation;
}

void SkeletonAnimationState::update(double dt) {
    double scaled = std::max(0.0, dt) * _timeScale;
    std::vector<int> indices;
    for (const auto& [index, t] : _tracks) indices.push_back(index);
    for (int index : indices) step(index, scaled);
}

void SkeletonAnimationState::step(int index, double dt) {
    Track* t = track(index);
    if (!t) return;
    const unsigned generation = t->generation;
    bool idle = !t->hasCurrent || t->current.ended;
    if (idle) t->idle += dt;
    else {
        // sinceStart keeps counting after a non-looping animation has finished and its time has
        // stopped, since a queued entry may be due later than the end.
        t->current.sinceStart += dt;
        if (!t->current.finished) t->current.time += dt;
    }
    run(index, generation);
}

// Works through what the track's clocks have reached: starts, events,
// completions and the hand-over to queued animations.
bool SkeletonAnimationState::run(int index, unsigned generation) {
    for (int guard = 0; guard < kMaxStepsPerUpdate; ++guard) {
        Track* t = track(index);
        if (!t || t->generation != generation) return false;
        bool idle = !t->hasCurrent || t->current.ended;
        if (idle) {
            if (t->queue.empty()) return true;
            double startAt = std::max(0.0f, t->queue.front().delay);
            if (t->idle + kEpsilon < startAt) return true;
            // Time beyond the delay is given to the new animation so none is lost: with a delay of
            // 0.5 s and 0.52 s waited, it begins 0.02 s in.
            double leftover = t->idle - startAt;
            t->current = t->queue.front();
            t->queue.pop_front();
            t->hasCurrent = true;
            t->current.time = t->current.sinceStart = std::max(0.0, leftover);
            continue;
        }
        Entry& e = t->current;
        std::string name = e.animation->name;
        if (e.pendingStart) {
            e.pendingStart = false;
            if (!fire(_onStart, index, name, generation)) return false;
        }
        t = track(index);
        Entry& cur = t->current;
        // Events up to the current time.
        const auto& events = cur.animation->events;
        // Relies on events being sorted by time. nextEvent moves on before the listener is called,
        // so an event is not repeated if the listener throws.
        while (cur.nextEvent < events.size() && events[cur.nextEvent].time <= cur.time + kEpsilon) {
            const SkeletonEventData& ev = events[cur.nextEvent++];
            if (_onEvent) {
                EventListener copy = _onEvent;
                std::string evName = ev.name;
                try {
                    copy(index, name, evName);
                } catch (...) {
                    ErrorHandler::reportCurrentException();
                }
                Track* again = track(index);
                if (!again || again->generation != generation) return false;
            }
        }
        t = track(index);
        Entry& now = t->current;
        double duration = now.animation->duration;
        if (!now.finished && now.time + kEpsilon >= duration) {
            if (now.loop) {
                // Keeps the overshoot: at 1.25 s in a 1 s loop, time becomes 0.25 and the next
                // pass fires the new cycle's events up to there. A dt spanning several cycles
                // completes them one pass at a time. sinceStart is not wrapped.
                now.time = std::max(0.0, now.time - duration);
                now.nextEvent = 0;
                if (!fire(_onComplete, index, name, generation)) return false;
                continue;
            }
            now.time = duration;
            now.finished = true;
            if (!fire(_onComplete, index, name, generation)) return false;
            continue;
        }
        // Hand-over to the next queued animation.
        if (!t->queue.empty()) {
            const Entry& next = t->queue.front();
            // Both cases are measured from the start of the current animation. With a duration of
            // 2 s, a delay of 3 gives 3 s, and a delay of -0.5 gives 1.5 s, before the current one
            // completes.
            double startAt = next.delay > 0 ? next.delay : duration + next.delay;
            if (now.sinceStart + kEpsilon < startAt) return true;
            double leftover = std::max(0.0, now.sinceStart - startAt);
            // Set before End is fired, so a setAnimation() or clearTrack() call inside the
            // listener does not report the same end again.
            now.ended = true;
            if (!fire(_onEnd, index, name, generation)) return false;
            t = track(index);
            t->current = t->queue.front();
            t->queue.pop_front();
            t->current.time = t->current.sinceStart = leftover;
            continue;
        }
        if (now.finished && !now.ended) {
            now.ended = true;
            // An animation added from the End listener or later counts its delay from here.
            t->idle = 0;
            if (!fire(_onEnd, index, name, generation)) return false;
        }
        return true;
    }
    return true;
}

// Goes from the highest track index down and stops at the first animation with keys for this slot;
// a track without them lets lower ones show through. Ended animations still count, which is what
// holds the last pose.
PartPose SkeletonAnimationState::slotPose(size_t slot) const {
    for (auto it = _tracks.rbegin(); it != _tracks.rend(); ++it) {
        const Track& t = it->second;
        if (!t.hasCurrent || slot >= t.current.animation->slots.size()) continue;
        const Timeline& line = t.current.animation->slots[slot];
        if (line.empty()) continue;
        return line.sample(t.current.time);
    }
    return PartPose();
}

}  // namespace vex
