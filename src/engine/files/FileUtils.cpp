/*
 * Finds files by name through ordered roots, reads them whole, and replaces them through a temp
 * file and a rename. Relative lookups remember their hits in _cache and resolved links in
 * _realCache; _cacheMutex guards these two maps, but not the search paths or the writable path.
 * Removals, renames and search path changes clear both maps, while a write drops just the entries
 * it may have changed. Files changed by other means need a call to purgeCachedEntries.
 */
#include "engine/files/FileUtils.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "engine/core/base/Log.h"

namespace vex {

namespace fs = std::filesystem;

namespace {

std::string withSlash(const std::string& path) {
    // An empty path stays empty; adding a slash would turn an unset folder into the root of the
    // file system.
    if (path.empty() || path.back() == '/') return path;
    return path + "/";
}

bool isRegularFile(const std::string& path) {
    std::error_code ec;
    // The error_code form reports a missing or unreachable path as false instead of throwing.
    return fs::is_regular_file(path, ec);
}

}  // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    _searchPaths.clear();
    for (const auto& p : paths)
        if (!p.empty()) _searchPaths.push_back(withSlash(p));
    // A cached hit may come from a root that is no longer searched, or that now stands behind
    // another one.
    purgeCachedEntries();
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    if (path.empty()) return;
    std::string p = withSlash(path);
    if (front)
        _searchPaths.insert(_searchPaths.begin(), p);
    else
        _searchPaths.push_back(p);
    purgeCachedEntries();
}

void FileUtils::setWritablePath(const std::string& path) {
    std::string folder = path;
    if (!folder.empty() && folder[0] != '/') {
        std::error_code ec;
        // Fixed to an absolute path now, so a later change of the current folder does not move it.
        // With "/app" as current folder, "data/./save" becomes "/app/data/save/".
        const fs::path full = fs::absolute(folder, ec);
        if (!ec) folder = full.lexically_normal().string();
    }
    _writablePath = withSlash(folder);
    if (!_writablePath.empty()) createDirectory(_writablePath);
}

bool FileUtils::isSafeRelativePath(const std::string& name) {
    if (name.empty() || name[0] == '/' || name.find('\\') != std::string::npos ||
        name.find('\0') != std::string::npos)
        return false;
    // Checks the text part by part, without touching the disk: "a/../b" fails at its second part,
    // while "a..b" and "..a" pass because no whole part equals "..".
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return true;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return "";
    // Absolute names skip both the search paths and the cache.
    if (name[0] == '/') return isRegularFile(name) ? name : "";
    {
        // The lock covers only the map access, so other threads are not held up during the disk
        // checks below.
        std::lock_guard<std::mutex> lock(_cacheMutex);
        auto cached = _cache.find(name);
        if (cached != _cache.end()) return cached->second;
    }
    for (const auto& root : _searchPaths) {
        std::string candidate = root + name;
        if (isRegularFile(candidate)) {
            std::lock_guard<std::mutex> lock(_cacheMutex);
            // Only hits are stored. A missing name is searched again on the next call, so a file
            // that appears later is found, but a hit is returned without looking at the disk
            // again.
            _cache[name] = candidate;
            return candidate;
        }
    }
    return "";
}

void FileUtils::fullPathForFilename(const std::string& name, std::string& out) const {
    if (!name.empty() && name[0] != '/') {
        std::lock_guard<std::mutex> lock(_cacheMutex);
        auto cached = _cache.find(name);
        if (cached != _cache.end()) {
            out.assign(cached->second);
            return;
        }
    }
    // The lock above has ended with its block; the mutex is not recursive, and the call here locks
    // it again.
    out = fullPathForFilename(name);
}

bool FileUtils::isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }

bool FileUtils::isDirectoryExist(const std::string& path) const {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool FileUtils::createDirectory(const std::string& path) const {
    std::error_code ec;
    if (fs::is_directory(path, ec)) return true;
    fs::create_directories(path, ec);
    // Looks at the final state rather than the result of the creation, so a folder that another
    // thread made in the meantime counts as success.
    return fs::is_directory(path, ec);
}

bool FileUtils::removeFile(const std::string& path) const {
    std::error_code ec;
    bool removed = fs::remove(path, ec);
    purgeCachedEntries();
    // False also when there was nothing to remove, unlike removeDirectory, which reports success
    // for a missing folder.
    return removed && !ec;
}

bool FileUtils::removeDirectory(const std::string& path) const {
    std::error_code ec;
    fs::remove_all(path, ec);
    purgeCachedEntries();
    return !ec;
}

bool FileUtils::renameFile(const std::string& from, const std::string& to) const {
    std::error_code ec;
    fs::rename(from, to, ec);
    purgeCachedEntries();
    return !ec;
}

int64_t FileUtils::getFileSize(const std::string& name) const {
    std::string full = fullPathForFilename(name);
    if (full.empty()) return -1;
    std::error_code ec;
    auto size = fs::file_size(full, ec);
    return ec ? -1 : static_cast<int64_t>(size);
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
    std::string full = fullPathForFilename(name);
    if (full.empty()) return "";
    std::ifstream in(full, std::ios::binary);
    if (!in) return "";
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& name) const {
    std::string text = getStringFromFile(name);
    // An empty file and a missing one both give an empty vector; getFileSize tells them apart with
    // 0 and -1.
    return std::vector<uint8_t>(text.begin(), text.end());
}

bool FileUtils::isFileAt(const std::string& path) { return !path.empty() && isRegularFile(path); }

int64_t FileUtils::fileSizeAt(const std::string& path) {
    if (!isFileAt(path)) return -1;
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    return ec ? -1 : static_cast<int64_t>(size);
}

std::string FileUtils::readFileAt(const std::string& path) {
    if (!isFileAt(path)) return "";
    std::ifstream in(path, std::ios::binary);
    if (!in) return "";
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

bool FileUtils::writeStringToFile(const std::string& data, const std::string& fullPath) const {
    // The write comes before the forgetting: in the other order, a lookup on another thread could
    // cache the old answer again before the new file is in place.
    bool ok = writeAtomically(data.data(), data.size(), fullPath);
    forgetWrittenFile(fullPath);
    return ok;
}

bool FileUtils::writeDataToFile(const std::vector<uint8_t>& data, const std::string& fullPath) const {
    bool ok = writeAtomically(reinterpret_cast<const char*>(data.data()), data.size(), fullPath);
    forgetWrittenFile(fullPath);
    return ok;
}

bool FileUtils::isTempFileName(const std::string& name) {
    // "<file>.tmp<pid>_<serial>", as writeAtomically names them.
    const size_t mark = name.rfind(".tmp");
    // Position 0 would mean no file name before the mark. In "save.json.tmp412_7" the mark is at 9
    // and the underscore at 16, leaving "412" and "7" as the digit runs.
    if (mark == std::string::npos || mark == 0) return false;
    const size_t under = name.find('_', mark + 4);
    auto digits = [&name](size_t from, size_t to) {
        if (from >= to) return false;
        for (size_t i = from; i < to; ++i)
            if (name[i] < '0' || name[i] > '9') return false;
        return true;
    };
    return under != std::string::npos && digits(mark + 4, under) && digits(under + 1, name.size());
}

// The pid in a name is not compared with running processes, so the temp file of a write still in
// progress matches too. Call this before writes to the folder begin.
int FileUtils::removeStaleTempFiles(const std::string& folder) {
    // Paths are gathered first and removed afterwards, so the folder does not change while it is
    // being iterated. A folder that cannot be opened gives an empty list and a result of 0.
    std::vector<fs::path> stale;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code kind;
        // is_regular_file follows links, so links need the separate test to be left alone.
        if (isTempFileName(it->path().filename().string()) && it->is_regular_file(kind) &&
            !it->is_symlink(kind))
            stale.push_back(it->path());
    }
    int removed = 0;
    for (const fs::path& path : stale) {
        std::error_code gone;
        if (fs::remove(path, gone)) {
            ++removed;
            Log::info("removed stale temp file " + path.filename().string());
        }
    }
    getInstance().purgeCachedEntries();
    return removed;
}

std::string FileUtils::realPathFor(const std::string& fullPath) const {
    {
        std::lock_guard<std::mutex> lock(_cacheMutex);
        auto cached = _realCache.find(fullPath);
        if (cached != _realCache.end()) return cached->second;
    }
    std::error_code ec;
    fs::path real = fs::canonical(fullPath, ec);
    // A failure is not cached, so a path that can be resolved later gets its real path then.
    if (ec) return fullPath;
    std::lock_guard<std::mutex> lock(_cacheMutex);
    // If another thread stored this path in the meantime, emplace keeps and returns that entry.
    return _realCache.emplace(fullPath, real.string()).first->second;
}

void FileUtils::purgeCachedEntries() const {
    std::lock_guard<std::mutex> lock(_cacheMutex);
    _cache.clear();
    _realCache.clear();
}

namespace {
std::string normalFolder(const std::string& path) {
    std::error_code ec;
    fs::path full = fs::absolute(path, ec);
    if (ec) return path;
    return withSlash(full.lexically_normal().string());
}
}  // namespace

void FileUtils::forgetWrittenFile(const std::string& fullPath) const {
    // Only hits are cached, so a new file changes a lookup only where it
    // shadows a file found under a later root; links can change real paths.
    std::error_code ec;
    fs::path written = fs::absolute(fullPath, ec);
    const std::string file = ec ? fullPath : written.lexically_normal().string();
    std::lock_guard<std::mutex> lock(_cacheMutex);
    for (const auto& root : _searchPaths) {
        // Compares absolute, normalised forms, so a relative root matches an absolute target: with
        // root "res/" and current folder "/app", writing "/app/res/a/b.png" drops the name
        // "a/b.png".
        const std::string folder = normalFolder(root);
        if (file.size() > folder.size() && file.compare(0, folder.size(), folder) == 0)
            _cache.erase(file.substr(folder.size()));
        // Cache keys keep the caller's spelling, so the raw text is tried as well: "res/a//b.png"
        // drops "a//b.png", which the normalised form would miss.
        if (fullPath.size() > root.size() && fullPath.compare(0, root.size(), root) == 0)
            _cache.erase(fullPath.substr(root.size()));
    }
    for (auto it = _realCache.begin(); it != _realCache.end();) {
        // An entry whose real path differs from its key went through a link or another spelling
        // and may now lead elsewhere. Entries that map to themselves stay, except the written
        // file's own.
        if (it->first == fullPath || it->first != it->second)
            it = _realCache.erase(it);
        else
            ++it;
    }
}

// Returns true only once the new content stands under fullPath; until the rename, readers see the
// old file.
bool FileUtils::writeAtomically(const char* data, size_t size, const std::string& fullPath) {
    if (fullPath.empty() || fullPath.back() == '/') return false;
    // Unique per write, so two writers of one file never share a temp file.
    static std::atomic<unsigned> serial{0};
    // The temp file sits in the target's folder because rename cannot cross file systems. The pid
    // keeps processes apart, the serial keeps threads apart.
    std::string temp = fullPath + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(++serial);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::warn("write failed: cannot create " + temp);
        return false;
    }
    size_t done = 0;
    // write may take fewer bytes than asked, so it continues from done, and a call interrupted by
    // a signal is repeated. With size 0 the loop is skipped and data is never read, so an empty
    // file is written.
    while (done < size) {
        ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        done += static_cast<size_t>(n);
    }
    // The data must reach the disk before the rename; otherwise a power loss could leave the new
    // name on incomplete content.
    bool ok = done == size && ::fsync(fd) == 0;
    // close stands first in the condition so that it runs even after a failed write.
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::rename(temp.c_str(), fullPath.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        Log::warn("write failed: " + fullPath);
        return false;
    }
    // Make the rename itself durable.
    std::string folder = fs::path(fullPath).parent_path().string();
    // A bare file name has no parent, so the current folder is opened. Failures from here on do
    // not change the result, as the new file is already in place.
    int dirFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

}  // namespace vex
