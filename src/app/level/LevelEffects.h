#pragma once
// The board's effects as the level screen plays them on a node: the one-cell
// removal effect, the line sweep, the area burst and the floor particles.
// The level screen and the tutorial host share them.
#include <functional>
#include <string>

#include "engine/core/math/Vec2.h"

namespace vex {

class BoardNodeView;
class Node;

class LevelEffects {
public:
    explicit LevelEffects(Node& on) : _on(on) {}

    // Inside `parent` when it is a node view, else on the node at `pos`.
    void runSingle(Vec2 pos, int type, BoardNodeView* parent = nullptr,
                   std::function<void(const std::string&)> onFrameEvent = {});
    void runLine(Vec2 pos, int direction, bool variant = false);
    void runCircle(Vec2 pos, float scale = 0.f);
    void runParticle(int code, Vec2 pos);

    // The two one-cell effects take turns.
    bool singleEffect = true;

private:
    Node& _on;
};

}  // namespace vex
