#pragma once
// The settings popup: the sound and music switches, the player's avatar and
// name, and the Edit button that opens the profile editor above it.
#include "app/layers/layerPop.h"
#include "engine/core/event/EventListener.h"

namespace vex {

class MyLabel;
class NodeButton;
class audioSprite;
class avatorSprite;

class layerSetting : public layerPop {
public:
    static constexpr int TAG_CLOSE = 1;
    static constexpr int TAG_EDIT = 2;
    static constexpr int TAG_SOUND = 3;
    static constexpr int TAG_MUSIC = 4;
    static constexpr int TAG_NAME = 5;
    static constexpr int TAG_AVATAR = 6;

    static RefPtr<layerSetting> create();

    // Shows the player's name again (after the profile editor saved).
    void onLogoutFb();
    void onEdit();

    audioSprite* soundSwitch() const { return _sound; }
    audioSprite* musicSwitch() const { return _music; }
    MyLabel* nameLabel() const { return _name; }
    NodeButton* button(int tag) const;

    void onEnter() override;
    void onExit() override;
    void CloseFunc() override;
    const char* typeName() const override { return "layerSetting"; }

protected:
    layerSetting();

private:
    void touchEnded(const Vec2& worldPoint);

    Node* _panel = nullptr;
    MyLabel* _name = nullptr;
    audioSprite* _sound = nullptr;
    audioSprite* _music = nullptr;
    RefPtr<EventListenerTouchOneByOne> _listener;
};

}  // namespace vex
