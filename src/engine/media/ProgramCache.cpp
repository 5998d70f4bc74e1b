/*
 * Keeps shared shader programs by key and holds a reference to each, with the default program in a
 * separate slot that is filled on first request.
 */
#include "engine/media/ProgramCache.h"

namespace vex {

ProgramCache& ProgramCache::getInstance() {
    static ProgramCache cache;
    return cache;
}

void ProgramCache::addProgram(ShaderProgram* program, const std::string& key) {
    if (!program) return;
    // A program already under this key is replaced.
    _programs[key] = program;
}

ShaderProgram* ProgramCache::getProgram(const std::string& key) const {
    auto it = _programs.find(key);
    if (it != _programs.end()) return it->second.get();
    // Reached only when nothing was added under the default key, so an added program wins here,
    // though not in getDefaultProgram.
    if (key == DEFAULT_KEY && _default) return _default.get();
    return nullptr;
}

ShaderProgram* ProgramCache::getDefaultProgram() {
    if (!_default)
        _default = ShaderProgram::createWithSources(ShaderProgram::defaultVertexSource(),
                                                    ShaderProgram::defaultFragmentSource());
    return _default.get();
}

void ProgramCache::removeProgram(const std::string& key) { _programs.erase(key); }

// Rebuilding in place keeps the program objects, so pointers handed out earlier still refer to the
// current ones.
void ProgramCache::reloadAll() {
    if (_default) _default->rebuild();
    for (auto& [key, program] : _programs) program->rebuild();
}

}  // namespace vex
