#pragma once
// The one place unexpected errors go. Callback boundaries (schedules,
// actions, listeners) catch exceptions and hand them here; the handler logs
// "SCRIPT ERROR: " with the message, then calls the hook, if any.
#include <exception>
#include <functional>
#include <string>

namespace vex {

class ErrorHandler {
public:
    using Hook = std::function<void(const std::string& message)>;

    static void setHook(Hook hook);
    static void report(const std::string& message);
    // Reports the exception being handled (call inside a catch block).
    static void reportCurrentException();
    static int reportedCount();

private:
    ErrorHandler() = delete;
};

}  // namespace vex
