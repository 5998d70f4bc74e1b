/*
 * Stretches an armature between two pieces and turns it along the line that joins them, working
 * the geometry out again on each update so the beam follows moving pieces. The pieces must be
 * bound with setModelObj() first; until then update() only advances the animation. The end of the
 * movement, or the loss of the super piece, leads to end(), which sets finish and stops further
 * updates until reset().
 */
#include "app/GameModel/LightNing.h"

#include <cmath>

#include "app/Struct/StructObjInfo.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/core/base/Log.h"

namespace vex {

RefPtr<LightNing> LightNing::create() {
    auto data = ArmatureDataManager::getInstance()->getArmatureData("zx_play");
    if (!data) {
        Log::warn("LightNing: armature zx_play is not loaded");
        return nullptr;
    }
    RefPtr<LightNing> beam(new LightNing(data));
    beam->setName("zx_play");
    return beam;
}

void LightNing::setModelObj(StructObjInfo* lit, StructObjInfo* super) {
    Info1 = lit;
    Info2 = super;
    getAnimation()->setMovementEventCallFunc([this](Armature*, MovementEventType type, const std::string&) {
        if (type == MovementEventType::Complete) end(true);
    });
}

void LightNing::end(bool runFinish) {
    // Leaving the parent may drop the last reference, so this one keeps the beam alive until the
    // finish call returns.
    RefPtr<LightNing> keep(this);
    finish = true;
    if (Info1) Info1->finishLight = true;
    getAnimation()->setMovementEventCallFunc(nullptr);
    removeFromParent();
    if (runFinish && _finishFunc) _finishFunc();
}

void LightNing::reset() {
    Info1 = nullptr;
    Info2 = nullptr;
    finish = false;
    isAmple = true;
    _ampleRate = 0.f;
    _ring = WeakRef<Node>();
    _finishFunc = nullptr;
}

void LightNing::update(float dt) {
    Armature::update(dt);
    if (finish || !Info1 || !Info2 || !getParent()) return;
    if (!Info1->obj) return;
    // Without the super piece the beam has no origin, so it ends early and the finish call is not
    // made.
    if (!Info2->obj) {
        end(false);
        return;
    }
    Vec2 p1 = Info1->getPosition();
    Vec2 p2 = Info2->getPosition();
    float dx = p1.x - p2.x, dy = p1.y - p2.y;
    float distance = std::sqrt(dx * dx + dy * dy);
    float width = getContentSize().width;
    float full = width > 0 ? distance / width : 0.f;

    _ampleRate += dt;
    // The small tolerance lets summed frame times that land just under half a second still count;
    // isAmple makes the ring appear once.
    if (isAmple && _ampleRate >= GROW_SECONDS - 1e-6f) {
        isAmple = false;
        if (Node* ring = _ring.get()) ring->setVisible(true);
    }
    float scale = 0.f;
    if (_ampleRate > 0) {
        scale = full * _ampleRate / GROW_SECONDS;
        setScaleX(scale);
    }
    // The scale keeps growing after GROW_SECONDS, but f stops at 1, so the centre rests midway
    // between the pieces. At 0.25 s f is 0.5 and the centre lies a quarter of the way from the
    // super piece.
    float f = full > 0 ? std::min(scale / full, 1.f) : 0.f;
    setPosition(Vec2(p2.x + dx * f / 2, p2.y + dy * f / 2));
    float angle = 0.f;
    // The arctangent needs a non-zero dx, so a vertical line is handled apart. Opposite directions
    // share an angle: (10, 10) and (-10, -10) both give 45.
    if (dx != 0) angle = std::atan(dy / dx) * 180.f / 3.14159265f;
    else if (dy != 0) angle = dy > 0 ? 90.f : -90.f;
    setRotation(-angle);
}

}  // namespace vex
