#pragma once
// The energy popup: a refill for diamonds, a request to friends, and a live
// timer to the next energy point or to the end of an unlimited period.
#include "app/layers/layerPop.h"
#include "engine/core/event/EventListener.h"

namespace vex {

class MyLabel;
class NodeButton;

class layerEnergy : public layerPop {
public:
    static constexpr int TAG_CLOSE = 1;
    static constexpr int TAG_REFILL = 2;
    static constexpr int TAG_ASK = 3;
    static constexpr float PANEL_HEIGHT = 540.f;

    static RefPtr<layerEnergy> create();

    void reFill();
    void askFriend();
    void update(float dt) override;
    void CloseFunc() override;
    void onEnter() override;
    void onExit() override;
    void touchEnded(const Vec2& worldPoint);

    NodeButton* refillButton() const { return _refill; }
    NodeButton* askButton() const { return _ask; }
    NodeButton* closeButton() const { return _close; }
    MyLabel* timeLabel() const { return _timeLabel; }
    MyLabel* nextLifeLabel() const { return _nextLabel; }
    MyLabel* fullLabel() const { return _fullLabel; }
    MyLabel* unlimitLabel() const { return _unlimitLabel; }
    Node* energyPicture() const { return _picture; }

    void dumpExtra(nlohmann::json& entry) const override;
    const char* typeName() const override { return "layerEnergy"; }

    int refillPrice = 100;

protected:
    layerEnergy();

private:
    NodeButton* addGreenButton(int tag, Node* content, float y);
    // Picture down, refill button gone, ask button up; once.
    void takeFullLayout();
    void placeTimeAfter(MyLabel* lead);

    Node* _picture = nullptr;
    NodeButton* _close = nullptr;
    NodeButton* _refill = nullptr;
    NodeButton* _ask = nullptr;
    MyLabel* _timeLabel = nullptr;
    MyLabel* _nextLabel = nullptr;
    MyLabel* _fullLabel = nullptr;
    MyLabel* _unlimitLabel = nullptr;
    float _timerLineY = 0.f;
    bool _fullLayout = false;
    RefPtr<EventListenerTouchOneByOne> _listener;
};

}  // namespace vex
