/*
 * Keeps one shared host in a function-local static and falls back to a plain instance while none
 * is installed.
 */
#include "app/sprites/SpriteHost.h"

namespace vex {

namespace {
std::shared_ptr<SpriteHost>& slot() {
    static std::shared_ptr<SpriteHost> host;
    return host;
}
}  // namespace

SpriteHost& SpriteHost::get() {
    static SpriteHost plain;
    return slot() ? *slot() : plain;
}

void SpriteHost::install(std::shared_ptr<SpriteHost> host) { slot() = std::move(host); }

}  // namespace vex
