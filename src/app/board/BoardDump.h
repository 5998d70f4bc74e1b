#pragma once
// The scene dump's "board" section while a board is running: level, size,
// state, input, moves, score, one entry per cell and the fences. Flow tests
// and tools read it, so its keys stay as they are.
#include <nlohmann/json.hpp>

namespace vex {

class LogicLayer;

class BoardDump {
public:
    static nlohmann::json dump(const LogicLayer& board);
    // The newest board attached is the one dumped; a detached board is forgotten.
    static void attach(LogicLayer* board);
    static void detach(LogicLayer* board);
};

}  // namespace vex
