// The global error handler's report: message, where it was caught, backtrace.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/base/ErrorHandler.h"
#include "engine/core/base/Log.h"

namespace vex {

// A callback boundary, kept out of line and exported so the backtrace can name it.
__attribute__((noinline)) void errorHandlerTestBoundary() {
    try {
        throw std::runtime_error("boom");
    } catch (...) {
        ErrorHandler::reportCurrentException();
    }
}

namespace {

TEST(ErrorHandlerTest, ReportNamesTheBoundaryAndPrintsTheBacktrace) {
    std::string traceInHook;
    ErrorHandler::setHook([&](const std::string&) { traceInHook = ErrorHandler::currentTrace(); });
    LogCapture log;
    const int before = ErrorHandler::reportedCount();
    errorHandlerTestBoundary();
    ErrorHandler::setHook(nullptr);

    EXPECT_EQ(ErrorHandler::reportedCount(), before + 1);
    const std::string& text = log.text();
    size_t message = text.find("SCRIPT ERROR: boom\n");
    size_t caught = text.find("caught at: vex::errorHandlerTestBoundary()");
    size_t frames = text.find("native backtrace:\n  #0 vex::errorHandlerTestBoundary()");
    ASSERT_NE(message, std::string::npos) << text;
    ASSERT_NE(caught, std::string::npos) << text;
    ASSERT_NE(frames, std::string::npos) << text;
    EXPECT_LT(message, caught);
    EXPECT_LT(caught, frames);
    EXPECT_NE(text.find("  #1 "), std::string::npos) << text;  // the test that called the boundary
    EXPECT_EQ(traceInHook.rfind("caught at: vex::errorHandlerTestBoundary()", 0), 0u) << traceInHook;
    EXPECT_EQ(ErrorHandler::currentTrace(), "");
}

TEST(ErrorHandlerTest, ANamedBoundaryIsShownAsGiven) {
    LogCapture log;
    ErrorHandler::report("lost reply", "the reply of getmail");
    EXPECT_TRUE(log.contains("SCRIPT ERROR: lost reply\ncaught at: the reply of getmail\n")) << log.text();
}

}  // namespace
}  // namespace vex
