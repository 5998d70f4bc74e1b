/*
 * Loads the animation data of the generated tree through the engine's own loaders and demands that
 * nothing is refused on the way. Armature files go in first, then an armature is built from each
 * name the manager now knows; skeletons and particle files follow. One log capture spans all these
 * loads, so problems that are logged rather than returned are caught at the end. The managers and
 * the file search paths are process-wide, so the test empties the former and restores the latter
 * when it is done.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonDataCache.h"
#include "engine/core/base/Log.h"
#include "engine/files/FileUtils.h"

namespace vex {
namespace {

namespace fs = std::filesystem;

// Every animation file of the generated runtime tree reads without a
// complaint, found the way the game names them.
TEST(GeneratedFiles, EveryAnimationFileOfTheRuntimeTreeLoads) {
    const fs::path res = fs::path(VEX_DATA_DIR) / "res";
    if (!fs::exists(res / "images/animals/flaAnimal")) FAIL() << "runtime tree not generated at " << res;
    // Kept because the search paths are narrowed to the generated tree alone, which makes relative
    // names such as "spine/..." resolve there and nowhere else.
    std::vector<std::string> saved = FileUtils::getInstance().getSearchPaths();
    FileUtils::getInstance().setSearchPaths({res.string()});
    LogCapture log;

    int files = 0;
    for (const auto& dir : fs::directory_iterator(res / "images/animals/flaAnimal")) {
        // The directory name serves as the file name too: a directory cat_output leads to
        // cat_output/cat_output.xml.
        std::string stem = dir.path().filename().string();
        std::string name = "images/animals/flaAnimal/" + stem + "/" + stem + ".xml";
        EXPECT_TRUE(ArmatureDataManager::getInstance()->addArmatureFileInfo(name)) << name << "\n" << log.text();
        ++files;
    }
    // A directory with few or no entries would let the loop above pass without proving much; the
    // floor prevents that.
    EXPECT_GE(files, 30);
    // The names come from the files added above, so this has to run after that loop.
    for (const std::string& armature : ArmatureDataManager::getInstance()->getArmatureNames()) {
        RefPtr<Armature> a = Armature::create(armature);
        ASSERT_TRUE(a) << armature;
        EXPECT_GT(a->getAnimation()->getMovementCount(), 0) << armature;
        EXPECT_GT(a->getContentSize().width, 0) << armature;
    }
    int skeletons = 0;
    for (const auto& f : fs::directory_iterator(res / "spine")) {
        if (f.path().extension() != ".json") continue;
        std::string id = "spine/" + f.path().filename().string();
        EXPECT_NE(SkeletonDataCache::getInstance()->retainData(id), nullptr) << id;
        // Pairs with the retain above, so that no count stays behind for a skeleton already
        // checked.
        SkeletonDataCache::getInstance()->releaseData(id);
        ++skeletons;
    }
    EXPECT_GE(skeletons, 3);
    for (const auto& f : fs::directory_iterator(res / "images/cabbagefragment")) {
        if (f.path().extension() != ".plist") continue;
        std::string name = "images/cabbagefragment/" + f.path().filename().string();
        EXPECT_TRUE(ParticleSystem::create(name)) << name;
    }
    // These phrases stand for trouble that need not show in a return value, such as a sprite frame
    // that cannot be found while the armature is still created.
    EXPECT_FALSE(log.contains("refused")) << log.text();
    EXPECT_FALSE(log.contains("not loaded")) << log.text();
    EXPECT_FALSE(log.contains("no sprite frame")) << log.text();

    // Drops what was loaded, so that later tests in the same process start with empty managers.
    ArmatureDataManager::destroyInstance();
    SkeletonDataCache::destroyInstance();
    FileUtils::getInstance().setSearchPaths(saved);
}

}  // namespace
}  // namespace vex
