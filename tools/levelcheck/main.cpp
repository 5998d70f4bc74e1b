// levelcheck FILE... [--show]: checks level files; --show draws each board.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "LevelBoardText.h"
#include "app/MyTool/LevelDefinition.h"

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
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            std::cerr << file << ": file: cannot be read\n";
            ++failed;
            continue;
        }
        std::ostringstream text;
        text << in.rdbuf();
        auto result = vex::LevelDefinition::parse(text.str());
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
