#pragma once
// Stand-in loading screen (tag 1009) until the map module lands: it loads
// the sound list under the game object's always-key and the armature files
// one per frame, then shows a play button (tag 3000) that puts the main
// frame in its place.
#include "libs/ui/BaseLayer.h"

namespace vex {

class NodeButton;

class PlaceholderLoading : public BaseLayer {
public:
    static constexpr int BUTTON_PLAY = 3000;

    static RefPtr<PlaceholderLoading> create();

    void onEnter() override;
    bool onKeyBackClicked() override;
    void update(float dt) override;
    bool soundsLoaded() const { return _soundsLoaded; }
    bool armaturesLoaded() const { return _armaturesLoaded; }
    NodeButton* playButton() const { return _play; }
    // The main frame in place of the loading screen.
    void enterMainFrame();

    const char* typeName() const override { return "PlaceholderLoading"; }

protected:
    PlaceholderLoading();

private:
    void showPlayWhenReady();

    bool _soundsLoaded = false;
    bool _armaturesLoaded = false;
    NodeButton* _play = nullptr;
};

}  // namespace vex
