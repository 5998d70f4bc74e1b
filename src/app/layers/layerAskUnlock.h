#pragma once
// Asks friends who have not helped yet to open the isle gate: a clipped
// list of friend tiles, four to a row, ticked by a tap and scrolled by a
// vertical drag, and a send button.
#include <vector>

#include "app/Info/playerInfo.h"
#include "app/layers/layerPop.h"
#include "engine/core/event/EventListener.h"

namespace vex {

class NodeButton;
class ClippingNode;

// One friend to ask: the picture in its frame, the name and a tick.
class askSprite : public Node {
public:
    static constexpr int TAG_MARK = 1;

    static RefPtr<askSprite> create(ResourceKey* key, const playerInfo& info);
    const playerInfo& getInfo() const { return _info; }
    void setCheck(bool on);
    bool isCheck() const { return _isCheck; }
    const char* typeName() const override { return "askSprite"; }

    Node* tick = nullptr;

protected:
    askSprite(ResourceKey* key, const playerInfo& info);

private:
    playerInfo _info;
    bool _isCheck = false;
};

class layerAskUnlock : public layerPop {
public:
    static constexpr int TAG_CLOSE = 1;
    static constexpr int TAG_SEND = 2;
    static constexpr float WINDOW_WIDTH = 460.f;
    static constexpr float WINDOW_HEIGHT = 350.f;
    static constexpr int PER_ROW = 4;
    // A touch that moves more than this vertically scrolls and ticks nothing.
    static constexpr float DRAG_SLOP = 5.f;

    static RefPtr<layerAskUnlock> create();

    void onEnter() override;
    void onExit() override;
    void CloseFunc() override;
    // The ids of the ticked tiles are asked, then the dialog closes.
    void send();

    bool touchBegan(const Vec2& worldPoint);
    void touchMoved(const Vec2& worldPoint, const Vec2& start, const Vec2& delta);
    void touchEnded(const Vec2& worldPoint);

    const std::vector<askSprite*>& items() const { return _items; }
    int rows() const;
    float listY() const;
    const char* typeName() const override { return "layerAskUnlock"; }

    Node* layer = nullptr;
    ClippingNode* clipNode = nullptr;
    float min = 0.f;
    float max = 0.f;
    bool _isMoved = false;

protected:
    layerAskUnlock();

private:
    bool inWindow(const Vec2& worldPoint) const;
    NodeButton* button(int tag) const;

    std::vector<askSprite*> _items;
    bool _inList = false;
    bool _sent = false;
    float _top = 0.f;
    RefPtr<EventListenerTouchOneByOne> _listener;
};

}  // namespace vex
