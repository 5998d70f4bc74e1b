#pragma once
// One player's avatar picture in a frame: the own frame for the player, the
// common frame for everybody else. It reloads the picture on
// "fb_refresh_pics" while it is on screen.
#include "app/Info/playerInfo.h"
#include "engine/core/event/EventListener.h"
#include "engine/core/scene/Node.h"
#include "libs/resource/ResourceKey.h"

namespace vex {

class avatorSprite : public Node {
public:
    static constexpr float WIDTH = 96.f;
    static constexpr float HEIGHT = 111.f;
    static constexpr float OWN_SCALE = 0.6f;

    // The key is the owner's: the pictures are taken through it.
    static RefPtr<avatorSprite> create(ResourceKey* key, const playerInfo& info);

    void onRefresh();
    void onEnter() override;
    void onExit() override;

    const playerInfo& getInfo() const { return _info; }
    Node* picture() const { return _avator; }
    Node* frame() const { return _frame; }
    bool isOwn() const { return _own; }
    // 1: the game avatar (always).
    int state = 1;

    const char* typeName() const override { return "avatorSprite"; }

protected:
    avatorSprite(ResourceKey* key, const playerInfo& info);

private:
    void placePicture(const std::string& path);

    RefPtr<ResourceKey> _resKey;
    playerInfo _info;
    Node* _avator = nullptr;
    Node* _frame = nullptr;
    bool _own = false;
    RefPtr<EventListenerCustom> _listener;
};

}  // namespace vex
