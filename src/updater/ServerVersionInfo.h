#pragma once
// The server's answer to "resource.php":
//   {"current": {"coreversion", "cppversion", "resversion"}, "updateurl",
//    "resources": [{"file", "md5"}, ...]}
// Versions may come as numbers or decimal texts and must be whole numbers.
// An archive's file name goes into a local path and a URL, so only plain
// names are taken (letters, digits, ".", "-", "_"; no ".."); a digest is 32
// hex digits. Any bad part makes the whole reply unreadable. A file named
// twice is kept once, at its first place.
#include <optional>
#include <string>
#include <vector>

namespace vex {

struct ResourceEntry {
    std::string file;
    std::string md5;  // lower case
};

struct ServerVersionInfo {
    long long coreversion = 0;
    long long cppversion = 0;
    long long resversion = 0;
    std::string updateurl;
    bool hasResources = false;
    std::vector<ResourceEntry> resources;

    static constexpr std::size_t MAX_FILE_NAME = 128;
    static constexpr std::size_t MAX_URL = 2048;
    static constexpr std::size_t MAX_RESOURCES = 1000;

    // Nothing, with a reason, when the text is not such a reply.
    static std::optional<ServerVersionInfo> parse(const std::string& text, std::string* why = nullptr);
    static bool isPlainFileName(const std::string& name);
    static bool isMd5(const std::string& text);
    // The name with every byte outside the plain set percent-encoded.
    static std::string encodeFileName(const std::string& name);
};

}  // namespace vex
