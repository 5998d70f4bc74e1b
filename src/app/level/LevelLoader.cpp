/*
 * Turns a level number or a definition file into a running level screen, and leads from a level
 * back to the map. Definitions are read first, and a failure returns before the running scene is
 * replaced. The entry paths then meet in one function that puts the screen on a new scene and
 * builds the board. Leaving a level sets the map's navigation state first and then builds the main
 * frame from it.
 */
#include "app/level/LevelLoader.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "app/AppGlobals.h"
#include "app/CSVFileReader.h"
#include "app/GameManager/CustomManager.h"
#include "app/MyTool/LevelDefinition.h"
#include "app/GameModel/MapChangeModel.h"
#include "app/Struct/StructUserData.h"
#include "app/layers/layerMainFrame.h"
#include "app/layers/layerMap.h"
#include "app/level/BackGround.h"
#include "engine/core/base/ErrorHandler.h"
#include "engine/core/base/Log.h"
#include "engine/core/scene/Director.h"
#include "libs/LibsGlobals.h"
#include "libs/layout/LayoutUtil.h"
#include "libs/ui/BaseScene.h"
#include "libs/ui/SceneManager.h"

namespace vex {

namespace {
// Returns false so that a caller can log, pass on the reason and leave in one statement. The
// reason may be null when the caller does not want it.
bool fail(std::string* why, const std::string& text) {
    Log::error(text);
    if (why) *why = text;
    return false;
}

// The scene manager does the change when there is one; otherwise the director is asked directly.
void replaceWith(Scene* scene) {
    if (auto& scenes = libs().SceneManager)
        scenes->enterScene(scene);
    else
        Director::getInstance()->replaceScene(scene);
}
}  // namespace

BackGround* LevelLoader::enter(const LevelConfig& board, int deadStarts) {
    auto screen = BackGround::create();
    screen->setLevelConfig(board);
    return enter(screen, deadStarts);
}

BackGround* LevelLoader::enter(const std::vector<LevelConfig>& run, int deadStarts) {
    auto screen = BackGround::create();
    screen->setLevelConfig(run, true);
    return enter(screen, deadStarts);
}

BackGround* LevelLoader::enter(RefPtr<BackGround> screen, int deadStarts) {
    // The dead starts are set before the board is built, so they are in place for
    // decodeLevelConfig. That call comes last, when the screen is already on the new scene and the
    // old popups are cleared. The returned pointer is not owning: the scene keeps the screen
    // alive.
    screen->deadStarts = deadStarts;
    mapChangeModel().resetData();
    auto scene = BaseScene::create();
    scene->addChild(screen.get());
    LayoutUtil::layoutParentCenter(screen.get());
    replaceWith(scene.get());
    customManager().emptyLayerGray();
    screen->decodeLevelConfig(false);
    return screen.get();
}

bool LevelLoader::isSingleBoard(int level) {
    // A holiday board ends with its escaped deer: it never changes board.
    return level < 1000 || BackGround::getModeByLevel(level) == BackGround::HOLIDAY;
}

int LevelLoader::lastOfRun(int level) {
    if (isSingleBoard(level)) return level;
    // A restart from a later board of the tournament starts the rest of it.
    if (level >= TOURNAMENT_FIRST && level <= TOURNAMENT_LAST) return TOURNAMENT_LAST;
    // Level 1010 gives 1016, seven boards in all, while 1003 lies in the tournament and gives
    // 1007, so five are loaded.
    return level + RUN_LENGTH - 1;
}

bool LevelLoader::decodeLevelSetting(int level, int deadStarts, std::string* why) {
    CSVFileReader reader;
    std::vector<LevelConfig> run;
    // Every definition is read before the scene is touched.
    for (int n = level; n <= lastOfRun(level); ++n) {
        std::optional<LevelConfig> config = reader.getScriptConfig(n);
        if (!config) {
            // A launch that cannot read its boards is an error of the game:
            // it reaches the global error handler and its report.
            const std::string text = "level " + std::to_string(n) + ": " + reader.lastError();
            if (why) *why = text;
            ErrorHandler::report(text, "LevelLoader::decodeLevelSetting");
            return false;
        }
        run.push_back(*config);
    }
    // The last board is never below the first, so the run holds at least one entry here. Level
    // 1007 also has just one board but still enters as a run.
    if (isSingleBoard(level))
        enter(run.front(), deadStarts);
    else
        enter(run, deadStarts);
    return true;
}

bool LevelLoader::decodeLevelFile(const std::string& path, int level, std::string* why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail(why, "cannot read the level file " + path);
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = LevelDefinition::parse(text.str());
    if (!parsed.ok()) {
        // All problems are joined into one line with "; " between them, so the caller sees every
        // one at once. A refusal that lists none still gets a text.
        std::string lines;
        for (const LevelProblem& p : parsed.problems) lines += (lines.empty() ? "" : "; ") + p.message(path);
        return fail(why, lines.empty() ? path + ": refused" : lines);
    }
    // The level number comes from the caller and is not read from the file.
    enter(LevelConfig(parsed.definition, level));
    return true;
}

void LevelLoader::quitToMap(int level) {
    MapChangeModel& nav = mapChangeModel();
    StructUserData& user = UserData();
    // This holds for the last level of an isle that is no longer the player's current one. With
    // isles of 10 levels, leaving level 20 would open the map at 21. Clearing the flag here also
    // skips the glide below, since the map already opens on the next level.
    if (nav.isMoveToNextEnabled() && level % MapChangeModel::LEVELS_PER_ISLE == 0 && user.getCurLevel() != level) {
        nav.setMoveToNextEnabled(false);
        level += 1;
    }
    // The level is stored before the frame is made because the map's own placing calls take no
    // level.
    nav.setLocateLevel(level);
    auto scene = BaseScene::create();
    auto frame = layerMainFrame::create(true, MapChangeModel::isleOf(level));
    scene->addChild(frame.get());
    LayoutUtil::layoutParentCenter(frame.get());
    replaceWith(scene.get());
    customManager().emptyLayerGray();
    // The map is reset to full scale before it is centred, and the glide starts from that centred
    // place.
    if (layerMap* map = frame->map) {
        map->setScale(1.f);
        map->setLocate();
        if (nav.isMoveToNextEnabled()) map->locate();
    }
}

}  // namespace vex
