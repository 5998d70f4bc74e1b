#include "BotGame.h"

#include <filesystem>
#include <memory>
#include <typeinfo>

#include "GreedyPlayer.h"
#include "app/AppGlobals.h"
#include "app/AppInit.h"
#include "app/GameManager/ArmatureManager.h"
#include "app/GameManager/AudioUtil.h"
#include "app/GameManager/ClientManager.h"
#include "app/GameManager/ConstantsManager.h"
#include "app/GameManager/CustomManager.h"
#include "app/MyApp.h"
#include "app/board/BoardDeadEnd.h"
#include "app/level/BackGround.h"
#include "app/level/LevelLoader.h"
#include "app/level/TargetCounter.h"
#include "app/level/layerDeer.h"
#include "app/level/layerEndBuy.h"
#include "app/level/layerGuide.h"
#include "app/GameManager/ServerManager.h"
#include "app/level/layerTarget.h"
#include "app/define/ObsCollection.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/base/Log.h"
#include "engine/core/base/Random.h"
#include "engine/core/scene/Director.h"
#include "engine/core/scene/Scene.h"
#include "engine/files/FileUtils.h"
#include "engine/core/event/EventDispatcher.h"
#include "engine/files/Preferences.h"
#include "libs/LibsGlobals.h"
#include "libs/LibsInit.h"
#include "libs/ui/BaseScene.h"
#include "libs/ui/SceneManager.h"

namespace vex {

namespace {

constexpr float STEP = 1.f / 60.f;
// Ten seconds of board time.
constexpr int SWAPLESS_FRAMES = 600;

// The bot looks at the scene every frame. None of the classes it looks for
// has subclasses, so testing the exact class answers as a dynamic_cast does,
// for much less than a cast through these classes' bases.
template <class T>
T* exactly(Node* node) {
    return node && typeid(*node) == typeid(T) ? static_cast<T*>(node) : nullptr;
}

BackGround* screen() { return exactly<BackGround>(customManager().getLayerBackground()); }

bool bannerUp(BackGround* s) {
    for (Node* c : s->getChildren())
        if (exactly<layerTarget>(c)) return true;
    return false;
}

// A guide level's tutorial, ready to be closed by a touch.
bool tutorialOpen() {
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return false;
    for (Node* c : scene->getChildren())
        if (auto* guide = exactly<layerGuide>(c))
            if (guide->_enableClose) return true;
    return false;
}

// The popup after a deer's escape, once it takes a close.
layerDeer* deerPopup() {
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    for (Node* c : scene->getChildren())
        if (auto* popup = exactly<layerDeer>(c))
            if (popup->isCloseEnabled()) return popup;
    return nullptr;
}

// The board waits for the player's swap.
bool waitsForSwap(BackGround* s) {
    LogicLayer* b = s->LogicLayer.get();
    return b && b->waitsForSwap() && s->state == BackGround::start && !bannerUp(s);
}

// The board as text, one row after another.
std::string rows(const vex::LogicLayer& board) {
    std::string text = board.toText(), out;
    while (!text.empty() && text.back() == '\n') text.pop_back();
    for (char c : text) out += c == '\n' ? std::string(" / ") : std::string(1, c);
    return out;
}

}  // namespace

std::string BotGame::Level::name() const { return file.empty() ? std::to_string(number) : file; }

BotGame::BotGame(std::string writableDir, bool draw) : _dir(std::move(writableDir)), _draw(draw) {}

void BotGame::startApp() {
    if (_started) return;
    _started = true;
    namespace fs = std::filesystem;
    fs::remove_all(_dir);
    fs::create_directories(_dir);
    FileUtils& files = FileUtils::getInstance();
    files.setWritablePath(_dir + "/");
    const std::string data = VEX_DATA_DIR;
    files.setSearchPaths({data + "/res", data + "/src"});
    Preferences::getInstance().load(_dir + "/UserDefault.json");

    Director* director = Director::getInstance();
    director->reset();
    director->setFrameSize(540, 960);
    LibsInitHooks hooks;
    hooks.makeClientManager = [] { installClientManager(); };
    hooks.makeConstantsManager = [](const std::string& prefix) { installConstantsManager(prefix); };
    LibsInit::run(hooks);
    AudioEngine::getInstance()->setBackend(std::make_unique<RecordingAudioBackend>());
    audioUtil().reset();
    AppInit::run();
    // No save file is written per play: the record saves into memory.
    MemorySaver::install(_saver);
    // The bot plays offline: what the game posts (a run's fish) goes nowhere.
    ServerManager::setPoster([](const std::string&, const ServerManager::Fields&, ServerManager::Reply,
                                ServerManager::Failure) {});
    // The first scene's loading screen loads these one a frame.
    while (!armatureManager().loadArmatureSource()) {
    }
    auto scene = BaseScene::create();
    libs().SceneManager->enterScene(scene.get());
}

void BotGame::stopApp() {
    ServerManager::setPoster(nullptr);
    appGlobals().gameApp.reset();
    if (libs().SceneManager) libs().SceneManager->cleanCurScene();
    Director::getInstance()->reset();
    AudioEngine::getInstance()->setBackend(nullptr);
    std::filesystem::remove_all(_dir);
}

BotGame::~BotGame() {
    if (_started) stopApp();
}

BotGame::Result BotGame::play(const Level& level, uint64_t seed) {
    Result r;
    startApp();
    Random::getInstance().seed(seed);
    std::string why;
    // The last play may have ended while a screen held input off.
    Director::getInstance()->getEventDispatcher()->setEnabled(true);
    const bool loaded = level.file.empty() ? LevelLoader::decodeLevelSetting(level.number, 0, &why)
                                           : LevelLoader::decodeLevelFile(level.file, level.number, &why);
    if (!loaded) {
        r.stalled = true;
        r.why = why;
        return r;
    }
    GreedyPlayer player;
    player.setNaive(_naive);
    // Held, so that a later board cannot take the old one's address.
    RefPtr<vex::LogicLayer> lastBoard;
    Director* director = Director::getInstance();
    const long maxFrames = static_cast<long>(MAX_SECONDS / STEP);
    long frame = 0;
    int refused = 0;
    int swapless = 0;
    std::string firstError;
    Log::Sink previous = Log::setSink([&firstError](LogLevel level, const std::string& line) {
        if (level >= LogLevel::Error && firstError.empty()) firstError = line;
    });
    bool inTurn = false;
    Watch watch = Watch::go;
    auto drawWatched = [&] {
        if (_watcher) _watcher(Frame{Stage::before, inTurn});
        director->drawFrame(STEP);
        if (_watcher) watch = _watcher(Frame{Stage::after, inTurn});
    };
    for (; frame < maxFrames; ++frame) {
        // Drawing decides nothing: a hidden scene is updated in full but not visited.
        if (!_draw)
            if (Scene* scene = director->getRunningScene()) scene->setVisible(false);
        drawWatched();
        if (watch == Watch::stop) break;
        // The player closes a tutorial with a tap, as the game asks.
        if (tutorialOpen()) {
            director->handleTouch(Director::TouchPhase::Began, 0, Vec2(10.f, 10.f));
            drawWatched();
            ++frame;
            director->handleTouch(Director::TouchPhase::Ended, 0, Vec2(10.f, 10.f));
            continue;
        }
        BackGround* s = screen();
        if (!s || !s->LogicLayer) continue;
        LogicLayer& board = *s->LogicLayer;
        // A run slides its next board in when the pool has filled.
        if (lastBoard && lastBoard.get() != &board) ++r.pools;
        if (lastBoard.get() != &board) lastBoard = s->LogicLayer;
        const int kind = s->getModeByLevel();
        if (board.isEndShown()) {
            r.won = s->isVictory();
            r.stars = r.won ? s->getStarNum() : 0;
            // The result stores a win once its entrance is over: play that
            // out, so the record (and its saver) holds the win.
            if (r.won)
                for (int i = 0; i < RESULT_FRAMES; ++i, ++frame) director->drawFrame(STEP);
            break;
        }
        // A deer has escaped: its popup is closed, and the board goes on to
        // the offer of more moves and its result.
        if (kind == BackGround::HOLIDAY)
            if (layerDeer* popup = deerPopup()) {
                popup->closeLayer();
                continue;
            }
        // Out of moves: the offer of more moves is declined. A run or a
        // holiday board then plays its end out (the specials left go off and
        // may collect fish) up to its result; any other level ends here as
        // lost.
        if (board.gameState() == GameState::waitEndBuy) {
            if (kind != BackGround::TOURNAMENT && kind != BackGround::HOLIDAY) break;
            if (auto* offer = dynamic_cast<layerEndBuy*>(customManager().getLayerByTag(ConstantsManager::layerEndBuy)))
                if (!offer->isChosen()) offer->close();
            continue;
        }
        if (!waitsForSwap(s)) continue;
        inTurn = false;
        if (_watcher) {
            watch = _watcher(Frame{Stage::waiting, false});
            if (watch == Watch::stop) break;
            if (watch == Watch::hold) continue;
        }
        // Past the holiday bound the deer are let climb, so one escapes.
        if (kind == BackGround::HOLIDAY && frame * static_cast<double>(STEP) > HOLIDAY_SECONDS)
            player.setKeepDeer(false);
        auto swap = player.choose(board, s->targets());
        if (!swap) {
            // A dead board reshuffles before it waits for a swap; one that
            // waits with no swap to offer has found a fault of the board.
            if (++swapless >= SWAPLESS_FRAMES) {
                r.stalled = true;
                r.why = "the board waits for a swap but offers none";
                if (!board.deathCheck(false)) {
                    r.why += " (its dead-end check sees a move at";
                    for (LevelCell c : board.deadEnd().lastMove())
                        r.why += " " + std::to_string(c.x) + "," + std::to_string(c.y);
                    r.why += ")";
                }
                r.why += "; rows from the top: " + rows(board);
                break;
            }
            continue;
        }
        swapless = 0;
        r.swaps.push_back(*swap);
        // A refused swap leaves the board waiting; a player who is refused
        // over and over has found a fault of the board.
        if (board.trySwap(swap->first, swap->second)) {
            refused = 0;
            inTurn = true;
        } else if (++refused >= 3) {
            r.stalled = true;
            r.why = "the board refused three swaps in a row";
            break;
        }
    }
    if (BackGround* s = screen()) {
        r.movesUsed = s->moveUsed;
        r.score = s->getScore();
        r.run = s->getModeByLevel() == BackGround::TOURNAMENT;
        if (r.run) {
            const TargetCounter::Entry* fish = s->targets().find(ObsCollection::fish);
            r.fish = fish ? fish->num : 0;
            r.won = r.pools > 0;
            r.stars = s->getStarNum();
        }
        r.holiday = s->getModeByLevel() == BackGround::HOLIDAY;
        if (r.holiday) {
            const TargetCounter::Entry* hats = s->targets().find(ObsCollection::hat);
            r.hats = hats ? hats->num : 0;
            int wanted = 0;
            for (const LevelTarget& t : s->levelConfig.target.items())
                if (t.code == ObsCollection::hat) wanted = t.count;
            r.won = wanted > 0 && r.hats >= wanted;
            r.stars = s->getStarNum();
            r.stage = s->getDeerLevel();
            r.escaped = s->LogicLayer && s->LogicLayer->isDeerDead();
        }
    }
    lastBoard = nullptr;
    r.simulatedSeconds = frame * static_cast<double>(STEP);
    Log::setSink(previous);
    if (!firstError.empty() && !r.stalled) {
        r.stalled = true;
        r.why = firstError;
    }
    if (frame >= maxFrames) {
        r.stalled = true;
        r.why = "no end after " + std::to_string(static_cast<int>(MAX_SECONDS)) + " s of board time";
        if (BackGround* s = screen(); s && s->LogicLayer) {
            const vex::LogicLayer& b = *s->LogicLayer;
            r.why += " (board state " + std::to_string(b.gameState()) + ", settled " +
                     std::to_string(b.isSettled()) + ", input " + std::to_string(b.inputOn()) + ", screen state " +
                     std::to_string(s->state) + ", banner " + std::to_string(bannerUp(s)) + ")";
        }
    }
    return r;
}

}  // namespace vex
