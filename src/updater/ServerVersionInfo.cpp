#include "updater/ServerVersionInfo.h"

#include <cmath>
#include <set>

#include "engine/core/base/JsonReader.h"

namespace vex {

namespace {

constexpr long long kMaxVersion = 999999;

bool fail(std::string* why, const std::string& text) {
    if (why) *why = text;
    return false;
}

bool plainChar(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
           c == '_';
}

// A whole number from 0 up, as a JSON number or a decimal text ("10", "10.0").
bool version(const nlohmann::json& current, const char* key, long long& out, std::string* why) {
    auto it = current.find(key);
    if (it == current.end()) return fail(why, std::string("no ") + key);
    double v = 0;
    if (it->is_number()) {
        v = it->get<double>();
    } else if (it->is_string()) {
        const std::string& text = it->get_ref<const std::string&>();
        if (text.empty() || text.size() > 24) return fail(why, std::string("bad ") + key);
        bool dot = false;
        for (char c : text) {
            if (c == '.' && !dot) {
                dot = true;
            } else if (c < '0' || c > '9') {
                return fail(why, std::string("bad ") + key);
            }
        }
        if (text.front() == '.' || text.back() == '.') return fail(why, std::string("bad ") + key);
        v = std::stod(text);
    } else {
        return fail(why, std::string("bad ") + key);
    }
    if (!(v >= 0 && v <= kMaxVersion) || std::floor(v) != v) return fail(why, std::string("bad ") + key);
    out = static_cast<long long>(v);
    return true;
}

}  // namespace

bool ServerVersionInfo::isPlainFileName(const std::string& name) {
    if (name.empty() || name.size() > MAX_FILE_NAME || name.find("..") != std::string::npos) return false;
    if (name.front() == '.') return false;
    for (unsigned char c : name)
        if (!plainChar(c)) return false;
    return true;
}

bool ServerVersionInfo::isMd5(const std::string& text) {
    if (text.size() != 32) return false;
    for (unsigned char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
    return true;
}

std::string ServerVersionInfo::encodeFileName(const std::string& name) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : name) {
        if (plainChar(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::optional<ServerVersionInfo> ServerVersionInfo::parse(const std::string& text, std::string* why) {
    const nlohmann::json root = JsonReader::parse(text);
    if (!root.is_object()) {
        fail(why, "not a JSON object");
        return std::nullopt;
    }
    ServerVersionInfo info;
    auto current = root.find("current");
    if (current == root.end() || !current->is_object()) {
        fail(why, "no current");
        return std::nullopt;
    }
    if (!version(*current, "coreversion", info.coreversion, why) ||
        !version(*current, "cppversion", info.cppversion, why) ||
        !version(*current, "resversion", info.resversion, why)) {
        return std::nullopt;
    }
    auto url = root.find("updateurl");
    if (url != root.end() && url->is_string()) {
        info.updateurl = url->get<std::string>();
    } else if (url != root.end() && url->is_number()) {
        info.updateurl = url->dump();
    }
    if (info.updateurl.size() > MAX_URL) info.updateurl.clear();

    auto resources = root.find("resources");
    if (resources == root.end() || resources->is_null()) return info;
    if (!resources->is_array()) {
        fail(why, "resources is not a list");
        return std::nullopt;
    }
    if (resources->size() > MAX_RESOURCES) {
        fail(why, "too many resources");
        return std::nullopt;
    }
    info.hasResources = true;
    std::set<std::string> seen;
    for (const nlohmann::json& item : *resources) {
        if (item.is_null()) break;  // the list ends at its first gap
        if (!item.is_object()) {
            fail(why, "bad resource entry");
            return std::nullopt;
        }
        auto file = item.find("file");
        auto md5 = item.find("md5");
        if (file == item.end() || !file->is_string() || !isPlainFileName(file->get<std::string>())) {
            fail(why, "bad file name");
            return std::nullopt;
        }
        if (md5 == item.end() || !md5->is_string() || !isMd5(md5->get<std::string>())) {
            fail(why, "bad md5 of " + file->get<std::string>());
            return std::nullopt;
        }
        ResourceEntry entry{file->get<std::string>(), md5->get<std::string>()};
        for (char& c : entry.md5)
            if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
        if (!seen.insert(entry.file).second) continue;  // named twice: fetched once
        info.resources.push_back(std::move(entry));
    }
    return info;
}

}  // namespace vex
