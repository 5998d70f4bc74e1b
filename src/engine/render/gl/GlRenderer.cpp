/*
 * Draws quads and triangles with GL ES 2, gathering quads into batches so that one draw call can
 * cover many. Between beginFrame and endFrame, drawQuad collects vertices; flush groups them by
 * batch, uploads and draws them, and runs before triangles and stencil calls so that the drawing
 * order holds. Textures and programs live in maps under handles, apart from their GL names. init
 * comes first: it makes this renderer the device and takes over live textures and programs. After
 * a lost context, recreate builds new GL objects and does the same.
 */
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
// Room for a triangles command's indices at first; the buffer grows for a larger one.
constexpr size_t kTriangleIndexRoom = 4096;

// Draws the shape of a clip mask: a discarded pixel leaves the stencil alone. Equality counts, so
// a threshold of 0 drops just the fully transparent pixels, and 0.5 drops alpha 0.5 as well.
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

// GL's default minifying filter expects mipmaps, which are not made here; without these settings
// the texture would be incomplete and sample as black. GL ES 2 also demands clamping for sizes
// that are not powers of two. Leaves the texture bound.
void applyFilter(GLuint name, bool linear) {
    glBindTexture(GL_TEXTURE_2D, name);
    GLint f = linear ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Compares by content, so commands with separate but equal maps can share a batch; null and empty
// count as the same. Both maps are sorted by name, so walking them side by side pairs the entries.
// Floats are compared by their bytes: 0 and -0 differ, which costs a batch but not the picture.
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
        glDeleteBuffers(kVertexBuffers, _vbos);
        GLuint b[2] = {_ibo, _triangleIbo};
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
    // Takes this renderer out of the chain: if B followed A and C followed B, removing B makes A
    // the previous device of C.
    for (GlRenderer* other : live)
        if (other->_previousDevice == this) other->_previousDevice = _previousDevice;
    // Only the current device hands over. The previous one is set before it adopts objects,
    // because the device is the renderer that makes textures and programs.
    if (_isDevice && &Renderer::device() == this) {
        Renderer::setDevice(_previousDevice);
        if (auto* previous = dynamic_cast<GlRenderer*>(_previousDevice)) previous->adoptLiveObjects();
    }
}

bool GlRenderer::init() {
    if (!GlDevice::active()) return false;
    // A renderer that is the device already must not record itself as its own predecessor. A
    // headless predecessor is stored as null, which setDevice takes to mean the null device.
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

// Has each live program and texture that this renderer does not own made anew; those it owns keep
// their handles.
void GlRenderer::adoptLiveObjects() {
    for (ShaderProgram* p : ShaderProgram::livePrograms())
        if (p->getOwner() != this) p->rebuild();
    for (Texture2D* t : Texture2D::liveTextures())
        if (t->getOwner() != this) t->reload();
}

// Makes live objects drop the handles this renderer gave them. The version is bumped so that quads
// kept from earlier count as stale.
void GlRenderer::forgetOwnObjects() {
    Renderer::resourcesChanged();
    for (ShaderProgram* p : ShaderProgram::livePrograms())
        if (p->getOwner() == this) p->forgetHandle();
    for (Texture2D* t : Texture2D::liveTextures())
        if (t->getOwner() == this) t->forgetHandle();
}

// Unlike forgetOwnObjects, this covers the objects of every GPU renderer; those owned by a
// headless one keep their handles, which depend on no context.
void GlRenderer::forgetAllGpuObjects() {
    Renderer::resourcesChanged();
    for (ShaderProgram* p : ShaderProgram::livePrograms())
        if (p->getOwner() && !p->getOwner()->isHeadless()) p->forgetHandle();
    for (Texture2D* t : Texture2D::liveTextures())
        if (t->getOwner() && !t->getOwner()->isHeadless()) t->forgetHandle();
}

// Deletes nothing through GL, as the names died with their context. Zeroing them keeps the
// destructor from deleting objects that a new context has since given the same names.
void GlRenderer::contextLost() {
    _textures.clear();
    _programs.clear();
    for (unsigned& b : _vbos) b = 0;
    _ibo = _triangleIbo = _white = 0;
    forgetOwnObjects();
}

TextureHandle GlRenderer::createTexture(int width, int height, const uint8_t* rgba, bool linear) {
    if (!GlDevice::active() || width <= 0 || height <= 0) return 0;
    GLuint n = 0;
    glGenTextures(1, &n);
    if (!n) return 0;
    // Textures and programs take handles from one rising counter, so a released handle is not soon
    // given to a newer object, as GL names can be.
    TextureHandle h = _nextHandle++;
    _textures[h] = GlTexture{n, width, height};
    glBindTexture(GL_TEXTURE_2D, n);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    applyFilter(n, linear);
    GlDevice::check("texture upload");
    return h;
}

// Specifies the storage anew, so the size may change while handle, GL name and filter stay. An
// unknown handle, a missing context or a size below 1 leaves the texture as it was.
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
    // Slots take effect only when bound before linking. They must match the numbers in
    // pointAttributes and beginFrame: 0 position, 1 colour, 2 texture coordinates.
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
        // GL reports an array by its first element: u_tint[0] is stored as u_tint, so callers look
        // it up by the plain name.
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

// Sets values on the program in use, so glUseProgram must come first. Names the program lacks are
// passed over.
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
    _ibo = b[0];
    _triangleIbo = b[1];
    glGenBuffers(kVertexBuffers, _vbos);
    _vboIndex = 0;
    _vboUsed = 0;
    // Quad indices never change, so they are written once for the largest flush: 65532 / 4 = 16383
    // quads, 98298 indices. Quad 1 starts at vertex 4 and gets 4, 5, 6 and 6, 5, 7. The highest
    // index is 65531, which fits in 16 bits.
    std::vector<uint16_t> corners(kMaxVertices / 4 * 6);
    for (size_t q = 0; q < kMaxVertices / 4; ++q) {
        uint16_t v = uint16_t(q * 4);
        uint16_t* i = &corners[q * 6];
        i[0] = v; i[1] = uint16_t(v + 1); i[2] = uint16_t(v + 2);
        i[3] = uint16_t(v + 2); i[4] = uint16_t(v + 1); i[5] = uint16_t(v + 3);
    }
    _triangleIndexRoom = kTriangleIndexRoom;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _triangleIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(_triangleIndexRoom * sizeof(uint16_t)), nullptr, GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(corners.size() * sizeof(uint16_t)), corners.data(), GL_STATIC_DRAW);
    for (unsigned vbo : _vbos) {
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(kMaxVertices * sizeof(QuadVertex)), nullptr, GL_DYNAMIC_DRAW);
    }
    _triangleIndices.reserve(kTriangleIndexRoom);

    // Quads without a texture sample this white pixel, so a shader that multiplies texture and
    // vertex colour gives the plain colour.
    GLuint t = 0;
    glGenTextures(1, &t);
    _white = t;
    const uint8_t white[4] = {255, 255, 255, 255};
    glBindTexture(GL_TEXTURE_2D, _white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    // An existing mask program is kept; adoptLiveObjects, which both callers run next, renews live
    // programs this renderer does not own.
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
    _vertices.clear();
    _quadBatch.clear();
    _batches.clear();

    // The matrix is column-major and maps design coordinates to -1..1 from the bottom left: x' =
    // 2x / w - 1. For a width of 960, x = 0 gives -1, 480 gives 0 and 960 gives 1. A size of 0
    // counts as 1 to avoid dividing by zero.
    float w = projection.designSize.width > 0 ? projection.designSize.width : 1.f;
    float h = projection.designSize.height > 0 ? projection.designSize.height : 1.f;
    std::memset(_mvp, 0, sizeof(_mvp));
    _mvp[0] = 2.f / w;
    _mvp[5] = 2.f / h;
    _mvp[10] = -1.f;
    _mvp[12] = -1.f;
    _mvp[13] = -1.f;
    _mvp[15] = 1.f;

    // glClear obeys the scissor and the write masks, so these are opened before the whole frame is
    // cleared to black. The scissor then limits the clear colour and the frame's draws to the
    // design area.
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

    // Each frame writes into the next buffer, so the driver need not wait
    // for the last frame's draws before the first write.
    _vboIndex = (_vboIndex + 1) % kVertexBuffers;
    _vboUsed = 0;
    glBindBuffer(GL_ARRAY_BUFFER, _vbos[_vboIndex]);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glActiveTexture(GL_TEXTURE0);
}

void GlRenderer::endFrame() {
    // Must come before the tests are turned off, or the last quads would be drawn without their
    // clipping.
    flush();
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
    _stencilDepth = 0;
    _lastDrawCalls = _drawCalls;
    GlDevice::check("frame");
}

bool GlRenderer::sameKey(const BatchKey& a, const BatchKey& b) {
    return a.texture == b.texture && a.program == b.program && a.blend == b.blend && sameUniforms(a.uniforms, b.uniforms);
}

void GlRenderer::drawQuad(const QuadCommand& c) {
    // Room is made first because a flush empties _batches, which would invalidate a batch already
    // chosen. The limit also keeps a flush within the fixed index buffer.
    if (_vertices.size() + 4 > kMaxVertices) flush();
    BatchKey key{c.texture, c.program, c.uniforms, c.blend};
    const QuadVertex* v = c.vertices;
    float minX = std::min(std::min(v[0].x, v[1].x), std::min(v[2].x, v[3].x));
    float maxX = std::max(std::max(v[0].x, v[1].x), std::max(v[2].x, v[3].x));
    float minY = std::min(std::min(v[0].y, v[1].y), std::min(v[2].y, v[3].y));
    float maxY = std::max(std::max(v[0].y, v[1].y), std::max(v[2].y, v[3].y));
    // The quad joins the latest batch of its state unless it overlaps
    // something drawn after that batch: quads that share no pixel may be
    // drawn in either order, so the picture stays the same.
    int target = -1;
    const int last = int(_batches.size()) - 1;
    // Searches back from the newest batch, through at most kLookBack of them. With batches A and B
    // and a new quad in A's state, the quad joins A if it clears B's box; if it overlaps B it must
    // be drawn after B, so it opens a new batch.
    for (int j = last; j >= 0 && last - j < kLookBack; --j) {
        const Batch& b = _batches[size_t(j)];
        if (sameKey(b.key, key)) {
            target = j;
            break;
        }
        // Boxes that merely share an edge do not overlap, so neighbouring tiles can pass each
        // other. A batch's box includes the gaps between its quads, so the search may stop sooner
        // than needed, at the cost of a batch.
        if (minX < b.maxX && b.minX < maxX && minY < b.maxY && b.minY < maxY) break;
    }
    if (target < 0) {
        _batches.push_back(Batch{key, minX, minY, maxX, maxY, 0, 0});
        target = last + 1;
    }
    Batch& b = _batches[size_t(target)];
    b.minX = std::min(b.minX, minX);
    b.minY = std::min(b.minY, minY);
    b.maxX = std::max(b.maxX, maxX);
    b.maxY = std::max(b.maxY, maxY);
    ++b.quads;
    _vertices.insert(_vertices.end(), v, v + 4);
    _quadBatch.push_back(uint32_t(target));
}

void GlRenderer::drawTriangles(const TrianglesCommand& c) {
    if (!c.vertices || !c.indices || c.vertexCount <= 0 || c.indexCount <= 0 || size_t(c.vertexCount) > kMaxVertices)
        return;
    flush();
    // Indices that name no vertex of the command are dropped.
    _triangleIndices.clear();
    for (int i = 0; i < c.indexCount; ++i)
        if (c.indices[i] < c.vertexCount) _triangleIndices.push_back(c.indices[i]);
    // Only whole triangles are drawn: 8 indices give 8 / 3 * 3 = 6.
    const size_t drawn = _triangleIndices.size() / 3 * 3;
    if (drawn == 0) return;
    BatchKey key{c.texture, c.program, c.uniforms, c.blend};
    bindState(key);
    pointAttributes(uploadVertices(c.vertices, size_t(c.vertexCount)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _triangleIbo);
    if (drawn > _triangleIndexRoom) {
        _triangleIndexRoom = drawn;
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(drawn * sizeof(uint16_t)), _triangleIndices.data(),
                     GL_DYNAMIC_DRAW);
    } else {
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, GLsizeiptr(drawn * sizeof(uint16_t)), _triangleIndices.data());
    }
    glDrawElements(GL_TRIANGLES, GLsizei(drawn), GL_UNSIGNED_SHORT, nullptr);
    // flush draws from whatever index buffer is bound and counts on the quad one.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    ++_drawCalls;
}

// Appends to the current buffer and returns the place of the first vertex. If the rest does not
// fit, it starts the next buffer: with 60000 used, 6000 more would pass 65532, so they go to place
// 0 there. count must not exceed kMaxVertices, which both callers ensure.
size_t GlRenderer::uploadVertices(const QuadVertex* vertices, size_t count) {
    if (_vboUsed + count > kMaxVertices) {
        _vboIndex = (_vboIndex + 1) % kVertexBuffers;
        _vboUsed = 0;
    }
    glBindBuffer(GL_ARRAY_BUFFER, _vbos[_vboIndex]);
    const size_t first = _vboUsed;
    glBufferSubData(GL_ARRAY_BUFFER, GLintptr(first * sizeof(QuadVertex)), GLsizeiptr(count * sizeof(QuadVertex)),
                    vertices);
    _vboUsed += count;
    return first;
}

// GL ES 2 draws take no base vertex, so the pointers move instead and indices start at 0 for each
// draw. The pointers refer to the vertex buffer bound at this moment, so uploadVertices has to run
// first.
void GlRenderer::pointAttributes(size_t firstVertex) {
    const size_t offset = firstVertex * sizeof(QuadVertex);
    auto at = [offset](size_t field) { return reinterpret_cast<void*>(offset + field); };
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), at(offsetof(QuadVertex, x)));
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(QuadVertex), at(offsetof(QuadVertex, color)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), at(offsetof(QuadVertex, u)));
}

void GlRenderer::bindState(const BatchKey& key) {
    ShaderProgram* program = _writingMask ? _maskProgram : key.program;
    // Handles belong to one renderer and may name something else in another, so the owner is
    // checked before the lookup. A program not found here gives way to the default one.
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
    // Defaults go first so that the command's own values override them. While a mask is written
    // the command's uniforms are left out, as the mask program replaces the command's own.
    if (!program->getDefaultUniforms().empty()) applyUniforms(gp, program->getDefaultUniforms());
    if (key.uniforms && !_writingMask) applyUniforms(gp, *key.uniforms);
    if (_writingMask) {
        auto loc = gp.locations.find("u_alphaThreshold");
        // A threshold of 1 or more keeps the whole quad.
        if (loc != gp.locations.end() && loc->second >= 0)
            glUniform1f(loc->second, _maskThreshold >= 1.f ? -1.f : _maskThreshold);
    }
    // White also stands in for a texture that another renderer owns or whose handle is unknown
    // here.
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
    if (_batches.empty() || _vertices.empty()) {
        _vertices.clear();
        _quadBatch.clear();
        _batches.clear();
        return;
    }
    const QuadVertex* data = _vertices.data();
    // A single batch has its quads in order already and starts at 0, so it needs no copy.
    if (_batches.size() > 1) {
        // Each batch's quads side by side, in the order they came.
        size_t at = 0;
        // Turns counts into start places, then reuses quads as the write position. Counts 2 and 1
        // give starts 0 and 2, so quads of batches 0, 1, 0 land in places 0, 2, 1. After the copy
        // each count is back at its value, which the draw loop needs.
        for (Batch& b : _batches) {
            b.first = at;
            at += b.quads;
            b.quads = 0;
        }
        _staging.resize(_vertices.size());
        for (size_t q = 0; q < _quadBatch.size(); ++q) {
            Batch& b = _batches[_quadBatch[q]];
            std::memcpy(&_staging[(b.first + b.quads++) * 4], &_vertices[q * 4], 4 * sizeof(QuadVertex));
        }
        data = _staging.data();
    }
    const size_t base = uploadVertices(data, _vertices.size());
    for (const Batch& b : _batches) {
        bindState(b.key);
        pointAttributes(base + b.first * 4);
        glDrawElements(GL_TRIANGLES, GLsizei(b.quads * 6), GL_UNSIGNED_SHORT, nullptr);
        ++_drawCalls;
    }
    _vertices.clear();
    _quadBatch.clear();
    _batches.clear();
}

void GlRenderer::pushStencil(bool inverted, float alphaThreshold) {
    flush();
    if (_stencilDepth >= 8) {
        // Out of stencil bits: the inner mask is not drawn, the outer clips hold.
        Log::warn("clipping nested deeper than 8 levels; inner clip ignored");
        // Counted all the same, so that the matching popStencil brings the depth back in step.
        // With both write masks shut, the shape leaves no trace.
        ++_stencilDepth;
        glStencilMask(0);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        _writingMask = true;
        _maskThreshold = alphaThreshold;
        return;
    }
    ++_stencilDepth;
    // Each level owns one bit: depth 1 uses 1, depth 3 uses 4. The write mask confines the clear
    // and the draws to that bit, so the outer masks stay intact.
    GLuint bit = 1u << (_stencilDepth - 1);
    glEnable(GL_STENCIL_TEST);
    glStencilMask(bit);
    glClearStencil(inverted ? 0xff : 0);
    glClear(GL_STENCIL_BUFFER_BIT);
    // The test fails for every pixel, so each one drawn replaces the level's bit with the
    // reference. Normally the bit starts at 0 and shapes set it; inverted, it starts at 1 and
    // shapes clear it.
    glStencilFunc(GL_NEVER, inverted ? 0 : bit, bit);
    glStencilOp(GL_REPLACE, GL_KEEP, GL_KEEP);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    _writingMask = true;
    _maskThreshold = alphaThreshold;
}

void GlRenderer::applyStencil() {
    flush();
    _writingMask = false;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    int depth = _stencilDepth > 8 ? 8 : _stencilDepth;
    if (depth <= 0) return;
    // The bits of all open levels must be set, which intersects the masks: depth 3 gives (1 << 3)
    // - 1 = 7. The write mask of 0 keeps clipped draws from altering them.
    GLuint bits = (1u << depth) - 1;
    glStencilMask(0);
    glStencilFunc(GL_EQUAL, bits, bits);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void GlRenderer::popStencil() {
    flush();
    _writingMask = false;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (_stencilDepth > 0) --_stencilDepth;
    int depth = _stencilDepth > 8 ? 8 : _stencilDepth;
    if (depth == 0) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    // The popped level's bit may keep its old contents: the test no longer looks at it, and the
    // next push to that depth clears it.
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
    // GL gives the bottom row first, so the rows are turned over: with a height of 3, row 0 comes
    // from raw row 2.
    for (int y = 0; y < height; ++y) std::memcpy(&rgba[size_t(y) * row], &raw[size_t(height - 1 - y) * row], row);
    // The screen shows no transparency.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return GlDevice::check("read pixels");
}

}  // namespace vex
