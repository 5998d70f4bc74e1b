/*
 * Serves one request per connection on a fixed set of worker threads and turns away, unread, what
 * the queue cannot hold. The library's accept loop gives a job to Pool::enqueue; a worker runs it
 * later or, with the queue full, the accepting thread runs it at once, marked in _refusing. Both
 * ways lead to process_and_close_socket, which compares its thread with that mark and either
 * serves through a DeadlineStream or hands the socket, through refuse, to the Lingerer. _stopping
 * is shared with the streams, so stopServing also ends their waits.
 */
#include "GuardedHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace vex {

namespace {

using Clock = std::chrono::steady_clock;

// Waits are cut into slices so that a stop is seen promptly.
constexpr int SLICE_MS = 50;

void addressOf(socket_t sock, bool peer, std::string& ip, int& port) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    const int got = peer ? ::getpeername(sock, reinterpret_cast<sockaddr*>(&address), &length)
                         : ::getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length);
    if (got != 0) return;
    char text[INET6_ADDRSTRLEN] = {0};
    if (address.ss_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(&address);
        ::inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
        port = ntohs(v4->sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto* v6 = reinterpret_cast<const sockaddr_in6*>(&address);
        ::inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
        port = ntohs(v6->sin6_port);
    }
    ip = text;
}

}  // namespace

// Connections wait here for a worker; a full queue refuses the newcomer on
// the accepting thread.
class GuardedHttpServer::Pool : public httplib::TaskQueue {
public:
    // Threads start in the body, not in the initialiser list: work() uses the mutex and the
    // condition, which are declared after _threads and must be built first. A count of 0 or less
    // still gives one worker.
    Pool(int workers, int queued, std::atomic<std::thread::id>& refusing)
        : _queued(static_cast<std::size_t>(std::max(0, queued))), _refusing(refusing) {
        for (int i = 0; i < std::max(1, workers); ++i) _threads.emplace_back([this] { work(); });
    }

    void enqueue(std::function<void()> fn) override {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            // The limit counts jobs no worker has taken yet. With 32 busy workers and a limit of
            // 64, 96 connections are held and the 97th is refused.
            if (_jobs.size() < _queued) {
                _jobs.push_back(std::move(fn));
                _wake.notify_one();
                return;
            }
        }
        // Outside the lock, so workers keep taking jobs meanwhile. The mark must be set before
        // fn(), which reaches process_and_close_socket on this same thread, and is cleared so that
        // it covers this one job.
        _refusing = std::this_thread::get_id();
        fn();
        _refusing = std::thread::id();
    }

    void shutdown() override {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _shutdown = true;
        }
        _wake.notify_all();
        for (std::thread& t : _threads) t.join();
    }

private:
    void work() {
        for (;;) {
            std::function<void()> fn;
            {
                std::unique_lock<std::mutex> lock(_mutex);
                _wake.wait(lock, [this] { return _shutdown || !_jobs.empty(); });
                // Testing the queue rather than _shutdown lets the jobs still waiting run before
                // the worker ends; after stopServing() they just get their sockets closed.
                if (_jobs.empty()) return;
                fn = std::move(_jobs.front());
                _jobs.pop_front();
            }
            fn();
        }
    }

    const std::size_t _queued;
    std::atomic<std::thread::id>& _refusing;
    std::vector<std::thread> _threads;
    std::deque<std::function<void()>> _jobs;
    bool _shutdown = false;
    std::mutex _mutex;
    std::condition_variable _wake;
};

// A socket stream whose reads end at the request's deadline, after a
// silence of the io timeout, or at a stop.
class GuardedHttpServer::DeadlineStream : public httplib::Stream {
public:
    DeadlineStream(socket_t sock, Clock::time_point deadline, int ioTimeoutMs, const std::atomic<bool>& stopping)
        : _sock(sock), _deadline(deadline), _ioTimeoutMs(ioTimeoutMs), _stopping(stopping) {}

    // Bytes already taken into _buffer no longer show up in poll, so they are checked first.
    bool is_readable() const override { return _at < _size || wait(POLLIN, true); }
    bool is_writable() const override { return wait(POLLOUT, false); }

    // Hands out what one recv brought, at most 4096 bytes, before touching the socket again. A
    // caller that wants more gets a short count and has to call again.
    ssize_t read(char* ptr, size_t size) override {
        if (_at == _size) {
            if (!wait(POLLIN, true)) return -1;
            const ssize_t n = ::recv(_sock, _buffer, sizeof _buffer, 0);
            if (n <= 0) return n;
            _at = 0;
            _size = static_cast<std::size_t>(n);
        }
        const std::size_t n = std::min(size, _size - _at);
        std::memcpy(ptr, _buffer + _at, n);
        _at += n;
        return static_cast<ssize_t>(n);
    }
    ssize_t write(const char* ptr, size_t size) override {
        if (!wait(POLLOUT, false)) return -1;
        return ::send(_sock, ptr, size, MSG_NOSIGNAL);
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override { addressOf(_sock, true, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { addressOf(_sock, false, ip, port); }
    socket_t socket() const override { return _sock; }

private:
    // True once the socket is ready; false at the io timeout, at the
    // deadline (reads only), at a stop or on an error.
    bool wait(short events, bool reading) const {
        // The quiet limit starts anew with each wait, the deadline does not. With 2000 ms and
        // 10000 ms, a client sending one byte every 1500 ms passes the quiet limit each time but
        // is cut off at 10 s.
        const Clock::time_point quiet = Clock::now() + std::chrono::milliseconds(_ioTimeoutMs);
        const Clock::time_point end = reading ? std::min(quiet, _deadline) : quiet;
        for (;;) {
            if (_stopping.load()) return false;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
            if (left <= 0) return false;
            pollfd p{_sock, events, 0};
            const int got = ::poll(&p, 1, static_cast<int>(std::min<long long>(left, SLICE_MS)));
            if (got > 0) return (p.revents & (events | POLLHUP | POLLERR)) != 0;
            if (got < 0 && errno != EINTR) return false;
        }
    }

    socket_t _sock;
    Clock::time_point _deadline;
    int _ioTimeoutMs;
    const std::atomic<bool>& _stopping;
    char _buffer[4096];
    std::size_t _at = 0;
    std::size_t _size = 0;
};

// Refused connections stay open a little after their answer, read until the
// client closes, so that the close does not reset the connection before the
// client has read the answer. One thread watches them all.
class GuardedHttpServer::Lingerer {
public:
    static constexpr std::size_t MAX_HELD = 256;
    static constexpr int LINGER_MS = 1000;

    Lingerer() : _thread([this] { run(); }) {}
    ~Lingerer() {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _stop = true;
        }
        _wake.notify_one();
        _thread.join();
        for (const Held& h : _held) ::close(h.sock);
        for (const Held& h : _incoming) ::close(h.sock);
    }

    void hold(socket_t sock) {
        std::lock_guard<std::mutex> lock(_mutex);
        // At the cap, or once stopping, the socket is closed without lingering, so a burst of
        // refusals cannot pile up descriptors.
        if (_stop || _held.size() + _incoming.size() >= MAX_HELD) {
            ::close(sock);
            return;
        }
        _incoming.push_back({sock, Clock::now() + std::chrono::milliseconds(LINGER_MS)});
        _wake.notify_one();
    }

private:
    struct Held {
        socket_t sock;
        Clock::time_point until;
    };

    void run() {
        std::vector<pollfd> polled;
        for (;;) {
            {
                std::unique_lock<std::mutex> lock(_mutex);
                // Sleeps while there is nothing to watch. With sockets held the condition is true
                // at once and the 10 ms poll below paces the loop, so a stop is noticed about that
                // soon.
                _wake.wait(lock, [this] { return _stop || !_held.empty() || !_incoming.empty(); });
                if (_stop) return;
                _held.insert(_held.end(), _incoming.begin(), _incoming.end());
                _incoming.clear();
            }
            polled.clear();
            for (const Held& h : _held) polled.push_back({h.sock, POLLIN, 0});
            ::poll(polled.data(), polled.size(), SLICE_MS / 5);
            const Clock::time_point now = Clock::now();
            std::vector<Held> kept;
            for (std::size_t i = 0; i < _held.size(); ++i) {
                bool done = now >= _held[i].until;
                if (!done && polled[i].revents != 0) {
                    char sink[4096];
                    // Input is read and dropped because closing with unread data can reset the
                    // connection. MSG_DONTWAIT keeps one socket from stalling the others.
                    const ssize_t n = ::recv(_held[i].sock, sink, sizeof sink, MSG_DONTWAIT);
                    done = n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR);
                }
                if (done)
                    ::close(_held[i].sock);
                else
                    kept.push_back(_held[i]);
            }
            _held.swap(kept);
        }
    }

    std::mutex _mutex;
    std::condition_variable _wake;
    bool _stop = false;
    std::vector<Held> _incoming;
    std::vector<Held> _held;  // the thread's own
    // Declared last: it starts in the initialiser list and uses the members above at once.
    std::thread _thread;
};

GuardedHttpServer::GuardedHttpServer(Limits limits) : _limits(limits), _lingerer(std::make_unique<Lingerer>()) {
    set_socket_options([](socket_t sock) {
        int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    // The library calls this when it starts to listen and owns the Pool it gets. The pool refers
    // to _refusing, so it must not outlive the server.
    new_task_queue = [this] { return new Pool(_limits.workers, _limits.queued, _refusing); };
}

// Defined here because unique_ptr needs the full Lingerer type to delete it, and the header only
// declares that class.
GuardedHttpServer::~GuardedHttpServer() = default;

void GuardedHttpServer::setBacklog(int backlog) {
    const socket_t sock = svr_sock_;
    if (sock != INVALID_SOCKET) ::listen(sock, backlog);
}

void GuardedHttpServer::stopServing() {
    // The flag goes before stop(): once accepting ends and the workers are joined, streams give up
    // their waits within about 50 ms and queued connections are closed unserved, so the join does
    // not wait for slow clients.
    _stopping = true;
    stop();
}

bool GuardedHttpServer::process_and_close_socket(socket_t sock) {
    bool served = false;
    if (_refusing.load() == std::this_thread::get_id()) {
        refuse(sock);
        return false;
    }
    if (!_stopping.load()) {
        // The deadline counts from the moment a worker picks the connection up, not from its
        // arrival in the queue. The true passed below makes the library treat this request as the
        // connection's last.
        DeadlineStream stream(sock, Clock::now() + std::chrono::milliseconds(_limits.requestDeadlineMs),
                              _limits.ioTimeoutMs, _stopping);
        bool closed = false;
        served = process_request(stream, true, closed, nullptr);
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return served;
}

void GuardedHttpServer::refuse(socket_t sock) {
    // Content-Length 11 is the length of "server busy"; change the two together. The send must not
    // wait, as it runs on the accepting thread.
    static const char reply[] =
        "HTTP/1.1 503 Service Unavailable\r\nContent-Type: text/plain\r\nContent-Length: 11\r\n"
        "Connection: close\r\n\r\nserver busy";
    ::send(sock, reply, sizeof reply - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    ::shutdown(sock, SHUT_WR);
    // Only the write side is shut; from here the lingerer owns the socket and closes it.
    _lingerer->hold(sock);
}

}  // namespace vex
