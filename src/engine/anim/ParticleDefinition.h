#pragma once
// A particle definition file (see docs/formats.md). A missing key takes the
// documented default; a wrong type or an out-of-range value refuses the file.
#include <memory>
#include <string>

namespace vex {

enum class ParticleBlend { Additive, Normal };
// Free: particles stay where they were emitted in the world. Relative: they
// follow the emitter's parent. Grouped: they move with the emitter.
enum class ParticlePositionType { Free, Relative, Grouped };

struct ParticleRGBA {
    float r = 1, g = 1, b = 1, a = 1;
};

class ParticleDefinition {
public:
    static constexpr int kMaxParticles = 10000;

    // `path` is the file's path; the texture is relative to its folder.
    static std::shared_ptr<ParticleDefinition> parse(const std::string& text, const std::string& path,
                                                     std::string* why);

    std::string texture;  // "" draws plain squares
    float duration = 0.5f;  // -1: forever
    float emissionRate = 60;
    int maxParticles = 40;
    float life = 0.6f, lifeVar = 0.2f;
    float startSize = 24, startSizeVar = 8, endSize = 4, endSizeVar = 0;  // endSize -1: keeps the start size
    ParticleRGBA startColor{1, 1, 1, 1}, startColorVar{0, 0, 0, 0};
    ParticleRGBA endColor{1, 1, 1, 0}, endColorVar{0, 0, 0, 0};
    float speed = 120, speedVar = 40;
    float angle = 90, angleVar = 180;
    float gravityX = 0, gravityY = -200;
    float radialAccel = 0, radialAccelVar = 0;
    float tangentialAccel = 0, tangentialAccelVar = 0;
    float sourceVarX = 0, sourceVarY = 0;
    ParticleBlend blend = ParticleBlend::Additive;
    ParticlePositionType positionType = ParticlePositionType::Free;
};

}  // namespace vex
