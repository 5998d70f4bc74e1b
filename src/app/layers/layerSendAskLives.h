#pragma once
// Asks friends for lives: every friend as a row to mark, one by one or all
// at once, and "发送" that asks the marked ones and closes. Without friends
// it invites the player to add some.
#include <vector>

#include "app/layers/FriendsPop.h"
#include "engine/core/event/EventListener.h"

namespace vex {

class NodeButton;
class messageSprite;

class layerSendAskLives : public FriendsPop {
public:
    static constexpr int TAG_PANEL = 0;
    static constexpr int TAG_BOX = 2;
    static constexpr int TAG_TICK = 0;
    static constexpr int TAG_CLOSE = 3;
    static constexpr int TAG_SEND = 4;
    static constexpr int TAG_ADD = 5;
    static constexpr float WINDOW_WIDTH = 408.f;
    static constexpr float WINDOW_HEIGHT = 380.f;
    static constexpr float GAP = 17.f;
    static constexpr float BOX_MARGIN = 15.f;
    static constexpr const char* INVITE_TEXT = "添加一些好友,\n和他们一决高下吧!";

    static RefPtr<layerSendAskLives> create(int tag);

    void initLayer();
    void selectAll();
    void selectOne(int index);
    void checkSelectAll();
    void send();


    bool touchBegan(const Vec2& worldPoint) override;
    void touchEnded(const Vec2& worldPoint) override;

    bool noFriend() const { return _nofriend; }
    bool boxTicked() const;
    Node* selectAllBox() const;
    std::string title() const { return _title; }
    const char* typeName() const override { return "layerSendAskLives"; }

protected:
    explicit layerSendAskLives(int tag);

private:
    bool onBox(const Vec2& worldPoint, float margin) const;
    void setBoxTick(bool on);
    NodeButton* button(int tag) const;

    Node* _panel = nullptr;
    bool _nofriend = false;
    bool _onBox = false;
    std::string _title;
};

}  // namespace vex
