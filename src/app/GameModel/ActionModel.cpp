/*
 * Assembles sequences of scale, move and rotate steps for the caller to run. Scale targets are
 * absolute, which is why the builders take the base scale, while moves and turns are relative to
 * where the piece stands.
 */
#include "app/GameModel/ActionModel.h"

#include <memory>
#include <vector>

#include "engine/core/action/ActionInstant.h"

namespace vex {

namespace {
std::unique_ptr<ActionModel>& slot() {
    static std::unique_ptr<ActionModel> instance;
    return instance;
}

// Guards against an empty callback, since calling an empty std::function throws.
RefPtr<CallFunc> call(std::function<void()> fn) {
    return CallFunc::create([fn] {
        if (fn) fn();
    });
}
}  // namespace

ActionModel& actionModel() {
    if (!slot()) slot() = std::make_unique<ActionModel>();
    return *slot();
}

void installActionModel() { slot() = std::make_unique<ActionModel>(); }

// Takes 5 frames, about 0.21 s. The two moves cancel out, so the piece ends where it began.
RefPtr<Sequence> ActionModel::getScaleActionForChangeBall(float b, std::function<void()> done) {
    return Sequence::create(
        Spawn::create(ScaleTo::create(3 * FRAME, 1.2f * b, 1.39f * b), MoveBy::create(3 * FRAME, Vec2(0, 20))),
        Spawn::create(ScaleTo::create(2 * FRAME, b), MoveBy::create(2 * FRAME, Vec2(0, -20))), call(std::move(done)));
}

RefPtr<Sequence> ActionModel::getBumpAction(float b, float delay, std::function<void()> fn) {
    return Sequence::create(DelayTime::create(delay), ScaleTo::create(0.1f, 1.2f * b), ScaleTo::create(0.1f, 0.9f * b),
                            ScaleTo::create(0.1f, 1.1f * b), ScaleTo::create(0.1f, b), call(std::move(fn)));
}

RefPtr<Sequence> ActionModel::closeScaleAction(float b, float delay, std::function<void()> fn) {
    return Sequence::create(DelayTime::create(delay), ScaleTo::create(0.1f, 1.2f * b), ScaleTo::create(0.1f, 0.f),
                            call(std::move(fn)));
}

// The factors add up to 1, so the swing settles on the full angle: for 10 degrees it passes 12, 9
// and 11 and stops at 10.
RefPtr<Sequence> ActionModel::getRotateBump(float angle) {
    return Sequence::create(RotateBy::create(0.1f, 1.2f * angle), RotateBy::create(0.1f, -0.3f * angle),
                            RotateBy::create(0.1f, 0.2f * angle), RotateBy::create(0.1f, -0.1f * angle));
}

}  // namespace vex
