#pragma once
// The water power show of a tournament board, opened over the grey curtain
// when the fish bottle has drained: a water burst rises and bursts, every
// plain animal becomes a special, and after 4 s the layer goes, the curtain
// is lowered and the board is cleared at once. No buttons; it ends by itself.
#include "engine/anim/ParticleSystem.h"
#include "libs/ui/BaseLayer.h"

namespace vex {

class layerPower : public BaseLayer {
public:
    static constexpr float RISE_SECONDS = 0.5f;
    static constexpr float BURST_AT = 1.f;
    static constexpr float END_AT = 4.f;
    static constexpr float BURST_SPEED = 1000.f;
    static constexpr float BURST_EMIT_SECONDS = 2.f;

    static RefPtr<layerPower> create();

    ParticleSystem* particle() const { return _particle.get(); }
    const char* typeName() const override { return "layerPower"; }

private:
    layerPower();
    void burst();
    void finish();

    RefPtr<ParticleSystem> _particle;
};

}  // namespace vex
