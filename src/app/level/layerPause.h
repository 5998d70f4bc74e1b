#pragma once
// The pause popup of the level screen (tag 1011): go on, start the level
// again, leave it (through the quit confirmation), and the sound and music
// switches. A tournament board offers only leaving, the close button and
// the switches. Every way out sets the follow-up that runs once the popup
// has gone.
#include "app/layers/layerPop.h"

namespace vex {

class NodeButton;
class audioSprite;

class layerPause : public layerPop {
public:
    // Tags of the buttons.
    struct Type {
        static constexpr int resume = 1;
        static constexpr int restart = 2;
        static constexpr int quit = 3;
        static constexpr int sound = 4;
        static constexpr int music = 5;
        static constexpr int close = 6;
    };
    static constexpr float ORDINARY_HEIGHT = 540.f;
    static constexpr float TOURNAMENT_HEIGHT = 360.f;

    static RefPtr<layerPause> create();

    // What leaving the level does once the quit confirmation has gone: the
    // map through the loading cover, or the tournament screen.
    static void quitFollowUp(int level);

    void onEnter() override;
    void closeLayer() override;
    bool onKeyBackClicked() override;

    // The ways out.
    void resumeGame();
    void restartGame();
    void quitGame();

    NodeButton* button(int tag) const;
    bool isTournament() const;

    void dumpExtra(nlohmann::json& entry) const override;
    const char* typeName() const override { return "layerPause"; }

    int level = 0;

private:
    layerPause();
    NodeButton* textButton(const char* text, int tag, float y);

    Node* _panel = nullptr;
    audioSprite* _sound = nullptr;
    audioSprite* _music = nullptr;
};

}  // namespace vex
