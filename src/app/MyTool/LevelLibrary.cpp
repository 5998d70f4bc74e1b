/*
 * Turns a module name into a checked level definition and holds accepted ones in one map shared by
 * the whole program. On a miss, load goes from name to path to text to parsed definition; a
 * failure at one step skips the later ones and comes back as error lines, which are also logged.
 */
#include "app/MyTool/LevelLibrary.h"

#include "app/MyTool/LevelFile.h"
#include "engine/core/base/Log.h"
#include "engine/files/FileUtils.h"

namespace vex {

std::map<std::string, std::shared_ptr<const LevelDefinition>>& LevelLibrary::kept() {
    static std::map<std::string, std::shared_ptr<const LevelDefinition>> definitions;
    return definitions;
}

LevelLibrary::Loaded LevelLibrary::load(const std::string& module) {
    Loaded out;
    auto found = kept().find(module);
    if (found != kept().end()) {
        out.definition = found->second;
        return out;
    }
    const std::string file = module + ".json";
    auto& files = FileUtils::getInstance();
    // A module name that fails the path check gets an empty path, so it is reported as not found,
    // just like a missing file.
    std::string full = FileUtils::isSafeRelativePath(file) ? files.fullPathForFilename(file) : "";
    LevelFile::Read read;
    if (!full.empty()) read = LevelFile::read(full);
    if (full.empty()) {
        out.errors.push_back(file + ": file: not found on the search path");
    } else if (!read.ok()) {
        out.errors.push_back(file + ": file: " + read.error);
    } else {
        auto result = LevelDefinition::parse(read.text);
        for (const auto& p : result.problems) out.errors.push_back(p.message(file));
        if (result.ok()) {
            out.definition = result.definition;
            kept()[module] = result.definition;
        }
    }
    for (const auto& line : out.errors) Log::error("level refused: " + line);
    return out;
}

void LevelLibrary::unload(const std::string& module) { kept().erase(module); }

void LevelLibrary::unloadAll() { kept().clear(); }

bool LevelLibrary::isLoaded(const std::string& module) { return kept().count(module) != 0; }

}  // namespace vex
