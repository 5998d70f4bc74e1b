#pragma once
// Unpacks a zip archive from outside into a folder. Every entry must be a
// plain file or folder with a safe relative name; the entry count and the
// unpacked size are capped. The archive is unpacked into a fresh sibling
// folder first and moved into place only when all of it was good, so a bad
// archive leaves the target folder as it was.
#include <cstdint>
#include <string>

namespace vex {

struct ZipLimits {
    std::uint64_t maxEntries = 20000;
    std::uint64_t maxUnpackedBytes = 512ull * 1024 * 1024;
};

class ZipUnpacker {
public:
    explicit ZipUnpacker(ZipLimits limits = {});

    bool unpack(const std::string& archivePath, const std::string& folder, std::string* why = nullptr);

private:
    ZipLimits _limits;
};

}  // namespace vex
