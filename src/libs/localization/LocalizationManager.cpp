/*
 * Answers text and font lookups from a table fixed at construction. Fonts take two steps: a key
 * leads to its text, and that text is the key into the font list.
 */
#include "libs/localization/LocalizationManager.h"

#include <utility>

#include "engine/core/base/Log.h"
#include "libs/localization/LocalizationConfig.h"

namespace vex {

LocalizationManager::LocalizationManager(std::string languageType)
    : LocalizationManager(LocalizationConfig::load(), std::move(languageType)) {}

// The other constructor delegates here, so the font list is filled whichever one is used.
LocalizationManager::LocalizationManager(std::map<std::string, LocalizedText> texts, std::string languageType)
    : _languageType(std::move(languageType)), _texts(std::move(texts)) {
    initFonts();
}

void LocalizationManager::initFonts() {
    _fonts[FONT_VAGBT] = "images/font/POETSENONE_REGULAR_0.OTF";
    _fonts[FONT_SAF] = "images/font/SAF.OTF";
}

std::string LocalizationManager::getLocalizedString(const std::string& key) const {
    auto it = _texts.find(key);
    if (it == _texts.end()) return "";
    return isChinese() ? it->second.cn : it->second.en;
}

// With the built-in texts, "font" gives "VAGBT" and then its file, while "shop" gives "Shop",
// which names no font, so nothing is returned.
std::optional<std::string> LocalizationManager::getFont(const std::string& key) const {
    std::string fontKey = getLocalizedString(key);
    Log::debug("key " + key + " " + fontKey);
    auto it = _fonts.find(fontKey);
    if (it == _fonts.end()) return std::nullopt;
    return it->second;
}

}  // namespace vex
