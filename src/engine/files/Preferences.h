#pragma once
// The device preferences: one JSON object in a file of the writable folder,
// rewritten atomically on every change. A value of the wrong type counts as
// absent. A file that is not a JSON object counts as empty and is moved
// aside (to "<name>.corrupt") before anything is written over it.
#include <nlohmann/json.hpp>
#include <string>

namespace vex {

class Preferences {
public:
    static Preferences& getInstance();

    // Loads "<writable>/<fileName>"; a missing file is an empty store.
    void load(const std::string& fullPath);
    const std::string& getPath() const { return _path; }

    bool getBoolForKey(const std::string& key, bool fallback = false) const;
    int getIntegerForKey(const std::string& key, int fallback = 0) const;
    float getFloatForKey(const std::string& key, float fallback = 0.f) const;
    double getDoubleForKey(const std::string& key, double fallback = 0.0) const;
    std::string getStringForKey(const std::string& key, const std::string& fallback = "") const;

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);
    void deleteValueForKey(const std::string& key);
    bool hasKey(const std::string& key) const { return _values.contains(key); }

    // Writes the store now; false when the file could not be written.
    bool flush();

private:
    Preferences() = default;
    void set(const std::string& key, nlohmann::json value);

    std::string _path;
    nlohmann::json _values = nlohmann::json::object();
};

}  // namespace vex
