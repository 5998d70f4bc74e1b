/*
 * Turns the JSON version file into a VersionRecord and keeps one shared copy of the record found
 * by name on the search path. Reading by full path bypasses that cache and goes to the disk on
 * each call, which suits comparing several version files. The three version numbers are mandatory,
 * while flags and reset entries fall back to zero or are left out.
 */
#include "updater/VersionFile.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/core/base/JsonReader.h"
#include "engine/files/FileUtils.h"

namespace vex {

namespace {

constexpr long long kMaxVersion = 999999;

// loaded is kept apart from record, so a failed read is remembered too and not repeated until
// unload().
struct Cache {
    bool loaded = false;
    std::optional<VersionRecord> record;
};

Cache& cache() {
    static Cache c;
    return c;
}

bool fail(std::string* why, const std::string& text) {
    if (why) *why = text;
    return false;
}

// A whole number from 0 to kMaxVersion, written as a number (1 or 1.0).
bool version(const nlohmann::json& object, const char* key, long long& out, std::string* why) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_number()) return fail(why, std::string("no whole number ") + key);
    const double v = it->get<double>();
    // Rejects 2.5 through the floor test and 1000000 through the range; the negated form would
    // also catch a NaN, for which both comparisons are false.
    if (!(v >= 0 && v <= kMaxVersion) || std::floor(v) != v) return fail(why, std::string("bad ") + key);
    out = static_cast<long long>(v);
    return true;
}

// Lenient where version() is strict: a missing key or a non-number, JSON true included, simply
// counts as 0.
double flag(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_number()) return 0;
    const double v = it->get<double>();
    return std::isfinite(v) ? v : 0;
}

}  // namespace

std::string VersionRecord::label() const {
    char text[96];
    std::snprintf(text, sizeof text, "v%lld.%lld.%lld", core, cpp_version, res_version);
    return text;
}

std::string VersionRecord::versionText() const {
    return std::to_string(core) + "_" + std::to_string(cpp_version) + "_" + std::to_string(res_version);
}

// Packs the three numbers into one: core 1, cpp 2 and res 30 give 1002030.
long long VersionRecord::versionNumber() const { return core * 1000000 + cpp_version * 1000 + res_version; }

std::optional<VersionRecord> VersionFile::parse(const std::string& text, std::string* why) {
    const nlohmann::json root = JsonReader::parse(text);
    if (!root.is_object()) {
        fail(why, "not a JSON object");
        return std::nullopt;
    }
    VersionRecord record;
    // Stops at the first bad number, so why names that one.
    if (!version(root, "core", record.core, why) || !version(root, "cpp_version", record.cpp_version, why) ||
        !version(root, "res_version", record.res_version, why)) {
        return std::nullopt;
    }
    record.needRestart = flag(root, "needRestart");
    record.needRelaunch = flag(root, "needRelaunch");
    auto entries = root.find("reset_entries");
    if (entries != root.end() && entries->is_object()) {
        for (auto it = entries->begin(); it != entries->end(); ++it) {
            // An entry without a key names no module: left out, as one that is not text.
            if (!it.key().empty() && it.value().is_string())
                record.reset_entries[it.key()] = it.value().get<std::string>();
        }
    }
    return record;
}

std::optional<VersionRecord> VersionFile::readFullPath(const std::string& path, std::string* why) {
    const long long size = FileUtils::fileSizeAt(path);
    if (size < 0) {
        fail(why, "missing");
        return std::nullopt;
    }
    // The size is checked before reading, so an oversized file is never loaded into memory.
    if (size > MAX_BYTES) {
        fail(why, "too large");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) {
        fail(why, "unreadable");
        return std::nullopt;
    }
    return parse(text.str(), why);
}

// Returns a reference into the shared cache, whose content unload() resets; a caller that needs
// the record for longer must copy it.
const std::optional<VersionRecord>& VersionFile::loadByName() {
    Cache& c = cache();
    if (!c.loaded) {
        c.loaded = true;
        const std::string path = FileUtils::getInstance().fullPathForFilename(FILE_NAME);
        c.record = path.empty() ? std::nullopt : readFullPath(path);
    }
    return c.record;
}

void VersionFile::unload() { cache() = Cache(); }

bool VersionFile::isLoaded() { return cache().loaded; }

}  // namespace vex
