#pragma once
// The text table: localization key -> English and Chinese text.
#include <map>
#include <string>

namespace vex {

struct LocalizedText {
    std::string en;
    std::string cn;
};

class LocalizationConfig {
public:
    static constexpr const char* FILE_NAME = "LocalizationConfig.json";

    // The texts built into the game.
    static const std::map<std::string, LocalizedText>& table();
    // Nothing for a key without a record.
    static const LocalizedText* find(const std::string& key);
    // The text module read through the search path; a missing or malformed
    // file gives the built-in texts. Entries of the wrong form are skipped.
    static std::map<std::string, LocalizedText> load();
    static bool parse(const std::string& text, std::map<std::string, LocalizedText>& out);
};

}  // namespace vex
