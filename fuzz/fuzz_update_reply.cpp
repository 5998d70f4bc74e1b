// The update reply ("resource.php"): every accepted archive entry is a plain
// file name with a 32-digit lower-case digest, named once, within the caps.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "FuzzCheck.h"
#include "updater/ServerVersionInfo.h"

using vex::ServerVersionInfo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Built from pointer and size because the input has no closing NUL and may hold NUL bytes
    // inside.
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<ServerVersionInfo> info = ServerVersionInfo::parse(text);
    if (!info) return 0;
    FUZZ_CHECK(info->resources.size() <= ServerVersionInfo::MAX_RESOURCES, "entries are capped");
    FUZZ_CHECK(info->updateurl.size() <= ServerVersionInfo::MAX_URL, "the app address is capped");
    std::set<std::string> names;
    for (const vex::ResourceEntry& e : info->resources) {
        FUZZ_CHECK(ServerVersionInfo::isPlainFileName(e.file), "an entry is a plain file name");
        FUZZ_CHECK(e.file.size() <= ServerVersionInfo::MAX_FILE_NAME, "a file name is capped");
        // The two dots are refused anywhere in the name, so "a..b" fails just as "../b" does.
        FUZZ_CHECK(e.file.find("..") == std::string::npos && e.file.find('/') == std::string::npos,
                   "a file name cannot leave its folder");
        FUZZ_CHECK(e.md5.size() == 32, "a digest has 32 digits");
        // Together with the size test this means exactly 32 characters from 0-9 and a-f; "A" to
        // "F" fail.
        for (char c : e.md5) FUZZ_CHECK((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'), "a digest is lower-case hex");
        // insert() gives false in second when the name is already in the set. The comparison is by
        // bytes, so "a.zip" and "A.zip" count as two names.
        FUZZ_CHECK(names.insert(e.file).second, "a file is named once");
        FUZZ_CHECK(ServerVersionInfo::encodeFileName(e.file) == e.file, "a plain name needs no encoding");
    }
    return 0;
}
