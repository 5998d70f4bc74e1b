#pragma once
// The native HTTP manager. post() takes a request envelope
// {"url", "post", "headers"?} and answers exactly once, on the game's thread
// (from pump()), with a reply envelope {"errorCode", "errorMessage", "response"}.
// errorCode 0: a 2xx answer; the HTTP status for any other answer; -1 when
// no answer came (bad request, refused, timeout, too large).
#include <cstddef>
#include <functional>
#include <string>

#include "platform/MainThreadQueue.h"
#include "platform/WorkerPool.h"

namespace vex {

class HttpManager {
public:
    using ReplyCallback = std::function<void(const std::string& replyEnvelope)>;
    static constexpr int ERROR_NO_ANSWER = -1;

    static HttpManager& getInstance();

    // Game thread. Reads the time limits from the settings:
    // "http.connect_timeout_ms" (10000), "http.timeout_ms" (30000),
    // "http.max_reply_bytes" (8 MiB).
    void post(const std::string& envelope, ReplyCallback onReply);

    // Game thread, once per frame: runs the replies that have arrived.
    std::size_t pump();
    // Requests handed over whose reply has not run yet.
    std::size_t inFlight() const;

    static std::string makeReply(int errorCode, const std::string& message, const std::string& response);

private:
    HttpManager();

    MainThreadQueue _replies;
    std::size_t _inFlight = 0;
    WorkerPool _workers;  // last: joined before the queue goes
};

}  // namespace vex
