#pragma once
// One blocking libcurl transfer with the options every request of the game
// shares: http and https only, certificate checks on, no redirects, no proxy
// for loopback, connect and total time limits, a size cap, and an abort flag.
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace vex {

struct TransferLimits {
    long connectTimeoutMs = 10000;
    long timeoutMs = 30000;       // 0: no total limit
    long lowSpeedSeconds = 0;     // abort when under 1 byte/s for this long; 0: off
    std::int64_t maxBytes = 0;    // largest body accepted; 0: no cap
    // Abort once the transfer has gone this long without progress; 0: off.
    // Progress is a body that has grown by at least one byte a second since
    // the last progress. A caller that tries again carries `idleMs` of the
    // failed attempt in `idleBeforeMs`, so the limit spans attempts.
    long stallMs = 0;
    long idleBeforeMs = 0;
};

struct TransferResult {
    bool completed = false;  // a whole HTTP answer arrived
    long httpStatus = 0;
    std::string error;       // short text when not completed
    bool stalled = false;    // aborted by the stall limit
    long idleMs = 0;         // time without progress when the transfer ended, with idleBeforeMs
    bool ok() const { return completed && httpStatus >= 200 && httpStatus < 300; }
};

class CurlTransfer {
public:
    explicit CurlTransfer(const std::atomic<bool>& stopping);

    // The library's one-time set-up. Not safe beside other threads: the
    // managers call it on the thread that makes them, before any worker runs.
    static void globalInit();

    // POSTs `body` as a form (unless a header says otherwise) and collects the answer.
    TransferResult post(const std::string& url, const std::string& body,
                        const std::vector<std::string>& headers, const TransferLimits& limits,
                        std::string& answer);
    // GETs `url` into an open file.
    TransferResult fetch(const std::string& url, const TransferLimits& limits, std::FILE* file);

    // Only http:// and https:// addresses without blanks or control characters.
    static bool isAllowedUrl(const std::string& url);

private:
    const std::atomic<bool>& _stopping;
};

}  // namespace vex
