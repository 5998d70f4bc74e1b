#pragma once
// The GL ES 2 renderer: quads are batched into one draw call per run of
// commands that share texture, program, uniforms, blend and stencil state.
#include <cstdint>
#include <vector>

#include "engine/render/Renderer.h"

namespace vex {

class GlRenderer : public Renderer {
public:
    GlRenderer();
    ~GlRenderer() override;

    // Creates the GL objects; needs a current context.
    bool init();
    // After the context was lost and made anew: every texture, program and
    // buffer is built again, then "event_renderer_recreated" is sent when a
    // Director runs.
    void recreate();
    // Builds the textures and programs made before the current context (or
    // under an earlier one) again, in place.
    static void reloadSharedObjects();
    // Forgets every GL name without deleting it: its context is gone.
    static void forgetSharedObjects();

    bool isHeadless() const override { return false; }
    void beginFrame(const Projection& projection) override;
    void endFrame() override;
    void drawQuad(const QuadCommand& command) override;
    void drawTriangles(const TrianglesCommand& command) override;
    void pushStencil(bool inverted, float alphaThreshold) override;
    void applyStencil() override;
    bool isWritingStencil() const override { return _writingMask; }
    void popStencil() override;
    // Reads the back buffer: call after endFrame and before the swap.
    bool readPixels(int& width, int& height, std::vector<uint8_t>& rgba) override;
    int getDrawCalls() const override { return _lastDrawCalls; }
    int getDrawCallsInFrame() const override { return _drawCalls; }

    void setClearColor(float r, float g, float b, float a);
    const Projection& getProjection() const { return _projection; }

private:
    struct BatchKey {
        Texture2D* texture = nullptr;
        ShaderProgram* program = nullptr;
        const UniformMap* uniforms = nullptr;
        BlendFunc blend;
    };

    void flush();
    bool sameBatch(const BatchKey& key) const;
    void startBatch(const BatchKey& key);
    void createObjects();
    void bindState(const BatchKey& key);

    Projection _projection;
    float _mvp[16] = {};
    float _clear[4] = {0, 0, 0, 1};

    std::vector<QuadVertex> _vertices;
    std::vector<uint16_t> _indices;
    BatchKey _batch;
    bool _batchOpen = false;

    unsigned _vbo = 0;
    unsigned _ibo = 0;
    unsigned _white = 0;
    ShaderProgram* _maskProgram = nullptr;

    // Stencil levels: depth 1..8, one stencil bit each.
    int _stencilDepth = 0;
    bool _writingMask = false;
    float _maskThreshold = 1.f;

    int _drawCalls = 0;
    int _lastDrawCalls = 0;
};

}  // namespace vex
