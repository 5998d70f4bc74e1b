#pragma once
// The new-boost notice (tag 1025): a boost's picture over a turning glow,
// its name and description, closed by its close or OK button. It comes up
// without the popups' bounce and sound and leaves the back key alone.
#include <string>

#include "app/layers/layerPop.h"

namespace vex {

class NodeButton;

class layerBoostUnlocked : public layerPop {
public:
    // Kinds: rearrange 1, feed 2, scoop 3, moveadd5 4.
    static constexpr int CLOSE_TAG = 6;
    static constexpr int OK_TAG = 7;

    static RefPtr<layerBoostUnlocked> create(int kind);

    static const char* pictureOf(int kind);
    static std::string nameOf(int kind);
    static std::string descriptionOf(int kind);

    void onEnter() override;
    bool onKeyBackClicked() override { return false; }
    void CloseFunc() override;
    NodeButton* button(int tag) const;

    const char* typeName() const override { return "layerBoostUnlocked"; }

    int kind = 0;

private:
    explicit layerBoostUnlocked(int kind);
    Node* _panel = nullptr;
};

}  // namespace vex
