#pragma once
// The start dialog of an ordinary level (tag 1017): the level number and its
// targets, three start boosts sold for coins (locked below their level), the
// friends' strip beneath, and Start, which takes the energy and hands over
// to the loading cover. Taps and the back key only record an action; the
// next frame performs it. The close button pays back one pending start boost
// of each slot kind; the back key pays nothing back.
#include <array>
#include <string>
#include <vector>

#include "app/layers/layerPop.h"
#include "engine/core/event/EventListener.h"

namespace vex {

class NodeButton;
class toolSprite;

class layerStart : public layerPop {
public:
    // Pending actions, one per frame.
    enum StartAction { empty = -1, load = 2, close = 3, addChooseBoost = 4 };

    struct ToolConfig {
        int type = 0;         // the boost, or lock below its level
        int cost = 0;         // price in coins of an unlocked slot
        std::string caption;  // the unlock caption of a locked slot
    };

    static constexpr int SLOT_TAG[3] = {11, 12, 13};
    static constexpr int START_TAG = 20;
    static constexpr int HELP_TAG = 21;
    static constexpr int CLOSE_TAG = 22;
    static constexpr int TICK_TAG = 30;
    static constexpr int UNPLAYABLE_TAG = 31;
    static constexpr const char* UNPLAYABLE_TEXT = "本关暂时无法进入";
    static constexpr float TAPS_ON_SECONDS = 0.55f;
    static constexpr float OFFER_SECONDS = 0.6f;

    static RefPtr<layerStart> create(int level);
    // The three slots of a level.
    static std::array<ToolConfig, 3> initConfig(int level);

    // Reads the level definition: title and targets. Always true.
    bool initWithLevel(int level);
    int getLevel() const { return level; }
    // The energy picture on Start, in the dialog's own space.
    Vec2 getEnergyPos() const;

    void onEnter() override;
    void onExit() override;
    void StartFunc() override;
    void closeLayer() override;
    bool onKeyBackClicked() override;
    void updateFrame(float dt);
    void onTouchEnded(const Vec2& world);

    int pendingAction() const { return _messagestate; }
    bool tapsEnabled() const { return listener && listener->isEnabled(); }
    bool isStarted() const { return _started; }
    // False when the level's definition cannot be read: Start and the
    // slots then take nothing.
    bool isPlayable() const { return _playable; }
    const std::array<ToolConfig, 3>& toolConfig() const { return _toolConfig; }
    NodeButton* slotButton(int i) const { return _slot[i]; }
    NodeButton* startButton() const { return _startButton; }
    NodeButton* helpButton() const { return _help; }
    NodeButton* closeButton() const { return _close; }

    void dumpExtra(nlohmann::json& entry) const override;
    const char* typeName() const override { return "layerStart"; }

    int level = 0;
    std::array<bool, 3> choosedTool{false, false, false};
    std::array<toolSprite*, 3> tool{nullptr, nullptr, nullptr};
    Node* tarBack = nullptr;
    int _targetNum = 0;
    Node* lightning = nullptr;
    RefPtr<EventListenerTouchOneByOne> listener;

private:
    explicit layerStart(int level);
    void buildPanel();
    void buildSlots();
    void setLevel(int level);
    void setTarget(int type, int count, int index);
    void initTargetPostion();
    void tapStart();
    void tapSlot(int i);
    void refundPending();
    void flyEnergy(RefPtr<Node> icon);
    void performLoad();
    void performClose();
    void showTick(int i);
    void hideTick(int i);
    void moveStrip(bool in);

    std::array<ToolConfig, 3> _toolConfig;
    int _messagestate = empty;
    bool _started = false;
    bool _scoreTarget = false;
    bool _playable = true;
    Node* _panel = nullptr;
    Node* _title = nullptr;
    Node* _caption = nullptr;
    std::array<NodeButton*, 3> _slot{nullptr, nullptr, nullptr};
    NodeButton* _startButton = nullptr;
    NodeButton* _help = nullptr;
    NodeButton* _close = nullptr;
    std::vector<Node*> _cards;
};

}  // namespace vex
