/*
 * Advances the particles of one system by time steps. An update first emits what is due, then
 * checks the duration, then ages and moves the live particles, the new ones included. Positions
 * are offsets from the place of emission, with the origin at birth kept beside them. The order of
 * the random draws in addParticle decides what a seed produces, so moving a draw changes every
 * effect.
 */
#include "engine/anim/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

namespace vex {
namespace {
constexpr float kPi = 3.14159265358979f;
float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
}  // namespace

ParticleEmitter::ParticleEmitter(const ParticleDefinition& definition, uint64_t seed)
    : _def(definition), _random(seed) {
    _particles.reserve(static_cast<size_t>(std::max(0, _def.maxParticles)));
}

void ParticleEmitter::stopSystem() {
    _active = false;
    _emitCounter = 0;
}

void ParticleEmitter::resetSystem() {
    _active = true;
    _elapsed = 0;
    _emitCounter = 0;
    _particles.clear();
}

void ParticleEmitter::restart(const ParticleDefinition& definition, uint64_t seed) {
    _def = definition;
    _random.seed(seed);
    resetSystem();
}

void ParticleEmitter::addParticle(float originX, float originY) {
    Particle p;
    p.timeToLive = std::max(0.0f, _def.life + _def.lifeVar * spread());
    // The rates below divide by the lifetime, so a particle without one is dropped. Its share of
    // the emission counter is still used up by update.
    if (p.timeToLive <= 0) return;
    p.x = _def.sourceVarX * spread();
    p.y = _def.sourceVarY * spread();
    p.startX = originX;
    p.startY = originY;
    // Braces fix the evaluation order from left to right, so the draws always go r, g, b, a.
    ParticleRGBA start{clamp01(_def.startColor.r + _def.startColorVar.r * spread()),
                       clamp01(_def.startColor.g + _def.startColorVar.g * spread()),
                       clamp01(_def.startColor.b + _def.startColorVar.b * spread()),
                       clamp01(_def.startColor.a + _def.startColorVar.a * spread())};
    ParticleRGBA end{clamp01(_def.endColor.r + _def.endColorVar.r * spread()),
                     clamp01(_def.endColor.g + _def.endColorVar.g * spread()),
                     clamp01(_def.endColor.b + _def.endColorVar.b * spread()),
                     clamp01(_def.endColor.a + _def.endColorVar.a * spread())};
    p.color = start;
    // Change per second, so that the end colour is reached as life runs out: alpha from 1 to 0 in
    // 0.5 s gives -2.
    p.deltaColor = ParticleRGBA{(end.r - start.r) / p.timeToLive, (end.g - start.g) / p.timeToLive,
                                (end.b - start.b) / p.timeToLive, (end.a - start.a) / p.timeToLive};
    float startSize = std::max(0.0f, _def.startSize + _def.startSizeVar * spread());
    p.size = startSize;
    if (_def.endSize == -1) p.deltaSize = 0;
    else p.deltaSize = (std::max(0.0f, _def.endSize + _def.endSizeVar * spread()) - startSize) / p.timeToLive;
    float angle = (_def.angle + _def.angleVar * spread()) * kPi / 180.0f;
    float speed = _def.speed + _def.speedVar * spread();
    p.dirX = std::cos(angle) * speed;
    p.dirY = std::sin(angle) * speed;
    p.radialAccel = _def.radialAccel + _def.radialAccelVar * spread();
    p.tangentialAccel = _def.tangentialAccel + _def.tangentialAccelVar * spread();
    _particles.push_back(p);
}

void ParticleEmitter::update(float dt, float originX, float originY) {
    if (dt < 0) dt = 0;
    if (_active && _def.emissionRate > 0) {
        float rate = 1.0f / _def.emissionRate;
        const size_t cap = static_cast<size_t>(std::max(0, _def.maxParticles));
        if (_particles.size() < cap) _emitCounter += dt;
        // At a rate of 4 a particle is due each 0.25 s: a step of 0.6 emits two and leaves 0.1 for
        // the next update.
        while (_particles.size() < cap && _emitCounter > rate) {
            addParticle(originX, originY);
            _emitCounter -= rate;
        }
        // When full, at most one interval is kept, so freed places are not filled by a burst of
        // saved-up time.
        if (_particles.size() >= cap) _emitCounter = std::min(_emitCounter, rate);
    }
    if (_active) {
        _elapsed += dt;
        if (_def.duration != -1 && _def.duration < _elapsed) stopSystem();
    }
    for (size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // The last particle fills the gap, and i stays put so that it gets its own step.
            // Particle order is not kept.
            p = _particles.back();
            _particles.pop_back();
            continue;
        }
        float rx = 0, ry = 0;
        // At the exact place of emission there is no outward direction, and dividing by the length
        // would be dividing by zero.
        if (p.x != 0 || p.y != 0) {
            float len = std::sqrt(p.x * p.x + p.y * p.y);
            rx = p.x / len;
            ry = p.y / len;
        }
        // The outward direction turned by a quarter: (1, 0) with a tangential value of 10 gives
        // (0, 10). It needs the unit vector, so it comes before the radial scaling.
        float tx = -ry * p.tangentialAccel, ty = rx * p.tangentialAccel;
        rx *= p.radialAccel;
        ry *= p.radialAccel;
        p.dirX += (rx + tx + _def.gravityX) * dt;
        p.dirY += (ry + ty + _def.gravityY) * dt;
        p.x += p.dirX * dt;
        p.y += p.dirY * dt;
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        ++i;
    }
}

}  // namespace vex
