#pragma once
// Hands work done on worker threads back to the game's thread. Workers push
// tasks; the frame loop calls pump() once per frame and runs them there.
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace vex {

class MainThreadQueue {
public:
    using Task = std::function<void()>;

    // Any thread.
    void push(Task task);
    std::size_t pending() const;

    // Game thread: runs the tasks queued before the call, in order. Tasks
    // queued while pumping wait for the next call. An exception thrown by a
    // task goes to the global ErrorHandler and the other tasks still run.
    std::size_t pump();

private:
    mutable std::mutex _mutex;
    std::deque<Task> _tasks;
    // Game thread only: the batch being run, kept to reuse its storage.
    std::deque<Task> _batch;
    bool _pumping = false;
};

}  // namespace vex
