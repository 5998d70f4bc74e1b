#pragma once
// The GL ES 2 renderer: quads are batched into one draw call per set of
// commands that share texture, program, uniforms and blend, between stencil
// changes. A quad joins an earlier batch of its state when it overlaps
// nothing drawn since, so the picture is that of drawing in order. Vertices
// go into a few buffers made once, one upload per run of batches; quads
// share one index buffer of fixed corners.
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"

namespace vex {

class GlRenderer : public Renderer {
public:
    GlRenderer();
    ~GlRenderer() override;

    // Creates the GL objects; needs a current context. The renderer becomes
    // the device and builds every live texture and program again on itself.
    bool init();
    // After the context was lost and made anew: every texture, program and
    // buffer is built again.
    void recreate();
    // Builds every live texture and program again on this renderer, in place.
    void adoptLiveObjects();
    // Forgets every GL object without deleting it: the context is gone.
    void contextLost();
    // Every live texture and program made by a GL renderer forgets its
    // handle: the context is about to go.
    static void forgetAllGpuObjects();

    bool isHeadless() const override { return false; }
    TextureHandle createTexture(int width, int height, const uint8_t* rgba, bool linear) override;
    void updateTexture(TextureHandle texture, int width, int height, const uint8_t* rgba) override;
    void setTextureFilter(TextureHandle texture, bool linear) override;
    void releaseTexture(TextureHandle texture) override;
    bool getTextureSize(TextureHandle texture, int& width, int& height) const override;
    ProgramHandle createProgram(const std::string& vertexSource, const std::string& fragmentSource,
                                std::string* why) override;
    void releaseProgram(ProgramHandle program) override;
    int getUniformLocation(ProgramHandle program, const std::string& name) const override;
    // The GL names behind handles (0 when unknown), for checks and benchmarks.
    unsigned getTextureName(TextureHandle texture) const;
    unsigned getProgramName(ProgramHandle program) const;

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

    struct GlTexture {
        unsigned name = 0;
        int width = 0;
        int height = 0;
    };
    struct GlProgram {
        unsigned name = 0;
        int mvp = -1;
        int texture = -1;
        std::map<std::string, int> locations;
    };

    void flush();
    void applyUniforms(const GlProgram& program, const UniformMap& uniforms) const;
    void forgetOwnObjects();
    static bool sameKey(const BatchKey& a, const BatchKey& b);
    void createObjects();
    void bindState(const BatchKey& key);
    // Copies vertices into the current vertex buffer after what the frame
    // wrote before; returns the first one's place in the buffer.
    size_t uploadVertices(const QuadVertex* vertices, size_t count);
    void pointAttributes(size_t firstVertex);

    Projection _projection;
    float _mvp[16] = {};
    float _clear[4] = {0, 0, 0, 1};

    // A batch of the open run: its state, the bounds of its quads (world
    // points), their count and, when drawn, the first one's place.
    struct Batch {
        BatchKey key;
        float minX = 0, minY = 0, maxX = 0, maxY = 0;
        size_t quads = 0;
        size_t first = 0;
    };
    // How many batches back a quad looks for one of its state.
    static constexpr int kLookBack = 32;

    std::vector<QuadVertex> _vertices;     // the open run's quads, as they came
    std::vector<uint32_t> _quadBatch;      // the batch of each
    std::vector<Batch> _batches;
    std::vector<QuadVertex> _staging;      // the quads laid out by batch
    std::vector<uint16_t> _triangleIndices;  // a command's checked indices, kept between draws

    // Vertex buffers used in turn: each frame starts on the next one, and a
    // full one hands over to the next within the frame.
    static constexpr int kVertexBuffers = 3;
    unsigned _vbos[kVertexBuffers] = {};
    int _vboIndex = 0;
    size_t _vboUsed = 0;  // vertices written into the current buffer
    unsigned _ibo = 0;    // the quads' corners
    unsigned _triangleIbo = 0;
    size_t _triangleIndexRoom = 0;  // indices the triangles' buffer holds
    unsigned _white = 0;
    ShaderProgram* _maskProgram = nullptr;

    // Stencil levels: depth 1..8, one stencil bit each.
    int _stencilDepth = 0;
    bool _writingMask = false;
    float _maskThreshold = 1.f;

    int _drawCalls = 0;
    int _lastDrawCalls = 0;

    std::unordered_map<TextureHandle, GlTexture> _textures;
    std::unordered_map<ProgramHandle, GlProgram> _programs;
    uint32_t _nextHandle = 1;
    bool _isDevice = false;
    Renderer* _previousDevice = nullptr;
};

}  // namespace vex
