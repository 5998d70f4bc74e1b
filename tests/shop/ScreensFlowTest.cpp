// From the main frame, by the driver: each screen opened by its icon, used,
// closed, and the record found changed in the save file by a second run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/GameManager/ConstantsManager.h"
#include "support/ProgramRun.h"
#include "support/TestFiles.h"

namespace vex::test {
namespace {

namespace fs = std::filesystem;

// Into the main frame of a new player.
constexpr const char* INTO_FRAME =
    "wait 2\n"
    "wait 1.5\n"
    "tap_tag 2\n"
    "wait 2.5\n";

// Plays whole visits to a screen in a separate process of the real program, steered by a script of
// waits, taps and dumps. The run helper starts the program over one save folder with a fixed clock
// and seed, and the script's JSON dumps show which layers were in the scene. Calling reloaded then
// starts the program again, so the amounts checked come from the save file and not from memory. A
// tag number is reused from screen to screen, so a tap means the right thing only after the waits
// have let the previous screen change finish.
class ScreensFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests running side by side out of each other's
        // folders.
        dir = fs::temp_directory_path() /
              ("vex_shop_flow_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier process with the same id may have left, since an old save would
        // change the starting state; a folder that does not exist is no error.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Runs a script over the same save folder at a fixed noon.
    int run(const std::string& name, const std::string& script) {
        // The stream is a temporary, closed at the end of this statement, so the script is fully
        // on disk before the program starts.
        std::ofstream(dir / (name + ".txt")) << script;
        // The paths are quoted so that a space in the temporary folder's name does not split an
        // argument.
        return testfiles::runIn(dir, VEXARO_BIN,
                                "--headless --clock 1781092800 --seed 7 --writable '" + (dir / "w").string() +
                                    "' --script '" + (dir / (name + ".txt")).string() + "'");
    }
    nlohmann::json dump(const std::string& name) { return testfiles::readJson(dir / name); }
    // Meant for failure messages: the folder is deleted in TearDown, so the error output has to be
    // printed while the test runs.
    std::string errors() { return testfiles::readFile(dir / "err.txt"); }
    // The record as a new run loads it from the save file.
    nlohmann::json reloaded() {
        // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_EQ(run("reload", "wait 2\ndump reloaded.json\n"), 0) << errors();
        return dump("reloaded.json")["user"];
    }
    static int countTag(const nlohmann::json& node, int tag) {
        // The comparison adds 1 or 0 for the node itself, and a node without a tag counts as -1.
        // The children are added by recursion, so a layer opened twice gives 2 and fails a check
        // for 1.
        int n = node.value("tag", -1) == tag;
        if (node.contains("children"))
            for (const auto& c : node["children"]) n += countTag(c, tag);
        return n;
    }
    fs::path dir;
};

TEST_F(ScreensFlowTest, CoinShopFromTheCoinCounter) {
    ASSERT_EQ(run("shop", std::string(INTO_FRAME) +
                              "user diamond 130\n"
                              "user coin 0\n"
                              "tap_tag 3\n"  // the coin counter
                              "wait 1\n"
                              "dump open.json\n"
                              "tap_tag 4\n"  // row 4: 100 diamonds for 5000 coins
                              "wait 1\n"
                              "dump closed.json\n"),
              0)
        << errors();
    // Proves that the shop really opened; without it, the count of 0 after closing would also pass
    // if the first tap had missed.
    EXPECT_EQ(countTag(dump("open.json")["scene"], ConstantsManager::layerCoinShop), 1);
    const nlohmann::json closed = dump("closed.json");
    EXPECT_EQ(countTag(closed["scene"], ConstantsManager::layerCoinShop), 0);
    EXPECT_EQ(countTag(closed["scene"], ConstantsManager::layerGrey), 0);
    // Each call starts the program again, so the result is kept. 130 - 100 leaves 30 diamonds, and
    // the coins go from 0 to 5000.
    const nlohmann::json user = reloaded();
    EXPECT_EQ(user["coin"], 5000);
    EXPECT_EQ(user["diamond"], 30);
}

TEST_F(ScreensFlowTest, DiamondShopFromTheDiamondCounter) {
    // There is no dump of the open shop here; the balance going from 5 to 5 + 80 = 85 shows that
    // the row was tapped.
    ASSERT_EQ(run("shop", std::string(INTO_FRAME) +
                              "user diamond 5\n"
                              "tap_tag 2\n"  // the diamond counter
                              "wait 1\n"
                              "tap_tag 4\n"  // row 4: 80 diamonds
                              "wait 1\n"
                              "dump closed.json\n"),
              0)
        << errors();
    EXPECT_EQ(countTag(dump("closed.json")["scene"], ConstantsManager::layerDiamondShop), 0);
    const nlohmann::json user = reloaded();
    EXPECT_EQ(user["diamond"], 85);
    EXPECT_EQ(user["unlimit"]["on"], false) << "no offer offline";
}

TEST_F(ScreensFlowTest, EnergyRefillFromTheEnergyCounter) {
    // Ten points are below the limit of 30, so the refill button is there to tap.
    ASSERT_EQ(run("energy", std::string(INTO_FRAME) +
                                "user heart 10\n"
                                "user diamond 150\n"
                                "tap_tag 1\n"  // the energy counter
                                "wait 1\n"
                                "dump open.json\n"
                                "tap_tag 2\n"  // the refill
                                "wait 1\n"
                                "dump closed.json\n"),
              0)
        << errors();
    EXPECT_EQ(countTag(dump("open.json")["scene"], ConstantsManager::layerEnergy), 1);
    EXPECT_EQ(countTag(dump("closed.json")["scene"], ConstantsManager::layerEnergy), 0);
    // The second run starts at the same fixed clock, so no time passes in which points could grow
    // back: 10 + 30 = 40 points and 150 - 100 = 50 diamonds.
    const nlohmann::json user = reloaded();
    EXPECT_EQ(user["heart"], 40);
    EXPECT_EQ(user["diamond"], 50);
}

TEST_F(ScreensFlowTest, SignInFromItsIcon) {
    // Coins are set to zero first, so the 500 found later is the reward alone.
    ASSERT_EQ(run("signin", std::string(INTO_FRAME) +
                                "user coin 0\n"
                                "tap_tag 7\n"  // the sign-in icon
                                "wait 1\n"
                                "dump open.json\n"
                                "tap_tag 101\n"  // the claim button
                                "wait 1.5\n"
                                "dump closed.json\n"),
              0)
        << errors();
    EXPECT_EQ(countTag(dump("open.json")["scene"], ConstantsManager::layerSignin), 1);
    EXPECT_EQ(countTag(dump("closed.json")["scene"], ConstantsManager::layerSignin), 0);
    // Day and claimed flag are read back from the save as well, because a reward saved without
    // them could be claimed again after a restart.
    const nlohmann::json user = reloaded();
    EXPECT_EQ(user["coin"], 500);
    EXPECT_EQ(user["signIn"]["day"], 1);
    EXPECT_EQ(user["signIn"]["claimed"], true);
}

}  // namespace
}  // namespace vex::test
