#pragma once
// The simulation of one particle system, without drawing: emission by rate
// and duration, motion under gravity and radial and tangential acceleration,
// colour and size over life. Its own generator makes every run of one seed
// the same.
#include <cstdint>
#include <vector>

#include "engine/anim/ParticleDefinition.h"
#include "engine/core/base/Random.h"

namespace vex {

struct Particle {
    float x = 0, y = 0;            // relative to where it was emitted
    float startX = 0, startY = 0;  // the emitter's origin at emission
    float dirX = 0, dirY = 0;
    float radialAccel = 0, tangentialAccel = 0;
    ParticleRGBA color, deltaColor;
    float size = 0, deltaSize = 0;
    float timeToLive = 0;
};

class ParticleEmitter {
public:
    ParticleEmitter(const ParticleDefinition& definition, uint64_t seed);

    // One frame; origin is the emitter's place in the space particles live
    // in (world, parent or own, by position type).
    void update(float dt, float originX, float originY);

    // Emission stops; live particles go on until they die.
    void stopSystem();
    // Starts over: no particles, emission on, elapsed 0.
    void resetSystem();
    // Starts over as a new emitter of the definition and seed would.
    void restart(const ParticleDefinition& definition, uint64_t seed);
    bool isActive() const { return _active; }
    // Not emitting and no particle left.
    bool isFinished() const { return !_active && _particles.empty(); }
    float getElapsed() const { return _elapsed; }

    const std::vector<Particle>& particles() const { return _particles; }
    size_t getParticleCount() const { return _particles.size(); }

    // The definition's values, changeable per system (the file's stay).
    ParticleDefinition& settings() { return _def; }
    const ParticleDefinition& settings() const { return _def; }

private:
    void addParticle(float originX, float originY);
    float spread() { return _random.nextFloat() * 2.0f - 1.0f; }

    ParticleDefinition _def;
    Random _random;
    std::vector<Particle> _particles;
    bool _active = true;
    float _elapsed = 0;
    float _emitCounter = 0;
};

}  // namespace vex
