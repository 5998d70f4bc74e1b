#pragma once
// Scratch folders for tests that drive the built game on a copy of the
// shipped data tree.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/ProgramRun.h"

namespace vex::testfiles {

// An empty folder under the temp folder named for this process and the running test.
inline std::filesystem::path scratchDir(const std::string& prefix) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()) + "_" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    return dir;
}

// dir/data as the shipped tree at `shipped`: res linked, src copied so a test may change its modules.
inline void copyShippedData(const std::filesystem::path& shipped, const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    fs::create_directories(dir / "data/src");
    fs::create_directory_symlink(shipped / "res", dir / "data/res");
    for (const auto& f : fs::directory_iterator(shipped / "src"))
        fs::copy(f.path(), dir / "data/src" / f.path().filename(), fs::copy_options::recursive);
}

// Runs `program` headless in dir on that script, with dir/w writable and dir/data as its data;
// `options` (each followed by a space) go before the fixed seed.
inline int runHeadless(const std::filesystem::path& dir, const std::string& program, const std::string& script,
                       const std::string& options = "") {
    std::ofstream(dir / "script.txt") << script;
    return runIn(dir, program,
                 "--headless --writable '" + (dir / "w").string() + "' --data '" + (dir / "data").string() + "' " +
                     options + "--seed 7 --script script.txt");
}

}  // namespace vex::testfiles
