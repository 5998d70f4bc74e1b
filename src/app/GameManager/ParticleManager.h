#pragma once
// Particle definitions read once by key from "images/cabbagefragment/", and
// new particle systems made from them.
#include <map>
#include <memory>
#include <string>

#include "engine/anim/ParticleDefinition.h"
#include "engine/anim/ParticleSystem.h"

namespace vex {

class ParticleManager {
public:
    static constexpr const char* FOLDER = "images/cabbagefragment/";

    void initParticleSource();
    // A key already bound keeps its first definition; false when the file
    // was refused or the key was bound already.
    bool addParticle(const std::string& fileName, const std::string& key);
    // A new system of the bound definition; nothing for an unbound key.
    RefPtr<ParticleSystem> getParticle(const std::string& key) const;
    // A system of the bound definition as getParticle makes it, taken from
    // the ones that nothing holds any more (kept for the whole run) before a
    // new one is made; it draws its seed from the game's generator alike.
    RefPtr<ParticleSystem> lendParticle(const std::string& key) const;
    bool isBound(const std::string& key) const { return _bindParticle().count(key) != 0; }
    // Forgets every definition (tests).
    static void clearBindings() { _bindParticle().clear(); }

private:
    // One table for the whole class.
    static std::map<std::string, std::shared_ptr<const ParticleDefinition>>& _bindParticle();
};

ParticleManager& particleManager();
void installParticleManager();

}  // namespace vex
