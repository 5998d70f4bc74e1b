#pragma once
// The one place unexpected errors go. Callback boundaries (schedules,
// actions, listeners) catch exceptions and hand them here; the handler logs
// "SCRIPT ERROR: " with the message, then where it was caught (the boundary:
// the function that called the handler, unless named) and the native
// backtrace from there, then calls the hook, if any.
#include <exception>
#include <functional>
#include <string>

namespace vex {

class ErrorHandler {
public:
    using Hook = std::function<void(const std::string& message)>;

    static void setHook(Hook hook);
    static void report(const std::string& message);
    // `where` names the boundary instead of the calling function.
    static void report(const std::string& message, const std::string& where);
    // Reports the exception being handled (call inside a catch block).
    static void reportCurrentException();
    static int reportedCount();
    // The trace of the error being reported ("caught at: ..." and the
    // backtrace lines); for the hook. Empty outside a report.
    static const std::string& currentTrace();

private:
    ErrorHandler() = delete;
    static void reportFrom(const std::string& message, const std::string& where, void* caller);
};

}  // namespace vex
