#pragma once
// The popup after a deer has run off the holiday board: one line of text and
// "确定" (its close button and the back key too); closing runs the follow-up
// it was made with.
#include <functional>

#include "app/layers/layerPop.h"

namespace vex {

class NodeButton;

class layerDeer : public layerPop {
public:
    static constexpr int OK_TAG = 1;
    static constexpr int CLOSE_TAG = 6;
    static constexpr float HEIGHT = 360.f;
    static constexpr const char* TEXT = "小鹿跑掉了！";

    static RefPtr<layerDeer> create(std::function<void()> onClose);

    void CloseFunc() override;
    NodeButton* button(int tag) const;
    const char* typeName() const override { return "layerDeer"; }

private:
    explicit layerDeer(std::function<void()> onClose);

    std::function<void()> _onClose;
    Node* _panel = nullptr;
};

}  // namespace vex
