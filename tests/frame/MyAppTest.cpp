// The game object's background and foreground handling, the start-up order,
// the shader programs and the error handler's lines.
#include <filesystem>

#include "FrameTestEnv.h"
#include "app/GameManager/AudioManager.h"
#include "app/GameManager/CustomManager.h"
#include "app/GameManager/DataManager.h"
#include "app/GameManager/ShaderManager.h"
#include "app/Settings.h"
#include "app/Struct/StructUserData.h"
#include "app/define/AudioType.h"
#include "app/layers/layerMainFrame.h"
#include "app/layers/layerMap.h"
#include "app/scenes/MainScene.h"
#include "engine/core/base/ErrorHandler.h"
#include "engine/core/base/Log.h"
#include "engine/media/ProgramCache.h"
#include "engine/core/base/DeviceClock.h"
#include "engine/files/ConfigFile.h"
#include "libs/network/CommandManager.h"
#include "libs/network/CrashHelper.h"
#include "network/support/Pump.h"
#include "network/support/TestServer.h"
#include "platform/FormCodec.h"

namespace vex {
namespace {

// Adds the game object to the started game and feeds it app events through the director, as the
// platform would. Most tests follow one piece of state through background and foreground: the
// touch switch, the music, the map or the player record.
class MyAppTest : public FrameTest {
protected:
    void SetUp() override {
        // The base start-up resets the director and builds the managers, so the game object can
        // only be made after it.
        FrameTest::SetUp();
        appGlobals().gameApp = std::make_unique<MyApp>();
    }
    static EventDispatcher* events() { return Director::getInstance()->getEventDispatcher(); }
    static void appEvent(const char* name) { Director::getInstance()->handleAppEvent(name); }
};

TEST_F(MyAppTest, StartUpMakesTheGlobalsInOrder) {
    const std::vector<std::string> expected = {
        "Level_version", "LibsInit",       "PopLayer",        "MyLabel",         "NodeButton",
        "Array",         "actionModel",    "mapChangeModel",  "calculateModel",  "armatureManager",
        "objectManager", "shaderManager",  "customManager",   "obsCollection",   "toolType",
        "serverManager", "requestManager", "gameModel",       "UserData",        "randomFriendsManager",
        "dataManager",   "particleManager", "Settings",       "audioManager",    "audioType",
        "loadData",      "initData",       "initArmatureSource", "initNameArray", "initAudioSource",
        "initShaderSource", "initParticleSource", "eventTracker", "seed"};
    // Comparing whole lists checks the order too: a manager made too early would miss the ones it
    // builds on.
    EXPECT_EQ(AppInit::steps(), expected);
    EXPECT_EQ(appGlobals().Level_version, 14);
    EXPECT_NE(appGlobals().customManager, nullptr);
    EXPECT_NE(appGlobals().audioManager, nullptr);
    EXPECT_EQ(audioManager().bindingCount(), 55u);
}

TEST_F(MyAppTest, ForegroundWithAMainFrameResetsTheMapAndRefreshesItOnceTheDispatcherIsBack) {
    auto frame = layerMainFrame::create(true, 1);
    running()->addChild(frame.get());
    // The cast is unchecked and relies on the main frame created here having a layerMap as its
    // current map.
    auto* map = static_cast<layerMap*>(frame->getCurMap());
    // Leaves the map as if a two-finger drag was cut off. The lifting of those fingers would never
    // arrive, so the foreground has to clear the state itself.
    map->touchNum = 2;
    map->moved = true;
    ASSERT_EQ(audioManager().getCurBgm(), "audio/bgm_mainScene_m.mp3");  // started by the main frame
    // The main frame has already started its music, so the record is emptied to count only the
    // calls the two events cause.
    audio->clear();

    appEvent("event_come_to_background");
    EXPECT_EQ(audio->callsOf("pauseMusic").size(), 1u);
    appEvent("event_come_to_foreground");
    // The foreground switches the dispatcher off at once and back on with the next frame. The map
    // is reset straight away, but the refresh is an event and has to wait until listeners can hear
    // it.
    EXPECT_FALSE(events()->isEnabled());
    EXPECT_EQ(map->touchNum, 0);
    EXPECT_FALSE(map->moved);
    EXPECT_EQ(audio->callsOf("resumeMusic").size(), 1u);
    const int before = frame->refreshCount();

    frames(1);
    EXPECT_TRUE(events()->isEnabled());
    EXPECT_GT(frame->refreshCount(), before) << "the main frame hears the refresh";
}

TEST_F(MyAppTest, ForegroundWithoutMainFrameOrBackgroundStillRestoresTouches) {
    settings().enableMusic(false);
    // No background event came first, so the game object has no saved state to go by and must
    // still end with touches on.
    appEvent("event_come_to_foreground");
    EXPECT_FALSE(events()->isEnabled());
    EXPECT_TRUE(audio->callsOf("resumeMusic").empty()) << "music switch off";
    frames(1);
    EXPECT_TRUE(events()->isEnabled());
}

TEST_F(MyAppTest, TouchesOffAtBackgroundStayOffAfterTheForegroundFrame) {
    // The dispatcher was off (a board animation); the app events come
    // straight to the game object.
    events()->setEnabled(false);
    gameApp()->onEnterBackground();
    // touchState() holds what the dispatcher was set to when the game went away, and this is the
    // value the foreground brings back.
    EXPECT_FALSE(gameApp()->touchState());
    gameApp()->onEnterForeground();
    // One frame would do for the restore. The second shows that nothing switches touches on later.
    frames(2);
    EXPECT_FALSE(events()->isEnabled());
}

// App events arriving close together: the state brought back is the one the
// game had before the first of them, never the foreground's own switch-off.
TEST_F(MyAppTest, QuickBackgroundAndForegroundEventsBringBackTheGamesTouchState) {
    struct Case {
        const char* name;
        bool enabledBefore;
        std::vector<std::string> events;  // "|" ends a frame
    };
    // In the second case the foreground has switched touches off and its frame hasn't run when the
    // background arrives. Saving the dispatcher's state at that moment would store off, and the
    // next foreground would bring that back for good. The last case guards the opposite mistake,
    // simply switching on at the end.
    const std::vector<Case> cases = {
        {"background right after a foreground", true,
         {"event_come_to_background", "event_come_to_foreground", "|", "event_come_to_background", "|",
          "event_come_to_foreground"}},
        {"background the same frame as the foreground", true,
         {"event_come_to_foreground", "event_come_to_background", "|", "event_come_to_foreground"}},
        {"four in one frame", true,
         {"event_come_to_background", "event_come_to_foreground", "event_come_to_background",
          "event_come_to_foreground"}},
        {"four in one frame, touches meant off", false,
         {"event_come_to_background", "event_come_to_foreground", "event_come_to_background",
          "event_come_to_foreground"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new game object for each case, so a state saved in one can't decide the next.
        appGlobals().gameApp = std::make_unique<MyApp>();
        events()->setEnabled(c.enabledBefore);
        for (const std::string& e : c.events) {
            if (e == "|")
                frames(1);
            else
                appEvent(e.c_str());
        }
        frames(3);
        EXPECT_EQ(events()->isEnabled(), c.enabledBefore);
    }
}

TEST_F(MyAppTest, BackgroundSavesThePlayerRecord) {
    std::string path = FileUtils::getInstance().getWritablePath() + DataManager::fileName;
    // Without this a file from an earlier save would satisfy the check below.
    std::filesystem::remove(path);
    UserData().setCurLevel(9);
    appEvent("event_come_to_background");
    ASSERT_TRUE(std::filesystem::exists(path));
    // Overwrites the value in memory, so the 9 read at the end can only have come from the file.
    UserData().setCurLevel(1);
    dataManager().loadData();
    EXPECT_EQ(UserData().getCurLevel(), 9);
}

TEST_F(MyAppTest, RunEntersMainSceneWithTheLoadingScreen) {
    gameApp()->run();
    frames(1);
    ASSERT_NE(dynamic_cast<MainScene*>(running()), nullptr);
    EXPECT_NE(running()->getChildByTag(ConstantsManager::layerLoading), nullptr);
    EXPECT_NE(gameApp()->getAlwaysResourceKey(), nullptr);
}

TEST_F(MyAppTest, RendererRecreatedRebuildsTheProgramsInPlace) {
    const auto& loaded = shaderManager().shaderArray();
    ASSERT_EQ(loaded.size(), 19u);
    EXPECT_EQ(loaded.front().key, "ButtonClickedGrey");
    EXPECT_EQ(loaded.front().fragment, "shaders/black_mask.fsh");
    EXPECT_EQ(loaded[11].vertex, "shaders/defaultFont.vsh");
    EXPECT_EQ(loaded.back().key, "move");
    // Remembers the addresses. Nodes may hold a program by pointer, so after the renderer is
    // recreated the same objects must carry the new programs.
    std::vector<ShaderProgram*> before;
    for (const auto& e : loaded) before.push_back(shaderManager().getGLProgram(e.key));
    for (const char* unused : {"wave", "enter", "blend", "fade", "streak", "streak1"})
        EXPECT_NE(shaderManager().getGLProgram(unused), nullptr) << unused;

    appEvent("event_renderer_recreated");
    for (size_t i = 0; i < loaded.size(); ++i) {
        EXPECT_EQ(shaderManager().getGLProgram(loaded[i].key), before[i]) << loaded[i].key;
        // The source is compared with the file on disk, so a program that kept its address but
        // lost its text would show up.
        EXPECT_EQ(before[i]->getFragmentSource(), FileUtils::getInstance().getStringFromFile(
                                                      FileUtils::getInstance().fullPathForFilename(loaded[i].fragment)));
    }
    EXPECT_EQ(shaderManager().getGLProgram("never loaded"), nullptr);
}

TEST_F(MyAppTest, LoadShaderWithOnlyAVertexNameUsesItForBoth) {
    // The first argument names the vertex file and the second is the key. With no fragment name
    // given, "default" also becomes "shaders/default.fsh".
    shaderManager().loadShader("default", "plain");
    EXPECT_EQ(shaderManager().shaderArray().back().fragment, "shaders/default.fsh");
    EXPECT_NE(shaderManager().getGLProgram("plain"), nullptr);
}

TEST_F(MyAppTest, ErrorHandlerFramesTheReportInLines) {
    CrashHelper::destroyInstance();  // no report goes out from a test
    AppInit::installErrorHandler();
    std::vector<std::string> lines;
    // The sink writes into a local vector, so the old one has to be back in place before the test
    // ends.
    Log::Sink old = Log::setSink([&](LogLevel, const std::string& text) { lines.push_back(text); });
    LogLevel level = Log::level();
    // At this level lesser messages don't reach the sink and can't upset the count of lines.
    Log::setLevel(LogLevel::Error);
    ErrorHandler::report("boom");
    Log::setLevel(level);
    Log::setSink(old);
    ErrorHandler::setHook(nullptr);
    const std::string line(40, '-');
    ASSERT_EQ(lines.size(), 4u);
    // The trace differs from build to build, so only its start is checked. It is then taken out,
    // and the remaining lines can be compared exactly.
    EXPECT_EQ(lines[1].rfind("caught at: ", 0), 0u) << lines[1];  // the engine's trace
    lines.erase(lines.begin() + 1);
    EXPECT_EQ(lines, (std::vector<std::string>{"SCRIPT ERROR: boom", line, line}));
}

// The report that leaves for the server carries the handler's trace.
TEST_F(MyAppTest, ErrorHandlerReportsTheMessageWithItsTrace) {
    test::TestServer server;
    ASSERT_TRUE(server.running());
    // Points the service address at the local test server before the command manager is made, so
    // the report goes there.
    ConfigFile::instance().set("server.service_prefix", server.url("/quarlin/service/"));
    // Stops the clock at a fixed time, so it doesn't advance while the request is under way.
    DeviceClock::getInstance().setFollowsRealClock(false);
    DeviceClock::getInstance().setTime(1700000000.0);
    CommandManager::createInstance();
    CrashHelper::createInstance();
    AppInit::installErrorHandler();
    // An empty sink keeps the expected error out of the test's output.
    Log::Sink old = Log::setSink([](LogLevel, const std::string&) {});
    ErrorHandler::report("boom");
    Log::setSink(old);
    ErrorHandler::setHook(nullptr);
    // The report travels as a network request, so it has to be pumped through before the server's
    // count means anything.
    EXPECT_TRUE(test::pumpAll());
    CrashHelper::destroyInstance();
    ASSERT_EQ(server.count(), 1u);
    std::string error;
    // The body is form encoded. If the field is missing, error stays empty and both checks below
    // fail.
    for (const auto& [key, value] : FormCodec::parse(server.seen().at(0).body))
        if (key == "error") error = value;
    EXPECT_EQ(error.rfind("boom\ncaught at: ", 0), 0u) << error;
    EXPECT_NE(error.find("native backtrace:"), std::string::npos) << error;
    // The configuration is shared by the process, so the test server's address must not stay in it
    // for later tests.
    ConfigFile::instance().clear();
}

}  // namespace
}  // namespace vex
