/*
 * Lets code written against Renderer run without a graphics context, while its getters show what
 * was submitted. Draw and quad counts exist twice, as a running value and as the value of the last
 * finished frame, so a reader between frames sees complete numbers.
 */
#pragma once
// Headless renderer: no GPU work, counts the commands of each frame; its
// textures are handles that keep a size only, its programs always "build".
#include <unordered_map>

#include "engine/render/Renderer.h"

namespace vex {

class NullRenderer : public Renderer {
public:
    bool isHeadless() const override { return true; }

    TextureHandle createTexture(int width, int height, const uint8_t* rgba, bool linear) override;
    void updateTexture(TextureHandle texture, int width, int height, const uint8_t* rgba) override;
    void setTextureFilter(TextureHandle, bool) override {}
    // Erasing an unknown or already released handle does nothing.
    void releaseTexture(TextureHandle texture) override { _textures.erase(texture); }
    bool getTextureSize(TextureHandle texture, int& width, int& height) const override;
    ProgramHandle createProgram(const std::string& vertexSource, const std::string& fragmentSource,
                                std::string* why) override;
    // Nothing is stored for a program, so there is nothing to release.
    void releaseProgram(ProgramHandle) override {}
    // In GL, -1 is the location of a uniform that does not exist, and setting it has no effect.
    int getUniformLocation(ProgramHandle, const std::string&) const override { return -1; }

    void beginFrame(const Projection& projection) override;
    void endFrame() override;
    void drawQuad(const QuadCommand& command) override;
    void drawQuads(const QuadCommand* commands, size_t count) override;
    void drawTriangles(const TrianglesCommand& command) override;
    void pushStencil(bool inverted, float alphaThreshold) override;
    void applyStencil() override;
    void popStencil() override;
    bool readPixels(int& width, int& height, std::vector<uint8_t>& rgba) override;
    // During a frame this still gives the previous frame's total; getDrawCallsInFrame gives the
    // count so far.
    int getDrawCalls() const override { return _lastDrawCalls; }
    int getDrawCallsInFrame() const override { return _drawCalls; }

    const Projection& getProjection() const { return _projection; }
    int getQuadCount() const { return _lastQuads; }
    // The live depth, not a copy taken at endFrame: after balanced pushes and pops it is back at
    // 0.
    int getStencilDepth() const { return _stencilDepth; }
    size_t getTextureCount() const { return _textures.size(); }

private:
    struct TextureSize {
        int width = 0;
        int height = 0;
    };

    Projection _projection;
    int _drawCalls = 0;
    int _lastDrawCalls = 0;
    int _quads = 0;
    int _lastQuads = 0;
    int _stencilDepth = 0;
    std::unordered_map<TextureHandle, TextureSize> _textures;
    // Starts at 1 because createTexture returns 0 for failure.
    uint32_t _nextHandle = 1;
};

}  // namespace vex
