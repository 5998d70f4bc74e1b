#include "libs/localization/LocalizationManager.h"

#include <utility>

#include "engine/core/Log.h"
#include "libs/localization/LocalizationConfig.h"

namespace vex {

LocalizationManager::LocalizationManager(std::string languageType) : _languageType(std::move(languageType)) {
    initFonts();
}

void LocalizationManager::initFonts() {
    _fonts[FONT_VAGBT] = "images/font/POETSENONE_REGULAR_0.OTF";
    _fonts[FONT_SAF] = "images/font/SAF.OTF";
}

std::string LocalizationManager::getLocalizedString(const std::string& key) const {
    const LocalizedText* text = LocalizationConfig::find(key);
    if (!text) return "";
    return isChinese() ? text->cn : text->en;
}

std::optional<std::string> LocalizationManager::getFont(const std::string& key) const {
    std::string fontKey = getLocalizedString(key);
    Log::debug("key " + key + " " + fontKey);
    auto it = _fonts.find(fontKey);
    if (it == _fonts.end()) return std::nullopt;
    return it->second;
}

}  // namespace vex
