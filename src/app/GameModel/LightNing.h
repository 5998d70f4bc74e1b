#pragma once
// The beam from a super piece to a piece it lights: it grows out of the
// super piece for half a second, shows the ring, and keeps stretching until
// its movement ends.
#include <functional>

#include "engine/anim/Armature.h"

namespace vex {

class StructObjInfo;

class LightNing : public Armature {
public:
    static constexpr float GROW_SECONDS = 0.5f;

    // Nothing when the beam's armature is not loaded.
    static RefPtr<LightNing> create();

    // Binds the lit piece and the super piece and ends the beam when its
    // movement completes.
    void setModelObj(StructObjInfo* lit, StructObjInfo* super);
    void setFinishFunc(std::function<void()> fn) { _finishFunc = std::move(fn); }
    void setRing(Node* ring) { _ring = ring; }
    // Unbinds the pieces, the ring and the finish call and starts over, for
    // a beam shown again.
    void reset();

    void update(float dt) override;
    const char* typeName() const override { return "LightNing"; }

    StructObjInfo* Info1 = nullptr;
    StructObjInfo* Info2 = nullptr;
    bool finish = false;
    bool isAmple = true;

    float getAmpleRate() const { return _ampleRate; }

private:
    explicit LightNing(std::shared_ptr<const ArmatureData> data) : Armature(std::move(data)) {}
    void end(bool runFinish);

    float _ampleRate = 0.f;
    WeakRef<Node> _ring;
    std::function<void()> _finishFunc;
};

}  // namespace vex
