/*
 * Packs a source folder into a zip archive and lists it, with its MD5, in the output folder's
 * updates.json. The order of steps matters: the archive is written under a ".part" name, renamed
 * when complete, hashed from the finished file, and only then entered in the index. collect
 * supplies the sorted relative names both for the archive's entries and for the module list in its
 * version record.
 */
#include "UpdatePack.h"

#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>
#include <vector>

#include "platform/Digest.h"

namespace fs = std::filesystem;

namespace vex {

namespace {

// Returns false so that a bool function can report and leave in one statement; build, which
// returns a string, uses the comma operator to drop the false and return "". A null why is
// allowed.
bool fail(std::string* why, const std::string& text) {
    if (why) *why = text;
    return false;
}

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool writeAtomically(const fs::path& path, const std::string& data) {
    // The temporary file lies beside the target, so the rename stays within one folder and
    // replaces the old file in one step.
    const fs::path temp = path.string() + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << data;
        // The flush brings out write errors such as a full disk while the old file is still
        // untouched. The enclosing block then closes the stream before the rename.
        if (!out.flush()) return false;
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    return !ec;
}

// The files of the tree by relative name, sorted; only res/ and src/ at the top.
bool collect(const fs::path& root, std::vector<std::string>& files, std::string* why) {
    std::error_code ec;
    // symlink_status does not follow links, so a root that is itself a link is refused; the check
    // on plain files below refuses links inside the tree in the same way.
    if (!fs::is_directory(fs::symlink_status(root, ec))) return fail(why, "no folder " + root.string());
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const std::string rel = it->path().lexically_relative(root).generic_string();
        // "res/a/b.png" gives "res". A file lying directly in the root has no slash, so its whole
        // name is tested.
        const std::string top = rel.substr(0, rel.find('/'));
        if (top != "res" && top != "src") return fail(why, "only res/ and src/ may be at the top, not " + top);
        const fs::file_status st = fs::symlink_status(it->path(), ec);
        // Folders get no entry of their own, so an empty one leaves no trace in the archive.
        if (fs::is_directory(st)) continue;
        if (!fs::is_regular_file(st)) return fail(why, "not a plain file: " + rel);
        // The archive brings its own version record.
        if (rel == "src/flist" || rel == "src/flist_download") continue;
        files.push_back(rel);
    }
    if (ec) return fail(why, "cannot read " + root.string());
    // Directory iteration has no fixed order; sorting keeps the archive's entries and the numbers
    // in the version record repeatable.
    std::sort(files.begin(), files.end());
    return true;
}

bool addEntry(zipFile zip, const std::string& name, const std::string& data) {
    // Left zeroed, so no file time goes into the entry.
    zip_fileinfo info{};
    if (zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                              Z_DEFAULT_COMPRESSION, data.size() > 0xffffffffu) != ZIP_OK)
        return false;
    const bool written = data.empty() || zipWriteInFileInZip(zip, data.data(), static_cast<unsigned>(data.size())) ==
                                             ZIP_OK;
    // The entry is closed even after a failed write, because it was opened; testing written first
    // would skip that.
    return zipCloseFileInZip(zip) == ZIP_OK && written;
}

}  // namespace

std::string UpdatePack::makeVersionRecord(const UpdatePackOptions& options, const std::string& sourceDir) {
    // ordered_json keeps insertion order. A sorting object would put the key "10" before "2" in
    // reset_entries.
    nlohmann::ordered_json record;
    record["core"] = options.core;
    record["cpp_version"] = options.cppVersion;
    record["res_version"] = options.resVersion;
    record["needRestart"] = options.needRestart ? 1 : 0;
    record["needRelaunch"] = options.needRelaunch ? 1 : 0;
    nlohmann::ordered_json entries = nlohmann::ordered_json::object();
    int n = 0;
    entries[std::to_string(++n)] = "flist";
    entries[std::to_string(++n)] = "main";
    std::vector<std::string> files;
    // If the tree cannot be collected, the record is still made, with "flist" and "main" as its
    // only entries.
    if (collect(sourceDir, files, nullptr)) {
        for (const std::string& rel : files) {
            // 9 is the length of "src/" plus ".json", and the size test keeps the subtractions
            // from wrapping below zero. "src/a/b.json" has 12 characters, so 3 are taken from
            // position 4: "a/b", which becomes "a.b".
            if (rel.rfind("src/", 0) != 0 || rel.size() < 9 || rel.substr(rel.size() - 5) != ".json") continue;
            std::string module = rel.substr(4, rel.size() - 9);
            std::replace(module.begin(), module.end(), '/', '.');
            entries[std::to_string(++n)] = module;
        }
    }
    record["reset_entries"] = entries;
    return record.dump(2) + "\n";
}

std::string UpdatePack::build(const UpdatePackOptions& options, std::string* why) {
    // The default of -1 means that no version was given.
    if (options.resVersion < 0) return fail(why, "--res-version is needed"), "";
    std::vector<std::string> files;
    if (!collect(options.sourceDir, files, why)) return "";
    const std::string name =
        options.fileName.empty() ? "res_" + std::to_string(options.resVersion) + ".zip" : options.fileName;
    // The name is joined to outDir and stored in the index, so it must be a plain file name:
    // "a/b.zip" and ".x.zip" are refused.
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos ||
        name.front() == '.')
        return fail(why, "bad archive name " + name), "";

    std::error_code ec;
    const fs::path out(options.outDir);
    fs::create_directories(out, ec);
    if (ec) return fail(why, "cannot make " + out.string()), "";
    const fs::path archive = out / name;
    const fs::path temp = out / (name + ".part");
    zipFile zip = zipOpen64(temp.c_str(), APPEND_STATUS_CREATE);
    if (!zip) return fail(why, "cannot write " + temp.string()), "";
    bool good = true;
    // After the first failure, the && keeps further files from being read or added.
    for (const std::string& rel : files) good = good && addEntry(zip, rel, readAll(fs::path(options.sourceDir) / rel));
    good = good && addEntry(zip, "src/flist_download", makeVersionRecord(options, options.sourceDir));
    // zipClose stands on the left so that it runs even after a failure: it writes the archive's
    // directory and releases the handle.
    good = zipClose(zip, nullptr) == ZIP_OK && good;
    if (good) fs::rename(temp, archive, ec);
    if (!good || ec) {
        // If the entries or the close failed, the rename was not tried, so an earlier archive of
        // this name is still in place.
        fs::remove(temp, ec);
        return fail(why, "cannot write " + archive.string()), "";
    }
    const std::optional<std::string> md5 = md5FileHex(archive.string());
    if (!md5) return fail(why, "cannot read " + archive.string()), "";

    const fs::path indexPath = out / "updates.json";
    nlohmann::ordered_json index = nlohmann::ordered_json::object();
    if (fs::exists(indexPath, ec)) {
        // With exceptions off, bad JSON parses to a discarded value, which is not an object. The
        // build then stops instead of replacing an index it could not read.
        index = nlohmann::ordered_json::parse(readAll(indexPath), nullptr, false);
        if (!index.is_object()) return fail(why, "unreadable " + indexPath.string()), "";
    }
    index["core"] = options.core;
    index["cpp_version"] = options.cppVersion;
    // Keys already in the index, this one included, survive a rebuild, apart from the versions and
    // the archive list set here.
    if (!index.contains("updateurl")) index["updateurl"] = "";
    nlohmann::ordered_json archives = nlohmann::ordered_json::array();
    if (index.contains("archives") && index["archives"].is_array()) {
        // Drops the old entry of the same file name and keeps the others in order. Rebuilding
        // a.zip in a list of a.zip, b.zip gives b.zip, a.zip, with the new MD5 on the last.
        for (const auto& item : index["archives"])
            if (!(item.is_object() && item.value("file", "") == name)) archives.push_back(item);
    }
    archives.push_back({{"file", name}, {"md5", *md5}, {"res_version", options.resVersion}});
    index["archives"] = archives;
    if (!writeAtomically(indexPath, index.dump(2) + "\n")) return fail(why, "cannot write " + indexPath.string()), "";
    return name;
}

}  // namespace vex
