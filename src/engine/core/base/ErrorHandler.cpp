/*
 * Turns an error into a log entry with a trace and passes it on to an optional hook. The public
 * report functions take their own return address and hand it to reportFrom(), which counts the
 * error, builds the trace, logs it and calls the hook. The hook, counter and current trace are
 * function-local statics, created on first use.
 */
#include "engine/core/base/ErrorHandler.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/core/base/Log.h"

namespace vex {

namespace {

constexpr int kMaxFrames = 48;

ErrorHandler::Hook& hook() {
    static ErrorHandler::Hook h;
    return h;
}
int& counter() {
    static int count = 0;
    return count;
}
std::string& traceRef() {
    static std::string trace;
    return trace;
}

// A return address as "function" when its symbol is exported, else as
// "file+0xOFFSET" (for addr2line).
std::string describe(void* returnAddress) {
    // The call instruction sits just before the return address.
    void* address = static_cast<char*>(returnAddress) - 1;
    Dl_info info{};
    if (dladdr(address, &info) && info.dli_sname) {
        int status = 0;
        char* demangled = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
        // Demangling fails for names that are not mangled C++, such as C functions; the raw symbol
        // name is used then. The buffer comes from malloc, hence free(), which accepts null.
        std::string name = status == 0 && demangled ? demangled : info.dli_sname;
        std::free(demangled);
        return name;
    }
    char text[64];
    if (info.dli_fname && info.dli_fbase) {
        std::string file = info.dli_fname;
        size_t slash = file.rfind('/');
        if (slash != std::string::npos) file = file.substr(slash + 1);
        std::snprintf(text, sizeof text, "+0x%zx",
                      static_cast<size_t>(static_cast<char*>(address) - static_cast<char*>(info.dli_fbase)));
        return file + text;
    }
    std::snprintf(text, sizeof text, "%p", address);
    return text;
}

// "caught at: ..." then the native backtrace from the caller's frame outwards.
std::string buildTrace(const std::string& where, void* caller) {
    std::string trace = "caught at: " + (where.empty() ? describe(caller) : where);
    void* frames[kMaxFrames];
    int count = backtrace(frames, kMaxFrames);
    // Frames before the caller belong to the handler itself and are left out. The match needs the
    // exact return address, so caller must be passed on unadjusted.
    int first = 0;
    while (first < count && frames[first] != caller) ++first;
    if (first == count) first = 0;  // the caller's frame was not seen: show all
    if (count - first <= 0) return trace;
    trace += "\nnative backtrace:";
    for (int i = first; i < count; ++i) trace += "\n  #" + std::to_string(i - first) + " " + describe(frames[i]);
    return trace;
}

}  // namespace

void ErrorHandler::setHook(Hook h) { hook() = std::move(h); }

void ErrorHandler::report(const std::string& message) { reportFrom(message, "", __builtin_return_address(0)); }

void ErrorHandler::report(const std::string& message, const std::string& where) {
    reportFrom(message, where, __builtin_return_address(0));
}

void ErrorHandler::reportCurrentException() {
    // Taken here because inside reportFrom() the return address would point into this class
    // instead of the catch block's function.
    void* caller = __builtin_return_address(0);
    try {
        // Rethrowing is how the type of the current exception is found; with none being handled,
        // throw ends the program through std::terminate.
        throw;
    } catch (const std::exception& e) {
        reportFrom(e.what(), "", caller);
    } catch (...) {
        reportFrom("unknown exception", "", caller);
    }
}

void ErrorHandler::reportFrom(const std::string& message, const std::string& where, void* caller) {
    ++counter();
    std::string trace = buildTrace(where, caller);
    Log::error("SCRIPT ERROR: " + message);
    Log::error(trace);
    if (hook()) {
        Hook h = hook();  // the hook may replace itself
        // A hook that reports an error itself gets here again and sets its own trace. Saving the
        // outer one lets the first hook call still read its trace afterwards; at the outermost
        // level this puts back the empty string.
        std::string outer = std::move(traceRef());  // a report from inside the hook
        traceRef() = trace;
        try {
            h(message);
        } catch (...) {
            Log::error("SCRIPT ERROR: the error hook failed");
        }
        traceRef() = std::move(outer);
    }
}

int ErrorHandler::reportedCount() { return counter(); }

const std::string& ErrorHandler::currentTrace() { return traceRef(); }

}  // namespace vex
