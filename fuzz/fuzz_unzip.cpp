// The safe unzip of update archives: the input is an archive unpacked into a
// folder three levels below the scratch root.
// - Nothing appears outside the folder (the root holds only the archive and
//   the folder's own path once the unpack returns).
// - No link or special file is left in the folder.
// - A refused archive leaves the folder exactly as it was.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "FuzzCheck.h"
#include "FuzzScratch.h"
#include "engine/core/base/Log.h"
#include "platform/ZipUnpacker.h"

namespace fs = std::filesystem;

namespace {

std::set<std::string> listing(const fs::path& root) {
    std::set<std::string> out;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, fs::directory_options::none, ec), end; !ec && it != end;
         it.increment(ec))
        out.insert(fs::relative(it->path(), root).string());
    return out;
}

bool onlyPlainEntries(const fs::path& root) {
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, fs::directory_options::none, ec), end; !ec && it != end;
         it.increment(ec)) {
        const fs::file_status s = fs::symlink_status(it->path(), ec);
        if (!fs::is_regular_file(s) && !fs::is_directory(s)) return false;
    }
    return true;
}

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vex::Log::setLevel(vex::LogLevel::Off);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path root = fuzzsupport::emptyScratch();
    const fs::path archive = root / "update.zip";
    const fs::path folder = root / "a" / "b" / "target";
    fs::create_directories(folder / "kept");
    std::ofstream(folder / "kept" / "old.txt", std::ios::binary) << "old";
    std::ofstream(archive, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const std::set<std::string> before = listing(folder);

    vex::ZipLimits limits;
    limits.maxEntries = 64;
    limits.maxUnpackedBytes = 1 << 20;
    limits.ratioFreeBytes = 64 * 1024;
    std::string why;
    const bool taken = vex::ZipUnpacker(limits).unpack(archive.string(), folder.string(), &why);

    std::set<std::string> outside = listing(root);
    for (auto it = outside.begin(); it != outside.end();) {
        if (it->rfind("a/b/target/", 0) == 0) it = outside.erase(it);
        else ++it;
    }
    const std::set<std::string> expected = {"update.zip", "a", "a/b", "a/b/target"};
    FUZZ_CHECK(outside == expected, "nothing appears outside the folder");
    FUZZ_CHECK(onlyPlainEntries(folder), "only plain files and folders are left");
    if (!taken) {
        FUZZ_CHECK(!why.empty(), "a refusal says why");
        FUZZ_CHECK(listing(folder) == before, "a refused archive leaves the folder as it was");
        FUZZ_CHECK(readAll(folder / "kept" / "old.txt") == "old", "a refused archive changes no file");
    }
    return 0;
}
