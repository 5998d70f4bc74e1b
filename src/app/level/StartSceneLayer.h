#pragma once
// A developer's start screen: a level number field, "start", which opens
// that level's start dialog, and "退出游戏", which does nothing.
#include <string>

#include "libs/ui/BaseLayer.h"

namespace vex {

class MyLabel;
class NodeButton;

class StartSceneLayer : public BaseLayer {
public:
    static constexpr int START_TAG = 1;
    static constexpr int QUIT_TAG = 2;

    static RefPtr<StartSceneLayer> create();

    // Takes the text when it is a level number; false otherwise.
    bool setLevelText(const std::string& text);
    const std::string& levelText() const;
    void start();
    NodeButton* button(int tag) const;

    const char* typeName() const override { return "StartSceneLayer"; }

private:
    StartSceneLayer();
    MyLabel* _field = nullptr;
};

}  // namespace vex
