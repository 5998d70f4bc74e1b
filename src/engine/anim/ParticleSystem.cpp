/*
 * A scene node that runs a ParticleEmitter and draws its particles as quads. While the node is
 * entered, update hands the emitter the node's origin in the space chosen by the position type.
 * Drawing subtracts the current origin from the one stored in each particle, which gives places
 * local to the node. Both sides must use origin(), or the particles would shift.
 */
#include "engine/anim/ParticleSystem.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/anim/AnimJson.h"
#include "engine/core/base/Log.h"
#include "engine/core/base/Random.h"
#include "engine/media/Texture2D.h"
#include "engine/media/TextureCache.h"

namespace vex {

std::shared_ptr<ParticleDefinition> ParticleSystem::loadDefinition(const std::string& file) {
    std::string text, why;
    std::shared_ptr<ParticleDefinition> def;
    if (AnimJson::readFile(file, text, &why)) def = ParticleDefinition::parse(text, file, &why);
    if (!def) Log::warn("particle file " + file + " refused: " + why);
    return def;
}

RefPtr<ParticleSystem> ParticleSystem::create(const std::string& file) {
    auto def = loadDefinition(file);
    if (!def) return nullptr;
    return createWithDefinition(*def);
}

RefPtr<ParticleSystem> ParticleSystem::createWithDefinition(const ParticleDefinition& definition) {
    // The seed comes from the shared generator; pass one explicitly for a repeatable run.
    return createWithDefinition(definition, Random::getInstance().next());
}

RefPtr<ParticleSystem> ParticleSystem::createWithDefinition(const ParticleDefinition& definition, uint64_t seed) {
    return RefPtr<ParticleSystem>(new ParticleSystem(definition, seed));
}

ParticleSystem::ParticleSystem(const ParticleDefinition& definition, uint64_t seed) : _emitter(definition, seed) {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    if (!definition.texture.empty()) {
        std::string why;
        // A texture that fails to load is only logged, and the system then draws with a null
        // texture, as it does when none is named.
        _texture = TextureCache::getInstance().addImage(definition.texture, &why);
        if (!_texture) Log::warn("particle texture " + definition.texture + " not loaded: " + why);
    }
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // Updates run only between onEnter and onExit, so a system taken out of the scene stands still
    // and later goes on from the same state.
    scheduleUpdate();
}

void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

Vec2 ParticleSystem::origin() const {
    switch (_emitter.settings().positionType) {
        case ParticlePositionType::Free: return convertToWorldSpace(Vec2::ZERO);
        case ParticlePositionType::Relative: return getPosition();
        // With a zero origin both at emission and in drawing, the subtraction has no effect and
        // the particles move with the node.
        case ParticlePositionType::Grouped: break;
    }
    return Vec2::ZERO;
}

void ParticleSystem::update(float dt) {
    Vec2 o = origin();
    _emitter.update(dt, o.x, o.y);
    // Keep this last: removal may release the final reference to this node.
    if (_autoRemove && _emitter.isFinished() && getParent()) removeFromParent();
}

std::vector<Vec2> ParticleSystem::particlePositions() const {
    Vec2 o = origin();
    std::vector<Vec2> out;
    // For Free in an unscaled, unrotated scene: a particle born at origin 100 with offset 5 gives
    // 5 + 100 - 130 = -25 once the emitter is at 130, so it still shows at 105.
    out.reserve(_emitter.getParticleCount());
    // A particle keeps its place in its space while the emitter moves on.
    for (const Particle& p : _emitter.particles()) out.emplace_back(p.x + p.startX - o.x, p.y + p.startY - o.y);
    return out;
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& transform) {
    if (_emitter.getParticleCount() == 0) return;
    const bool additive = _emitter.settings().blend == ParticleBlend::Additive;
    const float nodeAlpha = getDisplayedOpacity() / 255.0f;
    // The places of particlePositions, worked out in the loop below.
    const Vec2 o = origin();
    // One command is reused for the whole loop; only its vertices change from particle to
    // particle.
    QuadCommand quad;
    quad.texture = _texture.get();
    quad.program = getShaderProgram();
    quad.uniforms = getUniforms().empty() ? nullptr : &getUniforms();
    // Premultiplied colours: additive adds them, normal covers.
    quad.blend = additive ? BlendFunc{1, 1} : BlendFunc::ALPHA_PREMULTIPLIED;
    // Both tables list the corners in the same order, and v runs against y: the corners with the
    // lower y take v = 1.
    static const float uv[4][2] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    static const float corner[4][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}};
    const auto& particles = _emitter.particles();
    for (size_t i = 0; i < particles.size(); ++i) {
        const Particle& p = particles[i];
        const Vec2 centre(p.x + p.startX - o.x, p.y + p.startY - o.y);
        float a = std::clamp(p.color.a, 0.0f, 1.0f) * nodeAlpha;
        // The channel is multiplied by alpha to suit the premultiplied blend: 0.5 at alpha 0.5
        // gives 0.25 * 255 + 0.5 = 64.25, stored as 64. The clamp keeps the result within a byte.
        auto channel = [a](float c) { return static_cast<uint8_t>(std::clamp(c, 0.0f, 1.0f) * a * 255.0f + 0.5f); };
        Color4B colour(channel(p.color.r), channel(p.color.g), channel(p.color.b),
                       static_cast<uint8_t>(a * 255.0f + 0.5f));
        for (int k = 0; k < 4; ++k) {
            // Centre and corner are both local, so the node's scale and rotation act on the size
            // of a particle as well as on its place.
            Vec2 world = transform.apply(Vec2(centre.x + corner[k][0] * p.size, centre.y + corner[k][1] * p.size));
            quad.vertices[k].x = world.x;
            quad.vertices[k].y = world.y;
            quad.vertices[k].color = colour;
            quad.vertices[k].u = uv[k][0];
            quad.vertices[k].v = uv[k][1];
        }
        renderer.drawQuad(quad);
    }
}

void ParticleSystem::dumpExtra(nlohmann::json& entry) const {
    Node::dumpExtra(entry);
    entry["particles"] = _emitter.getParticleCount();
    // This can be false while particles are still alive, so a finished system shows false together
    // with a count of 0.
    entry["active"] = _emitter.isActive();
}

}  // namespace vex
