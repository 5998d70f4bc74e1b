#pragma once
// The quit confirmation over a paused level: "继续游戏" (its close button
// and the back key too) resumes the level; "退出游戏" counts the level as
// failed, sends its statistics and runs the quit follow-up it was made with.
#include <functional>

#include "app/layers/layerPop.h"

namespace vex {

class NodeButton;

class layerSureQuit : public layerPop {
public:
    static constexpr int RESUME_TAG = 1;
    static constexpr int QUIT_TAG = 3;
    static constexpr int CLOSE_TAG = 6;
    static constexpr float HEIGHT = 360.f;

    static RefPtr<layerSureQuit> create(std::function<void()> onQuit = nullptr);

    // The default follow-up: the level goes on.
    void CloseFunc() override;
    void resumeGame();
    void quitGame();

    NodeButton* button(int tag) const;
    const char* typeName() const override { return "layerQuit"; }

private:
    explicit layerSureQuit(std::function<void()> onQuit);
    NodeButton* textButton(const char* text, int tag, Vec2 at);

    std::function<void()> _onQuit;
    Node* _panel = nullptr;
};

}  // namespace vex
