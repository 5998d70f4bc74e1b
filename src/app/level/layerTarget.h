#pragma once
// The target banner: the level's goal for about two and a half seconds
// (bump in, 2 s, fade out), then play starts. A touch that ends in the panel
// closes it early. While it is up the board stands still and no touch
// reaches it; with start boosts the whole app's input stays off while they
// play.
#include <functional>
#include <vector>

#include "app/MyTool/LevelDefinition.h"
#include "app/MyTool/LevelList.h"
#include "engine/core/event/EventListener.h"
#include "libs/ui/BaseLayer.h"

namespace vex {

class layerTarget : public BaseLayer {
public:
    using StartPlay = std::function<bool()>;
    static constexpr float SHOW_SECONDS = 2.f;
    static constexpr float BOOST_WAIT = 1.6f;

    static RefPtr<layerTarget> create(int mode, StartPlay startPlay);
    const char* typeName() const override { return "layerTarget"; }

    // The timed line (mode 1).
    void setTarget(int seconds);
    void setTarget(const LevelList<LevelTarget>& targets);
    void closeLayerFunc();
    bool isClosing() const { return _startClose; }

    void onEnter() override;
    void onExit() override;
    void dumpExtra(nlohmann::json& entry) const override;

    int mode = 2;
    struct Icon {
        Node* sp = nullptr;
        int type = 0;
    };
    std::vector<Icon> target;
    int _targetNum = 0;
    RefPtr<EventListenerTouchOneByOne> listener;

private:
    layerTarget(int m, StartPlay startPlay);
    void afterClose();
    Node* _panel = nullptr;
    StartPlay _startPlay;
    bool _startClose = false;
};

}  // namespace vex
