#pragma once
// A particle emitter node. Its generator is seeded from the game's generator
// when it is made, so a game seed replays the same particles. With
// auto-remove on, it leaves its parent once it has finished (emission over
// and the last particle dead). It runs while in a running scene.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/ParticleEmitter.h"
#include "engine/core/scene/Node.h"

namespace vex {

class Texture2D;

class ParticleSystem : public Node {
public:
    // A definition file; nothing (logged) when it is missing or refused.
    static RefPtr<ParticleSystem> create(const std::string& file);
    // The seed defaults to a draw of the game's generator.
    static RefPtr<ParticleSystem> createWithDefinition(const ParticleDefinition& definition);
    static RefPtr<ParticleSystem> createWithDefinition(const ParticleDefinition& definition, uint64_t seed);
    // Reads a definition file; nothing, with a logged reason, when refused.
    static std::shared_ptr<ParticleDefinition> loadDefinition(const std::string& file);

    void setAutoRemoveOnFinish(bool on) { _autoRemove = on; }
    bool isAutoRemoveOnFinish() const { return _autoRemove; }
    void stopSystem() { _emitter.stopSystem(); }
    void resetSystem() { _emitter.resetSystem(); }
    // Starts over as a new system of the same definition and the seed would
    // (auto-remove off); the node's own properties are left to the caller.
    void restart(const ParticleDefinition& definition, uint64_t seed) {
        _emitter.restart(definition, seed);
        _autoRemove = false;
    }
    bool isActive() const { return _emitter.isActive(); }
    bool isFinished() const { return _emitter.isFinished(); }
    size_t getParticleCount() const { return _emitter.getParticleCount(); }
    float getElapsed() const { return _emitter.getElapsed(); }

    // Seconds of emission counted from the start (-1: forever).
    void setDuration(float seconds) { _emitter.settings().duration = seconds; }
    float getDuration() const { return _emitter.settings().duration; }
    void setSpeed(float speed) { _emitter.settings().speed = speed; }
    float getSpeed() const { return _emitter.settings().speed; }
    void setGravity(const Vec2& g) {
        _emitter.settings().gravityX = g.x;
        _emitter.settings().gravityY = g.y;
    }
    Vec2 getGravity() const { return Vec2(_emitter.settings().gravityX, _emitter.settings().gravityY); }
    void setEmissionRate(float rate) { _emitter.settings().emissionRate = rate < 0 ? 0 : rate; }
    float getEmissionRate() const { return _emitter.settings().emissionRate; }
    void setPositionType(ParticlePositionType type) { _emitter.settings().positionType = type; }
    ParticlePositionType getPositionType() const { return _emitter.settings().positionType; }
    void setBlendAdditive(bool additive) {
        _emitter.settings().blend = additive ? ParticleBlend::Additive : ParticleBlend::Normal;
    }
    bool isBlendAdditive() const { return _emitter.settings().blend == ParticleBlend::Additive; }

    const ParticleEmitter& getEmitter() const { return _emitter; }
    // Particle centres in this node's space, for drawing and tests.
    std::vector<Vec2> particlePositions() const;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& transform) override;
    // Particles move without marking their node.
    bool canKeepDrawing() const override { return false; }

    const char* typeName() const override { return "ParticleSystem"; }
    void dumpExtra(nlohmann::json& entry) const override;

protected:
    ParticleSystem(const ParticleDefinition& definition, uint64_t seed);

private:
    Vec2 origin() const;

    ParticleEmitter _emitter;
    RefPtr<Texture2D> _texture;
    bool _autoRemove = false;
};

}  // namespace vex
