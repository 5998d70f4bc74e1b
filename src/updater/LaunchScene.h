#pragma once
// The first scene of every launch: the launch picture with its bar and the
// installed version. On entry it starts the update check; each frame the bar
// moves one step towards the updater's figure and, once the update is over
// and the bar is full, the scene hands over to the game.
#include "libs/ui/BaseScene.h"

namespace vex {

class layerLaunch;
class MyLabel;

class LaunchScene : public BaseScene {
public:
    static RefPtr<LaunchScene> create();

    void onEnter() override;
    void onExit() override;
    void update(float dt) override { updateFrame(dt); }
    void updateFrame(float dt);
    void enterApp();

    int getProgress() const { return _progress; }
    bool hasProgressFinished() const { return _hasProgressFinished; }
    bool hasEnterApp() const { return _hasEnterApp; }
    layerLaunch* getLayerLaunch() const { return _layerLaunch; }
    MyLabel* getVersionLabel() const { return _versionLabel; }

    const char* typeName() const override { return "LaunchScene"; }

protected:
    LaunchScene();

private:
    layerLaunch* _layerLaunch = nullptr;
    bool _hasProgressFinished = false;
    bool _hasEnterApp = false;
    int _progress = 0;
    MyLabel* _versionLabel = nullptr;
};

}  // namespace vex
