#pragma once
// A renderer that passes every call on to another and keeps a copy of the
// quads drawn through it, so that a part of a frame that does not change can
// be drawn again from the copy. Anything else drawn through it (triangles,
// stencil work) spoils the copy: such a part cannot be drawn from quads alone.
// Recorders nest: spoiling an inner one spoils the ones around it.
#include <vector>

#include "engine/render/Renderer.h"

namespace vex {

class DrawRecorder : public Renderer {
public:
    // Called when the list is full, before a quad is added: it may give the
    // list more room.
    using MakeRoom = void (*)(std::vector<QuadCommand>& quads, size_t needed);
    // Starts with an empty list; the list's storage is reused.
    DrawRecorder(Renderer& target, std::vector<QuadCommand>& quads, DrawRecorder* outer, MakeRoom makeRoom = nullptr);

    bool isSpoiled() const { return _spoiled; }
    void spoil();
    DrawRecorder* outer() const { return _outer; }
    // The renderer below every recorder.
    Renderer& base() const { return *_base; }

    bool isHeadless() const override { return _target.isHeadless(); }
    TextureHandle createTexture(int width, int height, const uint8_t* rgba, bool linear) override {
        return _target.createTexture(width, height, rgba, linear);
    }
    void updateTexture(TextureHandle texture, int width, int height, const uint8_t* rgba) override {
        _target.updateTexture(texture, width, height, rgba);
    }
    void setTextureFilter(TextureHandle texture, bool linear) override { _target.setTextureFilter(texture, linear); }
    void releaseTexture(TextureHandle texture) override { _target.releaseTexture(texture); }
    bool getTextureSize(TextureHandle texture, int& width, int& height) const override {
        return _target.getTextureSize(texture, width, height);
    }
    ProgramHandle createProgram(const std::string& vertexSource, const std::string& fragmentSource,
                                std::string* why) override {
        return _target.createProgram(vertexSource, fragmentSource, why);
    }
    void releaseProgram(ProgramHandle program) override { _target.releaseProgram(program); }
    int getUniformLocation(ProgramHandle program, const std::string& name) const override {
        return _target.getUniformLocation(program, name);
    }

    void beginFrame(const Projection& projection) override;
    void endFrame() override;
    void drawQuad(const QuadCommand& command) override;
    void drawQuads(const QuadCommand* commands, size_t count) override;
    void drawTriangles(const TrianglesCommand& command) override;
    void pushStencil(bool inverted, float alphaThreshold) override;
    void applyStencil() override;
    void popStencil() override;
    bool isWritingStencil() const override { return _target.isWritingStencil(); }
    bool readPixels(int& width, int& height, std::vector<uint8_t>& rgba) override {
        return _target.readPixels(width, height, rgba);
    }
    int getDrawCalls() const override { return _target.getDrawCalls(); }
    int getDrawCallsInFrame() const override { return _target.getDrawCallsInFrame(); }

private:
    Renderer& _target;
    std::vector<QuadCommand>& _quads;
    DrawRecorder* _outer;
    Renderer* _base;
    MakeRoom _makeRoom;
    bool _spoiled = false;
};

}  // namespace vex
