#pragma once
// The first scene: holds the loading screen, centred.
#include "libs/ui/BaseScene.h"

namespace vex {

class MainScene : public BaseScene {
public:
    static RefPtr<MainScene> create();
    const char* typeName() const override { return "MainScene"; }

protected:
    MainScene();
};

}  // namespace vex
