#pragma once
// The command-line options, one row each: name, argument, help line and the
// handler that stores the value. A new option is a new row in OptionTable.cpp.
#include <string>
#include <vector>

#include "engine/core/runner/AppOptions.h"

namespace vex {

class OptionTable {
public:
    // Stores `value` (empty for options without an argument); false with a reason.
    using Handler = bool (*)(AppOptions& options, const std::string& value, std::string& why);

    struct Row {
        const char* name;      // "--seed"
        const char* argument;  // "N"; "" takes none; "[ID]" may be left out
        const char* help;
        Handler handler;
    };

    static const std::vector<Row>& rows();
    // Parses the arguments (without the program name) into `out`; false with a reason.
    static bool parse(const std::vector<std::string>& args, AppOptions& out, std::string& why);
    // One line per option, aligned, for `--help`.
    static std::string helpText();

private:
    OptionTable() = delete;
};

}  // namespace vex
