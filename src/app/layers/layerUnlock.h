#pragma once
// The isle gate dialog: three friends' help, the stars against the isle's
// threshold, or the unlock price in diamonds. It acts on one choice only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Info/playerInfo.h"
#include "app/layers/layerPop.h"
#include "engine/core/event/EventListener.h"

namespace vex {

class NodeButton;

// A helping friend's tile: the picture under the common avatar frame.
class friendSprite : public Node {
public:
    static RefPtr<friendSprite> create(ResourceKey* key, const playerInfo& info);
    const playerInfo& getInfo() const { return _info; }
    const char* typeName() const override { return "friendSprite"; }

protected:
    friendSprite(ResourceKey* key, const playerInfo& info);

private:
    playerInfo _info;
};

class layerUnlock : public layerPop {
public:
    static constexpr int HELPERS_NEEDED = 3;
    static constexpr int TAG_CLOSE = 1;
    static constexpr int TAG_FRIENDS_BUTTON = 2;
    static constexpr int TAG_DIAMOND_BUTTON = 3;
    static constexpr int TAG_STARS = 4;
    static constexpr int TAG_PRICE = 5;
    static constexpr int TAG_TILE = 10;  // tiles 10, 11, 12

    static RefPtr<layerUnlock> create(std::function<void()> func);

    // "求助" below three helping friends, "解锁" from three.
    static std::string friendButtonText(int helpers);

    void unLockIsle();
    void onFriendButton();
    void onDiamondButton();
    void closeLayer() override;
    void CloseFunc() override;
    void onEnter() override;
    void onExit() override;

    int helperCount() const { return static_cast<int>(_helpers.size()); }
    const std::string& friendButtonShown() const { return _friendText; }
    bool isClosing() const { return _closing; }
    const char* typeName() const override { return "layerUnlock"; }

    int unlockPrice = 100;

protected:
    explicit layerUnlock(std::function<void()> func);

private:
    NodeButton* addButton(int tag, const std::string& text, float width, Node* row);
    void touchEnded(const Vec2& worldPoint);

    std::function<void()> _func;
    std::vector<std::shared_ptr<playerInfo>> _helpers;
    std::string _friendText;
    bool _closing = false;
    RefPtr<EventListenerTouchOneByOne> _listener;
};

}  // namespace vex
