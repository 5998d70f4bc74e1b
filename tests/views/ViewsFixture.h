/*
 * Puts the views on a real running scene and swaps their host for one that writes down what they
 * ask for. SetUpTestSuite loads the armature sources once per suite; SetUp then builds a new scene
 * and installs the services and the host in a fixed order, and TearDown takes them down again. A
 * test moves time forward itself with frames or runUntil and then reads audio, calls and saves
 * from host. The director, libs() and the installed managers live outside the fixture object, so
 * both SetUp and TearDown have to reset them.
 */
#pragma once
// A headless running scene over the generated runtime tree: the resource
// manager with the app's table, every armature file loaded, the board's art
// services made fresh, and a sprite host that records what the views ask.
// Frames run at 1/60 s.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/GameManager/ArmatureManager.h"
#include "app/GameManager/ObjectManager.h"
#include "app/GameManager/ParticleManager.h"
#include "app/armatures/PieceViewPool.h"
#include "app/sprites/SpriteHost.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/core/scene/Director.h"
#include "engine/core/scene/Scene.h"
#include "engine/files/FileUtils.h"
#include "libs/LibsGlobals.h"
#include "libs/resource/ResourceConfig.h"
#include "libs/resource/ResourceManager.h"

namespace vex::test {

// Records every request of the views; keeps the player's boosts in memory.
class RecordingHost : public SpriteHost {
public:
    void playAudio(int code) override { audio.push_back(code); }
    void runParticle(int code, Vec2) override { calls.push_back("particle " + std::to_string(code)); }
    void chooseTool(int code, bool on) override {
        calls.push_back("chooseTool " + std::to_string(code) + (on ? " on" : " off"));
    }
    void addToolGray() override { calls.push_back("addToolGray"); }
    void removeToolGray() override { calls.push_back("removeToolGray"); }
    void setBoardZOrder(int z) override { calls.push_back("board z " + std::to_string(z)); }
    void stopRemind() override { calls.push_back("stopRemind"); }
    // The seconds lose their fraction here: 2.9 is recorded as "checkCounter 2", so a test has to
    // compare with the whole number.
    void setCheckCounter(float s) override { calls.push_back("checkCounter " + std::to_string(int(s))); }
    void playWater() override { calls.push_back("playWater"); }
    void addLayerSendTip(const std::string& key) override { calls.push_back("tip " + key); }
    void showTargetTip(const std::string& text) override { calls.push_back("target tip " + text); }
    int getToolNum(int code) const override {
        // Looks up with find, not [], so asking for an unknown code gives 0 without adding an
        // entry to owned.
        auto it = owned.find(code);
        return it == owned.end() ? 0 : it->second;
    }
    void setToolNum(int code, int n) override {
        owned[code] = n;
        ++saves;
    }
    int getLimitToolNum(int code) const override {
        auto it = limited.find(code);
        return it == limited.end() ? 0 : it->second;
    }
    void useLimitTool(int code) override {
        // Stops at zero, and an unknown code gets an entry of 0. The save is counted even when
        // there was nothing left to use.
        if (limited[code] > 0) --limited[code];
        ++saves;
    }

    int count(const std::string& call) const {
        int n = 0;
        // Compares the whole string, so the arguments must match too: "chooseTool 3 on" does not
        // count "chooseTool 3 off".
        for (const auto& c : calls) n += c == call;
        return n;
    }
    int audioCount(int code) const {
        int n = 0;
        for (int c : audio) n += c == code;
        return n;
    }

    std::vector<int> audio;
    std::vector<std::string> calls;
    std::map<int, int> owned, limited;
    int saves = 0;
};

class ViewsTest : public ::testing::Test {
protected:
    static std::string resFolder() { return (std::filesystem::path(VEX_DATA_DIR) / "res").string(); }

    static void SetUpTestSuite() {
        FileUtils::getInstance().setSearchPaths({resFolder()});
        ArmatureManager loader;
        loader.initArmatureSource();
        while (!loader.loadArmatureSource()) {
        }
    }

    void SetUp() override {
        // FAIL returns from SetUp, and gtest then skips the test body but still runs TearDown.
        // That is why TearDown checks scene before using it.
        if (!std::filesystem::exists(resFolder() + "/images/animals/flaAnimal"))
            FAIL() << "runtime tree not generated at " << resFolder();
        FileUtils::getInstance().setSearchPaths({resFolder()});
        Director::getInstance()->reset();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene.get());
        frames(1);
        // Must come before the next line, which loads the app's table through this pointer.
        libs().ResourceManager = std::make_shared<ResourceManager>();
        libs().ResourceManager->loadAppResourceConfig(ResourceConfig::get());
        installPieceViewPool();
        installArmatureManager();
        armatureManager().initNameTable();
        installObjectManager();
        objectManager().initNameArray();
        ParticleManager::clearBindings();
        particleManager().initParticleSource();
        host = std::make_shared<RecordingHost>();
        SpriteHost::install(host);
    }

    void TearDown() override {
        SpriteHost::install(nullptr);
        if (scene) scene->removeAllChildren();
        Director::getInstance()->reset();
        scene = nullptr;
        libs().ResourceManager = nullptr;
        installObjectManager();
        installPieceViewPool();
        installArmatureManager();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) Director::getInstance()->drawFrame(1.0f / 60);
    }
    // Runs frames until pred holds; false after `limit` frames.
    template <class Pred>
    bool runUntil(Pred pred, int limit = 600) {
        // The condition is tested before each frame and once more after the last, so a limit of 0
        // still tests it once. The default 600 frames are ten seconds of scene time.
        for (int i = 0; i < limit; ++i) {
            if (pred()) return true;
            frames(1);
        }
        return pred();
    }

    RefPtr<Scene> scene;
    std::shared_ptr<RecordingHost> host;
};

}  // namespace vex::test
