/*
 * Runs one blocking HTTP transfer through libcurl, either a POST collected into a string or a GET
 * written to an open file. Both check the URL, build a handle with the shared options, point a
 * Sink at their destination and hand over to perform(). While libcurl runs, it calls back into the
 * Sink with body data and into the StallWatch with progress; either can end the transfer.
 * perform() then turns the libcurl code and what those two recorded into a TransferResult. The
 * stop flag belongs to the caller and must outlive the CurlTransfer.
 */
#include "platform/CurlTransfer.h"

#include <curl/curl.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <mutex>

namespace vex {

// call_once lets each constructor call this again at no cost: the set-up runs the first time and
// later calls return at once.
void CurlTransfer::globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

namespace {

// Where the body goes and why it was cut short. libcurl reports a refused write with one general
// code, so the two flags keep the actual reason for perform().
struct Sink {
    std::string* text = nullptr;
    std::FILE* file = nullptr;
    std::int64_t received = 0;
    std::int64_t maxBytes = 0;
    bool tooLarge = false;
    bool writeFailed = false;
};

size_t onData(char* data, size_t size, size_t count, void* user) {
    Sink* sink = static_cast<Sink*>(user);
    const size_t n = size * count;
    sink->received += static_cast<std::int64_t>(n);
    // Counted before storing, so the block that crosses the cap is not kept. Returning less than n
    // makes libcurl end the transfer. The count is needed as well as the size option in makeEasy,
    // because an answer need not announce its length.
    if (sink->maxBytes > 0 && sink->received > sink->maxBytes) {
        sink->tooLarge = true;
        return 0;
    }
    if (sink->text) {
        sink->text->append(data, n);
        return n;
    }
    if (sink->file && std::fwrite(data, 1, n, sink->file) != n) {
        sink->writeFailed = true;
        return 0;
    }
    return n;
}

// Time without progress, from the start of the transfer: the body must grow
// by at least one byte a second since the last point of progress.
class StallWatch {
public:
    using Clock = std::chrono::steady_clock;

    StallWatch(const std::atomic<bool>& stopping, long limitMs, long idleBeforeMs)
        : _stopping(stopping), _limitMs(limitMs), _idleBeforeMs(idleBeforeMs), _mark(Clock::now()) {}

    // False to abort.
    bool onProgress(curl_off_t received) {
        // The stop flag is seen when libcurl next reports progress, which it does about once a
        // second even when no data moves.
        if (_stopping.load()) return false;
        const Clock::time_point now = Clock::now();
        const long sinceMark = elapsedMs(now);
        const curl_off_t grown = received - _markBytes;
        // Compares the average rate since the mark with one byte a second. 500 bytes after 400 ms
        // count as progress; 3 bytes after 5000 ms do not, and the mark then stays, so a slow
        // trickle still runs into the limit.
        if (grown > 0 && grown * 1000 >= sinceMark) {
            _mark = now;
            _markBytes = received;
            // Time carried over from earlier attempts counts until this one makes progress. With a
            // limit of 20000 and 15000 carried over, a silent transfer is ended after about 5000
            // ms.
            _idleBeforeMs = 0;
        }
        return _limitMs <= 0 || idleMs() < _limitMs;
    }
    long idleMs() const { return _idleBeforeMs + elapsedMs(Clock::now()); }

private:
    long elapsedMs(Clock::time_point now) const {
        return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(now - _mark).count());
    }

    const std::atomic<bool>& _stopping;
    long _limitMs;
    long _idleBeforeMs;
    Clock::time_point _mark;
    curl_off_t _markBytes = 0;
};

// libcurl goes on when this returns 0 and aborts on any other value, the reverse of
// StallWatch::onProgress.
int onProgress(void* user, curl_off_t, curl_off_t received, curl_off_t, curl_off_t) {
    return static_cast<StallWatch*>(user)->onProgress(received) ? 0 : 1;
}

struct EasyDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct ListDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

// Loopback never goes through a proxy; hosts the user lists keep their say.
// Never destroyed: a worker may still be starting a request while the
// process runs its exit handlers.
const std::string& noProxyList() {
    static const std::string* const list = new std::string([] {
        std::string hosts = "127.0.0.1,localhost,::1";
        // CURLOPT_NOPROXY replaces what libcurl would read from these variables, so the user's
        // hosts have to be merged in here. The first one that is not empty wins, with the
        // lower-case name tried first.
        for (const char* name : {"no_proxy", "NO_PROXY"}) {
            const char* value = std::getenv(name);
            if (value && *value) {
                hosts += ",";
                hosts += value;
                break;
            }
        }
        return hosts;
    }());
    return *list;
}

// `prefix` must be given in lower case, since only `text` is lowered before comparing.
bool startsWithNoCase(const std::string& text, const char* prefix) {
    size_t i = 0;
    for (; prefix[i]; ++i) {
        if (i >= text.size()) return false;
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

TransferResult perform(CURL* curl, Sink& sink, const std::atomic<bool>& stopping, const TransferLimits& limits) {
    StallWatch watch(stopping, limits.stallMs, limits.idleBeforeMs);
    char errorText[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &watch);

    TransferResult result;
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.httpStatus);
    result.idleMs = watch.idleMs();
    // Whatever ended a transfer that has used up its stall limit, it stalled.
    result.stalled = code != CURLE_OK && limits.stallMs > 0 && result.idleMs >= limits.stallMs;
    // The order matters: the sink's flags are tested before the general cases, or a body over the
    // cap would be reported with libcurl's text for a failed write.
    if (code == CURLE_OK) {
        result.completed = true;
    } else if (sink.tooLarge) {
        result.error = "answer too large";
    } else if (sink.writeFailed) {
        result.error = "cannot write file";
    } else if (code == CURLE_ABORTED_BY_CALLBACK) {
        // The progress callback aborts both for the stop flag and for the stall limit; the idle
        // time tells them apart.
        result.error = result.stalled ? "stalled" : "cancelled";
    } else {
        result.error = errorText[0] ? errorText : curl_easy_strerror(code);
    }
    return result;
}

}  // namespace

CurlTransfer::CurlTransfer(const std::atomic<bool>& stopping) : _stopping(stopping) { globalInit(); }

bool CurlTransfer::isAllowedUrl(const std::string& url) {
    if (!startsWithNoCase(url, "http://") && !startsWithNoCase(url, "https://")) return false;
    // Runs over the whole string, NUL bytes included, so c_str() later passes libcurl the full
    // address that was checked.
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7f) return false;
    }
    return true;
}

static std::unique_ptr<CURL, EasyDeleter> makeEasy(const std::string& url, const TransferLimits& limits) {
    std::unique_ptr<CURL, EasyDeleter> curl(curl_easy_init());
    if (!curl) return curl;
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // A redirect is handed back as a completed answer with its 3xx status, for which ok() is
    // false.
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for its timeouts, which is needed when transfers run on
    // several threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_NOPROXY, noProxyList().c_str());
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, limits.timeoutMs);
    if (limits.lowSpeedSeconds > 0) {
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, limits.lowSpeedSeconds);
    }
    if (limits.maxBytes > 0) {
        curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
    }
    return curl;
}

TransferResult CurlTransfer::post(const std::string& url, const std::string& body,
                                  const std::vector<std::string>& headers, const TransferLimits& limits,
                                  std::string& answer) {
    // Old text never survives a call, but a transfer that fails midway can leave part of a body
    // here, so look at the result first.
    answer.clear();
    if (!isAllowedUrl(url)) return {false, 0, "bad url"};
    auto curl = makeEasy(url, limits);
    if (!curl) return {false, 0, "cannot start transfer"};

    curl_slist* raw = nullptr;
    bool hasContentType = false;
    for (const std::string& h : headers) {
        // A line break would start another header line, so such a header is left out and the rest
        // are still sent.
        if (h.find('\r') != std::string::npos || h.find('\n') != std::string::npos) continue;
        if (startsWithNoCase(h, "content-type:")) hasContentType = true;
        raw = curl_slist_append(raw, h.c_str());
    }
    if (!hasContentType) raw = curl_slist_append(raw, "Content-Type: application/x-www-form-urlencoded");
    // A name without a value removes the header. Otherwise libcurl may send "Expect: 100-continue"
    // with a larger body and wait for the server's go-ahead.
    raw = curl_slist_append(raw, "Expect:");
    std::unique_ptr<curl_slist, ListDeleter> list(raw);

    curl_easy_setopt(curl.get(), CURLOPT_POST, 1L);
    // libcurl does not copy the body; `body` has to stay unchanged until perform() returns. The
    // explicit size lets it hold NUL bytes.
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, list.get());

    Sink sink;
    sink.text = &answer;
    sink.maxBytes = limits.maxBytes;
    return perform(curl.get(), sink, _stopping, limits);
}

// The caller keeps ownership of `file` and must flush and close it, whatever the result. The body
// of an error answer such as a 404 is written to it too.
TransferResult CurlTransfer::fetch(const std::string& url, const TransferLimits& limits, std::FILE* file) {
    if (!isAllowedUrl(url)) return {false, 0, "bad url"};
    auto curl = makeEasy(url, limits);
    if (!curl) return {false, 0, "cannot start transfer"};
    Sink sink;
    sink.file = file;
    sink.maxBytes = limits.maxBytes;
    return perform(curl.get(), sink, _stopping, limits);
}

}  // namespace vex
