#include "platform/MainThreadQueue.h"

#include <exception>
#include <utility>

#include "engine/core/base/ErrorHandler.h"

namespace vex {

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
        } catch (...) {
            ErrorHandler::reportCurrentException();
        }
    }
    return batch.size();
}

}  // namespace vex
