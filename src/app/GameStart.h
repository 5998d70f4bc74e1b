#pragma once
// What the entry point hands to the driver: the game start-up and the first
// scene, with the error handler installed first. A start-up that fails
// before any scene exists is reported and gives no scene, so the program
// ends with a message and a non-zero code instead of an empty window.
#include "engine/core/runner/AppRunner.h"
#include "engine/core/scene/Ref.h"

namespace vex {

class Scene;

class GameStart {
public:
    // The driver's first-scene factory: AppInit, the game object, MainScene.
    static RefPtr<Scene> firstScene(const AppOptions& options);
};

}  // namespace vex
