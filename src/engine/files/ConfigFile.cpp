/*
 * Keeps settings as one JSON tree that is merged from files or objects and read by dotted key.
 * Loading and set change _root, and the typed getters go through find and return the fallback when
 * the value is absent or of another type. _root stays a JSON object throughout, which the key
 * walks depend on.
 */
#include "engine/core/base/JsonReader.h"
#include "engine/files/ConfigFile.h"

#include <fstream>
#include <sstream>

namespace vex {

ConfigFile& ConfigFile::instance() {
    static ConfigFile config;
    return config;
}

bool ConfigFile::load(const std::string& path, std::string* why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (why) *why = "cannot read settings file " + path;
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    nlohmann::json parsed = vex::JsonReader::parse(ss.str());
    if (parsed.is_discarded() || !parsed.is_object()) {
        if (why) *why = "settings file " + path + " is not a JSON object";
        return false;
    }
    // Reached only with a parsed object, so a failed load leaves the earlier settings untouched.
    loadFromJson(parsed);
    return true;
}

void ConfigFile::loadFromJson(const nlohmann::json& object) {
    if (!object.is_object()) return;
    // Merges rather than replaces: {"a":{"x":1}} followed by {"a":{"y":2}} keeps both x and y. A
    // null in the new object removes that key, and arrays are replaced whole.
    _root.merge_patch(object);
}

void ConfigFile::clear() { _root = nlohmann::json::object(); }

// Walks one object level per dotted part: "server.service_prefix" looks up "server", then
// "service_prefix" inside it. A key whose own name contains a dot cannot be reached. The result
// points into _root, so do not keep it across a load, set or clear.
const nlohmann::json* ConfigFile::find(const std::string& key) const {
    const nlohmann::json* node = &_root;
    size_t start = 0;
    while (true) {
        size_t dot = key.find('.', start);
        std::string part = key.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (!node->is_object()) return nullptr;
        auto it = node->find(part);
        if (it == node->end()) return nullptr;
        node = &*it;
        if (dot == std::string::npos) return node;
        start = dot + 1;
    }
}

bool ConfigFile::has(const std::string& key) const { return find(key) != nullptr; }

std::string ConfigFile::getString(const std::string& key, const std::string& fallback) const {
    const nlohmann::json* v = find(key);
    return v && v->is_string() ? v->get<std::string>() : fallback;
}

long long ConfigFile::getInt(const std::string& key, long long fallback) const {
    const nlohmann::json* v = find(key);
    // A number written as 3.0 is not an integer to the JSON library, so it gives the fallback;
    // getDouble accepts both forms.
    return v && v->is_number_integer() ? v->get<long long>() : fallback;
}

double ConfigFile::getDouble(const std::string& key, double fallback) const {
    const nlohmann::json* v = find(key);
    return v && v->is_number() ? v->get<double>() : fallback;
}

bool ConfigFile::getBool(const std::string& key, bool fallback) const {
    const nlohmann::json* v = find(key);
    return v && v->is_boolean() ? v->get<bool>() : fallback;
}

void ConfigFile::set(const std::string& key, const nlohmann::json& value) {
    nlohmann::json* node = &_root;
    size_t start = 0;
    while (true) {
        size_t dot = key.find('.', start);
        std::string part = key.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (dot == std::string::npos) {
            (*node)[part] = value;
            return;
        }
        nlohmann::json& next = (*node)[part];
        // A missing or non-object value on the way is replaced by an empty object: setting "a.b"
        // over {"a":5} discards the 5.
        if (!next.is_object()) next = nlohmann::json::object();
        node = &next;
        start = dot + 1;
    }
}

}  // namespace vex
