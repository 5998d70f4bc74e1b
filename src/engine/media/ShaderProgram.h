#pragma once
// A GL ES 2 program built by the device renderer from vertex and fragment
// sources (`#version 100`).
// Vertex inputs: `a_position` (vec2, design points), `a_color` (vec4, 0..1,
// premultiplied), `a_texCoord` (vec2). Uniforms the renderer sets:
// `u_mvp` (mat4), `u_texture` (sampler2D, unit 0); others come from the
// node's uniforms by name. A program that fails to build falls back to the
// default sources and logs why; rebuilding keeps the same object.
#include <map>
#include <string>
#include <vector>

#include "engine/core/scene/Ref.h"
#include "engine/render/Renderer.h"

namespace vex {

class ShaderProgram : public Ref {
public:
    static RefPtr<ShaderProgram> createWithSources(const std::string& vertexSource, const std::string& fragmentSource);
    // Reads both files through the search paths; a missing file logs and
    // builds the default program.
    static RefPtr<ShaderProgram> createWithFiles(const std::string& vertexFile, const std::string& fragmentFile);

    static const char* defaultVertexSource();
    static const char* defaultFragmentSource();

    // Builds from new sources (the same object). False when they did not
    // build and the default program was built instead.
    bool initWithSources(const std::string& vertexSource, const std::string& fragmentSource);
    // Drops the program and builds it again from the kept sources on the
    // device renderer.
    bool rebuild();
    // Forgets the handle without releasing it: its renderer is gone.
    void forgetHandle();
    void reset();

    ProgramHandle getHandle() const { return _handle; }
    Renderer* getOwner() const { return _owner; }
    bool usesFallback() const { return _fallback; }
    const std::string& getVertexSource() const { return _vertexSource; }
    const std::string& getFragmentSource() const { return _fragmentSource; }
    // -1 when the program has no such active uniform (or headless).
    int getUniformLocation(const std::string& name) const;
    int getMvpLocation() const { return getUniformLocation("u_mvp"); }

    // Sets a value that applies whenever the program is used without a node
    // value of that name.
    void setUniform(const std::string& name, const UniformValue& value) { _defaults[name] = value; }
    const UniformMap& getDefaultUniforms() const { return _defaults; }

    static std::vector<ShaderProgram*> livePrograms();

protected:
    ShaderProgram();
    ~ShaderProgram() override;

private:
    bool build(const std::string& vs, const std::string& fs, std::string* why);

    std::string _vertexSource;
    std::string _fragmentSource;
    ProgramHandle _handle = 0;
    Renderer* _owner = nullptr;
    bool _fallback = false;
    UniformMap _defaults;
};

}  // namespace vex
