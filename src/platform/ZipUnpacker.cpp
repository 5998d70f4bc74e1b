#include "platform/ZipUnpacker.h"

#include <unzip.h>

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "platform/PathGuard.h"

namespace fs = std::filesystem;

namespace vex {

namespace {

constexpr unsigned kMaxName = 1024;
constexpr unsigned long kUnixHost = 3;
constexpr unsigned long kTypeMask = 0170000;
constexpr unsigned long kTypeFile = 0100000;
constexpr unsigned long kTypeDir = 0040000;
constexpr unsigned long kDosDir = 0x10;

struct ZipCloser {
    void operator()(void* z) const { unzClose(static_cast<unzFile>(z)); }
};
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

struct Entry {
    std::string name;
    bool isDir = false;
};

// Deflate reaches about 1000:1 on a run of one byte; real game files stay far below the cap.
bool ratioTooHigh(std::uint64_t unpacked, std::uint64_t packed, const ZipLimits& limits) {
    if (unpacked <= limits.ratioFreeBytes) return false;
    return packed == 0 || unpacked / packed >= limits.maxRatio;
}

bool fail(std::string* why, const std::string& text) {
    if (why) *why = text;
    return false;
}

// Reads and checks the current entry's header.
bool readEntry(unzFile zip, Entry& entry, std::uint64_t& declared, const ZipLimits& limits, std::string* why) {
    unz_file_info64 info;
    char name[kMaxName + 1] = {0};
    if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) {
        return fail(why, "corrupt archive");
    }
    if (info.size_filename == 0 || info.size_filename > kMaxName) return fail(why, "bad entry name");
    entry.name.assign(name, info.size_filename);
    if (!PathGuard::isSafeRelativeName(entry.name)) return fail(why, "unsafe entry name: " + entry.name);
    if (info.flag & 1) return fail(why, "encrypted entry: " + entry.name);

    entry.isDir = entry.name.back() == '/';
    if ((info.version >> 8) == kUnixHost) {
        const unsigned long type = (info.external_fa >> 16) & kTypeMask;
        if (type == kTypeDir) {
            entry.isDir = true;
        } else if (type != 0 && type != kTypeFile) {
            return fail(why, "link or special file: " + entry.name);
        }
    } else if (info.external_fa & kDosDir) {
        entry.isDir = true;
    }
    if (entry.isDir && entry.name.back() == '/') entry.name.pop_back();
    if (ratioTooHigh(info.uncompressed_size, info.compressed_size, limits))
        return fail(why, "compression ratio too high: " + entry.name);
    declared += info.uncompressed_size;
    return true;
}

bool extractFile(unzFile zip, const fs::path& target, std::uint64_t& written, std::uint64_t cap,
                 std::string* why, const std::string& name) {
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    if (ec) return fail(why, "cannot make folder for " + name);
    if (unzOpenCurrentFile(zip) != UNZ_OK) return fail(why, "corrupt entry: " + name);
    std::unique_ptr<std::FILE, FileCloser> out(std::fopen(target.c_str(), "wb"));
    if (!out) {
        unzCloseCurrentFile(zip);
        return fail(why, "cannot write " + name);
    }
    std::vector<char> buffer(64 * 1024);
    while (true) {
        const int n = unzReadCurrentFile(zip, buffer.data(), static_cast<unsigned>(buffer.size()));
        if (n < 0) {
            unzCloseCurrentFile(zip);
            return fail(why, "corrupt entry: " + name);
        }
        if (n == 0) break;
        written += static_cast<std::uint64_t>(n);
        if (written > cap) {
            unzCloseCurrentFile(zip);
            return fail(why, "archive too large");
        }
        if (std::fwrite(buffer.data(), 1, static_cast<size_t>(n), out.get()) != static_cast<size_t>(n)) {
            unzCloseCurrentFile(zip);
            return fail(why, "cannot write " + name);
        }
    }
    if (unzCloseCurrentFile(zip) != UNZ_OK) return fail(why, "checksum error: " + name);
    if (std::fflush(out.get()) != 0) return fail(why, "cannot write " + name);
    return true;
}

// One step of the move, kept so that it can be undone.
struct Move {
    fs::path to;
    fs::path backup;  // the replaced file, empty when there was none
    bool madeFolder = false;
};

// Checks every place the staged tree goes to before anything moves: no link
// on the way, no file where a folder goes and no folder where a file goes.
bool checkTargets(const std::vector<fs::path>& items, const fs::path& staging, const fs::path& folder,
                  std::string* why) {
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(folder, ec))) return fail(why, "target holds a link: " + folder.string());
    for (const fs::path& from : items) {
        const fs::path to = folder / from.lexically_relative(staging);
        const fs::file_status there = fs::symlink_status(to, ec);
        if (fs::is_symlink(there)) return fail(why, "target holds a link: " + to.string());
        const bool exists = fs::exists(there);
        if (fs::is_directory(fs::symlink_status(from, ec))) {
            if (exists && !fs::is_directory(there)) return fail(why, "not a folder: " + to.string());
        } else if (exists && !fs::is_regular_file(there)) {
            return fail(why, "not a plain file: " + to.string());
        }
    }
    return true;
}

void undo(std::vector<Move>& done) {
    std::error_code ec;
    for (auto it = done.rbegin(); it != done.rend(); ++it) {
        if (it->madeFolder) {
            fs::remove(it->to, ec);  // only when empty again
            continue;
        }
        fs::remove(it->to, ec);
        if (!it->backup.empty()) fs::rename(it->backup, it->to, ec);
    }
    done.clear();
}

// Moves the staged tree into `folder`, replacing files of the same name.
// Replaced files wait in `backups` until every file is in place.
bool moveInto(const fs::path& staging, const fs::path& backups, const fs::path& folder, std::string* why) {
    std::error_code ec;
    std::vector<fs::path> items;
    for (auto it = fs::recursive_directory_iterator(staging, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        items.push_back(it->path());
    }
    if (ec) return fail(why, "cannot read unpacked files");
    if (!checkTargets(items, staging, folder, why)) return false;

    std::vector<Move> done;
    if (!fs::exists(fs::symlink_status(folder, ec))) {
        if (!fs::create_directories(folder, ec) || ec) return fail(why, "cannot make unzip folder");
        done.push_back({folder, {}, true});
    }
    size_t serial = 0;
    for (const fs::path& from : items) {
        Move move;
        move.to = folder / from.lexically_relative(staging);
        const fs::file_status there = fs::symlink_status(move.to, ec);
        if (fs::is_directory(fs::symlink_status(from, ec))) {
            if (!fs::exists(there)) {
                fs::create_directory(move.to, ec);
                move.madeFolder = true;
            }
        } else {
            if (fs::exists(there)) {
                move.backup = backups / std::to_string(++serial);
                fs::rename(move.to, move.backup, ec);
                if (ec) move.backup.clear();
            }
            if (!ec) fs::rename(from, move.to, ec);
        }
        if (ec) {
            if (!move.backup.empty()) fs::rename(move.backup, move.to, ec);
            undo(done);
            return fail(why, "cannot move unpacked files");
        }
        done.push_back(std::move(move));
    }
    return true;
}

}  // namespace

ZipUnpacker::ZipUnpacker(ZipLimits limits) : _limits(limits) {}

bool ZipUnpacker::unpack(const std::string& archivePath, const std::string& folderText, std::string* why) {
    if (!PathGuard::isSafeTargetPath(folderText)) return fail(why, "unsafe unzip folder");
    std::unique_ptr<void, ZipCloser> zip(unzOpen64(archivePath.c_str()));
    if (!zip) return fail(why, "not a zip archive");
    unzFile z = static_cast<unzFile>(zip.get());

    unz_global_info64 global;
    if (unzGetGlobalInfo64(z, &global) != UNZ_OK) return fail(why, "corrupt archive");
    if (global.number_entry > _limits.maxEntries) return fail(why, "too many entries");

    // First pass: names, kinds and declared sizes, before anything is written.
    std::vector<Entry> entries;
    std::uint64_t declared = 0;
    for (int rc = unzGoToFirstFile(z); rc != UNZ_END_OF_LIST_OF_FILE; rc = unzGoToNextFile(z)) {
        if (rc != UNZ_OK) return fail(why, "corrupt archive");
        if (entries.size() >= _limits.maxEntries) return fail(why, "too many entries");
        Entry entry;
        if (!readEntry(z, entry, declared, _limits, why)) return false;
        if (declared > _limits.maxUnpackedBytes) return fail(why, "archive too large");
        entries.push_back(std::move(entry));
    }
    std::error_code ec;
    const std::uintmax_t archiveBytes = fs::file_size(archivePath, ec);
    if (ec || ratioTooHigh(declared, archiveBytes, _limits)) return fail(why, "compression ratio too high");

    fs::path folder(folderText);
    while (folder.has_relative_path() && !folder.has_filename()) folder = folder.parent_path();
    static std::atomic<unsigned> serial{0};
    const fs::path work = folder.parent_path() / ("." + folder.filename().string() + ".unpack" +
                                                  std::to_string(::getpid()) + "-" + std::to_string(++serial));
    const fs::path staging = work / "files";
    const fs::path backups = work / "replaced";
    fs::remove_all(work, ec);
    fs::create_directories(staging, ec);
    if (!ec) fs::create_directories(backups, ec);
    if (ec) {
        fs::remove_all(work, ec);
        return fail(why, "cannot make unzip folder");
    }

    // Second pass: the data, counting what is really written.
    bool good = true;
    std::uint64_t written = 0;
    size_t index = 0;
    for (int rc = unzGoToFirstFile(z); good && rc == UNZ_OK && index < entries.size();
         rc = unzGoToNextFile(z), ++index) {
        const Entry& entry = entries[index];
        const fs::path target = staging / entry.name;
        if (entry.isDir) {
            fs::create_directories(target, ec);
            if (ec) good = fail(why, "cannot make folder " + entry.name);
        } else {
            good = extractFile(z, target, written, _limits.maxUnpackedBytes, why, entry.name);
        }
    }
    if (good && index != entries.size()) good = fail(why, "corrupt archive");
    if (good) good = moveInto(staging, backups, folder, why);
    fs::remove_all(work, ec);
    return good;
}

}  // namespace vex
