#include "updater/UpdateInstaller.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "updater/VersionFile.h"

namespace fs = std::filesystem;

namespace vex {

namespace {

bool fail(std::string* why, const std::string& text) {
    if (why) *why = text;
    return false;
}

// Every part of `path` below `root` is a real folder (or missing), no link.
bool noLinkOnTheWay(const fs::path& root, const fs::path& path) {
    std::error_code ec;
    fs::path at = root;
    for (const fs::path& part : path.lexically_relative(root)) {
        at /= part;
        const fs::file_status st = fs::symlink_status(at, ec);
        if (fs::is_symlink(st)) return false;
        if (!fs::exists(st)) return true;
    }
    return true;
}

bool writeCopy(const fs::path& from, const fs::path& to) {
    std::ifstream in(from, std::ios::binary);
    if (!in) return false;
    const fs::path temp = to.parent_path() / (".~" + to.filename().string() + "." + std::to_string(::getpid()));
    bool good = false;
    {
        std::FILE* out = std::fopen(temp.c_str(), "wb");
        if (!out) return false;
        std::vector<char> buffer(64 * 1024);
        good = true;
        while (good && in) {
            in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            const std::streamsize n = in.gcount();
            if (n > 0 && std::fwrite(buffer.data(), 1, static_cast<size_t>(n), out) != static_cast<size_t>(n))
                good = false;
        }
        if (in.bad()) good = false;
        good = std::fflush(out) == 0 && ::fsync(::fileno(out)) == 0 && good;
        good = std::fclose(out) == 0 && good;
    }
    std::error_code ec;
    if (good) fs::rename(temp, to, ec);
    if (!good || ec) {
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace

bool UpdateInstaller::checkUnpacked(const std::string& unzipRoot, const VersionRecord& app,
                                    const VersionRecord* installed, std::string* why) {
    std::error_code ec;
    const fs::path root(unzipRoot);
    if (!fs::is_directory(fs::symlink_status(root, ec))) return fail(why, "nothing unpacked");
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const fs::path rel = it->path().lexically_relative(root);
        const std::string top = rel.begin()->string();
        if (top != "res" && top != "src") return fail(why, "unexpected top folder: " + top);
        const fs::file_status st = fs::symlink_status(it->path(), ec);
        if (!fs::is_directory(st) && !fs::is_regular_file(st)) return fail(why, "not a plain file: " + rel.string());
    }
    if (ec) return fail(why, "cannot read the unpacked archive");
    std::string reason;
    const auto record =
        VersionFile::readFullPath((root / "src" / VersionFile::DOWNLOAD_FILE_NAME).string(), &reason);
    if (!record) return fail(why, "no readable src/flist_download: " + reason);
    if (record->core != app.core || record->cpp_version != app.cpp_version)
        return fail(why, "archive is for another app build");
    if (installed && record->res_version <= installed->res_version)
        return fail(why, "archive res_version " + std::to_string(record->res_version) + " is not above the installed " +
                             std::to_string(installed->res_version));
    return true;
}

bool UpdateInstaller::copyOver(const std::string& fromText, const std::string& toText, std::string* why) {
    std::error_code ec;
    const fs::path from(fromText);
    const fs::path to(toText);
    if (!fs::is_directory(fs::symlink_status(from, ec))) return fail(why, "nothing to copy");
    if (fs::is_symlink(fs::symlink_status(to, ec))) return fail(why, "target is a link");
    std::vector<fs::path> items;
    for (auto it = fs::recursive_directory_iterator(from, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        items.push_back(it->path());
    }
    if (ec) return fail(why, "cannot read " + from.string());
    // Every target is checked before the first file is written.
    for (const fs::path& item : items) {
        const fs::path rel = item.lexically_relative(from);
        const fs::path target = to / rel;
        if (!noLinkOnTheWay(to, target)) return fail(why, "link in the installed update: " + rel.string());
        const fs::file_status st = fs::symlink_status(item, ec);
        const fs::file_status there = fs::symlink_status(target, ec);
        if (fs::is_directory(st)) {
            if (fs::exists(there) && !fs::is_directory(there)) return fail(why, "not a folder: " + rel.string());
        } else if (fs::is_regular_file(st)) {
            if (fs::exists(there) && !fs::is_regular_file(there)) return fail(why, "not a file: " + rel.string());
        } else {
            return fail(why, "not a plain file: " + rel.string());
        }
    }
    fs::create_directories(to, ec);
    if (ec) return fail(why, "cannot make " + to.string());
    for (const fs::path& item : items) {
        const fs::path rel = item.lexically_relative(from);
        const fs::path target = to / rel;
        if (fs::is_directory(fs::symlink_status(item, ec))) {
            fs::create_directories(target, ec);
            if (ec) return fail(why, "cannot make " + rel.string());
        } else if (!writeCopy(item, target)) {
            return fail(why, "cannot copy " + rel.string());
        }
    }
    return true;
}

bool UpdateInstaller::copyFile(const std::string& fromText, const std::string& toText, std::string* why) {
    std::error_code ec;
    const fs::path from(fromText);
    const fs::path to(toText);
    if (!fs::is_regular_file(fs::symlink_status(from, ec))) return fail(why, "no file " + from.string());
    if (fs::is_symlink(fs::symlink_status(to, ec)) || fs::is_directory(fs::symlink_status(to, ec)))
        return fail(why, "target is not a plain file");
    fs::create_directories(to.parent_path(), ec);
    if (ec) return fail(why, "cannot make " + to.parent_path().string());
    if (!writeCopy(from, to)) return fail(why, "cannot copy to " + to.string());
    return true;
}

}  // namespace vex
