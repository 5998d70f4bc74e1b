#pragma once
// One file download to a local path, with an MD5 check and an optional
// unpacking of a zip archive. Handed to CommandManager::download().
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "libs/network/NetRequest.h"

namespace vex {

class DownloadCommand : public NetRequest {
public:
    using SucceedHandler = std::function<void()>;
    using FailedHandler = std::function<void(int errorCode, const std::string& errorMessage)>;

    static std::shared_ptr<DownloadCommand> create();

    void init(std::string url, std::string md5, std::string path, SucceedHandler onSucceed,
              FailedHandler onFailed, Sender sender = nullptr);
    // The file is a zip archive to unpack into `unzipPath`.
    void setZip(std::string unzipPath);

    void setUrl(std::string url) { _url = std::move(url); }
    const std::string& getUrl() const { return _url; }
    void setMd5Digest(std::string md5) { _md5 = std::move(md5); }
    const std::string& getMd5Digest() const { return _md5; }
    void setPath(std::string path) { _path = std::move(path); }
    const std::string& getPath() const { return _path; }
    void setMd5InHead(bool inHead) { _isMd5InHead = inHead; }
    bool isMd5InHead() const { return _isMd5InHead; }
    void setNeedMd5Check(bool need) { _needMd5Check = need; }
    bool isZip() const { return _isZip; }

    // Ends the download, repeats included, once it has made no progress
    // (under a byte a second) for this long; 0: no such limit.
    void setStallLimitMs(long ms) { _stallLimitMs = ms; }
    long getStallLimitMs() const { return _stallLimitMs; }
    // Time without progress so far, carried from one attempt to the next.
    void setIdleMs(long ms) { _idleMs = ms; }
    long getIdleMs() const { return _idleMs; }

    int getRetryCount() const { return _retryCount; }
    void setRetryCount(int count) { _retryCount = count; }
    void minusRetryCount() { --_retryCount; }

    Sender getSender() const override { return _sender; }
    bool isValid() const override { return _isValid; }
    void invalidate() override { _isValid = false; }

    void onSucceed() const;
    void onFailed(int errorCode, const std::string& errorMessage) const;

    std::string getDownloadJson() const;

private:
    std::string _url;
    std::string _md5;
    std::string _path;
    SucceedHandler _succeedHandler;
    FailedHandler _failedHandler;
    bool _isValid = true;
    Sender _sender = nullptr;
    int _retryCount = 2;
    bool _isMd5InHead = false;
    bool _isZip = false;
    std::optional<std::string> _unzipPath;
    bool _needMd5Check = true;
    long _stallLimitMs = 0;
    long _idleMs = 0;
};

}  // namespace vex
