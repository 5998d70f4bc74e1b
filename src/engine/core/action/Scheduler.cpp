/*
 * Runs per-node updates and timed callbacks from one update(dt) call: first the sorted _updates,
 * then the timers of each owner in _targets. Removal only sets a dead flag; compact() takes dead
 * entries out later, and does nothing while _inUpdate is set, so update() can walk its lists while
 * callbacks change them. Updates scheduled during a frame wait in _pendingUpdates, while new
 * timers join their owner at once but are skipped as long as they are fresh.
 */
#include "engine/core/action/Scheduler.h"

#include <algorithm>

#include "engine/core/action/Action.h"
#include "engine/core/base/ErrorHandler.h"
#include "engine/core/scene/Node.h"

namespace vex {

namespace {
constexpr double kEpsilon = Action::TIME_EPSILON;
}

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() {
    // compact() returns at once while _inUpdate is set, so the flag has to be off for anything to
    // be released. Dead update entries are not deleted there but moved to the spares, which is why
    // those are freed last.
    _inUpdate = false;
    unscheduleAll();
    compact();
    for (UpdateEntry* e : _spareUpdates) delete e;
}

// The target must not be in _updateByTarget yet: inserting a recycled node under a present key
// would fail and leave the new entry without a lookup. Entries and map nodes have separate spare
// lists because a node comes free at once in forgetUpdate(), its entry only when it leaves the
// update lists.
Scheduler::UpdateEntry* Scheduler::makeUpdate(Node* target, int priority, bool paused) {
    UpdateEntry* entry;
    if (_spareUpdates.empty()) {
        entry = new UpdateEntry{target, priority, ++_updateOrder, paused, false};
    } else {
        entry = _spareUpdates.back();
        _spareUpdates.pop_back();
        *entry = UpdateEntry{target, priority, ++_updateOrder, paused, false};
    }
    if (_spareUpdateNodes.empty()) {
        _updateByTarget[target] = entry;
    } else {
        auto node = std::move(_spareUpdateNodes.back());
        _spareUpdateNodes.pop_back();
        node.key() = target;
        node.mapped() = entry;
        _updateByTarget.insert(std::move(node));
    }
    return entry;
}

void Scheduler::forgetUpdate(std::unordered_map<const void*, UpdateEntry*>::iterator it) {
    _spareUpdateNodes.push_back(_updateByTarget.extract(it));
}

void Scheduler::dropUpdate(UpdateEntry* entry) { _spareUpdates.push_back(entry); }

// --- updates ---

void Scheduler::insertUpdate(UpdateEntry* entry) {
    // The order number breaks ties: priority 0 with order 3 goes after priority 0 with order 2 and
    // before priority 5. Pending entries inserted late therefore still run in the order they were
    // scheduled.
    auto it = std::upper_bound(_updates.begin(), _updates.end(), entry,
                               [](const UpdateEntry* a, const UpdateEntry* b) {
                                   if (a->priority != b->priority) return a->priority < b->priority;
                                   return a->order < b->order;
                               });
    _updates.insert(it, entry);
}

void Scheduler::scheduleUpdate(Node* target, int priority, bool paused) {
    if (!target || _updateByTarget.count(target)) return;
    UpdateEntry* entry = makeUpdate(target, priority, paused);
    if (_inUpdate || _frameOpen)
        _pendingUpdates.push_back(entry);
    else
        insertUpdate(entry);
}

void Scheduler::unscheduleUpdate(Node* target) {
    auto it = _updateByTarget.find(target);
    if (it == _updateByTarget.end()) return;
    UpdateEntry* entry = it->second;
    // Leaving the map at once lets the target schedule a new update in the same frame, while the
    // dead entry still sits in its list.
    forgetUpdate(it);
    entry->dead = true;
    _needsCompact = true;
    if (!_inUpdate) compact();
}

// --- timers ---

Scheduler::TargetTimers* Scheduler::findTargetTimers(const void* target) const {
    auto it = _byTarget.find(target);
    return it == _byTarget.end() ? nullptr : it->second;
}

void Scheduler::schedule(const Callback& callback, const void* target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key) {
    if (!callback) return;
    TargetTimers* owner = findTargetTimers(target);
    if (!owner) {
        // The paused argument counts only here, for a target without timers; later timers take on
        // the state of the existing owner.
        owner = new TargetTimers{target, paused, false, {}};
        _targets.push_back(owner);
        _byTarget[target] = owner;
    } else if (!key.empty()) {
        for (Timer* t : owner->timers)
            if (!t->dead && t->key == key) {
                killTimer(*owner, t);
                break;
            }
    }
    auto* timer = new Timer;
    timer->callback = callback;
    timer->key = key;
    timer->interval = interval > 0.f ? interval : 0.0;
    timer->delay = delay > 0.f ? delay : 0.0;
    timer->useDelay = delay > 0.f;
    timer->repeat = repeat;
    if (_inUpdate || _frameOpen) {
        timer->fresh = true;
        _freshTimers.push_back(timer);
    }
    owner->timers.push_back(timer);
    // The new timer has to be in the list before this call: if the replaced one was the only
    // timer, compact() would find the owner empty and delete it.
    if (!_inUpdate) compact();
}

void Scheduler::killTimer(TargetTimers&, Timer* timer) {
    timer->dead = true;
    _needsCompact = true;
}

void Scheduler::killTargetTimers(TargetTimers* owner) {
    owner->dead = true;
    // Marking each timer as well stops the catch-up loop in runTimer() when a callback removes its
    // own target.
    for (Timer* t : owner->timers) t->dead = true;
    _byTarget.erase(owner->target);
    _needsCompact = true;
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    TargetTimers* owner = findTargetTimers(target);
    if (!owner) return;
    for (Timer* t : owner->timers)
        if (!t->dead && t->key == key) {
            killTimer(*owner, t);
            break;
        }
    if (!_inUpdate) compact();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    TargetTimers* owner = findTargetTimers(target);
    if (!owner) return false;
    for (const Timer* t : owner->timers)
        if (!t->dead && t->key == key) return true;
    return false;
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    if (TargetTimers* owner = findTargetTimers(target)) killTargetTimers(owner);
    auto it = _updateByTarget.find(target);
    if (it != _updateByTarget.end()) {
        it->second->dead = true;
        forgetUpdate(it);
        _needsCompact = true;
    }
    if (!_inUpdate && _needsCompact) compact();
}

uint64_t Scheduler::scheduleHandle(const Callback& callback, float interval, unsigned repeat, float delay) {
    // An empty callback has to be turned away here: schedule() would add nothing, while back()
    // below relies on the new timer being the last one.
    if (!callback) return 0;
    uint64_t handle = _nextHandle++;
    schedule(callback, nullptr, interval, repeat, delay, false, std::string());
    TargetTimers* owner = findTargetTimers(nullptr);
    owner->timers.back()->handle = handle;
    return handle;
}

void Scheduler::unscheduleHandle(uint64_t handle) {
    // Timers that schedule() adds for a null target keep handle 0, so 0 must not reach the search.
    if (handle == 0) return;
    TargetTimers* owner = findTargetTimers(nullptr);
    if (!owner) return;
    for (Timer* t : owner->timers)
        if (!t->dead && t->handle == handle) {
            killTimer(*owner, t);
            break;
        }
    if (!_inUpdate) compact();
}

void Scheduler::pauseTarget(const void* target) {
    auto it = _updateByTarget.find(target);
    if (it != _updateByTarget.end()) it->second->paused = true;
    if (TargetTimers* owner = findTargetTimers(target)) owner->paused = true;
}

void Scheduler::resumeTarget(const void* target) {
    auto it = _updateByTarget.find(target);
    if (it != _updateByTarget.end()) it->second->paused = false;
    if (TargetTimers* owner = findTargetTimers(target)) owner->paused = false;
}

bool Scheduler::isTargetPaused(const void* target) const {
    // The update entry decides if there is one; the timers' flag is asked only for a target
    // without an update.
    auto it = _updateByTarget.find(target);
    if (it != _updateByTarget.end()) return it->second->paused;
    if (TargetTimers* owner = findTargetTimers(target)) return owner->paused;
    return false;
}

void Scheduler::unscheduleAll() {
    for (UpdateEntry* e : _updates) e->dead = true;
    for (UpdateEntry* e : _pendingUpdates) e->dead = true;
    _updateByTarget.clear();
    for (TargetTimers* owner : _targets)
        if (!owner->dead) killTargetTimers(owner);
    _needsCompact = true;
    if (!_inUpdate) compact();
}

// --- the frame ---

void Scheduler::runTimer(Timer& t, float dt) {
    t.elapsed += dt;
    bool forever = t.repeat == REPEAT_FOREVER;
    // With repeat 2 the third run makes timesRun 3 > 2 and ends the timer. A run that throws
    // counts like any other. A callback may remove its own timer, since compact() deletes nothing
    // during update() and t stays valid after the call.
    auto fire = [&](double passed) {
        ++t.timesRun;
        try {
            t.callback(static_cast<float>(passed));
        } catch (...) {
            ErrorHandler::reportCurrentException();
        }
        if (!t.dead && !forever && t.timesRun > t.repeat) {
            t.dead = true;
            _needsCompact = true;
        }
    };
    if (t.useDelay) {
        // With delay 0.5 and frames of 0.3, the second frame reaches 0.6: the callback gets 0.6,
        // and 0.1 carries over towards the first interval. kEpsilon lets a sum that rounding left
        // just short count as reached.
        if (t.elapsed < t.delay - kEpsilon) return;
        double passed = t.elapsed;
        t.elapsed -= t.delay;
        t.useDelay = false;
        fire(passed);
        return;
    }
    // This case needs its own branch: subtracting an interval of 0 in the loop below would never
    // bring elapsed down.
    if (t.interval <= 0.0) {
        double passed = t.elapsed;
        t.elapsed = 0.0;
        fire(passed);
        return;
    }
    // Leftover time carries over, so a timer keeps its rhythm across frames.
    while (!t.dead && t.elapsed >= t.interval - kEpsilon) {
        // An interval of 0.1 with 0.35 elapsed fires three times with 0.1 each and leaves about
        // 0.05.
        t.elapsed -= t.interval;
        fire(t.interval);
    }
}

void Scheduler::update(float dt) {
    _inUpdate = true;
    for (size_t i = 0, n = _updates.size(); i < n; ++i) {
        // Entries and targets lie apart in the heap: fetch the next ones' early.
        if (i + 2 < n) __builtin_prefetch(_updates[i + 2]);
        if (i + 1 < n) __builtin_prefetch(_updates[i + 1]->target);
        UpdateEntry* e = _updates[i];
        // The dead flag must be tested before the target is touched, as the node may be gone once
        // it has been unscheduled.
        if (e->dead || e->paused) continue;
        try {
            e->target->update(dt);
        } catch (...) {
            ErrorHandler::reportCurrentException();
        }
    }
    // Callbacks may append owners and timers, so sizes are read anew and elements reached by
    // index, where iterators could dangle. The owner's flags are tested before each timer, so a
    // callback that pauses or removes its target also holds back the timers after it.
    for (size_t i = 0; i < _targets.size(); ++i) {
        TargetTimers* owner = _targets[i];
        for (size_t j = 0; j < owner->timers.size(); ++j) {
            if (owner->dead || owner->paused) break;
            Timer* t = owner->timers[j];
            if (t->dead || t->fresh) continue;
            runTimer(*t, dt);
        }
    }
    _inUpdate = false;
    _frameOpen = false;
    for (Timer* t : _freshTimers) t->fresh = false;
    _freshTimers.clear();
    for (UpdateEntry* e : _pendingUpdates) {
        if (e->dead)
            dropUpdate(e);
        else
            insertUpdate(e);
    }
    _pendingUpdates.clear();
    if (_needsCompact) compact();
}

void Scheduler::compact() {
    if (_inUpdate) return;
    _needsCompact = false;
    auto deadUpdate = [this](UpdateEntry* e) {
        if (!e->dead) return false;
        dropUpdate(e);
        return true;
    };
    _updates.erase(std::remove_if(_updates.begin(), _updates.end(), deadUpdate), _updates.end());
    _pendingUpdates.erase(std::remove_if(_pendingUpdates.begin(), _pendingUpdates.end(), deadUpdate),
                          _pendingUpdates.end());
    for (TargetTimers* owner : _targets) {
        auto& timers = owner->timers;
        timers.erase(std::remove_if(timers.begin(), timers.end(),
                                    [](Timer* t) {
                                        if (!t->dead) return false;
                                        delete t;
                                        return true;
                                    }),
                     timers.end());
        // An owner that was already dead has left _byTarget, and its target may have a new owner
        // there by now, which a second erase would unmap. Dropping an empty owner also loses its
        // paused flag and its place in the run order.
        if (timers.empty() && !owner->dead) {
            owner->dead = true;
            _byTarget.erase(owner->target);
        }
    }
    _targets.erase(std::remove_if(_targets.begin(), _targets.end(),
                                  [](TargetTimers* owner) {
                                      if (!owner->dead) return false;
                                      delete owner;
                                      return true;
                                  }),
                   _targets.end());
}

}  // namespace vex
