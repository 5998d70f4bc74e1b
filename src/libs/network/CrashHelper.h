#pragma once
// Sends an unexpected error to the game server as one report ("saverror.php"
// under the service prefix), at most one every REPORT_ERROR_INTERVAL seconds
// of the device clock. A refused report is dropped.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace vex {

class CrashHelper {
public:
    static constexpr int64_t REPORT_ERROR_INTERVAL = 200;
    static constexpr bool ENABLE_SENDREPORT = true;
    static constexpr const char* ERROR_SIGN = "SCRIPT_ERR ";

    using Clock = std::function<int64_t()>;
    // The "version" text: core, cpp_version and res_version joined by "_".
    using VersionSource = std::function<std::string()>;

    // The device clock and the version record in force ("flist" on the search path).
    CrashHelper();
    CrashHelper(Clock clock, VersionSource version);

    // The global reporter; null until the library start-up makes it.
    static CrashHelper* getInstance();
    static CrashHelper& createInstance();
    static void destroyInstance();

    bool canReportError() const;
    // Never throws and never re-enters itself: an error raised while a report
    // is being made is not reported.
    void reportError(const std::string& game, const std::string& channel, const std::string& message,
                     const std::string& traceback);

    // Every byte but ASCII letters, digits and "_" becomes "%" and two
    // lowercase hex digits: "a.b c" -> "a%2eb%20c".
    static std::string escape(std::string_view text);

    static void onReportSucceed(const std::string& response);
    static void onReportFailed(int errorCode, const std::string& errorMessage);

    // The version text of a version record (JSON text); "" when it gives nothing.
    static std::string versionOfRecord(const std::string& recordText);

    int64_t getLastReportTime() const { return _lastReportErrorTime; }

private:
    Clock _clock;
    VersionSource _version;
    int64_t _lastReportErrorTime = 0;
    bool _reporting = false;
};

}  // namespace vex
