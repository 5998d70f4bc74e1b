#pragma once
// The settings file (JSON, `--config`): server prefixes, timeouts, keys and
// other values the game would otherwise build in. Getters take the default
// the game documents; a value of the wrong type counts as absent.
#include <nlohmann/json.hpp>
#include <string>

namespace vex {

class ConfigFile {
public:
    // The one settings object of the process.
    static ConfigFile& instance();

    // Loads a JSON object from a file. A missing path keeps the defaults; a
    // file that is unreadable or not a JSON object returns false with a reason.
    bool load(const std::string& path, std::string* why = nullptr);
    void loadFromJson(const nlohmann::json& object);
    void clear();

    // Keys may be dotted ("server.service_prefix").
    std::string getString(const std::string& key, const std::string& fallback) const;
    long long getInt(const std::string& key, long long fallback) const;
    double getDouble(const std::string& key, double fallback) const;
    bool getBool(const std::string& key, bool fallback) const;
    bool has(const std::string& key) const;
    void set(const std::string& key, const nlohmann::json& value);

private:
    const nlohmann::json* find(const std::string& key) const;
    nlohmann::json _root = nlohmann::json::object();
};

}  // namespace vex
