/*
 * Runs a level file through its checks and gathers the failures as text. checkFile() reads the
 * file and hands its text to checkText(), which parses it, applies the guide rules where the name
 * asks for them, and then, with the catalogue on, the rule set and row of the number in the name.
 * The later checks need a definition that parsed without problems.
 */
#include "LevelChecker.h"

#include "CatalogueRules.h"
#include "GuideRules.h"
#include "HolidayRules.h"
#include "IsleCatalogueRules.h"
#include "IsleRules.h"
#include "RowComparison.h"
#include "app/MyTool/LevelFile.h"

namespace vex {

std::optional<int> LevelChecker::levelNumber(std::string_view path) {
    size_t slash = path.find_last_of('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    constexpr std::string_view prefix = "levelConfig_";
    constexpr std::string_view suffix = ".json";
    // The size test asks for at least one character between prefix and suffix, and keeps the
    // subtractions below from wrapping around.
    if (name.size() <= prefix.size() + suffix.size() || name.substr(0, prefix.size()) != prefix ||
        name.substr(name.size() - suffix.size()) != suffix)
        return std::nullopt;
    std::string_view digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    // Six digits at most keep n within 999999, which fits an int. A leading zero is refused, so
    // "007" gives no number while "0" gives 0.
    if (digits.size() > 6 || (digits.size() > 1 && digits[0] == '0')) return std::nullopt;
    int n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

// The first set that holds the level decides; the last branch joins two lists, catalogue problems
// first. An empty result can also mean that no set holds the level.
std::vector<LevelProblem> LevelChecker::ruleSet(const LevelDefinition& d, int level) {
    if (CatalogueRules::catalogued(level)) return CatalogueRules::check(d, level);
    if (HolidayRules::holds(level)) return HolidayRules::check(d);
    if (!IsleCatalogueRules::holds(level)) return {};
    auto out = IsleCatalogueRules::check(d, level);
    auto isle = IsleRules::check(d, level);
    out.insert(out.end(), isle.begin(), isle.end());
    return out;
}

LevelChecker::Report LevelChecker::checkFile(const std::string& path) const {
    auto read = LevelFile::read(path);
    if (!read.ok()) {
        Report r;
        r.problems.push_back(path + ": file: " + read.error);
        return r;
    }
    return checkText(read.text, path);
}

LevelChecker::Report LevelChecker::checkText(std::string_view text, const std::string& name) const {
    Report report;
    auto parsed = LevelDefinition::parse(text);
    for (const auto& p : parsed.problems) report.problems.push_back(p.message(name));
    report.definition = parsed.definition;
    // Runs whether or not the catalogue is on. ok() is tested before the definition is
    // dereferenced, here and below.
    if (parsed.ok() && GuideRules::isGuideFile(name))
        for (const auto& p : GuideRules::check(*parsed.definition, name)) report.problems.push_back(p.message(name));
    auto level = levelNumber(name);
    if (!parsed.ok() || !_catalogue || !level) return report;
    for (const auto& p : ruleSet(*parsed.definition, *level)) report.problems.push_back(p.message(name));
    // Without rows, or without a row for this level, the comparison is skipped and no problem is
    // reported.
    if (_rows)
        if (const LevelRow* row = _rows->find(*level))
            for (const auto& p : RowComparison::compare(*parsed.definition, *row))
                report.problems.push_back(p.message(name));
    return report;
}

}  // namespace vex
