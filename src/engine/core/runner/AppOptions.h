#pragma once
// What the command line asks of the program; filled by OptionTable.
#include <cstdint>
#include <string>

#include "engine/core/base/Log.h"

namespace vex {

enum class DisplayMode { Window, Offscreen, Headless };

struct AppOptions {
    DisplayMode mode = DisplayMode::Window;
    std::string dataDir;
    std::string writableDir;
    std::string configFile;
    uint64_t seed = 0;
    bool seedGiven = false;
    double clock = 0.0;
    bool clockGiven = false;
    int width = 540;
    int height = 960;
    std::string scriptFile;
    uint64_t frames = 0;
    bool log = false;  // `--log` was given; logLevel then applies
    LogLevel logLevel = LogLevel::Debug;
    bool help = false;
    bool sample = false;  // the engine's sample scene instead of the game
    std::string sampleImage;
};

}  // namespace vex
