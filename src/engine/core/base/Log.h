#pragma once
// Levelled logger. Warnings and errors go to stderr by default; debug and info
// lines only with `--log` (or VEXARO_LOG=debug); `--log off` silences it.
// Tests can capture the exact lines.
#include <functional>
#include <string>
#include <string_view>

namespace vex {

enum class LogLevel { Debug = 0, Info = 1, Warn = 2, Error = 3, Off = 4 };

class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void setLevel(LogLevel level);
    static LogLevel level();
    // Reads VEXARO_LOG (debug, info, warn, error, off).
    static void configureFromEnvironment();
    static bool enabled(LogLevel level);
    static void write(LogLevel level, std::string_view text);
    // Replaces stderr output; an empty sink restores it. Returns the previous sink.
    static Sink setSink(Sink sink);

    static void debug(std::string_view text) { write(LogLevel::Debug, text); }
    static void info(std::string_view text) { write(LogLevel::Info, text); }
    static void warn(std::string_view text) { write(LogLevel::Warn, text); }
    static void error(std::string_view text) { write(LogLevel::Error, text); }
};

// Captures every line written while it lives, whatever the level; for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::string& text() const { return _text; }
    bool contains(std::string_view part) const { return _text.find(part) != std::string::npos; }
    void clear() { _text.clear(); }

private:
    std::string _text;
    Log::Sink _previousSink;
    LogLevel _previousLevel;
};

}  // namespace vex
