#pragma once
// The weekly tournament's screen: time left, the play button, the daily and
// weekly reward panels, the week's fish total and the friends' fish board.
// It slides in from the left and closes back to the main frame (a new one
// when the scene has none).
#include <string>

#include "app/layers/DungeonLadder.h"
#include "engine/core/event/EventListener.h"
#include "libs/ui/BaseLayer.h"

namespace vex {

class MyLabel;
class NodeButton;
class ScrollBar;
class playerInfo;

// One row of the fish board.
class infoSprite : public Node {
public:
    static RefPtr<infoSprite> create(ResourceKey* key, const playerInfo& info, int rank);
    bool isOwn() const { return _own; }
    int rank() const { return _rank; }
    long long fish() const { return _fish; }
    const char* typeName() const override { return "infoSprite"; }

protected:
    infoSprite(ResourceKey* key, const playerInfo& info, int rank);

private:
    bool _own = false;
    int _rank = 0;
    long long _fish = 0;
};

class layerDungeons : public BaseLayer {
public:
    static constexpr int TOURNAMENT_LEVEL = 1001;
    static constexpr int TAG_PLAY = 1;
    static constexpr int TAG_CLOSE = 2;
    static constexpr int TAG_HELP = 3;
    static constexpr int TAG_DAILY = 4;
    static constexpr int TAG_WEEKLY = 5;
    static constexpr int TAG_DETAIL = 6;
    static constexpr int TAG_TOTAL = 7;
    static constexpr float BUBBLE_SLIDE = 117.f;

    static RefPtr<layerDungeons> create();

    // The time-left text for t seconds; a passed end reads as zero.
    static std::string remainText(long long t);
    void setRemainTime(long long t);
    void refreshBtn();
    void closeLayer();
    bool isClosing() const { return _closing; }
    bool onKeyBackClicked() override;
    int getPlayCount();
    bool isDunPopShow();
    bool isPriceForm() const { return _numBack == nullptr; }
    // The play tap: chance, offer, diamonds or the diamond pack.
    void playTap();

    // Ladders.
    int dailyStep = 1;
    int weeklyStep = 1;
    int shownStep = 1;
    void touchDailyBonus();
    void touchWeeklyBonus();
    void browseRight();
    void browseLeft();
    void getWeeklyDetail();
    bool isDetailOpen() const;
    bool isClaiming() const { return _claiming; }
    std::string requireText(int ladder) const;

    // Fish board.
    ScrollBar* scroll() const { return _scroll; }
    void fillBoard();

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    bool onTouchBegan(const Vec2& worldPoint);
    void onTouchEnded(const Vec2& worldPoint);
    const char* typeName() const override { return "layerDungeons"; }

protected:
    layerDungeons();

private:
    void init();
    void PlayBtn();
    void dailyBonus();
    void weeklyBonus();
    RefPtr<Node> createBonus(int ladder, int step);
    void setWeeklyBubble(int step, float fromDx);
    void setClaimArrow(bool on);
    void updateArrows();
    void startRun(bool spendChance);
    void closeDetail();
    static bool inside(Node* node, const Vec2& worldPoint);

    int _price = 80;
    bool _closing = false;
    bool _claiming = false;
    bool _browsing = false;
    bool _takenDaily = false;
    bool _takenWeekly = false;
    MyLabel* _remainLabel = nullptr;
    Node* _numBack = nullptr;
    ScrollBar* _scroll = nullptr;
    Node* _dailyPanel = nullptr;
    Node* _weeklyPanel = nullptr;
    Node* _dailyBubble = nullptr;
    Node* _weeklyWindow = nullptr;
    Node* _weeklyBubble = nullptr;
    Node* _claimArrow = nullptr;
    Node* _leftArrow = nullptr;
    Node* _rightArrow = nullptr;
    MyLabel* _weeklyRequire = nullptr;
    RefPtr<EventListenerTouchOneByOne> listener;
};

}  // namespace vex
