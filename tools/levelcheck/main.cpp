// levelcheck FILE... [--show]: checks level files; --show draws each board.
#include <iostream>
#include <string>
#include <vector>

#include "LevelBoardText.h"
#include "app/MyTool/LevelDefinition.h"
#include "app/MyTool/LevelFile.h"

int main(int argc, char** argv) {
    bool show = false;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--show")
            show = true;
        else if (arg == "--help" || arg == "-h") {
            std::cout << "usage: levelcheck [--show] FILE...\n";
            return 0;
        } else
            files.push_back(arg);
    }
    if (files.empty()) {
        std::cerr << "usage: levelcheck [--show] FILE...\n";
        return 2;
    }
    int failed = 0;
    for (const auto& file : files) {
        auto read = vex::LevelFile::read(file);
        if (!read.ok()) {
            std::cerr << file << ": file: " << read.error << "\n";
            ++failed;
            continue;
        }
        auto result = vex::LevelDefinition::parse(read.text);
        for (const auto& p : result.problems) std::cerr << p.message(file) << "\n";
        if (!result.ok()) {
            ++failed;
            continue;
        }
        std::cout << file << ": ok\n";
        if (show) std::cout << vex::LevelBoardText::render(*result.definition) << "\n";
    }
    if (show) std::cout << vex::LevelBoardText::legend();
    return failed == 0 ? 0 : 1;
}
