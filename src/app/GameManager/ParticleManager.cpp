/*
 * Loads particle definitions under short keys and makes particle systems from them. getParticle
 * builds a new system on each call, while lendParticle reuses one that nobody but its pool still
 * holds. The definition table and the pool are static, not members, so both survive
 * installParticleManager. Keys have to be bound by initParticleSource or addParticle before a
 * system can be had.
 */
#include "app/GameManager/ParticleManager.h"

#include <vector>

#include "engine/core/base/Log.h"
#include "engine/core/base/Random.h"

namespace vex {

namespace {
std::unique_ptr<ParticleManager>& slot() {
    static std::unique_ptr<ParticleManager> instance;
    return instance;
}
}  // namespace

ParticleManager& particleManager() {
    if (!slot()) slot() = std::make_unique<ParticleManager>();
    return *slot();
}

void installParticleManager() { slot() = std::make_unique<ParticleManager>(); }

std::map<std::string, std::shared_ptr<const ParticleDefinition>>& ParticleManager::_bindParticle() {
    static std::map<std::string, std::shared_ptr<const ParticleDefinition>> table;
    return table;
}

void ParticleManager::initParticleSource() {
    static const std::pair<const char*, const char*> files[] = {
        {"bubbleeffect.plist", "bubbleEffect"},
        {"chongzulizi.plist", "chongzulizi"},
        {"bonusstar.plist", "bonusstar"},
        {"shangdian_xingxing.plist", "shangdian_xingxing"},
        {"dengluhedaoju_xingxing.plist", "dengluhedaoju_xingxing"},
        {"lizi.plist", "lizi"},
        {"shanshuo_xingxing.plist", "shanshuo"},
        {"baokai_xingxing.plist", "baokai"},
        {"lizifeixing.plist", "lizifei"},
        {"zhizhuwang.plist", "zhizhudi"},
        {"bonuswater.plist", "water"},
        {"waterpower.plist", "waterpower"},
        {"rock.plist", "rock"},
        {"smoke_1.plist", "smoke"},
    };
    // A file that fails to load is passed over and the rest are still bound. The keys often differ
    // from the file names, and callers must use the key.
    for (const auto& [file, key] : files) addParticle(file, key);
}

bool ParticleManager::addParticle(const std::string& fileName, const std::string& key) {
    // The first binding of a key stays, so running initParticleSource again does not reload what
    // is bound. A failed load leaves the key free for another try.
    if (isBound(key)) {
        Log::debug("ParticleManager: particle key " + key + " is bound already");
        return false;
    }
    // The texture is named beside the definition, so it is read from the
    // same folder.
    std::shared_ptr<ParticleDefinition> def = ParticleSystem::loadDefinition(FOLDER + fileName);
    if (!def) return false;
    _bindParticle()[key] = def;
    return true;
}

namespace {

// A lent system keeps its definition, so a definition bound anew is never
// taken for it.
struct LentParticle {
    std::shared_ptr<const ParticleDefinition> definition;
    // This is the one reference that lendParticle expects to find on an idle system.
    RefPtr<ParticleSystem> system;
};

std::vector<LentParticle>& lentParticles() {
    static std::vector<LentParticle> lent;
    return lent;
}

// The node as a new system: nothing running, first place, look and order.
void makeNew(ParticleSystem& p) {
    // Clears what the last borrower left on the node; lendParticle calls this before restart, so
    // the effect begins on a reset node.
    p.cleanup();
    p.setName(std::string());
    p.resetPlaceAndLook(Vec2::ANCHOR_MIDDLE);
}

}  // namespace

RefPtr<ParticleSystem> ParticleManager::lendParticle(const std::string& key) const {
    auto it = _bindParticle().find(key);
    // Leaves the unbound key to getParticle, which logs it and answers null.
    if (it == _bindParticle().end()) return getParticle(key);
    const std::shared_ptr<const ParticleDefinition>& definition = it->second;
    for (LentParticle& lent : lentParticles()) {
        // Only the pool holds it: out of the scene and let go of.
        if (lent.definition != definition || lent.system->getReferenceCount() != 1) continue;
        makeNew(*lent.system);
        lent.system->restart(*definition, Random::getInstance().next());
        return lent.system;
    }
    // Reached when every pooled system of this definition is in use. The new one joins the pool,
    // which grows to the largest number in use at once; a failed creation is not stored.
    RefPtr<ParticleSystem> made = ParticleSystem::createWithDefinition(*definition);
    if (made) lentParticles().push_back({definition, made});
    return made;
}

RefPtr<ParticleSystem> ParticleManager::getParticle(const std::string& key) const {
    auto it = _bindParticle().find(key);
    if (it == _bindParticle().end()) {
        Log::debug("ParticleManager: no particle bound to " + key);
        return nullptr;
    }
    return ParticleSystem::createWithDefinition(*it->second);
}

}  // namespace vex
