#pragma once
// Plugs the SDL view and the GL renderer into the program's driver, so
// windowed and `--offscreen` runs get a display.
namespace vex {

class SdlDisplay {
public:
    // Call once before AppRunner::run.
    static void registerFactory();
};

}  // namespace vex
