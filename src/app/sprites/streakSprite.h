#pragma once
// The tile of one conveyor cell: bent for a bend side of 1 or 2, straight
// otherwise. A node holding the fresh tile armature at scale 0.5.
#include "engine/anim/Armature.h"
#include "engine/core/scene/Node.h"

namespace vex {

class streakSprite : public Node {
public:
    static RefPtr<streakSprite> create(int dir);

    void playMove();
    bool isBent() const { return _dir == 1 || _dir == 2; }
    int getDir() const { return _dir; }
    Armature* getTile() const { return _tile.get(); }

    const char* typeName() const override { return "streakSprite"; }

private:
    explicit streakSprite(int dir) : _dir(dir) {}

    int _dir;
    RefPtr<Armature> _tile;
};

}  // namespace vex
