#pragma once
// The newcomer pack: one picture with a close button and a take button.
// Taking it grants its coins and diamonds, marks it taken and starts (or
// lengthens) an unlimited-energy period; closing grants nothing.
#include "app/layers/layerPop.h"
#include "engine/core/event/EventListener.h"

namespace vex {

class NodeButton;

class layerNewbiePack : public layerPop {
public:
    static constexpr int PACK_DIAMONDS = 20;
    static constexpr int PACK_COINS = 2000;

    static constexpr int TAG_TAKE = 1;
    static constexpr int TAG_CLOSE = 2;

    static RefPtr<layerNewbiePack> create();

    void onTake();
    NodeButton* button(int tag) const;

    void onEnter() override;
    void onExit() override;
    void CloseFunc() override;
    const char* typeName() const override { return "layerNewbiePack"; }

protected:
    layerNewbiePack();

private:
    void touchEnded(const Vec2& worldPoint);

    bool _taken = false;
    Node* _picture = nullptr;
    RefPtr<EventListenerTouchOneByOne> _listener;
};

}  // namespace vex
