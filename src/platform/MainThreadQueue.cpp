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
    // A task that pumps again finds nothing; its tasks run after this batch.
    if (_pumping) return 0;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (_tasks.empty()) return 0;
        _batch.swap(_tasks);
    }
    _pumping = true;
    for (Task& task : _batch) {
        try {
            task();
        } catch (...) {
            ErrorHandler::reportCurrentException();
        }
    }
    std::size_t count = _batch.size();
    _batch.clear();
    _pumping = false;
    return count;
}

}  // namespace vex
