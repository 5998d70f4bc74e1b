#pragma once
// The mailbox: one row per open request (applications, lives asked and
// given, isle help asked), each answered on its own, and "全部同意" that
// answers every shown row within the free friend places.
#include <vector>

#include "app/layers/FriendsList.h"
#include "app/layers/layerPop.h"
#include "engine/core/event/EventListener.h"

namespace vex {

class NodeButton;
class messageSprite;

class layerMailBox : public layerPop {
public:
    static constexpr int TAG_CLOSE = 1;
    static constexpr int TAG_ACCEPT_ALL = 2;
    static constexpr int TAG_EMPTY = 3;
    static constexpr float WINDOW_WIDTH = 428.f;
    static constexpr float WINDOW_HEIGHT = 380.f;
    static constexpr float GAP = 10.f;
    static constexpr const char* EMPTY_TEXT = "没有消息。";

    static RefPtr<layerMailBox> create();

    void initLayer();
    void refresh();
    void acceptAll();

    void onEnter() override;
    void onExit() override;
    void CloseFunc() override;

    bool touchBegan(const Vec2& worldPoint);
    void touchMoved(const Vec2& worldPoint, const Vec2& delta);
    void touchEnded(const Vec2& worldPoint);

    // The rows made, in tag order.
    std::vector<messageSprite*> rows() const;
    bool showsEmpty() const { return getChildByTag(TAG_EMPTY) != nullptr; }
    NodeButton* acceptAllButton() const;
    const FriendsList& list() const { return _list; }
    const char* typeName() const override { return "layerMailBox"; }

    int _totalFriend = 0;
    Size itemSize;

protected:
    layerMailBox();

private:
    void showEmpty();

    FriendsList _list;
    RefPtr<EventListenerTouchOneByOne> _listener;
};

}  // namespace vex
