/*
 * Downloads files on worker threads and hands the results back on the game's thread. download()
 * turns the JSON envelope into a Job and submits it; the worker fetches to a temporary file,
 * checks it, renames it into place and unpacks it if asked. The reply is then queued, and the
 * callback runs when the game calls pump(), also for a request that was refused at once. The
 * in-flight count and the serial number are plain values without a lock, so download(), pump() and
 * inFlight() must stay on one thread.
 */
#include "engine/core/base/JsonReader.h"
#include "platform/FileDownloadManager.h"

#include <nlohmann/json.hpp>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/core/base/Log.h"
#include "engine/files/ConfigFile.h"
#include "platform/CurlTransfer.h"
#include "platform/Digest.h"
#include "platform/PathGuard.h"
#include "platform/ZipUnpacker.h"

namespace fs = std::filesystem;

namespace vex {

namespace {

// Everything a worker needs, filled in on the game's thread, so that runJob reads neither the
// settings nor the envelope.
struct Job {
    std::string url;
    std::string md5;
    std::string path;
    std::string tempPath;
    bool needMd5Check = true;
    bool isZip = false;
    std::string unzipPath;
    TransferLimits limits;
    ZipLimits zipLimits;
};

// `code` becomes the reply's errorCode: 0, one of the negative ERROR_ values, or an HTTP status.
struct Outcome {
    int code = 0;
    std::string message;
    long idleMs = 0;
};

std::string text(const nlohmann::json& env, const char* key) {
    auto it = env.find(key);
    return it != env.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A count of milliseconds; anything else, or one out of range, is 0.
long millis(const nlohmann::json& env, const char* key) {
    auto it = env.find(key);
    if (it == env.end() || !it->is_number_integer()) return 0;
    const long long v = it->get<long long>();
    // Accepts up to 24 hours, 86400000 ms. For "stallMs" a result of 0 means no stall limit.
    return v > 0 && v <= 24LL * 3600 * 1000 ? static_cast<long>(v) : 0;
}

// The flags travel as 1 or 0; true and false are read too.
bool flag(const nlohmann::json& env, const char* key, bool fallback) {
    auto it = env.find(key);
    if (it == env.end()) return fallback;
    if (it->is_boolean()) return it->get<bool>();
    if (it->is_number()) return it->get<double>() != 0;
    return fallback;
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

bool readEnvelope(const std::string& envelope, Job& job, std::string& why) {
    const nlohmann::json env = vex::JsonReader::parse(envelope);
    if (!env.is_object()) return (why = "bad request"), false;
    job.url = text(env, "url");
    // md5FileHex writes lower case and runJob compares the strings exactly, so an upper-case
    // digest must be lowered first.
    job.md5 = lower(text(env, "md5"));
    job.path = text(env, "path");
    job.needMd5Check = flag(env, "needMd5Check", true);
    job.isZip = flag(env, "isZip", false);
    job.unzipPath = text(env, "unzipPath");
    job.limits.stallMs = millis(env, "stallMs");
    job.limits.idleBeforeMs = millis(env, "idleMs");
    if (!CurlTransfer::isAllowedUrl(job.url)) return (why = "bad url"), false;
    if (!PathGuard::isSafeTargetPath(job.path) || job.path.back() == '/') return (why = "unsafe path"), false;
    // The unpack folder is checked just for archives; otherwise it is not used.
    if (job.isZip && !PathGuard::isSafeTargetPath(job.unzipPath)) return (why = "unsafe unzip path"), false;
    return true;
}

bool syncAndClose(std::FILE* file) {
    bool good = std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
    // fclose comes first in the expression so that the file is closed even when flushing or
    // syncing failed. Its own result counts too, as it can report a late write error.
    return std::fclose(file) == 0 && good;
}

// Each step returns at the first failure and may leave the temporary file behind; the worker code
// in download() removes it. Nothing touches `path` before the rename, so a failed fetch or digest
// check leaves an older file there as it was.
Outcome runJob(const Job& job, const std::atomic<bool>& stopping) {
    std::error_code ec;
    fs::create_directories(fs::path(job.path).parent_path(), ec);
    if (ec) return {FileDownloadManager::ERROR_FILE, "cannot make folder"};

    std::FILE* file = std::fopen(job.tempPath.c_str(), "wb");
    if (!file) return {FileDownloadManager::ERROR_FILE, "cannot write file"};
    CurlTransfer transfer(stopping);
    const TransferResult r = transfer.fetch(job.url, job.limits, file);
    // Closed before any result is looked at, so that every return below leaves no open handle and
    // the digest is read from complete data.
    const bool written = syncAndClose(file);
    // A stalled transfer is also not completed, so this test has to come before the next one to
    // keep its own code.
    if (r.stalled) return {FileDownloadManager::ERROR_STALLED, r.error, r.idleMs};
    if (!r.completed) return {FileDownloadManager::ERROR_NETWORK, r.error, r.idleMs};
    // A 404 gives code 404 and "HTTP 404". Redirects are not followed, so a 302 ends here as well.
    if (!r.ok()) return {static_cast<int>(r.httpStatus), "HTTP " + std::to_string(r.httpStatus)};
    if (!written) return {FileDownloadManager::ERROR_FILE, "cannot write file"};

    if (job.needMd5Check) {
        const std::optional<std::string> digest = md5FileHex(job.tempPath);
        if (!digest) return {FileDownloadManager::ERROR_FILE, "cannot read file"};
        // With the check on and no "md5" in the envelope, the comparison is with an empty string
        // and the download fails.
        if (*digest != job.md5) return {FileDownloadManager::ERROR_MD5, "md5 mismatch"};
    }
    // The temporary file lies in the same folder, so this replaces an existing file in one step
    // and readers never see half of the new one.
    fs::rename(job.tempPath, job.path, ec);
    if (ec) return {FileDownloadManager::ERROR_FILE, "cannot move file into place"};

    if (job.isZip) {
        std::string why;
        if (!ZipUnpacker(job.zipLimits).unpack(job.path, job.unzipPath, &why)) {
            // A refused archive is not kept where a later run would take it for a good one.
            fs::remove(job.path, ec);
            return {FileDownloadManager::ERROR_ARCHIVE, why};
        }
    }
    return {0, ""};
}

// Negative values give the fallback, but 0 passes through: for "download.timeout_ms" and
// "download.max_bytes" it means no limit.
long long setting(const char* key, long long fallback) {
    const long long v = ConfigFile::instance().getInt(key, fallback);
    return v < 0 ? fallback : v;
}

}  // namespace

FileDownloadManager& FileDownloadManager::getInstance() {
    static FileDownloadManager manager;
    return manager;
}

// No job can be submitted until the constructor has returned, so libcurl is set up before the
// first transfer.
FileDownloadManager::FileDownloadManager() : _workers(2) { CurlTransfer::globalInit(); }

std::string FileDownloadManager::makeReply(int errorCode, const std::string& message, long idleMs) {
    nlohmann::json reply = {{"errorCode", errorCode}, {"errorMessage", message}, {"idleMs", idleMs}};
    // The message can come from libcurl, an exception or the unpacker. Bytes that are not valid
    // UTF-8 are replaced here, since dump() would otherwise throw and the reply would be lost.
    return reply.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void FileDownloadManager::download(const std::string& envelope, ReplyCallback onReply) {
    ++_inFlight;
    auto deliver = [this, onReply = std::move(onReply)](std::string reply) {
        // Lowered before the callback runs, so a callback that looks at inFlight() or starts the
        // next download no longer counts this one.
        --_inFlight;
        if (onReply) onReply(reply);
    };

    Job job;
    std::string why;
    if (!readEnvelope(envelope, job, why)) {
        Log::warn("[FileDownloadManager] refused download: " + why);
        // Queued rather than called directly, so a caller never gets its callback while still
        // inside download().
        _replies.push([deliver, reply = makeReply(ERROR_REQUEST, why)] { deliver(reply); });
        return;
    }
    // The process id and serial number keep two downloads to the same path apart: process 4242
    // might write "a.zip.part4242-1" and then "a.zip.part4242-2".
    job.tempPath = job.path + ".part" + std::to_string(::getpid()) + "-" + std::to_string(++_serial);
    job.limits.connectTimeoutMs = static_cast<long>(setting("download.connect_timeout_ms", 10000));
    job.limits.timeoutMs = static_cast<long>(setting("download.timeout_ms", 600000));
    job.limits.lowSpeedSeconds = static_cast<long>(setting("download.low_speed_seconds", 60));
    job.limits.maxBytes = setting("download.max_bytes", 256ll * 1024 * 1024);
    job.zipLimits.maxEntries = static_cast<std::uint64_t>(setting("download.max_entries", 20000));
    job.zipLimits.maxUnpackedBytes =
        static_cast<std::uint64_t>(setting("download.max_unpacked_bytes", 512ll * 1024 * 1024));
    job.zipLimits.maxRatio = static_cast<std::uint64_t>(setting("download.max_ratio", 200));

    _workers.submit([this, job = std::move(job), deliver](const std::atomic<bool>& stopping) {
        Outcome outcome;
        // An exception from the job becomes an ordinary error reply; without one the callback
        // would never run and the in-flight count would stay raised.
        try {
            outcome = runJob(job, stopping);
        } catch (const std::exception& e) {
            outcome = {ERROR_FILE, e.what()};
        }
        std::error_code ec;
        // After a successful rename there is nothing left under this name and the call does
        // nothing.
        fs::remove(job.tempPath, ec);
        _replies.push(
            [deliver, reply = makeReply(outcome.code, outcome.message, outcome.idleMs)] { deliver(reply); });
    });
}

std::size_t FileDownloadManager::pump() { return _replies.pump(); }

std::size_t FileDownloadManager::inFlight() const { return _inFlight; }

}  // namespace vex
