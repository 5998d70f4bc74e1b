/*
 * Runs the checker over the level files of the source tree, and then the checker program itself
 * over small files in a scratch folder. The first test uses LevelChecker in process; the fixture
 * tests write their input, start the program with arguments, and compare its exit code and its two
 * output files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "CatalogueLevel.h"
#include "LevelChecker.h"
#include "LevelRows.h"
#include "support/ProgramRun.h"

namespace vex {
namespace {

namespace fs = std::filesystem;

// Every level file in the source tree keeps its rules and its row; tutorial
// boards, which are no catalogue levels, keep the reader's rules.
TEST(ShippedLevels, EveryLevelFilePassesTheChecker) {
    auto read = LevelRows::read(VEX_LEVEL_ROWS);
    ASSERT_TRUE(read.ok()) << read.errors[0];
    LevelRows rows(std::move(read.rows));
    // The checker gets a pointer to the rows, so they are declared first and outlive it.
    LevelChecker checker(true, &rows);
    for (const auto& entry : fs::directory_iterator(VEX_LEVEL_SOURCES)) {
        std::string name = entry.path().filename().string();
        // rfind with position 0 matches only at the start of the name. The iterator does not go
        // into subfolders.
        if (name.rfind("levelConfig_", 0) != 0 || entry.path().extension() != ".json") continue;
        auto report = checker.checkFile(entry.path().string());
        std::string problems;
        for (const auto& p : report.problems) problems += p + "\n";
        EXPECT_TRUE(report.ok()) << problems;
    }
}

// Gives each test a folder of its own that is removed afterwards. The process id in its name keeps
// test processes running at the same time apart.
class LevelCheckCatalogue : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = fs::temp_directory_path() / ("levelcheck_catalogue_" + std::to_string(::getpid()));
        fs::create_directories(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before run() starts the program. Binary mode keeps line ends as written.
    void write(const std::string& name, const std::string& text) { std::ofstream(_dir / name, std::ios::binary) << text; }
    int run(const std::string& args) { return testfiles::runIn(_dir, VEX_LEVELCHECK, args); }
    std::string err() { return testfiles::readFile(_dir / "err.txt"); }
    std::string out() { return testfiles::readFile(_dir / "out.txt"); }

    fs::path _dir;
};

// The rows differ only in level and moves, so one and the same level text matches row 40 and fails
// row 41.
const char* ROWS =
    "40 | 5 x 4 | 10 | 100 / 200 / 300 | dog x 5 | dog 25, ox 25, rabbit 25, duck 25 | 0 | - | - | 0 | 0 | 0 | -\n"
    "41 | 5 x 4 | 12 | 100 / 200 / 300 | dog x 5 | dog 25, ox 25, rabbit 25, duck 25 | 0 | - | - | 0 | 0 | 0 | -\n";

TEST_F(LevelCheckCatalogue, ChecksRulesAndRowsOfNumberedFiles) {
    write("rows.txt", ROWS);
    write("levelConfig_40.json", test::CATALOGUE_LEVEL);
    write("levelConfig_41.json", test::CATALOGUE_LEVEL);
    write("levelConfig_42.json", test::catalogueLevelWith({{"mode", "4"}}));
    // The same text as file 42, but no number follows "levelConfig_", so the catalogue rules are
    // not applied and it passes.
    write("levelConfig_draft42.json", test::catalogueLevelWith({{"mode", "4"}}));
    EXPECT_EQ(run("--catalogue --rows rows.txt levelConfig_40.json levelConfig_41.json levelConfig_42.json "
                  "levelConfig_draft42.json"),
              1);
    EXPECT_EQ(err(),
              "levelConfig_41.json: row: moves: 10, the row gives 12\n"
              "levelConfig_42.json: rule 9: mode: mode 4; every catalogue level plays mode 2\n");
    EXPECT_EQ(out(), "levelConfig_40.json: ok\nlevelConfig_draft42.json: ok\n");
    // Without the catalogue only the reader's rules hold.
    EXPECT_EQ(run("levelConfig_41.json levelConfig_42.json"), 0);
}

TEST_F(LevelCheckCatalogue, RefusesRowsThatDoNotRead) {
    write("rows.txt", std::string(ROWS) + "39 | 5 x 4 | 10\n");
    write("levelConfig_40.json", test::CATALOGUE_LEVEL);
    EXPECT_EQ(run("--catalogue --rows rows.txt levelConfig_40.json"), 2);
    EXPECT_EQ(err(), "rows.txt: line 3: 3 fields, not 13\n");
    EXPECT_EQ(run("--catalogue --rows missing.txt levelConfig_40.json"), 2);
    EXPECT_NE(err().find("missing.txt: "), std::string::npos);
    // Here --rows comes last, with no file name after it.
    EXPECT_EQ(run("levelConfig_40.json --rows"), 2);
}

}  // namespace
}  // namespace vex
