#pragma once
// The version record `flist`: JSON data, shipped as src/flist and replaced by
// each update (an archive brings its own as src/flist_download). It is read,
// never run. A file that is missing, not a JSON object, nests too deep or
// lacks one of the three versions as a whole number counts as unreadable.
#include <map>
#include <optional>
#include <string>

namespace vex {

struct VersionRecord {
    long long core = 0;
    long long cpp_version = 0;
    long long res_version = 0;
    double needRestart = 0;
    double needRelaunch = 0;
    // Keyed "1", "2", ...; each value names a data module to drop from its cache.
    std::map<std::string, std::string> reset_entries;

    // "v%d.%d.%d", the launch label.
    std::string label() const;
    // The three versions joined by "_", as error reports send them.
    std::string versionText() const;
    // core x 1000000 + cpp_version x 1000 + res_version.
    long long versionNumber() const;
};

class VersionFile {
public:
    static constexpr const char* MODULE = "flist";
    static constexpr const char* FILE_NAME = "flist";
    static constexpr const char* DOWNLOAD_FILE_NAME = "flist_download";
    // Version files are small; a larger file is refused unread.
    static constexpr long long MAX_BYTES = 256 * 1024;

    static std::optional<VersionRecord> parse(const std::string& text, std::string* why = nullptr);
    // The file at a full path (doFileInFullpath).
    static std::optional<VersionRecord> readFullPath(const std::string& path, std::string* why = nullptr);

    // The record loaded by name: the first "flist" on the search path, kept
    // until unload(). Nothing when none is readable.
    static const std::optional<VersionRecord>& loadByName();
    static void unload();
    static bool isLoaded();
};

}  // namespace vex
