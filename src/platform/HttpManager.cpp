#include "engine/core/base/JsonReader.h"
#include "platform/HttpManager.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/base/Log.h"
#include "engine/files/ConfigFile.h"
#include "platform/CurlTransfer.h"

namespace vex {

namespace {

struct Request {
    std::string url;
    std::string body;
    std::vector<std::string> headers;
};

bool readEnvelope(const std::string& text, Request& request) {
    const nlohmann::json env = vex::JsonReader::parse(text);
    if (!env.is_object()) return false;
    auto url = env.find("url");
    if (url == env.end() || !url->is_string()) return false;
    request.url = url->get<std::string>();
    auto post = env.find("post");
    if (post != env.end() && post->is_string()) request.body = post->get<std::string>();
    auto headers = env.find("headers");
    if (headers != env.end() && headers->is_array()) {
        for (const auto& h : *headers) {
            if (h.is_string()) request.headers.push_back(h.get<std::string>());
        }
    }
    return true;
}

long settingMs(const char* key, long fallback) {
    const long long v = ConfigFile::instance().getInt(key, fallback);
    return v < 0 ? fallback : static_cast<long>(v);
}

}  // namespace

HttpManager& HttpManager::getInstance() {
    static HttpManager manager;
    return manager;
}

HttpManager::HttpManager() : _workers(4) { CurlTransfer::globalInit(); }

std::string HttpManager::makeReply(int errorCode, const std::string& message, const std::string& response) {
    nlohmann::json reply = {{"errorCode", errorCode}, {"errorMessage", message}, {"response", response}};
    return reply.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void HttpManager::post(const std::string& envelope, ReplyCallback onReply) {
    ++_inFlight;
    auto deliver = [this, onReply = std::move(onReply)](std::string reply) {
        --_inFlight;
        if (onReply) onReply(reply);
    };

    Request request;
    if (!readEnvelope(envelope, request) || !CurlTransfer::isAllowedUrl(request.url)) {
        Log::warn("[HttpManager] bad request envelope");
        _replies.push([deliver, reply = makeReply(ERROR_NO_ANSWER, "bad request", "")] { deliver(reply); });
        return;
    }
    TransferLimits limits;
    limits.connectTimeoutMs = settingMs("http.connect_timeout_ms", 10000);
    limits.timeoutMs = settingMs("http.timeout_ms", 30000);
    limits.maxBytes = ConfigFile::instance().getInt("http.max_reply_bytes", 8ll * 1024 * 1024);

    _workers.submit([this, request = std::move(request), limits, deliver](const std::atomic<bool>& stopping) {
        std::string reply;
        try {
            std::string answer;
            CurlTransfer transfer(stopping);
            const TransferResult r = transfer.post(request.url, request.body, request.headers, limits, answer);
            if (!r.completed) {
                reply = makeReply(ERROR_NO_ANSWER, r.error, "");
            } else if (!r.ok()) {
                reply = makeReply(static_cast<int>(r.httpStatus), "HTTP " + std::to_string(r.httpStatus), answer);
            } else {
                reply = makeReply(0, "", answer);
            }
        } catch (const std::exception& e) {
            reply = makeReply(ERROR_NO_ANSWER, e.what(), "");
        }
        _replies.push([deliver, reply = std::move(reply)] { deliver(reply); });
    });
}

std::size_t HttpManager::pump() { return _replies.pump(); }

std::size_t HttpManager::inFlight() const { return _inFlight; }

}  // namespace vex
