/*
 * Reads a whole level file into memory, or returns a reason why not. The path's kind is checked
 * before opening, and the read itself is capped, so the size reported by the file system is not
 * relied on.
 */
#include "app/MyTool/LevelFile.h"

#include <filesystem>
#include <fstream>

namespace vex {

LevelFile::Read LevelFile::read(const std::string& path) {
    namespace fs = std::filesystem;
    Read out;
    std::error_code ec;
    // The error_code form reports failure through ec instead of throwing.
    auto status = fs::status(path, ec);
    if (ec || !fs::exists(status)) {
        out.error = "cannot be read";
        return out;
    }
    if (fs::is_directory(status)) {
        out.error = "is a directory";
        return out;
    }
    if (fs::is_character_file(status) || fs::is_block_file(status) || fs::is_socket(status)) {
        out.error = "is a device, not a file";
        return out;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        out.error = "cannot be read";
        return out;
    }
    // One byte more than allowed tells a long file (or an endless pipe) apart.
    out.text.resize(MAX_BYTES + 1);
    in.read(out.text.data(), static_cast<std::streamsize>(out.text.size()));
    // Only bad() counts as failure: a file shorter than the buffer sets eof and fail in normal
    // use.
    if (in.bad()) {
        out.text.clear();
        out.error = "cannot be read";
        return out;
    }
    // Cuts the buffer to the bytes received; an empty file gives empty text and no error.
    out.text.resize(static_cast<std::size_t>(in.gcount()));
    if (out.text.size() > MAX_BYTES) {
        out.text.clear();
        out.error = "is larger than the " + std::to_string(MAX_BYTES) + " bytes a level file may hold";
    }
    return out;
}

}  // namespace vex
