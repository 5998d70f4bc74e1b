#pragma once
// The mailbox: one row per open request (applications, lives asked and
// given, isle help asked), each answered on its own, and "全部同意" that
// answers every shown row within the free friend places.
#include <vector>

#include "app/layers/FriendsPop.h"
#include "engine/core/event/EventListener.h"

namespace vex {

class NodeButton;
class messageSprite;

class layerMailBox : public FriendsPop {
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

    void onExit() override;

    void touchEnded(const Vec2& worldPoint) override;

    bool showsEmpty() const { return getChildByTag(TAG_EMPTY) != nullptr; }
    NodeButton* acceptAllButton() const;
    const char* typeName() const override { return "layerMailBox"; }

protected:
    layerMailBox();

private:
    void showEmpty();

};

}  // namespace vex
