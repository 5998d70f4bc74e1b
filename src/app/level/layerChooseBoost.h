#pragma once
// The boost help sheet (tag 1005): the four boosts with their names and
// descriptions in a short list that scrolls inside a window. It only closes
// (its button or the back key), and swallows every touch meanwhile.
#include <string>

#include "app/layers/layerPop.h"
#include "engine/core/event/EventListener.h"

namespace vex {

class NodeButton;

class layerChooseBoost : public layerPop {
public:
    static constexpr int ROWS = 4;
    static constexpr float WINDOW_W = 454.f;
    static constexpr float WINDOW_H = 420.f;
    static constexpr float ROW_H = 134.f;
    static constexpr float ROW_STEP = 140.f;
    static constexpr int CLOSE_TAG = 22;
    static constexpr const char* introduction = "在关卡中遇到困难时,你可以使用下面的道具";

    static RefPtr<layerChooseBoost> create();

    // The boost of a row, 1 to 4 from the top.
    static int typeOfRow(int row);
    static std::string getWordByType(int type);
    static std::string getDescriptionByType(int type);

    void onEnter() override;
    void onExit() override;
    void CloseFunc() override;
    void onTouchMoved(const Vec2& world, const Vec2& delta);
    void onTouchEnded(const Vec2& world);

    // How far the list is scrolled up, in artwork units: 0 to 140.
    float offset() const;
    NodeButton* closeButton() const { return _close; }
    Node* window() const { return _window; }

    void dumpExtra(nlohmann::json& entry) const override;
    const char* typeName() const override { return "layerChooseBoost"; }

    Node* layer = nullptr;
    RefPtr<EventListenerTouchOneByOne> listener;

private:
    layerChooseBoost();
    void initLayer();

    Node* _window = nullptr;
    NodeButton* _close = nullptr;
    float _topY = 0.f;
};

}  // namespace vex
