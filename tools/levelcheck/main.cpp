// levelcheck [--show] [--catalogue] [--rows FILE] FILE...: checks level files;
// --show draws each board; --catalogue holds numbered levels to the
// catalogue's rules and rows (--rows names another rows file and implies it).
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "LevelBoardText.h"
#include "LevelChecker.h"
#include "LevelRows.h"

namespace {

const char* USAGE = "usage: levelcheck [--show] [--catalogue] [--rows FILE] FILE...\n";

}  // namespace

int main(int argc, char** argv) {
    bool show = false;
    bool catalogue = false;
    // The path is set when the tool is built, and --rows replaces it.
    std::string rowsPath = VEX_LEVEL_ROWS;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--show")
            show = true;
        else if (arg == "--catalogue")
            catalogue = true;
        else if (arg == "--rows") {
            // As the last argument --rows has no path after it, and argv must not be read beyond
            // its end. Exit code 2 means the check could not start; 1 is kept for levels with
            // problems.
            if (i + 1 == argc) {
                std::cerr << USAGE;
                return 2;
            }
            rowsPath = argv[++i];
            catalogue = true;
        }
        else if (arg == "--help" || arg == "-h") {
            std::cout << USAGE;
            return 0;
        } else
            files.push_back(arg);
    }
    if (files.empty()) {
        std::cerr << USAGE;
        return 2;
    }
    std::optional<vex::LevelRows> rows;
    if (catalogue) {
        auto read = vex::LevelRows::read(rowsPath);
        for (const auto& e : read.errors) std::cerr << rowsPath << ": " << e << "\n";
        // All errors of the rows file are printed first, then the run stops, so levels are never
        // held to a partly read catalogue.
        if (!read.ok()) return 2;
        rows.emplace(std::move(read.rows));
    }
    // The checker gets a pointer to the value inside rows, or null without --catalogue, so rows
    // must outlive it and is declared first.
    vex::LevelChecker checker(catalogue, rows ? &*rows : nullptr);
    int failed = 0;
    for (const auto& file : files) {
        auto report = checker.checkFile(file);
        for (const auto& p : report.problems) std::cerr << p << "\n";
        if (!report.ok()) ++failed;
        // Without a definition there is no board to draw. A level with problems but a definition
        // is still drawn.
        if (!report.definition) continue;
        if (report.ok()) std::cout << file << ": ok\n";
        if (show) std::cout << vex::LevelBoardText::render(*report.definition) << "\n";
    }
    if (show) std::cout << vex::LevelBoardText::legend();
    return failed == 0 ? 0 : 1;
}
