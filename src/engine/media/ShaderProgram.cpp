/*
 * Turns a pair of GLSL sources into a program on the device renderer and keeps those sources, so
 * the program can be built again later in the same object. Creation and re-initialisation both end
 * in rebuild, which releases the old handle, tries the kept sources and falls back to the built-in
 * pair. A handle has meaning only for the renderer that made it, so handle and owner are set and
 * cleared together.
 */
#include "engine/media/ShaderProgram.h"

#include "engine/core/base/Log.h"
#include "engine/media/MediaFiles.h"

#include <set>

namespace vex {
namespace {

std::set<ShaderProgram*>& registry() {
    // Never destroyed: objects may outlive other statics at exit.
    static auto* r = new std::set<ShaderProgram*>();
    return *r;
}

const char* kVertex = R"(#version 100
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_mvp;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() {
    gl_Position = u_mvp * vec4(a_position, 0.0, 1.0);
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

const char* kFragment = R"(#version 100
precision mediump float;
varying vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
}
)";

bool readFile(const std::string& name, std::string& out) {
    std::string full = MediaFiles::fullPath(name);
    return !full.empty() && MediaFiles::readText(full, out);
}

}  // namespace

ShaderProgram::ShaderProgram() { registry().insert(this); }

ShaderProgram::~ShaderProgram() {
    registry().erase(this);
    reset();
}

const char* ShaderProgram::defaultVertexSource() { return kVertex; }
const char* ShaderProgram::defaultFragmentSource() { return kFragment; }

RefPtr<ShaderProgram> ShaderProgram::createWithSources(const std::string& vs, const std::string& fs) {
    RefPtr<ShaderProgram> p(new ShaderProgram());
    p->initWithSources(vs, fs);
    return p;
}

RefPtr<ShaderProgram> ShaderProgram::createWithFiles(const std::string& vertexFile, const std::string& fragmentFile) {
    std::string vs, fs;
    // A path that is not found leaves its string empty, and one empty source is enough for rebuild
    // to choose the default pair. A failed vertex read also skips the fragment file.
    if (!readFile(vertexFile, vs) || !readFile(fragmentFile, fs))
        Log::error("shader sources missing: " + vertexFile + ", " + fragmentFile + "; using the default program");
    return createWithSources(vs, fs);
}

bool ShaderProgram::initWithSources(const std::string& vs, const std::string& fs) {
    _vertexSource = vs;
    _fragmentSource = fs;
    return rebuild();
}

void ShaderProgram::reset() {
    // Released through the remembered owner, not Renderer::device(), because the handle belongs to
    // the renderer that created it.
    if (_owner && _handle) _owner->releaseProgram(_handle);
    forgetHandle();
}

void ShaderProgram::forgetHandle() {
    _handle = 0;
    _owner = nullptr;
}

bool ShaderProgram::rebuild() {
    reset();
    _fallback = false;
    if (_vertexSource.empty() || _fragmentSource.empty()) {
        _fallback = true;
        build(kVertex, kFragment, nullptr);
        return false;
    }
    std::string why;
    if (build(_vertexSource, _fragmentSource, &why)) return true;
    Log::error("shader program failed, using the default program: " + why);
    // The kept sources are not replaced by the defaults, so a later rebuild tries them again.
    _fallback = true;
    build(kVertex, kFragment, nullptr);
    return false;
}

bool ShaderProgram::build(const std::string& vs, const std::string& fs, std::string* why) {
    Renderer& device = Renderer::device();
    _handle = device.createProgram(vs, fs, why);
    // A failed build leaves no owner, so getUniformLocation answers -1 and reset has nothing to
    // release.
    _owner = _handle ? &device : nullptr;
    return _handle != 0;
}

int ShaderProgram::getUniformLocation(const std::string& name) const {
    return _owner && _handle ? _owner->getUniformLocation(_handle, name) : -1;
}

// The result is a copy, so programs created or destroyed while a caller walks it do not upset the
// iteration. It holds plain pointers and keeps no program alive.
std::vector<ShaderProgram*> ShaderProgram::livePrograms() { return {registry().begin(), registry().end()}; }

}  // namespace vex
