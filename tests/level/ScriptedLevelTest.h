#pragma once
// A fixture for flow tests that play shipped levels in the built game with the
// committed driver scripts of tests/scripts/levels, on a copy of the shipped
// data in a scratch folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "support/ProgramRun.h"
#include "support/ShippedData.h"

namespace vex::test {

class ScriptedLevelTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = testfiles::scratchDir("vex_scripted_level_");
        testfiles::copyShippedData(std::filesystem::path(VEX_DATA_DIR), dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    static std::string scriptText(const std::string& script) {
        return testfiles::readFile(std::filesystem::path(VEX_SCRIPTS_DIR) / "levels" / script);
    }
    // Runs a level script on the driver's default seed.
    int play(const std::string& script) { return testfiles::runHeadless(dir, VEXARO_BIN, scriptText(script)); }
    // Runs a level script on its own seed.
    int playSeeded(const std::string& script, int seed) {
        std::filesystem::copy_file(std::filesystem::path(VEX_SCRIPTS_DIR) / "levels" / script, dir / "script.txt",
                                   std::filesystem::copy_options::overwrite_existing);
        return testfiles::runIn(dir, VEXARO_BIN,
                                "--headless --writable '" + (dir / "w").string() + "' --data '" +
                                    (dir / "data").string() + "' --seed " + std::to_string(seed) +
                                    " --script script.txt");
    }
    nlohmann::json dump(const std::string& name) { return testfiles::readJson(dir / name); }
    std::string errors() { return testfiles::readFile(dir / "err.txt"); }
    static bool shows(const nlohmann::json& d, const std::string& type) {
        for (const auto& c : d["scene"]["children"])
            if (c.value("type", "") == type) return true;
        return false;
    }
    std::filesystem::path dir;
};

}  // namespace vex::test
