/*
 * Runs the layout tool's conversions on real files in a temporary directory and checks both the
 * returned result and what is left on disk. A text layout goes through toJson to a level file,
 * toText takes it back, and check compares a layout with the level file of the same stem in a
 * given directory. The failure tests match the error text and then look at the output path. The
 * fixture makes the directory before a test and deletes it afterwards, so a test sees only the
 * files it wrote.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "LayoutFixture.h"
#include "LayoutReader.h"
#include "LevelFileText.h"
#include "LevelGridTool.h"
#include "app/define/ObsCollection.h"

namespace vex {
namespace {

namespace fs = std::filesystem;

class LevelGridFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time apart. Tests within one
        // process reuse the name, which works because TearDown removes the whole directory.
        _dir = fs::temp_directory_path() / ("levelgrid_" + std::to_string(::getpid()));
        fs::create_directories(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }

    std::string path(const std::string& name) const { return (_dir / name).string(); }
    void write(const std::string& name, const std::string& text) const {
        // Binary mode keeps newlines as given, which matters to byte for byte comparisons. The
        // temporary stream closes at the end of the statement, so the file is complete before the
        // tool opens it.
        std::ofstream(_dir / name, std::ios::binary) << text;
    }
    std::string read(const std::string& name) const {
        std::ifstream in(_dir / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The fixture's level file, changed by `change`.
    template <class F>
    std::string levelWith(F change) const {
        // The fixture is parsed anew on each call, so a change made for one case does not carry
        // over to the next.
        auto layout = *LayoutReader::read(test::EVERY_KIND_LAYOUT).layout;
        change(layout.level);
        return LevelFileText::write(layout);
    }

    fs::path _dir;
};

TEST_F(LevelGridFiles, WritesTheLevelFileAndItsLayoutBack) {
    write("levelConfig_40.txt", test::EVERY_KIND_LAYOUT);
    auto made = LevelGridTool::toJson(path("levelConfig_40.txt"), path("levelConfig_40.json"));
    ASSERT_TRUE(made.ok()) << made.errors.front();
    EXPECT_TRUE(LevelDefinition::parse(read("levelConfig_40.json")).ok());
    EXPECT_TRUE(LevelGridTool::check({path("levelConfig_40.txt")}, _dir.string()).ok());

    auto back = LevelGridTool::toText(path("levelConfig_40.json"), path("back.txt"));
    ASSERT_TRUE(back.ok()) << back.errors.front();
    // An empty output path leaves the result in output instead of a file. Comparing the JSON
    // rather than the two layouts lets back.txt be spelled differently from the fixture, as long
    // as it makes the same level file.
    auto again = LevelGridTool::toJson(path("back.txt"), "");
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again.output, read("levelConfig_40.json"));
}

// A failed task leaves the named file as it was, or absent.
TEST_F(LevelGridFiles, BadLayoutWritesNoFile) {
    write("bad.txt", test::layoutWith(".o1...", ".X1..."));
    auto out = LevelGridTool::toJson(path("bad.txt"), path("new.json"));
    ASSERT_FALSE(out.ok());
    EXPECT_EQ(out.errors.front(), path("bad.txt") + ":9:33: unknown piece 'X1' in cell '.X1...'");
    EXPECT_FALSE(fs::exists(_dir / "new.json"));

    write("old.json", "kept");
    EXPECT_FALSE(LevelGridTool::toJson(path("bad.txt"), path("old.json")).ok());
    EXPECT_EQ(read("old.json"), "kept");
}

TEST_F(LevelGridFiles, CheckNamesTheLayoutThatDrifted) {
    write("levelConfig_40.txt", test::EVERY_KIND_LAYOUT);
    // One changed field is enough to make the files differ, and the single error must name both
    // files and the line.
    write("levelConfig_40.json", levelWith([](LevelDefinition& d) { d.move = 21; }));
    auto out = LevelGridTool::check({path("levelConfig_40.txt")}, _dir.string());
    ASSERT_EQ(out.errors.size(), 1u);
    EXPECT_EQ(out.errors[0], path("levelConfig_40.txt") + ": makes a file that differs from " +
                                 path("levelConfig_40.json") + " at line 5");
}

// What a layout cannot hold is named, and no layout is written.
TEST_F(LevelGridFiles, LevelFilesALayoutCannotHoldAreRefused) {
    struct Case {
        std::string level;
        std::string error;
    };
    // Cell (0,3) is a hole in the fixture and already has a fall entry, so a stone there and a
    // second fall entry each clash. The last case fails earlier, because a required key is absent.
    const Case cases[] = {
        {levelWith([](LevelDefinition& d) { d.stone.push_back({0, 3}); }),
         ": obstruct item 11: (0,3) puts a piece on a hole"},
        {levelWith([](LevelDefinition& d) { d.ground.push_back({ObsCollection::water, 1, {0, 0}}); }),
         ": ground item 16: (0,0) holds a second floor"},
        {levelWith([](LevelDefinition& d) { d.fall.push_back({0, 3}); }), ": fall item 5: (0,3) is named twice"},
        {"{\"width\": 9}\n", ": format: height: key missing"},
    };
    for (const auto& c : cases) {
        write("levelConfig_41.json", c.level);
        auto out = LevelGridTool::toText(path("levelConfig_41.json"), path("levelConfig_41.txt"));
        ASSERT_FALSE(out.ok()) << c.error;
        EXPECT_NE(out.errors.front().find(c.error), std::string::npos) << out.errors.front();
        EXPECT_FALSE(fs::exists(_dir / "levelConfig_41.txt"));
    }
}

TEST_F(LevelGridFiles, LevelFileOutOfTheShippedStyleIsRefused) {
    std::string level = levelWith([](LevelDefinition&) {});
    // Widens the indent before "mode" from two spaces to four. The JSON data stays the same, so
    // the refusal can only come from the text's style.
    level.replace(level.find("  \"mode\""), 2, "    ");
    write("levelConfig_42.json", level);
    auto out = LevelGridTool::toText(path("levelConfig_42.json"), path("levelConfig_42.txt"));
    ASSERT_FALSE(out.ok());
    EXPECT_EQ(out.errors.front(), path("levelConfig_42.json") +
                                      ":4: is not in the shipped style, so its layout would not make it byte for byte");
    EXPECT_FALSE(fs::exists(_dir / "levelConfig_42.txt"));
}

}  // namespace
}  // namespace vex
