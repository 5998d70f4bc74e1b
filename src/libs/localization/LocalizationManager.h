#pragma once
// Texts by localization key (the English text is always taken) and font
// files by font key.
#include <map>
#include <optional>
#include <string>

#include "libs/localization/LocalizationConfig.h"

namespace vex {

class LocalizationManager {
public:
    static constexpr const char* FONT_VAGBT = "VAGBT";
    static constexpr const char* FONT_SAF = "SAF";

    // Reads the text table through the search path.
    explicit LocalizationManager(std::string languageType = "en");
    LocalizationManager(std::map<std::string, LocalizedText> texts, std::string languageType);

    bool isChinese() const { return false; }
    // "" for a key without a record.
    std::string getLocalizedString(const std::string& key) const;
    // The font file of the font key that is the key's text, or nothing.
    std::optional<std::string> getFont(const std::string& key) const;
    void initFonts();
    const std::string& languageType() const { return _languageType; }

private:
    std::string _languageType;
    std::map<std::string, std::string> _fonts;
    std::map<std::string, LocalizedText> _texts;
};

}  // namespace vex
