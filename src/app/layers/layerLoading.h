#pragma once
// The loading screen of the first scene: loads the armature files one per
// frame and the sounds in the background while its bar fills from 50 to 100
// per cent over at least 50 frames, then offers Play, which puts the main
// frame on the current level's isle in its place.
#include "libs/ui/BaseLayer.h"

namespace vex {

class NodeButton;
class ProgressTimer;

class layerLoading : public BaseLayer {
public:
    static constexpr int TAG_LOADINGBAR = 1;
    static constexpr int TAG_PLAY = 2;
    static constexpr int START_COUNT = 50;
    static constexpr float SHRINK_SECONDS = 0.2f;

    static RefPtr<layerLoading> create();

    void doPlay();
    bool onKeyBackClicked() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    float fillPercent() const;
    NodeButton* playButton() const;
    bool soundsLoaded() const { return _hasLoadingAudioFinished; }

    const char* typeName() const override { return "layerLoading"; }

    ProgressTimer* loading = nullptr;
    int count = START_COUNT;

protected:
    layerLoading();

private:
    void endLoading();
    void addPlay();

    bool _hasLoadingAudioFinished = false;
    bool _hasloadingArmatureFinished = true;
    bool _ended = false;
    bool _played = false;
};

}  // namespace vex
