#pragma once
// Builders of timed action sequences for board pieces, on a frame of 1/24 s.
#include <functional>

#include "engine/core/action/ActionInterval.h"

namespace vex {

class ActionModel {
public:
    static constexpr float FRAME = 1.f / 24.f;

    // The change-ball pop: 3 frames to 1.2 x 1.39 times the base scale while
    // moving up 20 units, 2 frames back while moving down, then done.
    static RefPtr<Sequence> getScaleActionForChangeBall(float baseScale, std::function<void()> done = {});
    // After delay: 1.2, 0.9, 1.1 and 1 times the base scale, 0.1 s each, then fn.
    static RefPtr<Sequence> getBumpAction(float baseScale, float delay = 0.f, std::function<void()> fn = {});
    // After delay: 1.2 times the base scale, then 0, 0.1 s each, then fn.
    static RefPtr<Sequence> closeScaleAction(float baseScale, float delay = 0.f, std::function<void()> fn = {});
    // Turns by 1.2, -0.3, 0.2 and -0.1 times the angle, 0.1 s each.
    static RefPtr<Sequence> getRotateBump(float angle);
};

ActionModel& actionModel();
void installActionModel();

}  // namespace vex
