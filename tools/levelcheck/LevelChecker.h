#pragma once
// Checks one level file: its form and the reader's rules always, a tutorial
// board's needs for a levelConfig_guide<name>.json; with the
// catalogue on, a file named levelConfig_<N>.json also keeps the rule set of
// N (the first catalogue for 1 to 105 and 1001 to 1007, the later isles' for
// 106 to 195, the holiday boards' for 2001 to 2005) and, when the rows hold
// N, its row.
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
    // The rules of the set that holds level N; none outside every set.
    static std::vector<LevelProblem> ruleSet(const LevelDefinition& definition, int level);

private:
    bool _catalogue;
    const LevelRows* _rows;
};

}  // namespace vex
