/*
 * Turns the command line into a running program and returns its exit code. run parses the options,
 * setUp prepares folders, settings, clocks, random seed, display and first scene in that order,
 * and then a script, a frame count or the Director's main loop takes over. Script lines go through
 * ScriptCommandTable, which receives this runner and so can use runFrames, tapAt and the node
 * finders. The Director singleton carries the scene, view and renderer between these steps, and
 * the destructor detaches it from them.
 */
#include "engine/core/runner/AppRunner.h"

#include <cstdio>
#include <exception>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/base/DeviceClock.h"
#include "engine/core/base/Log.h"
#include "engine/core/base/MilliClock.h"
#include "engine/core/base/Random.h"
#include "engine/core/runner/Arguments.h"
#include "engine/core/runner/GLView.h"
#include "engine/core/runner/OptionTable.h"
#include "engine/core/runner/ScriptCommandTable.h"
#include "engine/core/scene/Director.h"
#include "engine/core/scene/Node.h"
#include "engine/core/scene/Scene.h"
#include "engine/files/ConfigFile.h"
#include "engine/files/FileUtils.h"
#include "engine/files/Preferences.h"
#include "engine/render/Renderer.h"

namespace vex {

namespace {

constexpr float kFrameStep = 1.f / 60.f;
constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";

// Kept as a function-local static so it is built on first use; a factory can then be registered
// during static initialisation of another source file.
AppRunner::DisplayFactory& displayFactory() {
    static AppRunner::DisplayFactory factory;
    return factory;
}

AppOptions& current() {
    static AppOptions options;
    return options;
}

// A variable that is set but empty counts as unset. With HOME=/home/u and no XDG_DATA_HOME the
// result is /home/u/.local/share/vexaro; with neither it is empty, which setUp treats as a failure
// to start.
std::string defaultWritableDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/vexaro";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/vexaro";
    return "";
}

bool hasDisplay() {
#if defined(__linux__)
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
#else
    return true;
#endif
}

// Finds the top-most (last drawn) running, visible node that matches.
template <class Match>
void findTopMost(Node* node, const Match& match, Node*& found) {
    // An invisible node hides its whole subtree from the search, even children that are themselves
    // visible.
    if (!node->isVisible()) return;
    const auto& children = node->getChildren();
    size_t i = 0, count = children.size();
    // Walks in drawing order: children with negative z, the node itself, then the rest. A later
    // match overwrites an earlier one, so the last one drawn wins. With children at z -1, 0 and 2
    // the visits are -1, the node, 0, 2. This relies on the children being sorted by z, since the
    // loop stops at the first non-negative one.
    for (; i < count && children[i]->getLocalZOrder() < 0; ++i) findTopMost(children[i], match, found);
    if (node->isRunning() && match(node)) found = node;
    for (; i < count; ++i) findTopMost(children[i], match, found);
}

}  // namespace

AppRunner::AppRunner() = default;

AppRunner::~AppRunner() {
    // The view is still owned by _display and the Director holds a plain pointer to it, so that
    // pointer must be cleared before the members are destroyed after this body.
    Director::getInstance()->reset();
    Director::getInstance()->setGLView(nullptr);
    Director::getInstance()->setRenderer(nullptr);
}

void AppRunner::setDisplayFactory(DisplayFactory factory) { displayFactory() = std::move(factory); }

const AppOptions& AppRunner::currentOptions() { return current(); }

bool AppRunner::parseOptions(const std::vector<std::string>& args, AppOptions& out, std::string& why) {
    return OptionTable::parse(args, out, why);
}

std::string AppRunner::helpText() {
    return "usage: vexaro [OPTION]...\n"
           "Runs the game in a window, or --headless / --offscreen, optionally driven by a script.\n"
           "\nOptions:\n" +
           OptionTable::helpText() +
           "\nScript commands (one a line; '#' starts a comment; coordinates are design points):\n" +
           ScriptCommandTable::helpText() +
           "\nExit codes:\n"
           "  0  done (the frames ran, the script ended or quit, or the window was closed)\n"
           "  2  bad options, missing data folder or settings file, unreadable script, no display\n"
           "  3  a script line could not be carried out (\"script line N: why\" on stderr)\n"
           "  4  a level did not settle in time (\"script line N: not settled after S s\")\n"
           "\nWarnings and errors go to stderr unless --log off. See docs/driver.md.\n";
}

int AppRunner::run(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    std::string why;
    if (!parseOptions(args, _options, why)) {
        std::fprintf(stderr, "vexaro: %s\n(vexaro --help lists the options)\n", why.c_str());
        return kExitCannotStart;
    }
    // Answered before setUp, so help works without a data folder, a writable folder or a display.
    if (_options.help) {
        std::fputs(helpText().c_str(), stdout);
        return kExitDone;
    }
    // The environment is applied first so that an explicit --log overrides it.
    Log::configureFromEnvironment();
    if (_options.log) Log::setLevel(_options.logLevel);

    int code = setUp();
    if (code != kExitDone) return code;
    // A script takes precedence over --frames, and without either (or with --frames 0) the main
    // loop runs.
    if (!_options.scriptFile.empty()) return runScriptFile();
    if (_options.frames > 0) {
        runFrames(_options.frames);
        return kExitDone;
    }
    Director::getInstance()->mainLoop();
    return kExitDone;
}

int AppRunner::runScriptFile() {
    const std::string& path = _options.scriptFile;
    std::error_code ec;
    // Opening a folder as a stream can succeed on some platforms and fail just on reading, so it
    // is refused up front with its own message.
    if (std::filesystem::is_directory(path, ec)) {
        std::fprintf(stderr, "vexaro: the script %s is a folder, not a file\n", path.c_str());
        return kExitCannotStart;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "vexaro: cannot read script %s\n", path.c_str());
        return kExitCannotStart;
    }
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    // getline ends the loop on a read error as well as at the end of the file; bad() tells them
    // apart, so a partly read script is not run.
    if (in.bad()) {
        std::fprintf(stderr, "vexaro: cannot read script %s\n", path.c_str());
        return kExitCannotStart;
    }
    // The mark is three bytes long and would otherwise become part of the first command word.
    // Carriage returns left by the binary read are trimmed later in runScript.
    if (!lines.empty() && lines[0].rfind(kByteOrderMark, 0) == 0) lines[0].erase(0, 3);
    return runScript(lines);
}

// Only warns, so a run without assets can still go on. dataDir must not be empty because its last
// character is read; setUp has checked that. With both folders absent, missing becomes "res and
// src".
void AppRunner::checkRuntimeTree(const std::string& dataDir) const {
    FileUtils& files = FileUtils::getInstance();
    std::string d = dataDir.back() == '/' ? dataDir : dataDir + "/";
    std::string missing;
    for (const char* part : {"res", "src"})
        if (!files.isDirectoryExist(d + part)) missing += missing.empty() ? part : std::string(" and ") + part;
    if (!missing.empty())
        Log::warn("vexaro: the data folder " + dataDir + " has no runtime tree (" + missing +
                  "/ missing); images, sounds and levels will not load");
}

// Tests by really writing a byte, and a failure gives a warning rather than stopping the start.
// dir must not be empty.
void AppRunner::checkWritable(const std::string& dir) const {
    if (!FileUtils::getInstance().createDirectory(dir)) {
        Log::warn("vexaro: cannot create the writable folder " + dir + "; nothing will be saved");
        return;
    }
    std::string probe = (dir.back() == '/' ? dir : dir + "/") + ".vexaro_write_probe";
    std::FILE* f = std::fopen(probe.c_str(), "wb");
    bool ok = f && std::fputc('1', f) != EOF;
    // Closing flushes the buffered byte, so a full disk may show up just here. fclose stands first
    // in the && so that the file is closed even when the write had already failed.
    if (f) ok = std::fclose(f) == 0 && ok;
    std::remove(probe.c_str());
    if (!ok) Log::warn("vexaro: the writable folder " + dir + " cannot be written; nothing will be saved");
}

// Returns kExitDone when the Director has its first scene, otherwise kExitCannotStart after a
// message on stderr. The resolved folders are written back into _options, which is what the scene
// factory later sees.
int AppRunner::setUp() {
    FileUtils& files = FileUtils::getInstance();
    std::string data = _options.dataDir.empty() ? _defaultDataDir : _options.dataDir;
    if (data.empty() || !files.isDirectoryExist(data)) {
        std::fprintf(stderr, "vexaro: data folder not found: %s\n", data.empty() ? "(none)" : data.c_str());
        return kExitCannotStart;
    }
    // Files are found by full paths below it: a relative folder would be
    // taken against the search paths instead of the current folder.
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(data, error);
    // If the absolute path cannot be worked out, the folder is used as given.
    if (!error) data = full.lexically_normal().string();
    _options.dataDir = data;
    checkRuntimeTree(data);
    if (_options.writableDir.empty()) _options.writableDir = defaultWritableDir();
    if (_options.writableDir.empty()) {
        std::fprintf(stderr, "vexaro: no writable folder (no HOME); give one with --writable DIR\n");
        return kExitCannotStart;
    }
    checkWritable(_options.writableDir);
    if (!_options.configFile.empty()) {
        std::string why;
        // Opened once beforehand so that an unreadable file and a file with bad contents get
        // different messages.
        std::ifstream probe(_options.configFile);
        if (!probe) {
            std::fprintf(stderr, "vexaro: cannot read the settings file %s\n", _options.configFile.c_str());
            return kExitCannotStart;
        }
        if (!ConfigFile::instance().load(_options.configFile, &why)) {
            std::fprintf(stderr, "vexaro: bad settings file %s: %s\n", _options.configFile.c_str(), why.c_str());
            return kExitCannotStart;
        }
    }

    files.setWritablePath(_options.writableDir);
    // Read back from FileUtils rather than taken from _options, because names are appended to w
    // below without adding a separator.
    std::string w = files.getWritablePath();
    std::string d = data.back() == '/' ? data : data + "/";
    files.setSearchPaths({w + ".upd/res", w + ".upd/src", d + "res", d + "src"});
    // Writes cut off by a kill leave their temp files; the real files stay.
    FileUtils::removeStaleTempFiles(w);
    Preferences::getInstance().load(w + "UserDefault.json");

    bool realTime = _options.mode == DisplayMode::Window;
    DeviceClock& clock = DeviceClock::getInstance();
    // Only a window run follows real time; headless and offscreen runs advance by fixed steps.
    clock.setFollowsRealClock(realTime);
    if (_options.clockGiven) clock.setTime(_options.clock);
    MilliClock::getInstance().setFollowsRealClock(realTime);
    // The clock has to be set up before this, since without --seed the seed is its time in
    // milliseconds: a clock at 12.5 s gives seed 12500.
    if (_options.seedGiven)
        Random::getInstance().seed(_options.seed);
    else
        Random::getInstance().seed(static_cast<uint64_t>(clock.now() * 1000.0));

    Director* director = Director::getInstance();
    Size frame(static_cast<float>(_options.width), static_cast<float>(_options.height));
    if (_options.mode != DisplayMode::Headless) {
        // This default text is what the user sees when no display factory is registered; a factory
        // that fails can replace it.
        std::string why = "no display support in this build";
        bool ok = false;
        if (_options.mode == DisplayMode::Window && !hasDisplay())
            why = "no display (DISPLAY and WAYLAND_DISPLAY are unset)";
        else
            ok = displayFactory() && displayFactory()(_options.mode, frame, _display, why);
        if (!ok) {
            if (_options.mode == DisplayMode::Offscreen)
                std::fprintf(stderr, "vexaro: offscreen rendering not available: %s\n", why.c_str());
            else
                std::fprintf(stderr,
                             "vexaro: no window could be opened: %s\n"
                             "(--offscreen or --headless run without a display)\n",
                             why.c_str());
            return kExitCannotStart;
        }
    }
    director->setFrameSize(frame.width, frame.height);
    director->setDesignResolutionSize(frame.width, frame.height);
    // The renderer passes to the Director, while the view stays in _display and is only lent. In
    // headless mode both are null.
    director->setRenderer(std::move(_display.renderer));
    director->setGLView(_display.view.get());
    director->setFixedStep(_options.mode != DisplayMode::Window);
    // Published before the scene factory runs, so code called from it can read currentOptions().
    // It is a copy: later changes to _options do not reach it.
    current() = _options;

    RefPtr<Scene> scene;
    try {
        // Without a factory an empty scene is used. Exceptions derived from std::exception and a
        // null scene both end in kExitCannotStart.
        scene = _sceneFactory ? _sceneFactory(_options) : Scene::create();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vexaro: %s\n", e.what());
        return kExitCannotStart;
    }
    if (!scene) {
        std::fprintf(stderr, "vexaro: the first scene could not be made\n");
        return kExitCannotStart;
    }
    director->runWithScene(scene);
    return kExitDone;
}

// Stops early once the Director has ended. Input is polled before the frame is drawn so that the
// frame can react to it. A count of 60 advances one second of game time, however long it takes to
// run.
void AppRunner::runFrames(uint64_t count) {
    Director* director = Director::getInstance();
    for (uint64_t i = 0; i < count && !director->isEnded(); ++i) {
        if (GLView* view = director->getGLView()) view->pollEvents();
        director->drawFrame(kFrameStep);
    }
}

Node* AppRunner::findTopNodeByTag(int tag) const {
    Node* found = nullptr;
    if (Scene* scene = Director::getInstance()->getRunningScene())
        findTopMost(scene, [tag](Node* n) { return n->getTag() == tag; }, found);
    return found;
}

Node* AppRunner::findTopNodeByText(const std::string& text) const {
    Node* found = nullptr;
    if (Scene* scene = Director::getInstance()->getRunningScene())
        findTopMost(scene, [&text](Node* n) {
            const std::string* shown = n->dumpText();
            return shown && *shown == text;
        }, found);
    return found;
}

// One frame runs between press and release so the scene sees the touch held down. No frame follows
// the release, so a caller that needs its effects drawn must run more frames.
void AppRunner::tapAt(float x, float y) {
    Director* director = Director::getInstance();
    director->handleTouch(Director::TouchPhase::Began, 0, Vec2(x, y));
    runFrames(1);
    director->handleTouch(Director::TouchPhase::Ended, 0, Vec2(x, y));
}

// Stops at the first failing line. Numbers in messages count blank and comment lines too, so they
// match the script file.
int AppRunner::runScript(const std::vector<std::string>& lines) {
    _quit = false;
    for (size_t i = 0; i < lines.size() && !_quit; ++i) {
        std::string line = lines[i];
        size_t hash = line.find('#');
        if (hash != std::string::npos) line = line.substr(0, hash);
        line = Arguments::trim(line);
        if (line.empty()) continue;
        std::string why;
        // Reset for every command, so an exit code chosen through setFailureExit during one line
        // does not carry over to a later one.
        _failureExit = kExitScriptLine;
        if (!ScriptCommandTable::run(*this, line, why)) {
            std::fprintf(stderr, "script line %zu: %s\n", i + 1, why.c_str());
            return _failureExit;
        }
    }
    return kExitDone;
}

}  // namespace vex
