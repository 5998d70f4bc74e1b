#include "engine/media/ShaderProgram.h"

#include "engine/core/base/Log.h"
#include "engine/media/MediaFiles.h"
#include "engine/render/gl/GlDevice.h"

#include <GLES2/gl2.h>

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

GLuint compile(GLenum type, const std::string& source, std::string* why) {
    GLuint s = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        std::string log(size_t(len > 0 ? len : 1), '\0');
        glGetShaderInfoLog(s, len, nullptr, log.data());
        if (why) *why = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.c_str();
        glDeleteShader(s);
        return 0;
    }
    return s;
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
    if (_program && GlDevice::active()) glDeleteProgram(_program);
    _program = 0;
    _locations.clear();
    _mvpLocation = _textureLocation = -1;
}

void ShaderProgram::forgetGlObjects() {
    _program = 0;
    _locations.clear();
    _mvpLocation = _textureLocation = -1;
}

bool ShaderProgram::rebuild() {
    reset();
    _fallback = false;
    if (_vertexSource.empty() || _fragmentSource.empty()) {
        _fallback = true;
        if (GlDevice::active()) build(kVertex, kFragment, nullptr);
        return false;
    }
    if (!GlDevice::active()) return true;
    std::string why;
    if (build(_vertexSource, _fragmentSource, &why)) return true;
    Log::error("shader program failed, using the default program: " + why);
    _fallback = true;
    build(kVertex, kFragment, nullptr);
    return false;
}

bool ShaderProgram::build(const std::string& vsText, const std::string& fsText, std::string* why) {
    GLuint vs = compile(GL_VERTEX_SHADER, vsText, why);
    if (!vs) return false;
    GLuint fs = compile(GL_FRAGMENT_SHADER, fsText, why);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glBindAttribLocation(p, 0, "a_position");
    glBindAttribLocation(p, 1, "a_color");
    glBindAttribLocation(p, 2, "a_texCoord");
    glLinkProgram(p);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
        std::string log(size_t(len > 0 ? len : 1), '\0');
        glGetProgramInfoLog(p, len, nullptr, log.data());
        if (why) *why = std::string("link: ") + log.c_str();
        glDeleteProgram(p);
        return false;
    }
    _program = p;
    _mvpLocation = glGetUniformLocation(p, "u_mvp");
    _textureLocation = glGetUniformLocation(p, "u_texture");
    GLint count = 0;
    glGetProgramiv(p, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char name[128];
        GLsizei len = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(p, GLuint(i), sizeof(name), &len, &size, &type, name);
        std::string n(name, size_t(len));
        if (n.size() > 3 && n.compare(n.size() - 3, 3, "[0]") == 0) n.resize(n.size() - 3);
        _locations[n] = glGetUniformLocation(p, name);
    }
    GlDevice::check("program build");
    return true;
}

int ShaderProgram::getUniformLocation(const std::string& name) const {
    auto it = _locations.find(name);
    return it == _locations.end() ? -1 : it->second;
}

void ShaderProgram::applyUniforms(const UniformMap& uniforms) const {
    for (auto& [name, u] : uniforms) {
        int loc = getUniformLocation(name);
        if (loc < 0) continue;
        switch (u.type) {
            case UniformValue::Type::Int: glUniform1i(loc, u.i); break;
            case UniformValue::Type::Float: glUniform1f(loc, u.f[0]); break;
            case UniformValue::Type::Vec2: glUniform2f(loc, u.f[0], u.f[1]); break;
            case UniformValue::Type::Vec3: glUniform3f(loc, u.f[0], u.f[1], u.f[2]); break;
            case UniformValue::Type::Vec4: glUniform4f(loc, u.f[0], u.f[1], u.f[2], u.f[3]); break;
        }
    }
}

std::vector<ShaderProgram*> ShaderProgram::livePrograms() { return {registry().begin(), registry().end()}; }

}  // namespace vex
