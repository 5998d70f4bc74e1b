#pragma once
// What the frame asks of the main frame and its isle map, whichever class
// shows them: the map's touch reset on return to the foreground, the energy
// icon for the start dialog, and the level set-up of addNewGame.
#include "engine/core/scene/Ref.h"

namespace vex {

class Node;

class MapHost {
public:
    virtual ~MapHost() = default;
    // Touch count 0 and not moved: the next touch starts a new pan or zoom.
    virtual void resetTouchInfo() = 0;
};

// What the isle map asks of the frame that holds it: the change of isle.
class IsleChanger {
public:
    virtual ~IsleChanger() = default;
    virtual void moveToNextMap() = 0;
    virtual void moveToPreviousMap() = 0;
};

class MainFrameHost {
public:
    virtual ~MainFrameHost() = default;
    virtual MapHost* getCurMap() = 0;
    // A new energy icon placed, in world coordinates, over the energy counter.
    virtual RefPtr<Node> createEnergyIcon() = 0;
};

// The level screen, as the frame sees it.
class LevelScreenHost {
public:
    virtual ~LevelScreenHost() = default;
    // 0 below 1000, 1 below 2000, 2 below 3000, -1 from 3000 up.
    virtual int getModeByLevel() const = 0;
};

}  // namespace vex
