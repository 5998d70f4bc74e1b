#include "engine/render/gl/GlRenderer.h"

#include "engine/core/base/Log.h"
#include "engine/media/ProgramCache.h"
#include "engine/media/ShaderProgram.h"
#include "engine/media/Texture2D.h"
#include "engine/render/gl/GlDevice.h"

#include <GLES2/gl2.h>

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

RefPtr<ShaderProgram>& maskProgramHolder() {
    static RefPtr<ShaderProgram> p;
    return p;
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
}

GlRenderer::~GlRenderer() {
    if (GlDevice::active()) {
        GLuint b[2] = {_vbo, _ibo};
        glDeleteBuffers(2, b);
        GLuint t = _white;
        glDeleteTextures(1, &t);
    }
}

bool GlRenderer::init() {
    if (!GlDevice::active()) return false;
    createObjects();
    return GlDevice::check("renderer init");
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

void GlRenderer::forgetSharedObjects() {
    for (ShaderProgram* p : ShaderProgram::livePrograms()) p->forgetGlObjects();
    for (Texture2D* t : Texture2D::liveTextures()) t->forgetGlObjects();
}

void GlRenderer::reloadSharedObjects() {
    GlDevice::nextGeneration();
    forgetSharedObjects();
    for (ShaderProgram* p : ShaderProgram::livePrograms()) p->rebuild();
    for (Texture2D* t : Texture2D::liveTextures()) t->reloadAfterContextLoss();
}

void GlRenderer::recreate() {
    _vbo = _ibo = _white = 0;
    reloadSharedObjects();
    createObjects();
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
    if (!program || !program->getProgram()) program = ProgramCache::getInstance().getDefaultProgram();
    glUseProgram(program->getProgram());
    if (program->getMvpLocation() >= 0) glUniformMatrix4fv(program->getMvpLocation(), 1, GL_FALSE, _mvp);
    if (program->getTextureLocation() >= 0) glUniform1i(program->getTextureLocation(), 0);
    if (!program->getDefaultUniforms().empty()) program->applyUniforms(program->getDefaultUniforms());
    if (key.uniforms && !_writingMask) program->applyUniforms(*key.uniforms);
    if (_writingMask) {
        int loc = program->getUniformLocation("u_alphaThreshold");
        // A threshold of 1 or more keeps the whole quad.
        if (loc >= 0) glUniform1f(loc, _maskThreshold >= 1.f ? -1.f : _maskThreshold);
    }
    GLuint tex = (key.texture && key.texture->getName()) ? key.texture->getName() : _white;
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
