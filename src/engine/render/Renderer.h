#pragma once
// The renderer interface: batched textured quads in world design coordinates,
// and the textures and programs they use, as handles. The GL renderer draws
// them; the null renderer (headless) only counts them and keeps texture sizes.
// Implementations may add to this interface; callers keep to what is here.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/math/Color.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Size.h"

namespace vex {

class Texture2D;
class ShaderProgram;

// One uniform value: an int (samplers) or one to four floats.
struct UniformValue {
    enum class Type { Int, Float, Vec2, Vec3, Vec4 };
    Type type = Type::Float;
    int i = 0;
    float f[4] = {0.f, 0.f, 0.f, 0.f};

    static UniformValue ofInt(int v) { UniformValue u; u.type = Type::Int; u.i = v; return u; }
    static UniformValue ofFloat(float v) { UniformValue u; u.type = Type::Float; u.f[0] = v; return u; }
    static UniformValue ofVec2(float x, float y) {
        UniformValue u; u.type = Type::Vec2; u.f[0] = x; u.f[1] = y; return u;
    }
    static UniformValue ofVec3(float x, float y, float z) {
        UniformValue u; u.type = Type::Vec3; u.f[0] = x; u.f[1] = y; u.f[2] = z; return u;
    }
    static UniformValue ofVec4(float x, float y, float z, float w) {
        UniformValue u; u.type = Type::Vec4; u.f[0] = x; u.f[1] = y; u.f[2] = z; u.f[3] = w; return u;
    }
};

using UniformMap = std::map<std::string, UniformValue>;

// GL blend factors by value (GL_ONE, GL_SRC_ALPHA, ...), so no GL header is needed here.
struct BlendFunc {
    uint32_t src = 1;        // GL_ONE
    uint32_t dst = 0x0303;   // GL_ONE_MINUS_SRC_ALPHA

    bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    bool operator!=(const BlendFunc& o) const { return !(*this == o); }

    static const BlendFunc ALPHA_PREMULTIPLIED;      // ONE, ONE_MINUS_SRC_ALPHA
    static const BlendFunc ALPHA_NON_PREMULTIPLIED;  // SRC_ALPHA, ONE_MINUS_SRC_ALPHA
    static const BlendFunc ADDITIVE;                 // SRC_ALPHA, ONE
    static const BlendFunc DISABLE;                  // ONE, ZERO
};

inline constexpr BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{1, 0x0303};
inline constexpr BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{0x0302, 0x0303};
inline constexpr BlendFunc BlendFunc::ADDITIVE{0x0302, 1};
inline constexpr BlendFunc BlendFunc::DISABLE{1, 0};

struct QuadVertex {
    float x = 0.f, y = 0.f;  // world design coordinates
    Color4B color;
    float u = 0.f, v = 0.f;
};

// One textured quad. Vertices: bottom-left, bottom-right, top-left, top-right.
// A null texture draws a flat colour.
struct QuadCommand {
    Texture2D* texture = nullptr;
    ShaderProgram* program = nullptr;  // null: the renderer's default program
    const UniformMap* uniforms = nullptr;
    BlendFunc blend;
    QuadVertex vertices[4];
};

// Indexed triangles for shapes that are not quads (radial progress, meshes).
struct TrianglesCommand {
    Texture2D* texture = nullptr;
    ShaderProgram* program = nullptr;
    const UniformMap* uniforms = nullptr;
    BlendFunc blend;
    const QuadVertex* vertices = nullptr;
    int vertexCount = 0;
    const uint16_t* indices = nullptr;
    int indexCount = 0;
};

// How design coordinates map to the frame's pixels (show-all fit).
struct Projection {
    Size designSize;     // the design resolution
    Size frameSize;      // pixels
    Rect viewport;       // pixels, origin bottom-left, where the design area lands
    float scaleX = 1.f;  // pixels per design point
    float scaleY = 1.f;
};

// A texture or program made by a renderer; 0 is none.
using TextureHandle = uint32_t;
using ProgramHandle = uint32_t;

class Renderer {
public:
    virtual ~Renderer() = default;

    // The renderer that makes textures and programs: the GPU renderer while
    // one runs, else a null renderer whose handles keep a size only.
    static Renderer& device();
    // A GPU renderer makes itself the device when it starts; null goes back
    // to the null device.
    static void setDevice(Renderer* renderer);

    virtual bool isHeadless() const = 0;

    // Textures: RGBA rows with premultiplied alpha, top row first (may be
    // null: size only). 0 when it cannot be made.
    virtual TextureHandle createTexture(int width, int height, const uint8_t* rgba, bool linear) = 0;
    virtual void updateTexture(TextureHandle texture, int width, int height, const uint8_t* rgba) = 0;
    virtual void setTextureFilter(TextureHandle texture, bool linear) = 0;
    virtual void releaseTexture(TextureHandle texture) = 0;
    // False for a handle this renderer does not know.
    virtual bool getTextureSize(TextureHandle texture, int& width, int& height) const = 0;

    // Programs from GLSL ES sources; 0 with a reason when they do not build.
    virtual ProgramHandle createProgram(const std::string& vertexSource, const std::string& fragmentSource,
                                        std::string* why) = 0;
    virtual void releaseProgram(ProgramHandle program) = 0;
    // -1 when the program has no such active uniform (always, headless).
    virtual int getUniformLocation(ProgramHandle program, const std::string& name) const = 0;

    virtual void beginFrame(const Projection& projection) = 0;
    virtual void endFrame() = 0;

    virtual void drawQuad(const QuadCommand& command) = 0;
    // Quads drawn one after another, as drawQuad draws each: a renderer that
    // overrides one overrides both.
    virtual void drawQuads(const QuadCommand* commands, size_t count) {
        for (size_t i = 0; i < count; ++i) drawQuad(commands[i]);
    }
    virtual void drawTriangles(const TrianglesCommand& command) = 0;

    // Clipping: after pushStencil, draws write the mask (inverted: outside
    // counts); after applyStencil, draws are clipped by it; popStencil
    // returns to the enclosing mask. Pushes nest.
    virtual void pushStencil(bool inverted, float alphaThreshold) = 0;
    virtual void applyStencil() = 0;
    virtual void popStencil() = 0;
    // True between pushStencil and applyStencil: draws shape the mask, so
    // even fully transparent ones count.
    virtual bool isWritingStencil() const { return false; }

    // Reads the last finished frame as RGBA rows, top row first. False when
    // there are no pixels (headless).
    virtual bool readPixels(int& width, int& height, std::vector<uint8_t>& rgba) = 0;

    // Draw calls issued in the last finished frame, and in the frame being drawn.
    virtual int getDrawCalls() const = 0;
    virtual int getDrawCallsInFrame() const = 0;

    // Bumped when what a kept quad points at may have changed beneath it (a
    // texture's layout, GPU objects lost): kept quads made before are stale.
    static uint64_t resourcesVersion() { return s_resourcesVersion; }
    static void resourcesChanged() { ++s_resourcesVersion; }

private:
    static inline uint64_t s_resourcesVersion = 1;
};

}  // namespace vex
