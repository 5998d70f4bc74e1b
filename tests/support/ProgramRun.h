#pragma once
// Runs a built program in a scratch folder as a shell would: its standard
// output goes to out.txt and its errors to err.txt in that folder.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "support/TestFiles.h"

namespace vex::testfiles {

// The exit code of `env program args` run in dir, or -1 when it did not exit.
inline int runIn(const std::filesystem::path& dir, const std::string& program, const std::string& args,
                 const std::string& env = "") {
    const std::string cmd =
        "cd '" + dir.string() + "' && " + env + " '" + program + "' " + args + " > out.txt 2> err.txt";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A JSON file, or a discarded value when it is missing or not JSON.
inline nlohmann::json readJson(const std::filesystem::path& path) {
    return nlohmann::json::parse(readFile(path), nullptr, false);
}

}  // namespace vex::testfiles
