#pragma once
// A scratch folder of the fuzz process, emptied before each input and
// removed when the process ends.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzzsupport {

class Scratch {
public:
    Scratch() {
        // In memory where the system offers it: the targets write files per input.
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string pattern = (base / "vex-fuzz-XXXXXX").string();
        const char* made = mkdtemp(pattern.data());
        if (!made) std::abort();
        root = made;
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    std::filesystem::path root;
};

inline const std::filesystem::path& scratchRoot() {
    static const Scratch scratch;
    return scratch.root;
}

// Removes everything below the root and gives the root back, empty.
inline const std::filesystem::path& emptyScratch() {
    const std::filesystem::path& root = scratchRoot();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(root, ec)) std::filesystem::remove_all(entry.path(), ec);
    return root;
}

}  // namespace fuzzsupport
