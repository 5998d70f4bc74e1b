/*
 * Holds what one download needs and turns it into the JSON envelope for the native download
 * manager. init() sets the addresses, digest, handlers and sender but leaves the flags, retry
 * count and validity as they are.
 */
#include "libs/network/DownloadCommand.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace vex {

std::shared_ptr<DownloadCommand> DownloadCommand::create() { return std::make_shared<DownloadCommand>(); }

void DownloadCommand::init(std::string url, std::string md5, std::string path, SucceedHandler onSucceed,
                           FailedHandler onFailed, Sender sender) {
    _url = std::move(url);
    _md5 = std::move(md5);
    _path = std::move(path);
    _succeedHandler = std::move(onSucceed);
    _failedHandler = std::move(onFailed);
    _sender = sender;
}

void DownloadCommand::setZip(std::string unzipPath) {
    _isZip = true;
    _unzipPath = std::move(unzipPath);
}

void DownloadCommand::onSucceed() const {
    // Either handler may be empty; the result is then dropped quietly.
    if (_succeedHandler) _succeedHandler();
}

void DownloadCommand::onFailed(int errorCode, const std::string& errorMessage) const {
    if (_failedHandler) _failedHandler(errorCode, errorMessage);
}

std::string DownloadCommand::getDownloadJson() const {
    nlohmann::json envelope = {
        {"url", _url},
        {"md5", _md5},
        {"path", _path},
        {"needMd5Check", _needMd5Check ? 1 : 0},
        {"isMd5InHead", _isMd5InHead ? 1 : 0},
        {"isZip", _isZip ? 1 : 0},
    };
    if (_isZip) envelope["unzipPath"] = _unzipPath.value_or("");
    // Both times go out together or not at all; idleMs lets a repeat continue the count of the
    // attempt before it.
    if (_stallLimitMs > 0) {
        envelope["stallMs"] = _stallLimitMs;
        envelope["idleMs"] = _idleMs;
    }
    // With the replace handler, bytes that are not valid UTF-8 become U+FFFD; the default handler
    // would throw.
    return envelope.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace vex
