/*
 * Holds the committed level files and layouts together, reading both directories at run time so
 * that a new level is covered without editing a list. The file stems on both sides must match,
 * each layout must make its committed file, and each level file must survive the trip through a
 * layout.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "LayoutReader.h"
#include "LevelFileText.h"
#include "LevelGridTool.h"
#include "app/MyTool/LevelFile.h"

namespace vex {
namespace {

namespace fs = std::filesystem;

// Collects stems such as levelConfig_40 from the directory itself, without its subdirectories. A
// directory that does not exist makes the iterator throw.
std::set<std::string> stems(const char* dir, const char* extension) {
    std::set<std::string> out;
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        if (name.rfind("levelConfig_", 0) == 0 && entry.path().extension() == extension)
            out.insert(entry.path().stem().string());
    }
    return out;
}

// Layouts and level files never drift apart: each has the other, and each
// makes the other's bytes.
TEST(ShippedLayouts, EveryLevelFileHasItsLayoutAndEveryLayoutItsFile) {
    auto levels = stems(VEX_LEVEL_SOURCES, ".json");
    auto layouts = stems(VEX_LEVEL_LAYOUTS, ".txt");
    // Two empty directories would compare equal, so this stops the test from passing on nothing.
    ASSERT_FALSE(levels.empty());
    EXPECT_EQ(levels, layouts);
}

TEST(ShippedLayouts, EveryLayoutMakesExactlyItsCommittedFile) {
    for (const auto& name : stems(VEX_LEVEL_LAYOUTS, ".txt")) {
        auto out = LevelGridTool::check({std::string(VEX_LEVEL_LAYOUTS) + "/" + name + ".txt"}, VEX_LEVEL_SOURCES);
        EXPECT_TRUE(out.ok()) << out.errors.front();
    }
}

TEST(ShippedLayouts, EveryLevelFileTurnsIntoALayoutThatMakesItAgain) {
    for (const auto& name : stems(VEX_LEVEL_SOURCES, ".json")) {
        std::string path = std::string(VEX_LEVEL_SOURCES) + "/" + name + ".json";
        auto text = LevelGridTool::toText(path, "");
        ASSERT_TRUE(text.ok()) << text.errors.front();
        auto read = LayoutReader::read(text.output);
        ASSERT_TRUE(read.ok()) << read.error.message(name);
        // The level file's raw text is compared, so a change in spacing or key order fails as
        // well.
        EXPECT_EQ(LevelFileText::write(*read.layout), LevelFile::read(path).text) << name;
    }
}

}  // namespace
}  // namespace vex
