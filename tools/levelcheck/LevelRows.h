#pragma once
// The catalogue's rows, one level a line, read from a text file:
//   level | W x H | moves | s1 / s2 / s3 | targets | spawn | holes |
//   contents | grounds | entry cells | links | exits | facts
// "#" starts a comment line; docs/formats.md describes each field.
#include <string>
#include <string_view>
#include <vector>

#include "LevelRow.h"

namespace vex {

class LevelRows {
public:
    struct Result {
        std::vector<LevelRow> rows;
        std::vector<std::string> errors;  // "line N: ..."
        bool ok() const { return errors.empty(); }
    };

    static Result parse(std::string_view text);
    // Reads and parses a file; a file that cannot be read is one error.
    static Result read(const std::string& path);

    explicit LevelRows(std::vector<LevelRow> rows) : _rows(std::move(rows)) {}
    const LevelRow* find(int level) const;
    const std::vector<LevelRow>& rows() const { return _rows; }

private:
    std::vector<LevelRow> _rows;
};

}  // namespace vex
