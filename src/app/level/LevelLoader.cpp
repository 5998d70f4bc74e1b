#include "app/level/LevelLoader.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "app/AppGlobals.h"
#include "app/CSVFileReader.h"
#include "app/GameManager/CustomManager.h"
#include "app/MyTool/LevelDefinition.h"
#include "app/layers/placeholders/PlaceholderMainFrame.h"
#include "app/level/BackGround.h"
#include "engine/core/base/Log.h"
#include "engine/core/scene/Director.h"
#include "libs/LibsGlobals.h"
#include "libs/layout/LayoutUtil.h"
#include "libs/ui/BaseScene.h"
#include "libs/ui/SceneManager.h"

namespace vex {

namespace {
bool fail(std::string* why, const std::string& text) {
    Log::error(text);
    if (why) *why = text;
    return false;
}

void replaceWith(Scene* scene) {
    if (auto& scenes = libs().SceneManager)
        scenes->enterScene(scene);
    else
        Director::getInstance()->replaceScene(scene);
}
}  // namespace

void LevelLoader::enter(RefPtr<BackGround> screen) {
    auto scene = BaseScene::create();
    scene->addChild(screen.get());
    LayoutUtil::layoutParentCenter(screen.get());
    replaceWith(scene.get());
    customManager().emptyLayerGray();
    screen->decodeLevelConfig(false);
}

bool LevelLoader::decodeLevelSetting(int level, int deadStarts, std::string* why) {
    CSVFileReader reader;
    auto screen = BackGround::create();
    screen->deadStarts = deadStarts;
    if (level < 1000) {
        std::optional<LevelConfig> config = reader.getScriptConfig(level);
        if (!config) return fail(why, "level " + std::to_string(level) + ": " + reader.lastError());
        screen->setLevelConfig(*config);
    } else {
        std::vector<LevelConfig> run;
        for (int i = 0; i < RUN_LENGTH; ++i) {
            std::optional<LevelConfig> config = reader.getScriptConfig(level + i);
            if (!config) {
                if (run.empty()) return fail(why, "level " + std::to_string(level) + ": " + reader.lastError());
                break;
            }
            run.push_back(*config);
        }
        screen->setLevelConfig(run, true);
    }
    enter(screen);
    return true;
}

bool LevelLoader::decodeLevelFile(const std::string& path, int level, std::string* why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail(why, "cannot read the level file " + path);
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = LevelDefinition::parse(text.str());
    if (!parsed.ok()) {
        std::string lines;
        for (const LevelProblem& p : parsed.problems) lines += (lines.empty() ? "" : "; ") + p.message(path);
        return fail(why, lines.empty() ? path + ": refused" : lines);
    }
    auto screen = BackGround::create();
    screen->setLevelConfig(LevelConfig(parsed.definition, level));
    enter(screen);
    return true;
}

void LevelLoader::quitToMap(int level) {
    (void)level;
    auto scene = BaseScene::create();
    auto frame = PlaceholderMainFrame::create();
    scene->addChild(frame.get());
    LayoutUtil::layoutParentCenter(frame.get());
    replaceWith(scene.get());
}

}  // namespace vex
