#pragma once
// The screen between levels: one isle map under the top bar (coin, energy
// and diamond counters, the next-life timer), two icon columns that open the
// game's popups, the settings button, and the clouds that cover a change of
// isle. A bare frame (no map) only holds the level launch.
#include <climits>
#include <string>
#include <vector>

#include "app/define/Array.h"
#include "app/layers/MainFrameHost.h"
#include "engine/core/event/EventListener.h"
#include "libs/ui/BaseLayer.h"

namespace vex {

class layerMap;
class topfactorSprite;
class NodeButton;
class LabelAtlas;
class circleSprite;

class layerMainFrame : public BaseLayer, public MainFrameHost, public IsleChanger {
public:
    // Tags of the controls.
    static constexpr int TAG_ENERGY = 1;
    static constexpr int TAG_DIAMOND = 2;
    static constexpr int TAG_COIN = 3;
    static constexpr int TAG_SETTING = 4;
    static constexpr int TAG_MAIL = 6;
    static constexpr int TAG_SIGNIN = 7;
    static constexpr int TAG_DUNGEONS = 8;
    static constexpr int TAG_FRIEND = 9;
    static constexpr int TAG_TIME = 10;
    static constexpr int TAG_NEWBIE = 11;
    static constexpr int TAG_NEWBIEPACK = 12;
    static constexpr int TAG_DIAMONDPACK = 13;
    static constexpr int TAG_CLOUD_UP = 100;
    static constexpr int TAG_CLOUD_DOWN = 101;
    static constexpr int TAG_BADGE = 50;
    static constexpr int CONTROL_Z = 1000;
    static constexpr int CLOUD_Z = 999;
    static constexpr float CLOUD_SECONDS = 0.5f;
    static constexpr int TOURNAMENT_LEVEL = 16;
    static constexpr const char* FIRST_TIME_TEXT = "30:00";

    static RefPtr<layerMainFrame> create(bool withMap = true, int isle = 1);

    static void decodeLevelSetting(int level);

    MapHost* getCurMap() override;
    RefPtr<Node> createEnergyIcon() override;
    void moveToNextMap() override;
    void moveToPreviousMap() override;
    bool isMapIdValid(int isle) const;
    void addMap(int isle);
    void addAll();
    void _removeNewBie();
    void receiveCustomEvent();
    bool onKeyBackClicked() override;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    // The icons of a column, top first.
    const Array<RefPtr<Node>>& upIcons() const { return _upArray; }
    const Array<RefPtr<Node>>& downIcons() const { return _downArray; }
    topfactorSprite* counter(int tag) const;
    LabelAtlas* timeLabel() const { return _time; }
    // The shown count of an icon's badge; 0 when it is hidden or absent.
    int badgeOf(int tag) const;
    bool isChangingIsle() const { return _cloudsClosed || _changeMap; }
    // How often the counters were refreshed by "update_mainframe_data".
    int refreshCount() const { return _refreshCount; }

    const char* typeName() const override { return "LayerMainFrame"; }
    void dumpExtra(nlohmann::json& entry) const override;

    layerMap* map = nullptr;
    int mapIndex = 1;
    RefPtr<EventListenerTouchOneByOne> listener;
    Array<RefPtr<EventListenerCustom>> ListenerArray;

protected:
    layerMainFrame(bool withMap, int isle);

private:
    void buildTopBar();
    void buildClouds();
    void closeClouds();
    void openClouds();
    void swapMap();
    void setDispatch(bool on);
    void layoutColumns();
    void removeIcon(Node*& icon);
    NodeButton* makeIcon(int tag, const std::string& image, bool bright, std::function<void()> open);
    void addBadge(Node* icon, int count);
    void addMailBadge(Node* icon, int count);
    void addLight(Node* icon);
    void refreshMailBadge();
    bool touchBegan(Touch* touch);
    void touchEnded(Touch* touch);
    Node* controlAt(const Vec2& worldPoint) const;

    Array<RefPtr<Node>> _upArray;
    Array<RefPtr<Node>> _downArray;
    bool _changeMap = false;
    bool _cloudsClosed = false;
    bool _enableInVisible = false;
    bool _dispatchOff = false;
    int _refreshCount = 0;
    long long _shownSecond = LLONG_MIN;
    float _e = 0.f;
    LabelAtlas* _time = nullptr;
    Node* _advBtn = nullptr;
    Node* _newBie = nullptr;
    Node* _newbiePack = nullptr;
    Node* _diamondPack = nullptr;
    Node* _mail = nullptr;
    Node* _friend = nullptr;
    Node* _signIn = nullptr;
    RefPtr<EventListenerCustom> _mailListener;
};

}  // namespace vex
