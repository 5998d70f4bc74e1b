#pragma once
// The strangers popup: up to seven players the server proposes, as cards
// to tick (one by one or all at once) and send friend applications to, and
// in the eighth place a card that loads a new batch.
#include <functional>
#include <vector>

#include "app/Info/playerInfo.h"
#include "app/layers/layerPop.h"
#include "engine/core/event/EventListener.h"

namespace vex {

class NodeButton;

class addSprite : public Node {
public:
    static constexpr float WIDTH = 238.f;
    static constexpr float HEIGHT = 78.f;

    // isPlayer: a stranger's card; otherwise the refresh card.
    static RefPtr<addSprite> create(ResourceKey* key, const playerInfo& info, bool isPlayer,
                                    std::function<void()> onRefresh = nullptr, std::function<void()> onChange = nullptr);

    // Without a value the tick flips.
    void sendAsk();
    void sendAsk(bool value);
    bool isTick() const { return _isTick; }
    bool isRefresh() const { return !_isRefresh; }
    const playerInfo& getInfo() const { return _info; }
    // A tap on the card.
    void onTap();
    const char* typeName() const override { return "addSprite"; }

    NodeButton* btn = nullptr;
    Node* tick = nullptr;

protected:
    addSprite(ResourceKey* key, const playerInfo& info, bool isPlayer, std::function<void()> onRefresh,
              std::function<void()> onChange);

private:
    bool _isRefresh = true;
    playerInfo _info;
    bool _isTick = false;
    std::function<void()> _onRefresh;
    std::function<void()> _onChange;
};

class layerAdd : public layerPop {
public:
    static constexpr int TAG_CLOSE = 1;
    static constexpr int TAG_SELECT_ALL = 2;
    static constexpr int TAG_SEND = 3;
    static constexpr int TAG_SPINNER = 4;
    static constexpr int TAG_TICK = 5;
    static constexpr int CARDS = 7;

    static RefPtr<layerAdd> create();

    void initLayer();
    void refresh();
    void checkSelected();
    void selectAll();
    void send();

    void onEnter() override;
    void onExit() override;
    void CloseFunc() override;

    void touchEnded(const Vec2& worldPoint);

    const std::vector<addSprite*>& items() const { return _itemArray; }
    addSprite* refreshCard() const { return _refreshCard; }
    bool isAll() const { return _isAll; }
    bool isLoading() const { return !_enableTouch; }
    bool spinnerShown() const { return getChildByTag(TAG_SPINNER) != nullptr; }
    bool boxTicked() const { return tick != nullptr; }
    const char* typeName() const override { return "layerAdd"; }

    Node* layer = nullptr;
    Node* tick = nullptr;

protected:
    layerAdd();

private:
    void loaded();
    void loadFailed();
    NodeButton* button(int tag) const;

    std::vector<addSprite*> _itemArray;
    addSprite* _refreshCard = nullptr;
    bool _isAll = false;
    bool _enableTouch = true;
    Node* _selectAllBlockPic = nullptr;
    NodeButton* _sendBtn = nullptr;
    RefPtr<EventListenerTouchOneByOne> _listener;
    RefPtr<EventListenerCustom> _refreshListener;
};

}  // namespace vex
