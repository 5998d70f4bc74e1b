#pragma once
// The tool's three tasks on files: a layout to its level file, a level file
// to its layout, and whether layouts still make their committed files.
// Nothing is written unless the whole task succeeded; writes are atomic.
#include <string>
#include <vector>

namespace vex {

class LevelGridTool {
public:
    struct Outcome {
        std::string output;               // the text made, when no file is named
        std::vector<std::string> errors;  // one line each
        bool ok() const { return errors.empty(); }
    };

    // outPath "" returns the text in `output`.
    static Outcome toJson(const std::string& layoutPath, const std::string& outPath);
    static Outcome toText(const std::string& levelPath, const std::string& outPath);
    // Each layout <name>.txt against <dataDir>/<name>.json.
    static Outcome check(const std::vector<std::string>& layoutPaths, const std::string& dataDir);

    // The level file a layout path names in dataDir.
    static std::string levelPathFor(const std::string& layoutPath, const std::string& dataDir);
};

}  // namespace vex
