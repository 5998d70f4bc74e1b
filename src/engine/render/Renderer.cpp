#include "engine/render/Renderer.h"

#include "engine/render/null/NullRenderer.h"

namespace vex {
namespace {

Renderer*& currentDevice() {
    static Renderer* device = nullptr;
    return device;
}

Renderer& nullDevice() {
    // Never destroyed: textures may be released after other statics at exit.
    static auto* device = new NullRenderer();
    return *device;
}

}  // namespace

Renderer& Renderer::device() {
    Renderer* d = currentDevice();
    return d ? *d : nullDevice();
}

void Renderer::setDevice(Renderer* renderer) { currentDevice() = renderer; }

}  // namespace vex
