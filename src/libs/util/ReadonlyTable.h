#pragma once
// A read-only name -> value table for the library's enumerations (scene
// layer types, resource types, popup types). Any write throws.
#include <initializer_list>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace vex {

class ReadonlyTable {
public:
    static constexpr const char* WRITE_ERROR = "Attemp to modify read-only table.";

    ReadonlyTable() = default;
    ReadonlyTable(std::initializer_list<std::pair<const std::string, int>> entries);

    // Nothing for a name the table does not hold.
    std::optional<int> get(const std::string& name) const;
    // Throws std::out_of_range for a name the table does not hold.
    int at(const std::string& name) const;
    bool contains(const std::string& name) const;
    bool hasValue(int value) const;
    const std::map<std::string, int>& entries() const { return _entries; }

    // Always throws std::logic_error with WRITE_ERROR.
    [[noreturn]] void set(const std::string& name, int value) const;

private:
    std::map<std::string, int> _entries;
};

// The read-only view of a table.
ReadonlyTable readonlyTable(std::initializer_list<std::pair<const std::string, int>> entries);

}  // namespace vex
