#pragma once
// The program's driver: reads the command line (OptionTable), sets up files,
// clocks, random, the display and the first scene, then runs frames or a
// script (ScriptCommandTable). `vexaro --help` lists both tables.
//
// Exit codes: 0 done, 2 bad options / missing data / no display, 3 a script
// line that could not be carried out.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math/Size.h"
#include "engine/core/runner/AppOptions.h"
#include "engine/core/scene/Ref.h"

namespace vex {

class GLView;
class Node;
class Renderer;
class Scene;

// What a display plug-in hands back: a view (may be null offscreen) and a renderer.
struct Display {
    std::unique_ptr<GLView> view;
    std::unique_ptr<Renderer> renderer;
};

class AppRunner {
public:
    static constexpr int kExitDone = 0;
    static constexpr int kExitCannotStart = 2;
    static constexpr int kExitScriptLine = 3;
    // A level that did not settle in time (the game's `settle`).
    static constexpr int kExitNotSettled = 4;

    // Makes the first scene, once everything is set up. Null means failure.
    using SceneFactory = std::function<RefPtr<Scene>(const AppOptions&)>;
    // Opens a window or an offscreen surface of the given pixel size; false
    // with a reason when it cannot.
    using DisplayFactory =
        std::function<bool(DisplayMode mode, const Size& framePixels, Display& out, std::string& why)>;

    AppRunner();
    ~AppRunner();

    void setFirstSceneFactory(SceneFactory factory) { _sceneFactory = std::move(factory); }
    // The data folder used without `--data`.
    void setDefaultDataDir(const std::string& dir) { _defaultDataDir = dir; }
    // The options of the running program (for the game's start-up: seed, clock, folders).
    static const AppOptions& currentOptions();
    // Registered by the rendering layer; without one only headless runs.
    static void setDisplayFactory(DisplayFactory factory);

    // Parses argv into options; false with a message in why.
    static bool parseOptions(const std::vector<std::string>& args, AppOptions& out, std::string& why);
    // The `--help` text: options, script commands, exit codes.
    static std::string helpText();

    // The whole program; returns the exit code.
    int run(int argc, char** argv);

    // Runs script lines (already read) against the Director; for tests.
    // Returns 0, or 3 after printing "script line N: <why>".
    int runScript(const std::vector<std::string>& lines);

    // What script commands build on.
    void runFrames(uint64_t count);
    void tapAt(float x, float y);
    Node* findTopNodeByTag(int tag) const;
    Node* findTopNodeByText(const std::string& text) const;
    // Stops the script after the current line.
    void requestQuit() { _quit = true; }
    // The exit code when the current line fails (kExitScriptLine unless set).
    void setFailureExit(int code) { _failureExit = code; }

private:
    int setUp();
    int runScriptFile();
    void checkRuntimeTree(const std::string& dataDir) const;
    void checkWritable(const std::string& dir) const;

    SceneFactory _sceneFactory;
    std::string _defaultDataDir;
    AppOptions _options;
    Display _display;
    bool _quit = false;
    int _failureExit = kExitScriptLine;
};

}  // namespace vex
