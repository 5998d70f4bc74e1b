#pragma once
// The isle map: one isle's fifteen level nodes, its doors, the player's and
// the friends' avatars. One finger pans it, two pan and zoom it, a tap opens
// a level's start dialog or goes through a door; after a level it glides to
// the node the navigation state names and plays the pending unlock.
#include <vector>

#include "app/layers/MainFrameHost.h"
#include "engine/core/event/EventListener.h"
#include "libs/ui/BaseLayer.h"

namespace vex {

class levelSprite;
class avatorSprite;
class Touch;

class layerMap : public BaseLayer, public MapHost {
public:
    static constexpr float WIDTH = 1152.f;
    static constexpr float HEIGHT = 1704.f;
    static constexpr float START_SCALE = 0.6f;
    static constexpr float MIN_SCALE = 0.6f;
    static constexpr float MAX_SCALE = 4.f / 3.f;
    static constexpr int MIN_ISLE = 1;
    static constexpr int MAX_ISLE = 13;
    static constexpr int TAG_BACK = 16;   // the door to the next isle
    static constexpr int TAG_FRONT = 17;  // the door to the previous isle
    static constexpr int LOCK_TAG = 200;  // the padlock on the gate
    static constexpr float GLIDE_SECONDS = 1.f;
    static constexpr float FOLLOW_SECONDS = 0.2f;
    static constexpr float UNLOCK_EXTRA_SECONDS = 0.8f;
    static constexpr int GLIDE_ACTION_TAG = 0x3a01;
    // A tap is void once one step of the first finger moves more than this.
    static constexpr float TAP_SLOP = 10.f;

    static RefPtr<layerMap> create();

    void setMapType(int isle);
    int getMapType() const { return mapType; }
    void locate();
    void setLocate();
    void resetTouchInfo() override;
    bool enablePop() const { return _enablePop; }
    bool containsCurrentLevel() const;
    bool isLastMap() const { return mapType == MAX_ISLE; }
    static bool isMapIdValid(int isle) { return isle >= MIN_ISLE && isle <= MAX_ISLE; }
    void showStart(int level);
    void dealUnlock();
    // Opens the gate of the isle that holds the current level.
    void unLock();

    // Level node i (1..15), or null.
    levelSprite* node(int i) const;
    Node* door(int tag) const { return getChildByTag(tag); }
    avatorSprite* ownAvatar() const { return userIcon; }
    int friendAvatarCount() const { return static_cast<int>(_friendIcons.size()); }
    bool isGliding() const { return _dispatchOff; }

    // The pan bound: the map keeps at least mx of its width and my of its
    // height on a visible area of the given size.
    static Vec2 boundPosition(Vec2 p, float scale, const Size& visible, float mx, float my);
    static float marginX(float scale, float s);
    static float marginY(float scale, float s);
    // A pinch scale is taken only inside [0.6, 4/3].
    static bool isScaleAccepted(float scale) { return scale >= MIN_SCALE && scale <= MAX_SCALE; }

    // The touch handling (the map's listener calls these, one touch each).
    bool touchBegan(Touch* touch);
    void touchMoved(Touch* touch);
    void touchEnded(Touch* touch);
    // Drops a finger without a tap (a main-frame control took the touch).
    void forgetTouch(Touch* touch);
    void setTouchEnabled(bool enabled);
    EventListenerTouchOneByOne* getTouchListener() const { return listener.get(); }

    void onEnter() override;
    void onExit() override;
    const char* typeName() const override { return "layerMap"; }
    void dumpExtra(nlohmann::json& entry) const override;

    int mapType = 0;
    float scale = START_SCALE;
    int touchNum = 0;
    bool movable = true;
    bool moved = false;
    // 1 holds the current level, 2 passed, 3 not yet reached.
    int type = 3;
    Node* _frontDoor = nullptr;
    Node* _backDoor = nullptr;
    avatorSprite* userIcon = nullptr;
    RefPtr<EventListenerTouchOneByOne> listener;

protected:
    layerMap();

private:
    void addDoors();
    void addDoor(int tag, const Vec2& at);
    void addNodes();
    void addFriends();
    void placeOwnAvatar();
    void tap(const Vec2& worldPoint);
    void tapNextDoor();
    bool insideMap(const Vec2& worldPoint) const;
    bool overNode(const Vec2& worldPoint) const;
    void panBy(const Vec2& step, float mx, float my);
    void setDispatch(bool on);
    IsleChanger* frame() const;
    void afterGlide(int tag, float extra);
    void followUp(int tag);

    bool _enablePop = true;
    bool _dispatchOff = false;
    bool _gateOpening = false;
    std::vector<RefPtr<Touch>> _fingers;
    std::vector<avatorSprite*> _friendIcons;
};

}  // namespace vex
