#pragma once
// A scratch folder of the fuzz process, emptied before each input.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzzsupport {

inline const std::filesystem::path& scratchRoot() {
    static const std::filesystem::path root = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "vex-fuzz-XXXXXX").string();
        const char* made = mkdtemp(pattern.data());
        if (!made) std::abort();
        return std::filesystem::path(made);
    }();
    return root;
}

// Removes everything below the root and gives the root back, empty.
inline const std::filesystem::path& emptyScratch() {
    const std::filesystem::path& root = scratchRoot();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(root, ec)) std::filesystem::remove_all(entry.path(), ec);
    return root;
}

}  // namespace fuzzsupport
