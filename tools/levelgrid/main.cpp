// levelgrid --to-json LAYOUT [-o FILE] | --to-text LEVEL [-o FILE] |
//           --check [--data DIR] LAYOUT...
// Turns a text layout into its level file and a level file into its layout;
// --check holds each layout to the level file of its name in DIR.
#include <iostream>
#include <string>
#include <vector>

#include "LevelGridTool.h"

namespace {

const char* USAGE =
    "usage: levelgrid --to-json LAYOUT [-o FILE]\n"
    "       levelgrid --to-text LEVEL [-o FILE]\n"
    "       levelgrid --check [--data DIR] LAYOUT...\n";

}  // namespace

int main(int argc, char** argv) {
    std::string task, outPath, dataDir = VEX_LEVEL_SOURCES;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        bool more = i + 1 < argc;
        if (arg == "--to-json" || arg == "--to-text" || arg == "--check") {
            if (!task.empty()) {
                std::cerr << USAGE;
                return 2;
            }
            task = arg;
        } else if ((arg == "-o" || arg == "--data") && more) {
            (arg == "-o" ? outPath : dataDir) = argv[++i];
        } else if (arg == "--help" || arg == "-h") {
            std::cout << USAGE;
            return 0;
        } else if (!arg.empty() && arg[0] == '-') {
            std::cerr << "levelgrid: unknown option " << arg << "\n" << USAGE;
            return 2;
        } else {
            files.push_back(arg);
        }
    }
    bool one = task == "--to-json" || task == "--to-text";
    if (task.empty() || files.empty() || (one && files.size() != 1) || (!one && !outPath.empty())) {
        std::cerr << USAGE;
        return 2;
    }
    vex::LevelGridTool::Outcome out;
    if (task == "--to-json")
        out = vex::LevelGridTool::toJson(files[0], outPath);
    else if (task == "--to-text")
        out = vex::LevelGridTool::toText(files[0], outPath);
    else
        out = vex::LevelGridTool::check(files, dataDir);
    for (const auto& e : out.errors) std::cerr << e << "\n";
    if (!out.ok()) return 1;
    std::cout << out.output;
    if (task == "--check") std::cout << files.size() << " layouts make their level files\n";
    return 0;
}
