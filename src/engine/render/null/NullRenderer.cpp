#include "engine/render/null/NullRenderer.h"

namespace vex {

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

void NullRenderer::drawTriangles(const TrianglesCommand&) { ++_drawCalls; }

void NullRenderer::pushStencil(bool, float) { ++_stencilDepth; }

void NullRenderer::applyStencil() {}

void NullRenderer::popStencil() {
    if (_stencilDepth > 0) --_stencilDepth;
}

bool NullRenderer::readPixels(int& width, int& height, std::vector<uint8_t>& rgba) {
    width = 0;
    height = 0;
    rgba.clear();
    return false;
}

}  // namespace vex
