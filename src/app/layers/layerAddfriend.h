#pragma once
// The friends list: the player's friends and the player ranked by total
// stars, then level. "添加" opens the strangers popup; "编辑" shows the
// rows' check boxes and "移除" removes the marked friends.
#include <vector>

#include "app/layers/FriendsPop.h"
#include "engine/core/event/EventListener.h"

namespace vex {

class NodeButton;
class MyLabel;
class messageSprite;

class layerAddfriend : public FriendsPop {
public:
    static constexpr int TAG_CLOSE = 1;
    static constexpr int TAG_LEFT = 2;
    static constexpr int TAG_RIGHT = 3;
    static constexpr float WINDOW_WIDTH = 427.f;
    static constexpr float WINDOW_HEIGHT = 380.f;
    static constexpr float GAP = 7.f;

    static RefPtr<layerAddfriend> create();

    void initLayer();
    void changeState();
    void changeButton();
    void selectOne(int index);
    // The left button: the strangers popup, or removal in the edit mode.
    void onLeft();
    void removeMarked();

    void onEnter() override;
    void onExit() override;

    void touchEnded(const Vec2& worldPoint) override;

    bool isEditing() const { return _state; }
    std::string leftText() const;
    std::string rightText() const;
    const char* typeName() const override { return "layerAddfriend"; }

protected:
    layerAddfriend();

private:
    NodeButton* button(int tag) const;

    bool _state = false;
    MyLabel* _accept = nullptr;
    MyLabel* _ignore = nullptr;
    RefPtr<EventListenerCustom> _closeListener;
};

}  // namespace vex
