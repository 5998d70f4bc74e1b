#pragma once
// Stand-in main frame (tag 1010) until the map module lands: a column of
// tagged buttons that open screens through the hub, an isle map stand-in,
// and the refresh events counted for the scene dump.
#include <string>
#include <vector>

#include "app/layers/MainFrameHost.h"
#include "engine/core/event/EventListener.h"
#include "libs/ui/BaseLayer.h"

namespace vex {

class NodeButton;

class PlaceholderMap : public Node, public MapHost {
public:
    static RefPtr<PlaceholderMap> create();
    void resetTouchInfo() override;
    int touchCount = 0;
    bool moved = false;
    int resets = 0;
    const char* typeName() const override { return "PlaceholderMap"; }
    void dumpExtra(nlohmann::json& entry) const override;
};

class PlaceholderMainFrame : public BaseLayer, public MainFrameHost {
public:
    // Tags of the buttons: each opens one screen.
    static constexpr int BUTTON_SHOP = 3001;
    static constexpr int BUTTON_ENERGY = 3002;
    static constexpr int BUTTON_SETTING = 3003;
    static constexpr int BUTTON_START = 3004;
    static constexpr int BUTTON_MAIL = 3005;
    static constexpr int BUTTON_DUNGEONS = 3006;

    static RefPtr<PlaceholderMainFrame> create();

    // The level's scene in place of the running one (the hub's addNewGame).
    static void decodeLevelSetting(int level);

    void onEnter() override;
    void onExit() override;
    bool onKeyBackClicked() override;
    MapHost* getCurMap() override { return _map; }
    RefPtr<Node> createEnergyIcon() override;

    int eventCount(const std::string& name) const;
    NodeButton* button(int tag) const;

    void dumpExtra(nlohmann::json& entry) const override;
    const char* typeName() const override { return "PlaceholderMainFrame"; }

protected:
    PlaceholderMainFrame();

private:
    void addButton(int tag, const std::string& text, float y, std::function<void()> open);

    PlaceholderMap* _map = nullptr;
    std::vector<RefPtr<EventListenerCustom>> _listeners;
    std::vector<std::pair<std::string, int>> _counts;
};

}  // namespace vex
