// Checks the app-wide table against the built runtime tree: every id the
// game names must be a file the engine can load.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/files/FileUtils.h"
#include "libs/LibsTestEnv.h"
#include "engine/media/LabelAtlas.h"
#include "libs/resource/ResourceConfig.h"
#include "libs/resource/ResourceManager.h"
#include "libs/resource/ResourceName.h"

namespace vex {
namespace {

class ShippedResourcesTest : public LibsTest {
protected:
    // Search paths are switched to the built tree before the base class sets up, and the earlier
    // ones are saved. Without the tree, FAIL leaves this method at once, so the paths stay
    // untouched and the test body does not run.
    void SetUp() override {
        res = std::string(VEX_DATA_DIR) + "/res";
        if (!std::filesystem::exists(res + "/images")) FAIL() << "no built runtime tree at " << res;
        saved = FileUtils::getInstance().getSearchPaths();
        FileUtils::getInstance().setSearchPaths({res + "/", std::string(VEX_DATA_DIR) + "/src/"});
        LibsTest::SetUp();
    }
    void TearDown() override {
        // TearDown also runs after a failed SetUp. Then saved is still empty, and restoring it
        // would wipe the search paths, so the same condition is tested again.
        if (std::filesystem::exists(res + "/images")) FileUtils::getInstance().setSearchPaths(saved);
        LibsTest::TearDown();
    }
    std::string res;
    std::vector<std::string> saved;
};

TEST_F(ShippedResourcesTest, EveryEntryIsAFileOfTheTree) {
    const ResourceTable& table = ResourceConfig::get();
    FileUtils& files = FileUtils::getInstance();
    for (const auto& [id, image] : table.images)
        if (!image.isInPlist) {
            EXPECT_TRUE(files.isFileExist(id)) << id;
        }
    for (const auto& [id, sheet] : table.plists) EXPECT_TRUE(files.isFileExist(id)) << id;
    for (const auto& [id, sound] : table.audios) EXPECT_TRUE(files.isFileExist(id)) << id;
}

TEST_F(ShippedResourcesTest, KeysGiveRealSpritesAndSheets) {
    auto& manager = *libs().ResourceManager;
    auto key = manager.createResourceKey();
    RefPtr<Sprite> close = key->getSprite(ResourceName::GAME_BTN_CLOSE);
    ASSERT_TRUE(close);
    EXPECT_GT(close->getContentSize().width, 0);
    EXPECT_TRUE(key->getScale9Sprite(ResourceName::GAME_DIALOG_BG, Rect(10, 10, 10, 10)));
    manager.loadPlistResource(ResourceName::PLIST_CLOUD_OUTPUT, key.get());
    // The sheet is counted against the one key that loaded it, which is what lets releasing that
    // key drop it.
    EXPECT_EQ(manager.keyCountOf(ResourceName::PLIST_CLOUD_OUTPUT), 1);
    RefPtr<LabelAtlas> digits = key->getLabelAtlas(ResourceName::TARGETNUMBER, "12", 22, 24, '0');
    ASSERT_TRUE(digits);
    EXPECT_EQ(digits->getString(), "12");
    // close and digits are still alive here. The count must reach 0 all the same, because the
    // manager counts what keys hold, not the nodes made from it.
    manager.releaseResourceKey(key.get());
    EXPECT_EQ(manager.resourceCount(), 0u);
    // The sprite made through the key still has its own frame.
    EXPECT_TRUE(close->getSpriteFrame());
}

}  // namespace
}  // namespace vex
