/*
 * Reads the JSON text of a particle file into a new ParticleDefinition. The object's own initial
 * values serve as the defaults, the keys are read over them, and then come the range checks, the
 * two word-valued settings and the texture path. A failure at one of these steps returns nothing,
 * so the caller does not get a half-filled definition.
 */
#include "engine/anim/ParticleDefinition.h"

#include "engine/anim/AnimJson.h"

namespace vex {

namespace {
// The array starts with the colour's present channels, which are therefore the defaults for the
// key. The colour is written only after the read succeeded.
bool colour(const nlohmann::json& root, const char* key, ParticleRGBA& c, std::string* why) {
    float v[4] = {c.r, c.g, c.b, c.a};
    if (!AnimJson::numbers(root, key, v, 4, "", why)) return false;
    c = ParticleRGBA{v[0], v[1], v[2], v[3]};
    return true;
}
}  // namespace

std::shared_ptr<ParticleDefinition> ParticleDefinition::parse(const std::string& text, const std::string& path,
                                                              std::string* why) {
    nlohmann::json root;
    if (!AnimJson::parseObject(text, root, why)) return nullptr;
    auto d = std::make_shared<ParticleDefinition>();
    // Starting at 1 lets a file without the key count as version 1.
    int version = 1;
    if (!AnimJson::integer(root, "version", version, "", why)) return nullptr;
    if (version != 1) {
        AnimJson::fail(why, "unsupported version " + std::to_string(version));
        return nullptr;
    }
    // The pairs are read as arrays, so they are loaded with the defaults here and copied back
    // after the checks.
    float gravity[2] = {d->gravityX, d->gravityY};
    float sourceVar[2] = {d->sourceVarX, d->sourceVarY};
    // These words are the defaults that count, because the enum fields are set from them below
    // whatever the fields held before. Keep them in step with the header.
    std::string blend = "additive", positionType = "free";
    // The chain stops at the first bad key, so the reason that is reported belongs to that key and
    // later ones are not read.
    bool ok = AnimJson::string(root, "texture", d->texture, "", why) &&
              AnimJson::number(root, "duration", d->duration, "", why) &&
              AnimJson::number(root, "emissionRate", d->emissionRate, "", why) &&
              AnimJson::integer(root, "maxParticles", d->maxParticles, "", why) &&
              AnimJson::number(root, "life", d->life, "", why) && AnimJson::number(root, "lifeVar", d->lifeVar, "", why) &&
              AnimJson::number(root, "startSize", d->startSize, "", why) &&
              AnimJson::number(root, "startSizeVar", d->startSizeVar, "", why) &&
              AnimJson::number(root, "endSize", d->endSize, "", why) &&
              AnimJson::number(root, "endSizeVar", d->endSizeVar, "", why) &&
              colour(root, "startColor", d->startColor, why) && colour(root, "startColorVar", d->startColorVar, why) &&
              colour(root, "endColor", d->endColor, why) && colour(root, "endColorVar", d->endColorVar, why) &&
              AnimJson::number(root, "speed", d->speed, "", why) && AnimJson::number(root, "speedVar", d->speedVar, "", why) &&
              AnimJson::number(root, "angle", d->angle, "", why) && AnimJson::number(root, "angleVar", d->angleVar, "", why) &&
              AnimJson::numbers(root, "gravity", gravity, 2, "", why) &&
              AnimJson::number(root, "radialAccel", d->radialAccel, "", why) &&
              AnimJson::number(root, "radialAccelVar", d->radialAccelVar, "", why) &&
              AnimJson::number(root, "tangentialAccel", d->tangentialAccel, "", why) &&
              AnimJson::number(root, "tangentialAccelVar", d->tangentialAccelVar, "", why) &&
              AnimJson::numbers(root, "sourcePositionVar", sourceVar, 2, "", why) &&
              AnimJson::string(root, "blend", blend, "", why) &&
              AnimJson::string(root, "positionType", positionType, "", why);
    if (!ok) return nullptr;
    // The return type is a null pointer of parse's own type, so each check can report and leave in
    // one statement.
    auto refuse = [why](const std::string& reason) {
        AnimJson::fail(why, reason);
        return std::shared_ptr<ParticleDefinition>();
    };
    // Comparing with -1 exactly is fine, since a float holds it exactly: -1 runs forever, 0 is
    // allowed and -0.5 is refused.
    if (d->duration < 0 && d->duration != -1) return refuse("'duration' must be -1 or at least 0");
    if (d->emissionRate < 0) return refuse("'emissionRate' is negative");
    // ParticleEmitter reserves room for this many particles at once, so the limit also bounds its
    // memory. 0 is valid and emits nothing.
    if (d->maxParticles < 0 || d->maxParticles > kMaxParticles)
        return refuse("'maxParticles' must be 0 to " + std::to_string(kMaxParticles));
    // A lifeVar larger than life is accepted; the emitter drops particles whose life comes out as
    // 0.
    if (d->life < 0 || d->lifeVar < 0) return refuse("'life' and 'lifeVar' must not be negative");
    if (blend == "additive") d->blend = ParticleBlend::Additive;
    else if (blend == "normal") d->blend = ParticleBlend::Normal;
    else return refuse("'blend' must be \"additive\" or \"normal\"");
    if (positionType == "free") d->positionType = ParticlePositionType::Free;
    else if (positionType == "relative") d->positionType = ParticlePositionType::Relative;
    else if (positionType == "grouped") d->positionType = ParticlePositionType::Grouped;
    else return refuse("'positionType' must be \"free\", \"relative\" or \"grouped\"");
    d->gravityX = gravity[0];
    d->gravityY = gravity[1];
    d->sourceVarX = sourceVar[0];
    d->sourceVarY = sourceVar[1];
    // The check looks at the name as written in the file, so it comes before the folder is joined
    // on. An empty name skips both steps, because it must stay empty to mean plain squares.
    if (!d->texture.empty() && !AnimJson::insideName(d->texture, "texture", why)) return nullptr;
    if (!d->texture.empty()) d->texture = AnimJson::joinPath(AnimJson::folderOf(path), d->texture);
    return d;
}

}  // namespace vex
