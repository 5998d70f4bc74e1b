#pragma once
// The result screen of an ordinary level, won or lost (tag 1015). Opening it
// asks the player record what the stars earn (a loss only recomputes the
// energy); when its entrance ends (input stays off until then) the record
// stores the win (recordWin): the reward, the best score and stars, the next
// level or the isle gate flag, in one save. Then the stars play and the
// reward counts up. It leads to the start
// dialog of the same level, the next level or the map.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/layers/layerPop.h"
#include "engine/core/action/Action.h"
#include "engine/core/event/EventListener.h"

namespace vex {

class MyLabel;
class NodeButton;
class starSprite;

class layerEndVictory : public layerPop {
public:
    static constexpr int PANEL_TAG = 20;
    static constexpr int MARK_TAG = 10;
    static constexpr int STAR_TAG = 1;
    static constexpr int RETRY_TAG = 30;
    static constexpr int NEXT_TAG = 31;
    static constexpr int CLOSE_TAG = 32;
    static constexpr int SPARKLES = 50;
    static constexpr float OFFER_DELAY = 0.35f;
    static constexpr float STAR_INTERVAL = 0.6f;
    static constexpr int COIN_STEP = 25;

    struct Target {
        Node* sp = nullptr;
        int type = 0;
        int num = 0;
        int totalNum = 0;
    };

    static RefPtr<layerEndVictory> create(bool won, int stars, int level);

    void setScore(long long score);
    void setTarget(int type, int remaining, int total);
    void initTargetPos();
    int getLevel() const { return levelNum; }

    void onEnter() override;
    void onExit() override;
    void StartFunc() override;
    void closeLayer() override;
    bool onKeyBackClicked() override;
    void update(float dt) override;

    // Stores a won result with its reward and plays the stars; nothing for 0 stars.
    void runStar(int stars);

    // The choices.
    void closeFunction();
    void Next();
    void Retry();
    void Quit();

    void dumpExtra(nlohmann::json& entry) const override;
    const char* typeName() const override { return "layerEndVictory"; }

    bool isVictory = false;
    int levelNum = 0;
    int _starNum = 0;
    int _coinNumber = 0;
    int _energyNumber = 0;
    long long _score = 0;
    std::vector<Target> target;
    int _targetNum = 0;
    // The platform has no offer wall: the ask is only recorded.
    bool offerWallAsked = false;
    MyLabel* coinScore = nullptr;
    MyLabel* energy = nullptr;

protected:
    layerEndVictory(bool won, int stars, int level);

private:
    void payReward();
    void buildButtons();
    void onTouchEnded(Vec2 point);
    starSprite* starAt(int i) const;
    void landStar(int i);
    void starLanded(int i);
    void makeCountUp();
    void countUp();
    void showCount(MyLabel* label, int value);
    void playShake();
    void sparkle();
    Vec2 sparklePos();

    Node* _panel = nullptr;
    Node* _tarBack = nullptr;
    MyLabel* level = nullptr;
    MyLabel* score = nullptr;
    NodeButton* retry = nullptr;
    NodeButton* next = nullptr;
    NodeButton* close = nullptr;
    std::vector<Node*> _light;
    std::vector<RefPtr<Action>> _twinkle;  // one per light
    std::vector<RefPtr<Action>> _shakes;
    std::vector<RefPtr<Action>> _countUp;
    std::string _countText;
    std::vector<Node*> _labels;
    RefPtr<EventListenerTouchOneByOne> _listener;
    bool _sparkling = false;
};

}  // namespace vex
