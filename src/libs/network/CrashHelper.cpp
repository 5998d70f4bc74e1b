/*
 * Builds one error report as a Command and hands it to CommandManager, guarded by a re-entry flag
 * and a minimum interval. The clock and the version source are injected, so the rate limit and the
 * version text can be driven without the device. The outcome arrives later in two static handlers
 * that only log, so a reply needs no living CrashHelper.
 */
#include "engine/core/base/JsonReader.h"
#include "libs/network/CrashHelper.h"

#include <nlohmann/json.hpp>

#include <utility>

#include "engine/core/base/DeviceClock.h"
#include "engine/core/base/Log.h"
#include "engine/files/FileUtils.h"
#include "libs/network/Command.h"
#include "libs/network/CommandManager.h"

namespace vex {

namespace {

std::unique_ptr<CrashHelper>& globalHelper() {
    static std::unique_ptr<CrashHelper> helper;
    return helper;
}

// Clears the in-progress flag however the report ends.
class ReportingScope {
public:
    explicit ReportingScope(bool& flag) : _flag(flag) { _flag = true; }
    ~ReportingScope() { _flag = false; }

private:
    bool& _flag;
};

}  // namespace

CrashHelper::CrashHelper()
    : CrashHelper([] { return DeviceClock::getInstance().nowSeconds(); },
                  [] { return versionOfRecord(FileUtils::getInstance().getStringFromFile("flist")); }) {}

CrashHelper::CrashHelper(Clock clock, VersionSource version) : _clock(std::move(clock)), _version(std::move(version)) {}

CrashHelper* CrashHelper::getInstance() { return globalHelper().get(); }

// The new helper replaces and destroys the earlier one, so a pointer taken from getInstance() must
// not be kept across this call. The interval also starts afresh, as the last report time is 0
// again.
CrashHelper& CrashHelper::createInstance() {
    globalHelper() = std::make_unique<CrashHelper>();
    return *globalHelper();
}

void CrashHelper::destroyInstance() { globalHelper().reset(); }

// With a last report at 1000, a clock of 1199 refuses and 1200 allows.
bool CrashHelper::canReportError() const {
    const int64_t now = _clock();
    if (!ENABLE_SENDREPORT) return false;
    return now - _lastReportErrorTime >= REPORT_ERROR_INTERVAL;
}

void CrashHelper::reportError(const std::string& game, const std::string& channel, const std::string& message,
                              const std::string& traceback) {
    // Returns before the scope below exists; otherwise the inner call's destructor would clear the
    // flag while the outer report is still running.
    if (_reporting) return;
    ReportingScope scope(_reporting);
    try {
        if (!canReportError()) {
            Log::info("Cannot report error now");
            return;
        }
        std::string version;
        // A version source that throws costs only the version text; the report still goes out with
        // an empty one.
        try {
            version = _version ? _version() : std::string();
        } catch (...) {
            version.clear();
        }
        auto command = Command::create();
        command->init(onReportSucceed, onReportFailed, CommandManager::REPORT_ERROR_URL(), nullptr);
        command->addParam("game", game);
        command->addParam("channel", channel);
        command->addParam("version", version);
        command->addEncodedParam("error", escape(message + "\n" + traceback));
        command->setIsPostJson(false);
        try {
            CommandManager::getInstance()->send(command);
        } catch (...) {
            Log::info("Report error to server failed");
        }
        // Set even when send() threw, so a failing transport is also tried at most once per
        // interval.
        _lastReportErrorTime = _clock();
    } catch (...) {
        // Reporting an error must never raise another one.
    }
}

std::string CrashHelper::escape(std::string_view text) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() * 3);
    // Works byte by byte, so a UTF-8 character becomes several escapes: the bytes c3 a9 give
    // "%c3%a9".
    for (char ch : text) {
        // Without the unsigned cast, a byte above 0x7f could be negative and index outside the
        // digits.
        const unsigned char c = static_cast<unsigned char>(ch);
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        if (plain) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            out.push_back(digits[c >> 4]);
            out.push_back(digits[c & 0x0f]);
        }
    }
    return out;
}

void CrashHelper::onReportSucceed(const std::string& response) {
    Log::info("Report error to server succeed " + response);
}

void CrashHelper::onReportFailed(int errorCode, const std::string& errorMessage) {
    Log::info("Report error to server failed " + std::to_string(errorCode) + " " + errorMessage);
}

std::string CrashHelper::versionOfRecord(const std::string& recordText) {
    const nlohmann::json record = vex::JsonReader::parse(recordText);
    if (!record.is_object()) return "";
    std::string version;
    for (const char* key : {"core", "cpp_version", "res_version"}) {
        auto it = record.find(key);
        // One missing or wrongly typed part empties the whole result, so a partial version is not
        // reported.
        if (it == record.end() || !(it->is_number() || it->is_string())) return "";
        if (!version.empty()) version.push_back('_');
        version += Command::valueText(*it);
    }
    return version;
}

}  // namespace vex
