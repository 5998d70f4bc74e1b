#pragma once
// Level definitions by module name ("levelConfig_7", "levelConfig_guide2_1"):
// read from "<module>.json" through the search path on first request,
// checked, and kept for the run. A refused file is not kept, so an installed
// update can replace it.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/MyTool/LevelDefinition.h"

namespace vex {

class LevelLibrary {
public:
    struct Loaded {
        std::shared_ptr<const LevelDefinition> definition;  // null when refused
        std::vector<std::string> errors;                    // one line per problem
    };

    static Loaded load(const std::string& module);
    // Drops a kept definition ("unloading a module"); records already made keep theirs.
    static void unload(const std::string& module);
    static void unloadAll();
    static bool isLoaded(const std::string& module);

private:
    static std::map<std::string, std::shared_ptr<const LevelDefinition>>& kept();
};

}  // namespace vex
