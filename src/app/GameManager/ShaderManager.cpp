/*
 * Builds shader programs from file pairs and registers them in the program cache by key. Each
 * successful load also records its file names and key, and reloadShader walks that record to
 * refresh the cached programs. Programs must therefore be loaded before a reload can reach them.
 */
#include "app/GameManager/ShaderManager.h"

#include "engine/core/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/media/ProgramCache.h"

namespace vex {

void ShaderManager::loadShader(const std::string& vertexName, const std::string& fragmentName,
                               const std::string& key) {
    const std::string& fragName = fragmentName.empty() ? vertexName : fragmentName;
    Entry entry{"shaders/" + vertexName + ".vsh", "shaders/" + fragName + ".fsh", key};
    RefPtr<ShaderProgram> program = ShaderProgram::createWithFiles(entry.vertex, entry.fragment);
    // A failed load leaves no cache entry and no record, so reloadShader will not try it again.
    if (!program) {
        Log::error("shader " + key + " could not be made from " + entry.vertex + " and " + entry.fragment);
        return;
    }
    ProgramCache::getInstance().addProgram(program.get(), key);
    // This reference keeps the program alive for as long as the manager exists.
    _held.push_back(program);
    _shaderArray.push_back(entry);
    Log::debug("shader " + key + ": " + entry.vertex + " " + entry.fragment);
}

ShaderProgram* ShaderManager::getGLProgram(const std::string& key) const {
    return ProgramCache::getInstance().getProgram(key);
}

// Keys are what callers look up and may differ from the file names: "white_color" is found under
// "white".
void ShaderManager::initShaderSource() {
    loadShader("default", "black_mask", "ButtonClickedGrey");
    loadShader("default", "default", "default");
    loadShader("default", "white_color", "white");
    loadShader("default", "green_color", "green");
    loadShader("default", "red_color", "red");
    loadShader("default", "bright_mask", "ButtonClickedBright");
    loadShader("default", "wave", "wave");
    loadShader("default", "water", "water");
    loadShader("default", "enter", "enter");
    loadShader("default", "blend", "blend");
    loadShader("default", "fade", "fade");
    loadShader("defaultFont", "label_mask_Font", "ButtonClickedGreyFont");
    loadShader("defaultFont", "defaultFont", "defaultFont");
    loadShader("defaultFont", "lable_gray_Font", "LabelGray");
    loadShader("default", "gray", "ButtonGray");
    loadShader("default", "streak", "streak");
    loadShader("default", "streak1", "streak1");
    loadShader("default", "cut", "cut");
    loadShader("default", "move", "move");
}

void ShaderManager::reloadShader() {
    FileUtils& files = FileUtils::getInstance();
    for (const Entry& entry : _shaderArray) {
        ShaderProgram* program = getGLProgram(entry.key);
        if (!program) continue;
        // Both files are read before the program is touched, so an unreadable one leads to a
        // rebuild and not to a program that was already reset.
        std::string vs = files.getStringFromFile(files.fullPathForFilename(entry.vertex));
        std::string fs = files.getStringFromFile(files.fullPathForFilename(entry.fragment));
        if (vs.empty() || fs.empty()) {
            // The files are gone: rebuild from the sources kept in the program.
            program->rebuild();
            continue;
        }
        // Resets and refills the same object, so pointers to the program held elsewhere stay
        // valid.
        program->reset();
        program->initWithSources(vs, fs);
    }
}

}  // namespace vex
