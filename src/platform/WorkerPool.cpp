#include "platform/WorkerPool.h"

#include <utility>

#include "engine/core/base/Log.h"

namespace vex {

WorkerPool::WorkerPool(std::size_t threads) : _size(threads == 0 ? 1 : threads) {}

WorkerPool::~WorkerPool() { shutdown(); }

void WorkerPool::submit(Job job) {
    if (!job) return;
    std::lock_guard<std::mutex> lock(_mutex);
    if (_stopping) return;
    _jobs.push_back(std::move(job));
    if (_idle < _jobs.size() && _threads.size() < _size) {
        _threads.emplace_back([this] { run(); });
    }
    _wake.notify_one();
}

void WorkerPool::shutdown() {
    std::vector<std::thread> threads;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
        _jobs.clear();
        threads.swap(_threads);
    }
    _wake.notify_all();
    for (std::thread& t : threads) {
        if (t.joinable()) t.join();
    }
}

void WorkerPool::run() {
    while (true) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(_mutex);
            ++_idle;
            _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
            --_idle;
            if (_stopping) return;
            job = std::move(_jobs.front());
            _jobs.pop_front();
        }
        try {
            job(_stopping);
        } catch (const std::exception& e) {
            Log::error(std::string("worker job failed: ") + e.what());
        } catch (...) {
            Log::error("worker job failed");
        }
    }
}

}  // namespace vex
