#include "engine/render/gl/GlRenderer.h"

#include "engine/core/base/Log.h"
#include "engine/media/ProgramCache.h"
#include "engine/media/ShaderProgram.h"
#include "engine/media/Texture2D.h"
#include "engine/render/gl/GlDevice.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace vex {
namespace {

// Quads per draw call before the 16-bit indices run out.
constexpr size_t kMaxVertices = 65532;

const char* kMaskFragment = R"(#version 100
precision mediump float;
varying vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float u_alphaThreshold;
void main() {
    vec4 c = v_color * texture2D(u_texture, v_texCoord);
    if (c.a <= u_alphaThreshold) discard;
    gl_FragColor = c;
}
)";

// Live GL renderers, so one that goes is never left as another's previous device.
std::vector<GlRenderer*>& liveRenderers() {
    static auto* r = new std::vector<GlRenderer*>();
    return *r;
}

RefPtr<ShaderProgram>& maskProgramHolder() {
    static RefPtr<ShaderProgram> p;
    return p;
}

GLuint compileShader(GLenum type, const std::string& source, std::string* why) {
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

void applyFilter(GLuint name, bool linear) {
    glBindTexture(GL_TEXTURE_2D, name);
    GLint f = linear ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

bool sameUniforms(const UniformMap* a, const UniformMap* b) {
    bool ea = !a || a->empty(), eb = !b || b->empty();
    if (ea || eb) return ea == eb;
    if (a == b) return true;
    if (a->size() != b->size()) return false;
    auto ib = b->begin();
    for (auto ia = a->begin(); ia != a->end(); ++ia, ++ib) {
        if (ia->first != ib->first || ia->second.type != ib->second.type || ia->second.i != ib->second.i ||
            std::memcmp(ia->second.f, ib->second.f, sizeof(ia->second.f)) != 0)
            return false;
    }
    return true;
}

}  // namespace

GlRenderer::GlRenderer() {
    _vertices.reserve(4096);
    liveRenderers().push_back(this);
}

GlRenderer::~GlRenderer() {
    if (GlDevice::active()) {
        GLuint b[2] = {_vbo, _ibo};
        glDeleteBuffers(2, b);
        GLuint t = _white;
        glDeleteTextures(1, &t);
        for (auto& [h, tex] : _textures) glDeleteTextures(1, &tex.name);
        for (auto& [h, prog] : _programs) glDeleteProgram(prog.name);
    }
    _textures.clear();
    _programs.clear();
    forgetOwnObjects();
    auto& live = liveRenderers();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    for (GlRenderer* other : live)
        if (other->_previousDevice == this) other->_previousDevice = _previousDevice;
    if (_isDevice && &Renderer::device() == this) {
        Renderer::setDevice(_previousDevice);
        if (auto* previous = dynamic_cast<GlRenderer*>(_previousDevice)) previous->adoptLiveObjects();
    }
}

bool GlRenderer::init() {
    if (!GlDevice::active()) return false;
    if (&Renderer::device() != this) {
        _previousDevice = &Renderer::device();
        if (_previousDevice->isHeadless()) _previousDevice = nullptr;
        Renderer::setDevice(this);
        _isDevice = true;
    }
    createObjects();
    adoptLiveObjects();
    return GlDevice::check("renderer init");
}

void GlRenderer::adoptLiveObjects() {
    for (ShaderProgram* p : ShaderProgram::livePrograms())
        if (p->getOwner() != this) p->rebuild();
    for (Texture2D* t : Texture2D::liveTextures())
        if (t->getOwner() != this) t->reload();
}

void GlRenderer::forgetOwnObjects() {
    for (ShaderProgram* p : ShaderProgram::livePrograms())
        if (p->getOwner() == this) p->forgetHandle();
    for (Texture2D* t : Texture2D::liveTextures())
        if (t->getOwner() == this) t->forgetHandle();
}

void GlRenderer::forgetAllGpuObjects() {
    for (ShaderProgram* p : ShaderProgram::livePrograms())
        if (p->getOwner() && !p->getOwner()->isHeadless()) p->forgetHandle();
    for (Texture2D* t : Texture2D::liveTextures())
        if (t->getOwner() && !t->getOwner()->isHeadless()) t->forgetHandle();
}

void GlRenderer::contextLost() {
    _textures.clear();
    _programs.clear();
    _vbo = _ibo = _white = 0;
    forgetOwnObjects();
}

TextureHandle GlRenderer::createTexture(int width, int height, const uint8_t* rgba, bool linear) {
    if (!GlDevice::active() || width <= 0 || height <= 0) return 0;
    GLuint n = 0;
    glGenTextures(1, &n);
    if (!n) return 0;
    TextureHandle h = _nextHandle++;
    _textures[h] = GlTexture{n, width, height};
    glBindTexture(GL_TEXTURE_2D, n);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    applyFilter(n, linear);
    GlDevice::check("texture upload");
    return h;
}

void GlRenderer::updateTexture(TextureHandle texture, int width, int height, const uint8_t* rgba) {
    auto it = _textures.find(texture);
    if (it == _textures.end() || !GlDevice::active() || width <= 0 || height <= 0) return;
    it->second.width = width;
    it->second.height = height;
    glBindTexture(GL_TEXTURE_2D, it->second.name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    GlDevice::check("texture update");
}

void GlRenderer::setTextureFilter(TextureHandle texture, bool linear) {
    auto it = _textures.find(texture);
    if (it == _textures.end() || !GlDevice::active()) return;
    applyFilter(it->second.name, linear);
}

void GlRenderer::releaseTexture(TextureHandle texture) {
    auto it = _textures.find(texture);
    if (it == _textures.end()) return;
    if (GlDevice::active()) glDeleteTextures(1, &it->second.name);
    _textures.erase(it);
}

bool GlRenderer::getTextureSize(TextureHandle texture, int& width, int& height) const {
    auto it = _textures.find(texture);
    if (it == _textures.end()) return false;
    width = it->second.width;
    height = it->second.height;
    return true;
}

unsigned GlRenderer::getTextureName(TextureHandle texture) const {
    auto it = _textures.find(texture);
    return it == _textures.end() ? 0 : it->second.name;
}

unsigned GlRenderer::getProgramName(ProgramHandle program) const {
    auto it = _programs.find(program);
    return it == _programs.end() ? 0 : it->second.name;
}

ProgramHandle GlRenderer::createProgram(const std::string& vsText, const std::string& fsText, std::string* why) {
    if (!GlDevice::active()) {
        if (why) *why = "no GL context";
        return 0;
    }
    GLuint vs = compileShader(GL_VERTEX_SHADER, vsText, why);
    if (!vs) return 0;
    GLuint fs = compileShader(GL_FRAGMENT_SHADER, fsText, why);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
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
        return 0;
    }
    GlProgram prog;
    prog.name = p;
    prog.mvp = glGetUniformLocation(p, "u_mvp");
    prog.texture = glGetUniformLocation(p, "u_texture");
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
        prog.locations[n] = glGetUniformLocation(p, name);
    }
    GlDevice::check("program build");
    ProgramHandle h = _nextHandle++;
    _programs[h] = std::move(prog);
    return h;
}

void GlRenderer::releaseProgram(ProgramHandle program) {
    auto it = _programs.find(program);
    if (it == _programs.end()) return;
    if (GlDevice::active()) glDeleteProgram(it->second.name);
    _programs.erase(it);
}

int GlRenderer::getUniformLocation(ProgramHandle program, const std::string& name) const {
    auto it = _programs.find(program);
    if (it == _programs.end()) return -1;
    auto loc = it->second.locations.find(name);
    return loc == it->second.locations.end() ? -1 : loc->second;
}

void GlRenderer::applyUniforms(const GlProgram& program, const UniformMap& uniforms) const {
    for (auto& [name, u] : uniforms) {
        auto it = program.locations.find(name);
        if (it == program.locations.end() || it->second < 0) continue;
        int loc = it->second;
        switch (u.type) {
            case UniformValue::Type::Int: glUniform1i(loc, u.i); break;
            case UniformValue::Type::Float: glUniform1f(loc, u.f[0]); break;
            case UniformValue::Type::Vec2: glUniform2f(loc, u.f[0], u.f[1]); break;
            case UniformValue::Type::Vec3: glUniform3f(loc, u.f[0], u.f[1], u.f[2]); break;
            case UniformValue::Type::Vec4: glUniform4f(loc, u.f[0], u.f[1], u.f[2], u.f[3]); break;
        }
    }
}

void GlRenderer::createObjects() {
    GLuint b[2] = {0, 0};
    glGenBuffers(2, b);
    _vbo = b[0];
    _ibo = b[1];
    _indices.resize(kMaxVertices / 4 * 6);
    for (size_t q = 0; q < kMaxVertices / 4; ++q) {
        uint16_t v = uint16_t(q * 4);
        uint16_t* i = &_indices[q * 6];
        i[0] = v; i[1] = uint16_t(v + 1); i[2] = uint16_t(v + 2);
        i[3] = uint16_t(v + 2); i[4] = uint16_t(v + 1); i[5] = uint16_t(v + 3);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(_indices.size() * sizeof(uint16_t)), _indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(kMaxVertices * sizeof(QuadVertex)), nullptr, GL_DYNAMIC_DRAW);

    GLuint t = 0;
    glGenTextures(1, &t);
    _white = t;
    const uint8_t white[4] = {255, 255, 255, 255};
    glBindTexture(GL_TEXTURE_2D, _white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    auto& mask = maskProgramHolder();
    if (!mask)
        mask = ShaderProgram::createWithSources(ShaderProgram::defaultVertexSource(), kMaskFragment);
    _maskProgram = mask.get();
    ProgramCache::getInstance().getDefaultProgram();
}

void GlRenderer::recreate() {
    contextLost();
    createObjects();
    adoptLiveObjects();
    GlDevice::check("renderer recreate");
}

void GlRenderer::setClearColor(float r, float g, float b, float a) {
    _clear[0] = r;
    _clear[1] = g;
    _clear[2] = b;
    _clear[3] = a;
}

void GlRenderer::beginFrame(const Projection& projection) {
    _projection = projection;
    _drawCalls = 0;
    _stencilDepth = 0;
    _writingMask = false;
    _batchOpen = false;
    _vertices.clear();

    float w = projection.designSize.width > 0 ? projection.designSize.width : 1.f;
    float h = projection.designSize.height > 0 ? projection.designSize.height : 1.f;
    std::memset(_mvp, 0, sizeof(_mvp));
    _mvp[0] = 2.f / w;
    _mvp[5] = 2.f / h;
    _mvp[10] = -1.f;
    _mvp[12] = -1.f;
    _mvp[13] = -1.f;
    _mvp[15] = 1.f;

    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, GLsizei(projection.frameSize.width), GLsizei(projection.frameSize.height));
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xff);
    glClearColor(0, 0, 0, 1);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    const Rect& v = projection.viewport;
    glViewport(GLint(v.origin.x), GLint(v.origin.y), GLsizei(v.size.width), GLsizei(v.size.height));
    glEnable(GL_SCISSOR_TEST);
    glScissor(GLint(v.origin.x), GLint(v.origin.y), GLsizei(v.size.width), GLsizei(v.size.height));
    glClearColor(_clear[0], _clear[1], _clear[2], _clear[3]);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_BLEND);

    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), reinterpret_cast<void*>(offsetof(QuadVertex, x)));
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(QuadVertex),
                          reinterpret_cast<void*>(offsetof(QuadVertex, color)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), reinterpret_cast<void*>(offsetof(QuadVertex, u)));
    glActiveTexture(GL_TEXTURE0);
}

void GlRenderer::endFrame() {
    flush();
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
    _stencilDepth = 0;
    _lastDrawCalls = _drawCalls;
    GlDevice::check("frame");
}

bool GlRenderer::sameBatch(const BatchKey& key) const {
    return _batchOpen && _batch.texture == key.texture && _batch.program == key.program && _batch.blend == key.blend &&
           sameUniforms(_batch.uniforms, key.uniforms);
}

void GlRenderer::startBatch(const BatchKey& key) {
    flush();
    _batch = key;
    _batchOpen = true;
}

void GlRenderer::drawQuad(const QuadCommand& c) {
    BatchKey key{c.texture, c.program, c.uniforms, c.blend};
    if (!sameBatch(key) || _vertices.size() + 4 > kMaxVertices) startBatch(key);
    _vertices.insert(_vertices.end(), c.vertices, c.vertices + 4);
}

void GlRenderer::drawTriangles(const TrianglesCommand& c) {
    if (!c.vertices || !c.indices || c.vertexCount <= 0 || c.indexCount <= 0 || size_t(c.vertexCount) > kMaxVertices)
        return;
    flush();
    BatchKey key{c.texture, c.program, c.uniforms, c.blend};
    bindState(key);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(size_t(c.vertexCount) * sizeof(QuadVertex)), c.vertices, GL_STREAM_DRAW);
    // Indices of the command go through a client-side array: the quad
    // index buffer stays bound for the batches.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    std::vector<uint16_t> safe;
    safe.reserve(size_t(c.indexCount));
    for (int i = 0; i < c.indexCount; ++i)
        if (c.indices[i] < c.vertexCount) safe.push_back(c.indices[i]);
    glDrawElements(GL_TRIANGLES, GLsizei(safe.size() / 3 * 3), GL_UNSIGNED_SHORT, safe.data());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    ++_drawCalls;
}

void GlRenderer::bindState(const BatchKey& key) {
    ShaderProgram* program = _writingMask ? _maskProgram : key.program;
    auto found = program && program->getOwner() == this ? _programs.find(program->getHandle()) : _programs.end();
    if (found == _programs.end()) {
        program = ProgramCache::getInstance().getDefaultProgram();
        found = program && program->getOwner() == this ? _programs.find(program->getHandle()) : _programs.end();
    }
    if (found == _programs.end()) {
        glUseProgram(0);
        return;
    }
    const GlProgram& gp = found->second;
    glUseProgram(gp.name);
    if (gp.mvp >= 0) glUniformMatrix4fv(gp.mvp, 1, GL_FALSE, _mvp);
    if (gp.texture >= 0) glUniform1i(gp.texture, 0);
    if (!program->getDefaultUniforms().empty()) applyUniforms(gp, program->getDefaultUniforms());
    if (key.uniforms && !_writingMask) applyUniforms(gp, *key.uniforms);
    if (_writingMask) {
        auto loc = gp.locations.find("u_alphaThreshold");
        // A threshold of 1 or more keeps the whole quad.
        if (loc != gp.locations.end() && loc->second >= 0)
            glUniform1f(loc->second, _maskThreshold >= 1.f ? -1.f : _maskThreshold);
    }
    GLuint tex = _white;
    if (key.texture && key.texture->getOwner() == this) {
        GLuint name = getTextureName(key.texture->getHandle());
        if (name) tex = name;
    }
    glBindTexture(GL_TEXTURE_2D, tex);
    if (key.blend == BlendFunc::DISABLE) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        glBlendFunc(key.blend.src, key.blend.dst);
    }
}

void GlRenderer::flush() {
    if (!_batchOpen || _vertices.empty()) {
        _vertices.clear();
        return;
    }
    bindState(_batch);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    // A fresh store each batch, so the driver never waits on the last draw.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(_vertices.size() * sizeof(QuadVertex)), _vertices.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, GLsizei(_vertices.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
    ++_drawCalls;
    _vertices.clear();
}

void GlRenderer::pushStencil(bool inverted, float alphaThreshold) {
    flush();
    _batchOpen = false;
    if (_stencilDepth >= 8) {
        // Out of stencil bits: the inner mask is not drawn, the outer clips hold.
        Log::warn("clipping nested deeper than 8 levels; inner clip ignored");
        ++_stencilDepth;
        glStencilMask(0);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        _writingMask = true;
        _maskThreshold = alphaThreshold;
        return;
    }
    ++_stencilDepth;
    GLuint bit = 1u << (_stencilDepth - 1);
    glEnable(GL_STENCIL_TEST);
    glStencilMask(bit);
    glClearStencil(inverted ? 0xff : 0);
    glClear(GL_STENCIL_BUFFER_BIT);
    glStencilFunc(GL_NEVER, inverted ? 0 : bit, bit);
    glStencilOp(GL_REPLACE, GL_KEEP, GL_KEEP);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    _writingMask = true;
    _maskThreshold = alphaThreshold;
}

void GlRenderer::applyStencil() {
    flush();
    _batchOpen = false;
    _writingMask = false;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    int depth = _stencilDepth > 8 ? 8 : _stencilDepth;
    if (depth <= 0) return;
    GLuint bits = (1u << depth) - 1;
    glStencilMask(0);
    glStencilFunc(GL_EQUAL, bits, bits);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void GlRenderer::popStencil() {
    flush();
    _batchOpen = false;
    _writingMask = false;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (_stencilDepth > 0) --_stencilDepth;
    int depth = _stencilDepth > 8 ? 8 : _stencilDepth;
    if (depth == 0) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    GLuint bits = (1u << depth) - 1;
    glStencilMask(0);
    glStencilFunc(GL_EQUAL, bits, bits);
}

bool GlRenderer::readPixels(int& width, int& height, std::vector<uint8_t>& rgba) {
    width = int(_projection.frameSize.width);
    height = int(_projection.frameSize.height);
    if (width <= 0 || height <= 0 || !GlDevice::active()) {
        width = height = 0;
        rgba.clear();
        return false;
    }
    std::vector<uint8_t> raw(size_t(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    rgba.resize(raw.size());
    size_t row = size_t(width) * 4;
    for (int y = 0; y < height; ++y) std::memcpy(&rgba[size_t(y) * row], &raw[size_t(height - 1 - y) * row], row);
    // The screen shows no transparency.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return GlDevice::check("read pixels");
}

}  // namespace vex
