#include "platform/MainThreadQueue.h"

#include <exception>
#include <utility>

#include "engine/core/Log.h"

namespace vex {

namespace {

std::mutex& handlerMutex() {
    static std::mutex m;
    return m;
}

MainThreadQueue::ErrorHandler& handlerSlot() {
    static MainThreadQueue::ErrorHandler handler;
    return handler;
}

}  // namespace

void MainThreadQueue::push(Task task) {
    if (!task) return;
    std::lock_guard<std::mutex> lock(_mutex);
    _tasks.push_back(std::move(task));
}

std::size_t MainThreadQueue::pending() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _tasks.size();
}

std::size_t MainThreadQueue::pump() {
    std::deque<Task> batch;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        batch.swap(_tasks);
    }
    for (Task& task : batch) {
        try {
            task();
        } catch (const std::exception& e) {
            reportError(e.what());
        } catch (...) {
            reportError("unknown exception");
        }
    }
    return batch.size();
}

void MainThreadQueue::setErrorHandler(ErrorHandler handler) {
    std::lock_guard<std::mutex> lock(handlerMutex());
    handlerSlot() = std::move(handler);
}

void MainThreadQueue::reportError(const std::string& message) {
    ErrorHandler handler;
    {
        std::lock_guard<std::mutex> lock(handlerMutex());
        handler = handlerSlot();
    }
    if (handler) {
        try {
            handler(message);
            return;
        } catch (...) {
            // A failing handler must not take the frame loop down.
        }
    }
    Log::error("SCRIPT ERROR: " + message);
}

}  // namespace vex
