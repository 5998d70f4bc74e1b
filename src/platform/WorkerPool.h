#pragma once
// A fixed number of worker threads running blocking jobs (transfers, digests,
// unpacking). Jobs never run game code: they hand their results to a
// MainThreadQueue. The threads start with the first job.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace vex {

class WorkerPool {
public:
    // `stopping` turns true when the pool shuts down; long jobs poll it.
    using Job = std::function<void(const std::atomic<bool>& stopping)>;

    explicit WorkerPool(std::size_t threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void submit(Job job);
    // Asks running jobs to stop, drops queued ones and joins the threads.
    void shutdown();

private:
    void run();

    const std::size_t _size;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<Job> _jobs;
    std::vector<std::thread> _threads;
    std::size_t _idle = 0;
    std::atomic<bool> _stopping{false};
};

}  // namespace vex
