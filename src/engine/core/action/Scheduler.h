#pragma once
// Per-frame updates and timed callbacks. Entries made while the scheduler
// runs a frame first run in the next frame; entries may be removed from
// inside any callback. Entries of a paused target are skipped.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace vex {

class Node;

class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned REPEAT_FOREVER = 0xFFFFFFFEu;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Calls target->update(dt) every frame; lower priority runs first, equal
    // priorities in the order they were added. Scheduling again changes nothing.
    void scheduleUpdate(Node* target, int priority, bool paused);
    void unscheduleUpdate(Node* target);

    // A callback owned by target (any pointer; a Node for node schedules)
    // under key. interval 0 = every frame; the callback runs repeat + 1
    // times (REPEAT_FOREVER: no end), the first once delay has passed. The
    // callback gets the time since its previous run. Scheduling the same
    // key and target again replaces the interval and restarts the count.
    void schedule(const Callback& callback, const void* target, float interval, unsigned repeat,
                  float delay, bool paused, const std::string& key);
    void unschedule(const std::string& key, const void* target);
    bool isScheduled(const std::string& key, const void* target) const;
    void unscheduleAllForTarget(const void* target);  // callbacks and update

    // A callback without an owner, known by the handle it returns (never 0).
    uint64_t scheduleHandle(const Callback& callback, float interval, unsigned repeat, float delay);
    void unscheduleHandle(uint64_t handle);

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    void unscheduleAll();

    // The Director opens a frame before its actions step, so that entries
    // made by actions also wait for the next frame. update() closes it.
    void beginFrame() { _frameOpen = true; }

    // One frame: updates by priority, then callbacks in the order their
    // targets first scheduled.
    void update(float dt);

private:
    struct UpdateEntry {
        Node* target;
        int priority;
        uint64_t order;
        bool paused;
        bool dead;
    };
    struct Timer {
        Callback callback;
        std::string key;
        uint64_t handle = 0;
        double interval = 0.0;
        double delay = 0.0;
        double elapsed = 0.0;
        unsigned repeat = 0;
        unsigned timesRun = 0;
        bool useDelay = false;
        bool dead = false;
        bool fresh = false;  // made during the current frame
    };
    struct TargetTimers {
        const void* target;
        bool paused;
        bool dead;
        std::vector<Timer*> timers;
    };

    TargetTimers* findTargetTimers(const void* target) const;
    void killTimer(TargetTimers& owner, Timer* timer);
    void killTargetTimers(TargetTimers* owner);
    void runTimer(Timer& timer, float dt);
    void insertUpdate(UpdateEntry* entry);
    void compact();

    std::vector<UpdateEntry*> _updates;         // by priority, then order
    std::vector<UpdateEntry*> _pendingUpdates;  // made during a frame
    std::unordered_map<const void*, UpdateEntry*> _updateByTarget;
    // Update entries and their map nodes, kept for the next node that
    // schedules its update (pieces come and go every turn).
    std::vector<UpdateEntry*> _spareUpdates;
    std::vector<std::unordered_map<const void*, UpdateEntry*>::node_type> _spareUpdateNodes;
    UpdateEntry* makeUpdate(Node* target, int priority, bool paused);
    void forgetUpdate(std::unordered_map<const void*, UpdateEntry*>::iterator it);
    void dropUpdate(UpdateEntry* entry);
    std::vector<TargetTimers*> _targets;
    std::unordered_map<const void*, TargetTimers*> _byTarget;
    std::vector<Timer*> _freshTimers;
    uint64_t _updateOrder = 0;
    uint64_t _nextHandle = 1;
    bool _inUpdate = false;
    bool _frameOpen = false;
    bool _needsCompact = false;
};

}  // namespace vex
