#pragma once
// The animation corner of the sample scene: a cat armature playing its hint,
// the bottle shine on two tracks, and a star burst with a click where the
// screen is tapped.
#include "engine/core/scene/Node.h"

namespace vex {

class AnimDemo {
public:
    static constexpr int TAG_ARMATURE = 300;
    static constexpr int TAG_SKELETON = 301;
    static constexpr int TAG_BURST = 302;

    // Adds the armature and the skeleton to parent and a tap listener that
    // bursts there; parts whose files are missing are left out (logged).
    static void addTo(Node* parent);

private:
    AnimDemo() = delete;
};

}  // namespace vex
