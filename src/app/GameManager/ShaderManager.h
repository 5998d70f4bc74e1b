#pragma once
// The game's shader programs: built once from "shaders/<name>.vsh" and
// "shaders/<name>.fsh", kept in the engine's program cache under fixed keys,
// and rebuilt in place when the renderer was recreated.
#include <string>
#include <vector>

#include "engine/core/scene/Ref.h"
#include "engine/media/ShaderProgram.h"

namespace vex {

class ShaderManager {
public:
    struct Entry {
        std::string vertex;    // "shaders/<name>.vsh"
        std::string fragment;  // "shaders/<name>.fsh"
        std::string key;
    };

    // An empty fragment name means the vertex name.
    void loadShader(const std::string& vertexName, const std::string& fragmentName, const std::string& key);
    void loadShader(const std::string& vertexName, const std::string& key) { loadShader(vertexName, "", key); }
    // The program cached under key, or null.
    ShaderProgram* getGLProgram(const std::string& key) const;
    // The nineteen programs, in their fixed order.
    void initShaderSource();
    // Rebuilds every loaded program from its sources; the objects stay the same.
    void reloadShader();

    const std::vector<Entry>& shaderArray() const { return _shaderArray; }

    // The two clocks of the "water" program's flow, in seconds; they run for
    // the whole game, across boards and levels.
    float waterTimers[2] = {0.f, 0.f};

private:
    std::vector<Entry> _shaderArray;
    // The manager's own reference on each program; never released.
    std::vector<RefPtr<ShaderProgram>> _held;
};

}  // namespace vex
