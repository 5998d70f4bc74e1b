#pragma once
// Update archives refused for good (a digest that differs, a bad or unsafe
// archive, a record this build may not install), kept as pairs of file name
// and digest in a small JSON file, so that a refused archive is not fetched
// again at every launch. A new digest for the same file is a new archive.
// The file is written atomically; an unreadable one counts as empty.
#include <string>
#include <utility>
#include <vector>

namespace vex {

class RefusedArchives {
public:
    static constexpr const char* FILE_NAME = "refused.json";
    // Pairs kept; the oldest go first.
    static constexpr std::size_t MAX_PAIRS = 64;
    static constexpr long long MAX_BYTES = 64 * 1024;

    explicit RefusedArchives(std::string path);

    bool contains(const std::string& file, const std::string& md5) const;
    // Adds the pair and writes the file; false when it cannot be written.
    bool add(const std::string& file, const std::string& md5);
    std::size_t size() const { return _pairs.size(); }

private:
    void load();

    std::string _path;
    std::vector<std::pair<std::string, std::string>> _pairs;
};

}  // namespace vex
