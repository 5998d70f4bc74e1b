#pragma once
// Scratch files of the running test: a folder of its own under the system's
// temporary folder (never the build folder), made on first use and removed
// when the test ends. CTest runs tests in parallel; the folder name holds the
// process id and the test's full name, so runs never share one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace vex::testfiles {

namespace detail {

inline std::filesystem::path scratchDirFor(const ::testing::TestInfo* info) {
    std::string name = "vex_" + std::to_string(::getpid()) + "_";
    name += info ? std::string(info->test_suite_name()) + "." + info->name() : std::string("outside_tests");
    for (char& c : name)
        if (c == '/') c = '_';  // parameterised tests
    return std::filesystem::temp_directory_path() / name;
}

class ScratchCleanup : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo& info) override {
        std::error_code ec;
        std::filesystem::remove_all(scratchDirFor(&info), ec);
    }
};

}  // namespace detail

// The running test's scratch folder.
inline std::filesystem::path scratchDir() {
    static const bool cleanupAdded = [] {
        ::testing::UnitTest::GetInstance()->listeners().Append(new detail::ScratchCleanup);
        return true;
    }();
    (void)cleanupAdded;
    std::filesystem::path dir = detail::scratchDirFor(::testing::UnitTest::GetInstance()->current_test_info());
    std::filesystem::create_directories(dir);
    return dir;
}

// A path for a scratch file of the running test.
inline std::string scratchPath(const std::string& name) { return (scratchDir() / name).string(); }

}  // namespace vex::testfiles
