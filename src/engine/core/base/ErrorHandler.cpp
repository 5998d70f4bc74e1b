#include "engine/core/base/ErrorHandler.h"

#include "engine/core/base/Log.h"

namespace vex {

namespace {
ErrorHandler::Hook& hook() {
    static ErrorHandler::Hook h;
    return h;
}
int& counter() {
    static int count = 0;
    return count;
}
}  // namespace

void ErrorHandler::setHook(Hook h) { hook() = std::move(h); }

void ErrorHandler::report(const std::string& message) {
    ++counter();
    Log::error("SCRIPT ERROR: " + message);
    if (hook()) {
        Hook h = hook();  // the hook may replace itself
        try {
            h(message);
        } catch (...) {
            Log::error("SCRIPT ERROR: the error hook failed");
        }
    }
}

void ErrorHandler::reportCurrentException() {
    try {
        throw;
    } catch (const std::exception& e) {
        report(e.what());
    } catch (...) {
        report("unknown exception");
    }
}

int ErrorHandler::reportedCount() { return counter(); }

}  // namespace vex
