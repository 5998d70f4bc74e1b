/*
 * Checks how CSVFileReader loads level and guide records and how it pulls integers and map points
 * out of plain text. Each test writes files into a scratch folder that is searched before the
 * fixtures, then reads them by name. Parsed levels stay in LevelLibrary, which is shared by all
 * readers, so the fixture empties it before and after each test and puts the search paths back.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "BoardTestUtil.h"
#include "app/CSVFileReader.h"
#include "app/MyTool/LevelLibrary.h"
#include "app/define/ObsCollection.h"
#include "engine/files/FileUtils.h"

namespace vex {
namespace {

namespace fs = std::filesystem;

// Search paths: a scratch folder (an installed update) ahead of the fixtures.
class CSVFileReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        _saved = FileUtils::getInstance().getSearchPaths();
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        _scratch = fs::temp_directory_path() / ("csvreader_" + std::to_string(::getpid()));
        // write() creates no folders, so the one for map files has to exist beforehand.
        fs::create_directories(_scratch / "images/map");
        // Order decides: a file in the scratch folder hides a fixture of the same name.
        FileUtils::getInstance().setSearchPaths({_scratch.string(), std::string(VEX_TEST_FIXTURES) + "/levels"});
        LevelLibrary::unloadAll();
    }
    void TearDown() override {
        FileUtils::getInstance().setSearchPaths(_saved);
        LevelLibrary::unloadAll();
        fs::remove_all(_scratch);
    }
    void write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the cached lookups are dropped. Without the purge, an earlier lookup of the same name
        // could still be used.
        std::ofstream(_scratch / name, std::ios::binary) << text;
        FileUtils::getInstance().purgeCachedEntries();
    }

    fs::path _scratch;
    std::vector<std::string> _saved;
};

TEST_F(CSVFileReaderTest, LevelsAreReadOnceAndShareTheirItems) {
    CSVFileReader reader;
    auto first = reader.getScriptConfig(1);
    ASSERT_TRUE(first) << reader.lastError();
    EXPECT_EQ(first->level, 1);
    EXPECT_EQ(first->width, 6);
    // Positions count from 1, so this is the second entry.
    EXPECT_EQ(first->fallTypeAndProp.getAtFromFront(2)->code, ObsCollection::dog);
    EXPECT_TRUE(first->fall.getObjCounts() == 1 && first->connect.getObjCounts() == 1);

    // A changed file is not read again in the same run.
    write("levelConfig_1.json", test::MINIMAL_LEVEL);
    // A new reader still gets width 6 and not the 5 just written, so the cached level belongs to
    // the library and not to a reader.
    auto second = CSVFileReader().getScriptConfig(1);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->width, 6);
    EXPECT_TRUE(first->obstruct.sharesItemsWith(second->obstruct));

    // Once unloaded, the installed update wins over the shipped file.
    LevelLibrary::unload("levelConfig_1");
    auto updated = CSVFileReader().getScriptConfig(1);
    ASSERT_TRUE(updated);
    EXPECT_EQ(updated->width, 5);
    EXPECT_EQ(first->width, 6);  // records already made keep theirs
    EXPECT_EQ(first->obstruct.getObjCounts(), 3);
}

TEST_F(CSVFileReaderTest, GuideBoardsTakeTheGivenLevel) {
    CSVFileReader reader;
    // The name picks the file, while the record's level comes from the second argument.
    auto guide = reader.getGuideConfig("2_1", 2);
    ASSERT_TRUE(guide) << reader.lastError();
    EXPECT_EQ(guide->level, 2);
    EXPECT_EQ(guide->width, 5);
    EXPECT_TRUE(guide->connect.empty());  // default gravity
}

TEST_F(CSVFileReaderTest, MissingAndRefusedLevelsGiveNothingAndSayWhy) {
    CSVFileReader reader;
    EXPECT_FALSE(reader.getScriptConfig(77));
    EXPECT_EQ(reader.lastError(), "levelConfig_77.json: file: not found on the search path");

    std::string wide = test::MINIMAL_LEVEL;
    // The text "width": 5 with its quotes is 10 characters long, so exactly that is replaced.
    // Width 10 is one above the limit of 9, and the rest stays valid, which leaves the width as
    // the sole reason to refuse.
    wide.replace(wide.find("\"width\": 5"), 10, "\"width\": 10");
    write("levelConfig_78.json", wide);
    EXPECT_FALSE(reader.getScriptConfig(78));
    EXPECT_EQ(reader.lastError(), "levelConfig_78.json: rule 8: width: width 10 is above 9");
    // A refused level must not stay in the library, where a later request would find it.
    EXPECT_FALSE(LevelLibrary::isLoaded("levelConfig_78"));
    // A guide name that climbs out of its folder is refused, although levelConfig_1 itself exists.
    EXPECT_FALSE(reader.getGuideConfig("../levelConfig_1", 1));

    // An installed file longer than any level is not read in full.
    write("levelConfig_79.json", std::string(test::MINIMAL_LEVEL) + std::string(2 << 20, ' '));
    // The level is valid JSON followed by 2097152 spaces, so its size alone, twice the limit of
    // 1048576, causes the refusal.
    EXPECT_FALSE(reader.getScriptConfig(79));
    EXPECT_EQ(reader.lastError(), "levelConfig_79.json: file: is larger than the 1048576 bytes a level file may hold");
}

TEST_F(CSVFileReaderTest, IntegersAreUnsignedAndSaturate) {
    struct Case {
        const char* text;
        std::vector<int> ints;  // read until the end, then one 0 past it
    };
    // Anything that is not a digit only separates numbers: "-5 x7" gives 5 and 7, and CRLF reads
    // like a space. 99999999999 exceeds INT_MAX and is held there, yet all its digits are
    // consumed, so the next read gives 1.
    const Case cases[] = {
        {"3 (10,20) (30,40) (50,60)", {3, 10, 20, 30, 40, 50, 60}},
        {"3\r\n(10,20)\r\n(30,40)\r\n(50,60)\r\n", {3, 10, 20, 30, 40, 50, 60}},
        {"-5 x7", {5, 7}},
        {"99999999999 1", {INT_MAX, 1}},
        {"", {}},
    };
    int n = 0;
    for (const auto& c : cases) {
        std::string name = "ints" + std::to_string(n++) + ".txt";
        write("images/map/" + name, c.text);
        CSVFileReader reader;
        // An empty file still opens successfully; it has length 0 and its first read gives 0.
        ASSERT_TRUE(reader.setReaderName(name)) << c.text;
        EXPECT_EQ(reader.textLength, std::string(c.text).size());
        for (int expected : c.ints) EXPECT_EQ(reader.getNextInt(), expected) << c.text;
        // Reading past the end gives 0, the same as a real zero, so callers must check the count
        // by other means.
        EXPECT_EQ(reader.getNextInt(), 0) << c.text;
    }
    // A read position set back to 0 starts again at the first byte.
    CSVFileReader reader;
    // Uses the file from the first case. After one read the next number would be 10; going back to
    // 0 gives 3 again.
    ASSERT_TRUE(reader.setReaderName("ints0.txt"));
    reader.getNextInt();
    reader._curPos = 0;
    EXPECT_EQ(reader.getNextInt(), 3);
}

TEST_F(CSVFileReaderTest, MapPositions) {
    write("images/map/three.txt", "3 (10,20) (30,40) (50,60)");
    CSVFileReader reader;
    ASSERT_TRUE(reader.setReaderName("three.txt"));
    // The first integer is the number of points, and the x,y pairs follow.
    auto points = reader.getMapPos();
    ASSERT_TRUE(points);
    ASSERT_EQ(points->getObjCounts(), 3);
    EXPECT_EQ(*points->getAtFromFront(1), Vec2(10, 20));
    EXPECT_EQ(*points->getAtFromFront(3), Vec2(50, 60));

    // Promises 3 points, which need 6 numbers, but holds 4. The result must be empty and not a
    // third point of zeros.
    write("images/map/short.txt", "3 (10,20) (30,40)");
    ASSERT_TRUE(reader.setReaderName("short.txt"));
    EXPECT_FALSE(reader.getMapPos());

    CSVFileReader missing;
    EXPECT_FALSE(missing.loadMapPos());  // no map5.txt: an error, not fifteen zeros
    EXPECT_FALSE(missing.setReaderName("nothing.txt"));
    EXPECT_FALSE(missing.getMapPos());

    // Here the count agrees with its 14 pairs, so the refusal comes from loadMapPos itself, which
    // wants 15 points.
    std::string fourteen = "14";
    for (int i = 0; i < 14; ++i) fourteen += " (" + std::to_string(i) + "," + std::to_string(2 * i) + ")";
    write("images/map/map5.txt", fourteen);
    EXPECT_FALSE(CSVFileReader().loadMapPos());

    std::string fifteen = "15";
    // Pairs run from (100,200) to (114,214), the latter from i = 14, so checking the last one
    // shows that all were read in step.
    for (int i = 0; i < 15; ++i) fifteen += "\r\n(" + std::to_string(100 + i) + "," + std::to_string(200 + i) + ")";
    write("images/map/map5.txt", fifteen);
    auto isle = CSVFileReader().loadMapPos();
    ASSERT_TRUE(isle);
    EXPECT_EQ(isle->getObjCounts(), 15);
    EXPECT_EQ(*isle->getLast(), Vec2(114, 214));
}

}  // namespace
}  // namespace vex
