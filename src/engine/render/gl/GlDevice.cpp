/*
 * Keeps a flag, set from outside, for whether GL may be called, and reads GL errors only while it
 * is set.
 */
#include "engine/render/gl/GlDevice.h"

#include "engine/core/base/Log.h"

#include <GLES2/gl2.h>

namespace vex {
namespace {
bool g_active = false;
}  // namespace

bool GlDevice::active() { return g_active; }

void GlDevice::setActive(bool active) { g_active = active; }

bool GlDevice::check(const char* where) {
    if (!g_active) return true;
    GLenum e = glGetError();
    if (e == GL_NO_ERROR) return true;
    Log::error(std::string("GL error ") + std::to_string(e) + " in " + where);
    // Drains queued errors so that a later check does not report them.
    while (glGetError() != GL_NO_ERROR) {
    }
    return false;
}

}  // namespace vex
