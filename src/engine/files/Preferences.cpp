/*
 * Holds the player's settings as one flat JSON object in memory and writes the whole file back on
 * every change. load sets the path and the values, getters read from memory with a fallback for a
 * missing key or wrong type, and setters go through set and flush to an atomic file write. Call
 * load first: flush writes nothing while the path is empty, so earlier changes stay in memory
 * only.
 */
#include "engine/core/base/JsonReader.h"
#include "engine/files/Preferences.h"

#include <cmath>
#include <limits>

#include "engine/core/base/Log.h"
#include "engine/files/FileUtils.h"

namespace vex {

Preferences& Preferences::getInstance() {
    static Preferences instance;
    return instance;
}

void Preferences::load(const std::string& fullPath) {
    _path = fullPath;
    // Emptied before anything is read, so values of a previously loaded file do not carry over. A
    // missing file leaves it empty, and the first set then creates the file.
    _values = nlohmann::json::object();
    FileUtils& files = FileUtils::getInstance();
    if (!FileUtils::isFileAt(fullPath)) return;
    std::string text = FileUtils::readFileAt(fullPath);
    nlohmann::json parsed = vex::JsonReader::parse(text);
    if (parsed.is_object()) {
        _values = std::move(parsed);
        return;
    }
    // Keep the unreadable file for inspection rather than overwrite it later.
    std::string aside = fullPath + ".corrupt";
    // Only one copy is set aside, so an older one is removed first. The values stay empty and
    // _path unchanged, so the next set writes a new file there.
    files.removeFile(aside);
    if (files.renameFile(fullPath, aside))
        Log::warn("preferences: unreadable file moved to " + aside);
    else
        Log::warn("preferences: unreadable file " + fullPath);
}

bool Preferences::getBoolForKey(const std::string& key, bool fallback) const {
    auto it = _values.find(key);
    return (it != _values.end() && it->is_boolean()) ? it->get<bool>() : fallback;
}

int Preferences::getIntegerForKey(const std::string& key, int fallback) const {
    auto it = _values.find(key);
    if (it == _values.end() || !it->is_number()) return fallback;
    double v = it->get<double>();
    // The range is checked as a double before the cast, because converting an out-of-range double
    // to int is undefined. A stored 3000000000 gives the fallback, and 2.9 gives 2.
    if (!std::isfinite(v) || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return fallback;
    return it->is_number_integer() ? static_cast<int>(it->get<long long>()) : static_cast<int>(v);
}

float Preferences::getFloatForKey(const std::string& key, float fallback) const {
    // A float widened to double when stored narrows back to the same float here.
    return static_cast<float>(getDoubleForKey(key, fallback));
}

double Preferences::getDoubleForKey(const std::string& key, double fallback) const {
    auto it = _values.find(key);
    return (it != _values.end() && it->is_number()) ? it->get<double>() : fallback;
}

std::string Preferences::getStringForKey(const std::string& key, const std::string& fallback) const {
    auto it = _values.find(key);
    return (it != _values.end() && it->is_string()) ? it->get<std::string>() : fallback;
}

void Preferences::set(const std::string& key, nlohmann::json value) {
    _values[key] = std::move(value);
    // The result of flush is dropped: after a failed write the value still holds in memory, and
    // the next change writes the whole object again.
    flush();
}

void Preferences::setBoolForKey(const std::string& key, bool value) { set(key, value); }
void Preferences::setIntegerForKey(const std::string& key, int value) { set(key, value); }
void Preferences::setFloatForKey(const std::string& key, float value) { set(key, value); }
void Preferences::setDoubleForKey(const std::string& key, double value) { set(key, value); }
void Preferences::setStringForKey(const std::string& key, const std::string& value) { set(key, value); }

void Preferences::deleteValueForKey(const std::string& key) {
    // Deleting an unknown key causes no disk write.
    if (_values.erase(key) > 0) flush();
}

bool Preferences::flush() {
    if (_path.empty()) return false;
    // Strings that are not valid UTF-8 get replacement characters; the default handler would throw
    // and the save would be lost. The -1 puts everything on one line.
    std::string text = _values.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return FileUtils::getInstance().writeStringToFile(text, _path);
}

}  // namespace vex
