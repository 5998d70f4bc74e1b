#pragma once
// File access through ordered search paths, and the writable folder.
// Search paths are set on the main thread; reads, writes and lookups may
// also come from worker threads.
// fullPathForFilename is a plain lookup: callers that take names from
// outside check them first (see isSafeRelativePath).
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace vex {

class FileUtils {
public:
    static FileUtils& getInstance();

    // Folders are searched in order; each is kept with a trailing '/'.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return _searchPaths; }

    // The writable folder (with trailing '/'); created when set. A relative
    // folder is taken against the current folder and kept absolute.
    void setWritablePath(const std::string& path);
    const std::string& getWritablePath() const { return _writablePath; }

    // The first search folder holding name, or name itself when it is an
    // existing absolute path; "" when not found.
    std::string fullPathForFilename(const std::string& name) const;
    // The same into `out` (empty when not found), whose storage is kept.
    void fullPathForFilename(const std::string& name, std::string& out) const;
    // True for a name that stays inside any folder it is joined to: not
    // empty, not absolute, no ".." part, no backslash, no NUL.
    static bool isSafeRelativePath(const std::string& name);

    bool isFileExist(const std::string& name) const;
    bool isDirectoryExist(const std::string& path) const;
    bool createDirectory(const std::string& path) const;  // with parents
    bool removeFile(const std::string& path) const;
    bool removeDirectory(const std::string& path) const;  // with contents
    bool renameFile(const std::string& from, const std::string& to) const;
    int64_t getFileSize(const std::string& name) const;  // -1 when missing

    // Looked up by name; empty when missing or unreadable.
    std::string getStringFromFile(const std::string& name) const;
    std::vector<uint8_t> getDataFromFile(const std::string& name) const;

    // Plain calls on a path as given, never through the search paths: for
    // the files of the writable folder.
    static bool isFileAt(const std::string& path);
    static int64_t fileSizeAt(const std::string& path);  // -1 when missing
    static std::string readFileAt(const std::string& path);  // empty when missing or unreadable

    // Atomic: written to a temp file beside the target, flushed to disk,
    // then renamed over it. The folder must exist. False on any failure,
    // and the old file is then left as it was.
    bool writeStringToFile(const std::string& data, const std::string& fullPath) const;
    bool writeDataToFile(const std::vector<uint8_t>& data, const std::string& fullPath) const;
    // Removes the temp files that writes of files in folder left when the
    // process was killed (names "<file>.tmp<pid>_<n>"), never another file;
    // returns how many went. Only the folder itself is looked at.
    static int removeStaleTempFiles(const std::string& folder);
    // True for a temp file name of an atomic write.
    static bool isTempFileName(const std::string& name);

    // The file's real path, links resolved (the path itself when it cannot
    // be resolved); cached like the lookups.
    std::string realPathFor(const std::string& fullPath) const;

    // Forgets cached lookups (after files were installed or removed).
    void purgeCachedEntries() const;

private:
    FileUtils() = default;
    // Drops the cached lookups that a file written at fullPath can change.
    void forgetWrittenFile(const std::string& fullPath) const;
    static bool writeAtomically(const char* data, size_t size, const std::string& fullPath);

    std::vector<std::string> _searchPaths;
    std::string _writablePath;
    // Writes may come from worker threads (downloads), so the cache is locked.
    mutable std::mutex _cacheMutex;
    mutable std::unordered_map<std::string, std::string> _cache;
    mutable std::unordered_map<std::string, std::string> _realCache;
};

}  // namespace vex
