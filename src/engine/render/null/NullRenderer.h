#pragma once
// Headless renderer: no GPU work, counts the commands of each frame.
#include "engine/render/Renderer.h"

namespace vex {

class NullRenderer : public Renderer {
public:
    bool isHeadless() const override { return true; }
    void beginFrame(const Projection& projection) override;
    void endFrame() override;
    void drawQuad(const QuadCommand& command) override;
    void drawTriangles(const TrianglesCommand& command) override;
    void pushStencil(bool inverted, float alphaThreshold) override;
    void applyStencil() override;
    void popStencil() override;
    bool readPixels(int& width, int& height, std::vector<uint8_t>& rgba) override;
    int getDrawCalls() const override { return _lastDrawCalls; }
    int getDrawCallsInFrame() const override { return _drawCalls; }

    const Projection& getProjection() const { return _projection; }
    int getQuadCount() const { return _lastQuads; }
    int getStencilDepth() const { return _stencilDepth; }

private:
    Projection _projection;
    int _drawCalls = 0;
    int _lastDrawCalls = 0;
    int _quads = 0;
    int _lastQuads = 0;
    int _stencilDepth = 0;
};

}  // namespace vex
