/*
 * Finds media files through FileUtils first and then as paths from the working folder, and reads
 * them whole into memory.
 */
#include "engine/media/MediaFiles.h"

#include "engine/files/FileUtils.h"

#include <fstream>
#include <iterator>
#include <sys/stat.h>

namespace vex {

std::string MediaFiles::fullPath(const std::string& name) {
    if (name.empty()) return "";
    std::string full = FileUtils::getInstance().fullPathForFilename(name);
    if (!full.empty()) return full;
    // A path relative to the working folder (tools, tests).
    struct stat st;
    // Only a regular file counts, so a folder of that name is not found.
    if (::stat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return name;
    return "";
}

bool MediaFiles::readBytes(const std::string& path, std::vector<uint8_t>& out) {
    // Clearing first leaves the output empty when the file cannot be opened. An empty file also
    // gives empty output, but returns true.
    out.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool MediaFiles::readText(const std::string& path, std::string& out) {
    out.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

std::string MediaFiles::folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    // Keeping the slash lets a file name be appended directly: "fonts/a.fnt" gives "fonts/".
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

}  // namespace vex
