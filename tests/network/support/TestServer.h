/*
 * Runs a local HTTP server whose replies a test can script and whose incoming requests it can
 * inspect. Each GET or POST is first copied into a list and then answered by the current handler,
 * or with a plain "OK" when none is set. The list and the handler are shared between the server's
 * threads and the test, so one mutex guards both, and readers get copies.
 */
#pragma once
// A small HTTP server on 127.0.0.1 and an ephemeral port, run on its own
// thread for the length of a test. Records every request with its raw body.
#include <httplib.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vex::test {

struct SeenRequest {
    std::string method;
    std::string path;
    std::string body;
    httplib::Headers headers;
};

class TestServer {
public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    TestServer() {
        auto record = [this](const httplib::Request& req, httplib::Response& res) {
            {
                std::lock_guard<std::mutex> lock(_mutex);
                // Recorded before the handler runs, so count() rises even while a reply is being
                // held back.
                _seen.push_back({req.method, req.path, req.body, req.headers});
            }
            Handler handler;
            {
                std::lock_guard<std::mutex> lock(_mutex);
                // The handler is copied and then called without the lock; a handler that waits
                // would otherwise block seen(), count() and other requests.
                handler = _handler;
            }
            if (handler) {
                handler(req, res);
            } else {
                res.set_content("OK", "text/plain");
            }
        };
        _server.Post(".*", record);
        _server.Get(".*", record);
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        // Waits about two seconds at most for the accept loop, so a test can send at once;
        // running() tells whether it came up.
        for (int i = 0; i < 2000 && !_server.is_running(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    ~TestServer() {
        // Stopping makes listen_after_bind return; join would otherwise wait forever.
        _server.stop();
        if (_thread.joinable()) _thread.join();
    }

    int port() const { return _port; }
    bool running() const { return _port > 0 && _server.is_running(); }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }

    void setHandler(Handler handler) {
        std::lock_guard<std::mutex> lock(_mutex);
        _handler = std::move(handler);
    }

    std::vector<SeenRequest> seen() const {
        std::lock_guard<std::mutex> lock(_mutex);
        return _seen;
    }
    size_t count() const {
        std::lock_guard<std::mutex> lock(_mutex);
        return _seen.size();
    }

private:
    httplib::Server _server;
    int _port = -1;
    std::thread _thread;
    mutable std::mutex _mutex;
    std::vector<SeenRequest> _seen;
    Handler _handler;
};

}  // namespace vex::test
