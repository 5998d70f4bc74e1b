#pragma once

#include "Sheet.h"

#include <nlohmann/json.hpp>

#include <string>

namespace vex {

// Turns the manifest's short animation descriptions (parts with looks, movements with a
// motion name) into the armature and skeletal files of docs/formats.md.
class Animation {
public:
    // Frame size, in sheet pixels, of a part drawn with a look.
    static void frameSize(const std::string& look, int& w, int& h);
    // Name of the sheet frame that shows a look inside an armature file.
    static std::string frameName(const std::string& file, const std::string& look);

    // Adds the frames an armature needs to the sheet and returns its armature file.
    static nlohmann::ordered_json armature(const std::string& file, const nlohmann::ordered_json& def,
                                           const std::string& sheetFile, Sheet& sheet);
    // The same for a skeletal data set.
    static nlohmann::ordered_json skeleton(const std::string& stem, const nlohmann::ordered_json& def,
                                           const std::string& sheetFile, Sheet& sheet);
    // A particle definition with its texture name.
    static nlohmann::ordered_json particle(const nlohmann::ordered_json& def);
    // The board's outcome-deciding animation lengths ("anim/board_timings.json").
    static nlohmann::ordered_json boardTimings();
};

}  // namespace vex
