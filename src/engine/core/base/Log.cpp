/*
 * Filters lines by level and sends them to one sink or, without a sink, to stderr. A mutex covers
 * both writing and swapping the sink, so lines do not mix. LogCapture swaps in a sink of its own
 * and puts the previous sink and level back when it ends.
 */
#include "engine/core/base/Log.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace vex {
namespace {

std::mutex& logMutex() {
    static std::mutex m;
    return m;
}
LogLevel g_level = LogLevel::Warn;
Log::Sink& sinkRef() {
    static Log::Sink sink;
    return sink;
}
const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warn: return "warn";
        case LogLevel::Error: return "error";
        default: return "off";
    }
}

}  // namespace

void Log::setLevel(LogLevel level) { g_level = level; }
LogLevel Log::level() { return g_level; }

void Log::configureFromEnvironment() {
    const char* v = std::getenv("VEXARO_LOG");
    if (!v) return;
    std::string s(v);
    // Names must match exactly in lower case; other values leave the level as it is.
    if (s == "debug") setLevel(LogLevel::Debug);
    else if (s == "info") setLevel(LogLevel::Info);
    else if (s == "warn") setLevel(LogLevel::Warn);
    else if (s == "error") setLevel(LogLevel::Error);
    else if (s == "off") setLevel(LogLevel::Off);
}

// Off is the highest value, so as the threshold it blocks every real level; the second test
// refuses lines written at Off itself.
bool Log::enabled(LogLevel level) { return level >= g_level && level != LogLevel::Off; }

void Log::write(LogLevel level, std::string_view text) {
    if (!enabled(level)) return;
    std::lock_guard<std::mutex> lock(logMutex());
    std::string line(text);
    if (sinkRef()) {
        // The sink runs with the mutex held, so it must not write an enabled line or call
        // setSink().
        sinkRef()(level, line);
        return;
    }
    std::fprintf(stderr, "[%s] %s\n", levelName(level), line.c_str());
}

Log::Sink Log::setSink(Sink sink) {
    std::lock_guard<std::mutex> lock(logMutex());
    Sink previous = std::move(sinkRef());
    sinkRef() = std::move(sink);
    return previous;
}

// Each capture restores what it found, so nested captures must end in reverse order.
LogCapture::LogCapture() : _previousLevel(Log::level()) {
    _previousSink = Log::setSink([this](LogLevel, const std::string& line) {
        _text += line;
        _text += '\n';
    });
    Log::setLevel(LogLevel::Debug);
}

LogCapture::~LogCapture() {
    Log::setSink(std::move(_previousSink));
    Log::setLevel(_previousLevel);
}

}  // namespace vex
