#pragma once
// The script commands, one row each: name, arguments, help line and handler.
// The driver's own commands are the rows in ScriptCommandTable.cpp; a layer
// above the engine adds its commands with add() before the script runs.
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace vex {

class AppRunner;

// One script line, split into words; `rest` is the text after the command word.
struct ScriptLine {
    std::vector<std::string> words;  // words[0] is the command
    std::string rest;
    size_t argCount() const { return words.size() - 1; }
};

class ScriptCommandTable {
public:
    // Carries the line out; false with a reason (the script then stops with exit 3).
    using Handler = std::function<bool(AppRunner& runner, const ScriptLine& line, std::string& why)>;
    static constexpr size_t kAnyCount = std::numeric_limits<size_t>::max();

    struct Row {
        std::string name;       // "tap"
        std::string arguments;  // "X Y", shown in the help and in "usage: tap X Y"
        std::string help;
        size_t minArgs = 0;
        size_t maxArgs = 0;  // kAnyCount: the rest of the line is one text
        Handler handler;
    };

    static const std::vector<Row>& rows();
    // Adds a command, or replaces the one of the same name.
    static void add(Row row);
    static const Row* find(const std::string& name);
    // Checks the argument count, then runs the row's handler.
    static bool run(AppRunner& runner, const std::string& text, std::string& why);
    // One line per command, aligned, for `--help`.
    static std::string helpText();

private:
    ScriptCommandTable() = delete;
    static std::vector<Row>& table();
};

}  // namespace vex
