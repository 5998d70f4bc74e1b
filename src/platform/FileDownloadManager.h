#pragma once
// The native download manager. download() takes a download envelope
// {"url", "md5", "path", "needMd5Check", "isMd5InHead", "isZip", "unzipPath"?,
// "stallMs"?, "idleMs"?} and answers exactly once, on the game's thread (from
// pump()), with {"errorCode", "errorMessage", "idleMs"}. "stallMs" ends a
// transfer that makes no progress (under a byte a second) for that long,
// counting "idleMs" already spent by earlier attempts; the reply's "idleMs" is
// the time without progress when the transfer ended, to carry to the next. The file is fetched to a temporary name next
// to "path", checked, and renamed over "path" only when its MD5 matches; an
// archive is then unpacked into "unzipPath" (see ZipUnpacker); a refused
// archive is removed from "path".
#include <cstddef>
#include <functional>
#include <string>

#include "platform/MainThreadQueue.h"
#include "platform/WorkerPool.h"

namespace vex {

class FileDownloadManager {
public:
    using ReplyCallback = std::function<void(const std::string& replyEnvelope)>;

    // errorCode values besides 0 and the HTTP status of a non-2xx answer.
    static constexpr int ERROR_NETWORK = -1;   // no answer: refused, timeout, too large
    static constexpr int ERROR_MD5 = -2;       // the file's digest differs
    static constexpr int ERROR_ARCHIVE = -3;   // bad or unsafe archive
    static constexpr int ERROR_FILE = -4;      // cannot write, rename or make folders
    static constexpr int ERROR_REQUEST = -5;   // bad envelope, URL or path
    static constexpr int ERROR_STALLED = -6;   // no progress within "stallMs"

    static FileDownloadManager& getInstance();

    // Game thread. Settings: "download.connect_timeout_ms" (10000),
    // "download.timeout_ms" (600000), "download.low_speed_seconds" (60),
    // "download.max_bytes" (256 MiB), "download.max_entries" (20000),
    // "download.max_unpacked_bytes" (512 MiB), "download.max_ratio" (200).
    void download(const std::string& envelope, ReplyCallback onReply);

    std::size_t pump();
    std::size_t inFlight() const;

    static std::string makeReply(int errorCode, const std::string& message, long idleMs = 0);

private:
    FileDownloadManager();

    MainThreadQueue _replies;
    std::size_t _inFlight = 0;
    unsigned long _serial = 0;
    WorkerPool _workers;
};

}  // namespace vex
