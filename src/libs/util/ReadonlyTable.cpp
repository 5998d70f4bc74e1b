#include "libs/util/ReadonlyTable.h"

namespace vex {

ReadonlyTable::ReadonlyTable(std::initializer_list<std::pair<const std::string, int>> entries)
    : _entries(entries) {}

std::optional<int> ReadonlyTable::get(const std::string& name) const {
    auto it = _entries.find(name);
    if (it == _entries.end()) return std::nullopt;
    return it->second;
}

int ReadonlyTable::at(const std::string& name) const {
    auto it = _entries.find(name);
    if (it == _entries.end()) throw std::out_of_range("no entry " + name);
    return it->second;
}

bool ReadonlyTable::contains(const std::string& name) const { return _entries.count(name) != 0; }

bool ReadonlyTable::hasValue(int value) const {
    for (const auto& entry : _entries)
        if (entry.second == value) return true;
    return false;
}

void ReadonlyTable::set(const std::string&, int) const { throw std::logic_error(WRITE_ERROR); }

ReadonlyTable readonlyTable(std::initializer_list<std::pair<const std::string, int>> entries) {
    return ReadonlyTable(entries);
}

}  // namespace vex
