#pragma once
// Stand-in loading screen (tag 1009) until the map module lands: it loads
// the sound list under the game object's always-key and then shows a play
// button (tag 3000) that puts the main frame in its place.
#include "libs/ui/BaseLayer.h"

namespace vex {

class NodeButton;

class PlaceholderLoading : public BaseLayer {
public:
    static constexpr int BUTTON_PLAY = 3000;

    static RefPtr<PlaceholderLoading> create();

    void onEnter() override;
    bool onKeyBackClicked() override;
    bool soundsLoaded() const { return _soundsLoaded; }
    NodeButton* playButton() const { return _play; }
    // The main frame in place of the loading screen.
    void enterMainFrame();

    const char* typeName() const override { return "PlaceholderLoading"; }

protected:
    PlaceholderLoading();

private:
    bool _soundsLoaded = false;
    NodeButton* _play = nullptr;
};

}  // namespace vex
