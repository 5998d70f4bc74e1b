#include "engine/core/runner/AppRunner.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/scene/Director.h"
#include "engine/core/base/DeviceClock.h"
#include "engine/core/runner/GLView.h"
#include "engine/core/base/Log.h"
#include "engine/core/base/MilliClock.h"
#include "engine/core/scene/Node.h"
#include "engine/core/runner/PngWriter.h"
#include "engine/core/base/Random.h"
#include "engine/core/scene/Scene.h"
#include "engine/core/runner/SceneDump.h"
#include "engine/files/ConfigFile.h"
#include "engine/files/FileUtils.h"
#include "engine/files/Preferences.h"
#include "engine/render/Renderer.h"
#include "engine/render/null/NullRenderer.h"

namespace vex {

namespace {

constexpr float kFrameStep = 1.f / 60.f;
constexpr float kDefaultDragSeconds = 0.25f;
constexpr const char* kUsage =
    "usage: vexaro [--headless | --offscreen] [--data DIR] [--writable DIR] [--config FILE]\n"
    "              [--seed N] [--clock EPOCH_SECONDS] [--size WxH] [--script FILE] [--frames N] [--log]\n";

AppRunner::DisplayFactory& displayFactory() {
    static AppRunner::DisplayFactory factory;
    return factory;
}

AppOptions& current() {
    static AppOptions options;
    return options;
}

bool parseDouble(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(text.c_str(), &end);
    if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

bool parseUnsigned(const std::string& text, uint64_t& out) {
    if (text.empty() || text[0] == '-' || text[0] == '+') return false;
    char* end = nullptr;
    errno = 0;
    unsigned long long v = std::strtoull(text.c_str(), &end, 10);
    if (errno != 0 || end != text.c_str() + text.size()) return false;
    out = v;
    return true;
}

bool parseInt(const std::string& text, long long& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || end != text.c_str() + text.size()) return false;
    out = v;
    return true;
}

std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

std::string defaultWritableDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/vexaro";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/vexaro";
    return "";
}

// Finds the top-most (last drawn) running, visible node that matches.
template <class Match>
void findTopMost(Node* node, const Match& match, Node*& found) {
    if (!node->isVisible()) return;
    const auto& children = node->getChildren();
    size_t i = 0, count = children.size();
    for (; i < count && children[i]->getLocalZOrder() < 0; ++i) findTopMost(children[i], match, found);
    if (node->isRunning() && match(node)) found = node;
    for (; i < count; ++i) findTopMost(children[i], match, found);
}

}  // namespace

AppRunner::AppRunner() = default;

AppRunner::~AppRunner() {
    Director::getInstance()->reset();
    Director::getInstance()->setGLView(nullptr);
    Director::getInstance()->setRenderer(nullptr);
}

void AppRunner::setDisplayFactory(DisplayFactory factory) { displayFactory() = std::move(factory); }

const AppOptions& AppRunner::currentOptions() { return current(); }

bool AppRunner::parseOptions(const std::vector<std::string>& args, AppOptions& out, std::string& why) {
    AppOptions o;
    bool headless = false, offscreen = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size()) {
                why = a + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            headless = true;
        } else if (a == "--offscreen") {
            offscreen = true;
        } else if (a == "--log") {
            o.log = true;
        } else if (a == "--data") {
            if (!value(o.dataDir)) return false;
        } else if (a == "--writable") {
            if (!value(o.writableDir)) return false;
        } else if (a == "--config") {
            if (!value(o.configFile)) return false;
        } else if (a == "--script") {
            if (!value(o.scriptFile)) return false;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            if (!parseUnsigned(v, o.seed)) {
                why = "--seed wants a whole number, not '" + v + "'";
                return false;
            }
            o.seedGiven = true;
        } else if (a == "--clock") {
            if (!value(v)) return false;
            if (!parseDouble(v, o.clock) || o.clock < 0.0) {
                why = "--clock wants seconds since the epoch, not '" + v + "'";
                return false;
            }
            o.clockGiven = true;
        } else if (a == "--frames") {
            if (!value(v)) return false;
            if (!parseUnsigned(v, o.frames)) {
                why = "--frames wants a whole number, not '" + v + "'";
                return false;
            }
        } else if (a == "--size") {
            if (!value(v)) return false;
            size_t x = v.find('x');
            long long w = 0, h = 0;
            if (x == std::string::npos || !parseInt(v.substr(0, x), w) || !parseInt(v.substr(x + 1), h) || w <= 0 ||
                h <= 0 || w > 16384 || h > 16384) {
                why = "--size wants WIDTHxHEIGHT in pixels, not '" + v + "'";
                return false;
            }
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
        } else {
            why = "unknown option '" + a + "'";
            return false;
        }
    }
    if (headless && offscreen) {
        why = "--headless and --offscreen exclude each other";
        return false;
    }
    o.mode = headless ? DisplayMode::Headless : offscreen ? DisplayMode::Offscreen : DisplayMode::Window;
    out = o;
    return true;
}

int AppRunner::run(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    std::string why;
    if (!parseOptions(args, _options, why)) {
        std::fprintf(stderr, "vexaro: %s\n%s", why.c_str(), kUsage);
        return 2;
    }
    if (_options.log)
        Log::setLevel(LogLevel::Debug);
    else
        Log::configureFromEnvironment();

    int code = setUp();
    if (code != 0) return code;

    if (!_options.scriptFile.empty()) {
        std::ifstream in(_options.scriptFile);
        if (!in) {
            std::fprintf(stderr, "vexaro: cannot read script %s\n", _options.scriptFile.c_str());
            return 2;
        }
        std::vector<std::string> lines;
        std::string line;
        while (std::getline(in, line)) lines.push_back(line);
        return runScript(lines);
    }
    Director* director = Director::getInstance();
    if (_options.frames > 0) {
        runFrames(_options.frames);
        return 0;
    }
    director->mainLoop();
    return 0;
}

int AppRunner::setUp() {
    FileUtils& files = FileUtils::getInstance();
    std::string data = _options.dataDir.empty() ? _defaultDataDir : _options.dataDir;
    if (data.empty() || !files.isDirectoryExist(data)) {
        std::fprintf(stderr, "vexaro: data folder not found: %s\n", data.empty() ? "(none)" : data.c_str());
        return 2;
    }
    _options.dataDir = data;
    if (_options.writableDir.empty()) _options.writableDir = defaultWritableDir();
    if (_options.writableDir.empty() || !files.createDirectory(_options.writableDir)) {
        std::fprintf(stderr, "vexaro: cannot use the writable folder %s\n", _options.writableDir.c_str());
        return 2;
    }
    if (!_options.configFile.empty()) {
        std::string why;
        std::ifstream probe(_options.configFile);
        if (!probe) {
            std::fprintf(stderr, "vexaro: cannot read the settings file %s\n", _options.configFile.c_str());
            return 2;
        }
        if (!ConfigFile::instance().load(_options.configFile, &why)) {
            std::fprintf(stderr, "vexaro: bad settings file %s: %s\n", _options.configFile.c_str(), why.c_str());
            return 2;
        }
    }

    files.setWritablePath(_options.writableDir);
    std::string w = files.getWritablePath();
    std::string d = data.back() == '/' ? data : data + "/";
    files.setSearchPaths({w + ".upd/res", w + ".upd/src", d + "res", d + "src"});
    Preferences::getInstance().load(w + "UserDefault.json");

    bool realTime = _options.mode == DisplayMode::Window;
    DeviceClock& clock = DeviceClock::getInstance();
    clock.setFollowsRealClock(realTime);
    if (_options.clockGiven) clock.setTime(_options.clock);
    MilliClock::getInstance().setFollowsRealClock(realTime);
    if (_options.seedGiven)
        Random::getInstance().seed(_options.seed);
    else
        Random::getInstance().seed(static_cast<uint64_t>(clock.now() * 1000.0));

    Director* director = Director::getInstance();
    Size frame(static_cast<float>(_options.width), static_cast<float>(_options.height));
    if (_options.mode != DisplayMode::Headless) {
        std::string why = "no display support in this build";
        bool ok = displayFactory() && displayFactory()(_options.mode, frame, _display, why);
        if (!ok) {
            if (_options.mode == DisplayMode::Offscreen) {
                std::fprintf(stderr, "vexaro: offscreen rendering not available: %s\n", why.c_str());
                return 2;
            }
            std::fprintf(stderr, "vexaro: no window (%s); running headless\n", why.c_str());
            _options.mode = DisplayMode::Headless;
            _display = Display();
            clock.setFollowsRealClock(false);
            MilliClock::getInstance().setFollowsRealClock(false);
        }
    }
    director->setFrameSize(frame.width, frame.height);
    director->setDesignResolutionSize(frame.width, frame.height);
    director->setRenderer(std::move(_display.renderer));
    director->setGLView(_display.view.get());
    director->setFixedStep(_options.mode != DisplayMode::Window);
    current() = _options;

    RefPtr<Scene> scene = _sceneFactory ? _sceneFactory(_options) : Scene::create();
    if (!scene) {
        std::fprintf(stderr, "vexaro: the first scene could not be made\n");
        return 2;
    }
    director->runWithScene(scene);
    return 0;
}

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

void AppRunner::tapAt(float x, float y) {
    Director* director = Director::getInstance();
    director->handleTouch(Director::TouchPhase::Began, 0, Vec2(x, y));
    runFrames(1);
    director->handleTouch(Director::TouchPhase::Ended, 0, Vec2(x, y));
}

int AppRunner::runScript(const std::vector<std::string>& lines) {
    _quit = false;
    for (size_t i = 0; i < lines.size() && !_quit; ++i) {
        std::string line = lines[i];
        size_t hash = line.find('#');
        if (hash != std::string::npos) line = line.substr(0, hash);
        line = trim(line);
        if (line.empty()) continue;
        std::string why;
        if (!runCommand(line, why)) {
            std::fprintf(stderr, "script line %zu: %s\n", i + 1, why.c_str());
            return 3;
        }
    }
    return 0;
}

bool AppRunner::runCommand(const std::string& line, std::string& why) {
    std::vector<std::string> w = words(line);
    const std::string& cmd = w[0];
    Director* director = Director::getInstance();
    auto wantArgs = [&](size_t low, size_t high, const char* usage) {
        if (w.size() - 1 < low || w.size() - 1 > high) {
            why = std::string("usage: ") + usage;
            return false;
        }
        return true;
    };
    auto number = [&](size_t index, double& out) {
        if (!parseDouble(w[index], out)) {
            why = "not a number: '" + w[index] + "'";
            return false;
        }
        return true;
    };

    if (cmd == "wait") {
        double seconds = 0;
        if (!wantArgs(1, 1, "wait SECONDS") || !number(1, seconds)) return false;
        if (seconds < 0 || seconds > 1e6) {
            why = "wait wants 0 to 1000000 seconds";
            return false;
        }
        runFrames(static_cast<uint64_t>(std::ceil(seconds * 60.0 - 1e-6)));
        return true;
    }
    if (cmd == "frames") {
        uint64_t n = 0;
        if (!wantArgs(1, 1, "frames N")) return false;
        if (!parseUnsigned(w[1], n) || n > 100000000ull) {
            why = "frames wants a whole number, not '" + w[1] + "'";
            return false;
        }
        runFrames(n);
        return true;
    }
    if (cmd == "tap") {
        double x = 0, y = 0;
        if (!wantArgs(2, 2, "tap X Y") || !number(1, x) || !number(2, y)) return false;
        tapAt(static_cast<float>(x), static_cast<float>(y));
        return true;
    }
    if (cmd == "drag") {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0, seconds = kDefaultDragSeconds;
        if (!wantArgs(4, 5, "drag X1 Y1 X2 Y2 [SECONDS]") || !number(1, x1) || !number(2, y1) || !number(3, x2) ||
            !number(4, y2))
            return false;
        if (w.size() == 6 && !number(5, seconds)) return false;
        if (seconds < 0 || seconds > 3600) {
            why = "drag wants 0 to 3600 seconds";
            return false;
        }
        uint64_t steps = std::max<uint64_t>(1, static_cast<uint64_t>(std::llround(seconds * 60.0)));
        director->handleTouch(Director::TouchPhase::Began, 0, Vec2(float(x1), float(y1)));
        for (uint64_t k = 1; k <= steps; ++k) {
            runFrames(1);
            double f = static_cast<double>(k) / steps;
            director->handleTouch(Director::TouchPhase::Moved, 0,
                                  Vec2(float(x1 + (x2 - x1) * f), float(y1 + (y2 - y1) * f)));
        }
        director->handleTouch(Director::TouchPhase::Ended, 0, Vec2(float(x2), float(y2)));
        return true;
    }
    if (cmd == "tap_tag") {
        long long tag = 0;
        if (!wantArgs(1, 1, "tap_tag TAG")) return false;
        if (!parseInt(w[1], tag) || tag < INT32_MIN || tag > INT32_MAX) {
            why = "not a tag: '" + w[1] + "'";
            return false;
        }
        Node* node = findTopNodeByTag(static_cast<int>(tag));
        if (!node) {
            why = "no visible node with tag " + w[1];
            return false;
        }
        Rect box = node->getWorldBoundingBox();
        tapAt(box.getMidX(), box.getMidY());
        return true;
    }
    if (cmd == "tap_text") {
        std::string text = trim(line.substr(cmd.size()));
        if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
        if (text.empty()) {
            why = "usage: tap_text TEXT";
            return false;
        }
        Node* node = findTopNodeByText(text);
        if (!node) {
            why = "no visible label with text '" + text + "'";
            return false;
        }
        Rect box = node->getWorldBoundingBox();
        tapAt(box.getMidX(), box.getMidY());
        return true;
    }
    if (cmd == "back") {
        if (!wantArgs(0, 0, "back")) return false;
        director->handleBackKey(true);
        director->handleBackKey(false);
        return true;
    }
    if (cmd == "background" || cmd == "foreground") {
        if (!wantArgs(0, 0, cmd == "background" ? "background" : "foreground")) return false;
        director->handleAppEvent(cmd == "background" ? "event_come_to_background" : "event_come_to_foreground");
        return true;
    }
    if (cmd == "clock") {
        double seconds = 0;
        if (!wantArgs(1, 1, "clock SECONDS") || !number(1, seconds)) return false;
        DeviceClock::getInstance().advance(seconds);
        return true;
    }
    if (cmd == "dump") {
        if (!wantArgs(1, 1, "dump FILE")) return false;
        return SceneDump::writeToFile(w[1], &why);
    }
    if (cmd == "screenshot") {
        if (!wantArgs(1, 1, "screenshot FILE")) return false;
        Renderer* renderer = director->getRenderer();
        if (renderer->isHeadless()) {
            why = "screenshot needs a real renderer (not with --headless)";
            return false;
        }
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;
        if (!renderer->readPixels(width, height, rgba)) {
            why = "the frame could not be read";
            return false;
        }
        if (!PngWriter::write(w[1], width, height, rgba)) {
            why = "cannot write " + w[1];
            return false;
        }
        return true;
    }
    if (cmd == "quit") {
        if (!wantArgs(0, 0, "quit")) return false;
        _quit = true;
        return true;
    }
    why = "unknown command '" + cmd + "'";
    return false;
}

}  // namespace vex
