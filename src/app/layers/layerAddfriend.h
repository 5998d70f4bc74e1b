#pragma once
// The friends list: the player's friends and the player ranked by total
// stars, then level. "添加" opens the strangers popup; "编辑" shows the
// rows' check boxes and "移除" removes the marked friends.
#include <vector>

#include "app/layers/FriendsList.h"
#include "app/layers/layerPop.h"
#include "engine/core/event/EventListener.h"

namespace vex {

class NodeButton;
class MyLabel;
class messageSprite;

class layerAddfriend : public layerPop {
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
    void CloseFunc() override;

    bool touchBegan(const Vec2& worldPoint);
    void touchMoved(const Vec2& worldPoint, const Vec2& delta);
    void touchEnded(const Vec2& worldPoint);

    std::vector<messageSprite*> rows() const;
    bool isEditing() const { return _state; }
    std::string leftText() const;
    std::string rightText() const;
    const FriendsList& list() const { return _list; }
    const char* typeName() const override { return "layerAddfriend"; }

    int _totalFriend = 0;
    Size itemSize;

protected:
    layerAddfriend();

private:
    NodeButton* button(int tag) const;

    FriendsList _list;
    bool _state = false;
    MyLabel* _accept = nullptr;
    MyLabel* _ignore = nullptr;
    RefPtr<EventListenerTouchOneByOne> _listener;
    RefPtr<EventListenerCustom> _closeListener;
};

}  // namespace vex
