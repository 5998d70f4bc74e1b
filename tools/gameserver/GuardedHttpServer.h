#pragma once
// The HTTP side of the game server, guarded against clients that hold a
// worker: each connection carries one request, which must arrive whole
// within a deadline, and connections wait for a worker in a bounded queue;
// a connection that finds the queue full is answered 503 at once.
// No address or port is shared: only SO_REUSEADDR is set on the listening
// socket, so a restart after a crash binds at once while a second live
// server on the same port still fails to start.
#include <httplib.h>

#include <atomic>
#include <memory>
#include <thread>

namespace vex {

class GuardedHttpServer : public httplib::Server {
public:
    struct Limits {
        int workers = 32;
        int queued = 64;
        // Time for the whole request (line, headers and body) to arrive.
        int requestDeadlineMs = 10000;
        // Time one read or write may wait.
        int ioTimeoutMs = 2000;
    };

    explicit GuardedHttpServer(Limits limits);
    ~GuardedHttpServer() override;

    // After a bind: lets this many connections wait to be accepted (the
    // library's own backlog of 5 makes a burst of clients wait for their
    // connect to be tried again).
    void setBacklog(int backlog);
    // stop(), and the requests under way end at once.
    void stopServing();

private:
    class Pool;
    class DeadlineStream;
    class Lingerer;

    bool process_and_close_socket(socket_t sock) override;
    // Answers 503 without reading the request, then lets the lingerer close.
    void refuse(socket_t sock);

    Limits _limits;
    std::unique_ptr<Lingerer> _lingerer;
    std::atomic<bool> _stopping{false};
    // The thread that runs a connection the full queue turned away.
    std::atomic<std::thread::id> _refusing{};
};

}  // namespace vex
