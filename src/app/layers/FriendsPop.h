#pragma once
// The base of the friends popups over a scrolled list of message rows: its
// touches go to touchBegan, touchMoved and touchEnded while it is on screen,
// and its close lowers the curtain.
#include <vector>

#include "app/layers/FriendsList.h"
#include "app/layers/layerPop.h"
#include "engine/core/event/EventListener.h"

namespace vex {

class messageSprite;

class FriendsPop : public layerPop {
public:
    void onEnter() override;
    void onExit() override;
    void CloseFunc() override;

    // A touch begins: by default the list's drag, and the touch is taken.
    virtual bool touchBegan(const Vec2& worldPoint);
    virtual void touchMoved(const Vec2& worldPoint, const Vec2& delta) { _list.move(worldPoint, delta); }
    virtual void touchEnded(const Vec2& worldPoint) = 0;

    // Row k (from 1) into the list at z-order z, tagged 100 + k, in its place.
    void addRow(messageSprite* row, int k, int z = 0);
    // The list holds `count` rows.
    void setRowCount(int count);
    // The rows made, in tag order (row k is tagged 100 + k).
    std::vector<messageSprite*> rows() const;
    const FriendsList& list() const { return _list; }

    int _totalFriend = 0;
    Size itemSize;

protected:
    FriendsPop() = default;

    FriendsList _list;

private:
    RefPtr<EventListenerTouchOneByOne> _listener;
};

}  // namespace vex
