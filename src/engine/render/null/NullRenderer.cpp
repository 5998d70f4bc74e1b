/*
 * Stands in for a GPU by bookkeeping alone: texture sizes in a map, counters for draws and quads,
 * and a stencil depth. beginFrame clears the running counters, draw calls raise them, and endFrame
 * copies them to where the getters for the last frame look.
 */
#include "engine/render/null/NullRenderer.h"

namespace vex {

TextureHandle NullRenderer::createTexture(int width, int height, const uint8_t*, bool) {
    // Handle 0 means failure, so an empty size takes no number.
    if (width <= 0 || height <= 0) return 0;
    TextureHandle h = _nextHandle++;
    _textures[h] = TextureSize{width, height};
    return h;
}

void NullRenderer::updateTexture(TextureHandle texture, int width, int height, const uint8_t*) {
    auto it = _textures.find(texture);
    // An unknown handle is ignored; no entry is made for it.
    if (it != _textures.end()) it->second = TextureSize{width, height};
}

bool NullRenderer::getTextureSize(TextureHandle texture, int& width, int& height) const {
    auto it = _textures.find(texture);
    if (it == _textures.end()) return false;
    width = it->second.width;
    height = it->second.height;
    return true;
}

ProgramHandle NullRenderer::createProgram(const std::string&, const std::string&, std::string*) {
    // Programs and textures draw from one counter: after texture 1, the next program is 2.
    return _nextHandle++;
}

void NullRenderer::beginFrame(const Projection& projection) {
    _projection = projection;
    _drawCalls = 0;
    _quads = 0;
    _stencilDepth = 0;
}

void NullRenderer::endFrame() {
    _lastDrawCalls = _drawCalls;
    _lastQuads = _quads;
}

void NullRenderer::drawQuad(const QuadCommand&) {
    ++_drawCalls;
    ++_quads;
}

void NullRenderer::drawQuads(const QuadCommand*, size_t count) {
    // No batching is imitated: 5 quads add 5 draw calls as well as 5 quads.
    _drawCalls += static_cast<int>(count);
    _quads += static_cast<int>(count);
}

void NullRenderer::drawTriangles(const TrianglesCommand&) { ++_drawCalls; }

void NullRenderer::pushStencil(bool, float) { ++_stencilDepth; }

void NullRenderer::applyStencil() {}

void NullRenderer::popStencil() {
    // An extra pop leaves the depth at 0.
    if (_stencilDepth > 0) --_stencilDepth;
}

bool NullRenderer::readPixels(int& width, int& height, std::vector<uint8_t>& rgba) {
    width = 0;
    height = 0;
    rgba.clear();
    return false;
}

}  // namespace vex
