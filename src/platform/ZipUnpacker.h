#pragma once
// Unpacks a zip archive from outside into a folder. Every entry must be a
// plain file or folder with a safe relative name; the entry count, the
// unpacked size and the compression ratio are capped. The archive is unpacked
// into a fresh, empty sibling folder first; every place it goes to in the
// target is checked before anything is moved, and a move that still fails
// half way is undone, so a bad archive leaves the target folder as it was.
#include <cstdint>
#include <string>

namespace vex {

struct ZipLimits {
    std::uint64_t maxEntries = 20000;
    std::uint64_t maxUnpackedBytes = 512ull * 1024 * 1024;
    // Unpacked bytes per packed byte, for an entry and for the whole archive;
    // sizes up to ratioFreeBytes are not held to it.
    std::uint64_t maxRatio = 200;
    std::uint64_t ratioFreeBytes = 1024 * 1024;
};

class ZipUnpacker {
public:
    explicit ZipUnpacker(ZipLimits limits = {});

    bool unpack(const std::string& archivePath, const std::string& folder, std::string* why = nullptr);

private:
    ZipLimits _limits;
};

}  // namespace vex
