#pragma once
// The offer posters: the diamond pack (kind 3, with a close button) and the
// free coin pack (kind 4, 500 coins, no close button). The take button grants
// once; the close button and the back key grant nothing.
#include "app/layers/layerPop.h"
#include "engine/core/event/EventListener.h"

namespace vex {

class NodeButton;

class layerActivityPoster : public layerPop {
public:
    // Kinds (_activityType); 1 and 2 have no content.
    struct Kind {
        static constexpr int weekendSale = 1;
        static constexpr int turkeyPack = 2;
        static constexpr int diamonds = 3;
        static constexpr int coin = 4;
    };

    static constexpr int PACK_DIAMONDS = 60;
    static constexpr int PACK_COINS = 500;

    static constexpr int TAG_TAKE = 1;
    static constexpr int TAG_CLOSE = 2;

    static RefPtr<layerActivityPoster> create(int kind);

    int getActivityType() const { return _activityType; }
    void diamondSale();
    void coin();
    // The take button: grants the pack, then closes.
    void onTake();
    NodeButton* button(int tag) const;

    void onEnter() override;
    void onExit() override;
    void CloseFunc() override;
    const char* typeName() const override { return "layerActivityPoster"; }
    void dumpExtra(nlohmann::json& entry) const override;

protected:
    explicit layerActivityPoster(int kind);

private:
    void buildPanel();
    NodeButton* addTakeButton(float width);
    void touchEnded(const Vec2& worldPoint);

    int _activityType;
    bool _taken = false;
    Node* _panel = nullptr;
    RefPtr<EventListenerTouchOneByOne> _listener;
};

}  // namespace vex
