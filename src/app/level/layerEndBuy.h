#pragma once
// The out-of-moves offer (tag 1014): five more moves for diamonds, or give
// up. A plain layer over the grey curtain that takes every touch; the back
// key passes it by. Diamonds are spent at most once: after a choice the
// offer only shrinks away.
#include "engine/core/event/EventListener.h"
#include "libs/ui/BaseLayer.h"

namespace vex {

class BackGround;
class NodeButton;

class layerEndBuy : public BaseLayer {
public:
    static constexpr int PANEL_TAG = 0;
    static constexpr int CLOSE_TAG = 1;
    static constexpr int BUY_TAG = 2;
    static constexpr int MOVES = 5;
    static constexpr int TOURNAMENT_FROM = 1000;

    static RefPtr<layerEndBuy> create();

    void onEnter() override;
    void onExit() override;
    void onTouchEnded(Vec2 point);
    void Buy();
    // Gives up: the board ends the level.
    void close();

    int diamondCost = 0;
    bool isChosen() const { return _chosen; }
    void dumpExtra(nlohmann::json& entry) const override;
    const char* typeName() const override { return "layerEndBuy"; }

protected:
    layerEndBuy();

private:
    // Shrinks the panel away, then runs then.
    void shrink(std::function<void()> then);
    static BackGround* screen();

    Node* _panel = nullptr;
    NodeButton* _close = nullptr;
    NodeButton* _buy = nullptr;
    bool _chosen = false;
    RefPtr<EventListenerTouchOneByOne> listener;
    RefPtr<EventListenerCustom> customListener;
};

}  // namespace vex
