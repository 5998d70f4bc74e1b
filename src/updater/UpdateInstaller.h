#pragma once
// Checks an unpacked update archive and copies it over the installed update.
// An archive may hold only res/ and src/ at its top, plain files and folders,
// and a readable src/flist_download for this app build whose res_version is
// above that of the installed update (a lower one would be wiped by the next
// start-up, fetched and installed again at every launch). The copy checks every
// target first, then goes file by file, each written beside its target and
// renamed over it; it follows no link, neither in the archive's tree nor in
// the installed one.
#include <string>

namespace vex {

struct VersionRecord;

class UpdateInstaller {
public:
    // True when `unzipRoot` holds an archive this build may install over the
    // installed record (none: only the build is checked).
    static bool checkUnpacked(const std::string& unzipRoot, const VersionRecord& app,
                              const VersionRecord* installed, std::string* why = nullptr);
    // Copies the content of `from` over `to`; files of other names in `to` stay.
    static bool copyOver(const std::string& from, const std::string& to, std::string* why = nullptr);
    // Copies one file atomically, making the missing folders on its way.
    static bool copyFile(const std::string& from, const std::string& to, std::string* why = nullptr);
};

}  // namespace vex
