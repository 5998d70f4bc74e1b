#pragma once
// Checks one level file: its form and the reader's rules always, a tutorial
// board's needs for a levelConfig_guide<name>.json; with the
// catalogue on, a file named levelConfig_<N>.json of a map level or a
// tournament board (N below 2000) also keeps the catalogue's rules and, when
// the rows hold N, its row.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "LevelRows.h"
#include "app/MyTool/LevelDefinition.h"

namespace vex {

class LevelChecker {
public:
    // rows may be null: the catalogue's rules without rows.
    LevelChecker(bool catalogue, const LevelRows* rows) : _catalogue(catalogue), _rows(rows) {}

    struct Report {
        std::shared_ptr<const LevelDefinition> definition;  // null when the reader refused it
        std::vector<std::string> problems;                  // "<file>: <rule>: <item>: <text>"
        bool ok() const { return problems.empty(); }
    };

    Report checkFile(const std::string& path) const;
    // `name` is the file's name, which gives the level number.
    Report checkText(std::string_view text, const std::string& name) const;

    // N of "levelConfig_N.json", with or without folders before it.
    static std::optional<int> levelNumber(std::string_view path);

private:
    bool _catalogue;
    const LevelRows* _rows;
};

}  // namespace vex
