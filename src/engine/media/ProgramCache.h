#pragma once
// Shader programs by key. The default program is always there under
// "default_program".
#include <map>
#include <string>

#include "engine/media/ShaderProgram.h"

namespace vex {

class ProgramCache {
public:
    static ProgramCache& getInstance();
    static constexpr const char* DEFAULT_KEY = "default_program";

    void addProgram(ShaderProgram* program, const std::string& key);
    // nullptr for a key never added.
    ShaderProgram* getProgram(const std::string& key) const;
    ShaderProgram* getDefaultProgram();
    void removeProgram(const std::string& key);
    // Rebuilds every program in place (after the renderer was recreated).
    void reloadAll();
    size_t count() const { return _programs.size(); }

private:
    std::map<std::string, RefPtr<ShaderProgram>> _programs;
    RefPtr<ShaderProgram> _default;
};

}  // namespace vex
