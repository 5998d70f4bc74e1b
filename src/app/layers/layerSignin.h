#pragma once
// The daily sign-in popup: six day cells with their rewards, today's cell
// lit; one claim per calendar day, the cycle as the player record counts it.
#include <vector>

#include "app/layers/layerPop.h"
#include "engine/core/event/EventListener.h"

namespace vex {

class MyLabel;
class NodeButton;

class layerSignin : public layerPop {
public:
    struct Reward {
        int kind = 0;  // a giftType
        int num = 0;
    };

    static constexpr int DAYS = 6;
    static constexpr int TAG_CLOSE = 100;
    static constexpr int TAG_CLAIM = 101;
    static constexpr int TAG_MASK = 10;
    static constexpr int TAG_TICK = 11;
    static constexpr int TAG_GLOW = 12;
    static constexpr float PANEL_HEIGHT = 658.f;

    static RefPtr<layerSignin> create();

    void loadConfig();
    const std::vector<Reward>& rewards() const { return _rewards; }
    // The icon of a reward kind.
    RefPtr<Node> getReward(int kind);
    void Claim();

    Node* cell(int day) const;
    NodeButton* claimButton() const { return _claim; }
    NodeButton* closeButton() const { return _close; }
    const std::string& claimText() const;
    bool isTicked(int day) const;

    void touchEnded(const Vec2& worldPoint);
    void CloseFunc() override;
    void onEnter() override;
    void onExit() override;
    void dumpExtra(nlohmann::json& entry) const override;
    const char* typeName() const override { return "layerSignin"; }

    int curDay = -1;

protected:
    layerSignin();

private:
    void buildCell(int day, bool today, bool ticked);
    void cover(Node* cell, float tickScale);

    std::vector<Reward> _rewards;
    std::vector<Node*> _cells;
    NodeButton* _close = nullptr;
    NodeButton* _claim = nullptr;
    MyLabel* _claimLabel = nullptr;
    RefPtr<EventListenerTouchOneByOne> _listener;
};

}  // namespace vex
