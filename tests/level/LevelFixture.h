#pragma once
// The game started headless for each test (library, start-up, a scene),
// with the test levels on the search path. Levels are built from small
// definitions written in the game's level format.
#include "frame/FrameTestEnv.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "app/GameManager/ArmatureManager.h"
#include "app/GameManager/CustomManager.h"
#include "app/MyTool/LevelConfig.h"
#include "app/MyTool/MyLabel.h"
#include "app/MyTool/NodeButton.h"
#include "app/MyTool/LevelDefinition.h"
#include "app/Struct/StructUserData.h"
#include "app/level/BackGround.h"
#include "app/level/LevelHud.h"
#include "app/level/LevelLoader.h"
#include "app/level/SlideToolBar.h"
#include "app/level/TargetCounter.h"
#include "app/level/layerTarget.h"
#include "app/sprites/toolSprite.h"
#include "engine/core/base/Random.h"
#include "libs/layout/LayoutUtil.h"
#include "support/SmallLevel.h"

namespace vex::test {

class LevelTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        std::string data = VEX_DATA_DIR;
        FileUtils::getInstance().setSearchPaths(
            {dir + "/", data + "/res", data + "/src", std::string(VEX_TEST_FIXTURES) + "/levels"});
        // The tests' own level 1 goes ahead of the shipped one.
        std::filesystem::copy_file(std::string(VEX_TEST_FIXTURES) + "/levels/levelConfig_1.json",
                                   dir + "/levelConfig_1.json", std::filesystem::copy_options::overwrite_existing);
        Random::getInstance().seed(11);
    }

    // A definition in the level format; fields not given keep a plain 5x5 level.
    static nlohmann::json definition(nlohmann::json fields) { return testfiles::smallLevel(fields); }
    static LevelConfig config(nlohmann::json fields, int level = 30) {
        nlohmann::json d = definition(std::move(fields));
        auto parsed = LevelDefinition::parse(d.dump());
        if (!parsed.ok()) {
            std::string why;
            for (auto& p : parsed.problems) why += p.message("test") + "\n";
            ADD_FAILURE() << why;
            return LevelConfig();
        }
        return LevelConfig(parsed.definition, level);
    }
    // "levelConfig_<n>.json" in the writable folder, first on the search path.
    void writeLevel(int n, nlohmann::json fields) {
        nlohmann::json d = definition(std::move(fields));
        std::ofstream(dir + "/levelConfig_" + std::to_string(n) + ".json") << d.dump();
    }
    static nlohmann::json cell(int x, int y) { return {{"x", x}, {"y", y}}; }
    template <class... Items>
    static nlohmann::json list(Items... items) {
        nlohmann::json l = nlohmann::json::array({items...});
        return {static_cast<int>(l.size()), l};
    }

    // A level screen on a fresh scene, entered through the loader.
    BackGround* open(const LevelConfig& c) {
        LevelLoader::enter(c);
        frames(1);
        return level();
    }
    // A run of boards, the later ones queued.
    BackGround* openRun(const std::vector<LevelConfig>& run) {
        LevelLoader::enter(run);
        frames(1);
        return level();
    }
    static bool tutorialOpen() {
        Scene* scene = running();
        if (!scene) return false;
        for (Node* c : scene->getChildren())
            if (std::string(c->typeName()) == "layerGuide") return true;
        return false;
    }
    static BackGround* level() { return dynamic_cast<BackGround*>(customManager().getLayerBackground()); }
    static layerTarget* banner(BackGround* s) {
        for (Node* c : s->getChildren())
            if (auto* b = dynamic_cast<layerTarget*>(c)) return b;
        return nullptr;
    }
    // Frames until the board waits for the player; false after `limit` frames.
    // A guide level's tutorial is closed by a tap, as a player does.
    static bool settle(int limit = 6000) {
        for (int i = 0; i < limit; ++i) {
            frames(1);
            if (i == 30 && tutorialOpen()) tap(10.f, 10.f);
            BackGround* s = level();
            if (s && s->LogicLayer && s->LogicLayer->waitsForSwap() && !banner(s) && s->state == BackGround::start)
                return true;
        }
        return false;
    }
};

}  // namespace vex::test
