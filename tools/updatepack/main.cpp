// Builds an update archive for the local game server:
//   updatepack --from FOLDER --out SERVE_FOLDER --res-version N
//              [--core N] [--cpp N] [--relaunch] [--restart] [--name FILE]
// FOLDER holds res/ and src/ as the game's data tree does; the archive and
// updates.json go to SERVE_FOLDER, which `gameserver --res-dir` serves.
#include <charconv>
#include <iostream>
#include <string>
#include <vector>

#include "UpdatePack.h"

namespace {

bool number(const std::string& text, long long& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && out >= 0 && out <= 999999;
}

const char* kUsage =
    "usage: updatepack --from FOLDER --out SERVE_FOLDER --res-version N\n"
    "                  [--core N] [--cpp N] [--relaunch] [--restart] [--name FILE]\n";

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    vex::UpdatePackOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (a == "--relaunch") {
            options.needRelaunch = true;
            continue;
        }
        if (a == "--restart") {
            options.needRestart = true;
            continue;
        }
        if (i + 1 >= args.size()) {
            std::cerr << "updatepack: " << a << " needs a value\n" << kUsage;
            return 2;
        }
        const std::string& v = args[++i];
        bool ok = true;
        if (a == "--from") options.sourceDir = v;
        else if (a == "--out") options.outDir = v;
        else if (a == "--name") options.fileName = v;
        else if (a == "--res-version") ok = number(v, options.resVersion);
        else if (a == "--core") ok = number(v, options.core);
        else if (a == "--cpp") ok = number(v, options.cppVersion);
        else ok = false;
        if (!ok) {
            std::cerr << "updatepack: bad option " << a << " " << v << "\n" << kUsage;
            return 2;
        }
    }
    if (options.sourceDir.empty() || options.outDir.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    std::string why;
    const std::string name = vex::UpdatePack::build(options, &why);
    if (name.empty()) {
        std::cerr << "updatepack: " << why << "\n";
        return 1;
    }
    std::cout << "updatepack: " << options.outDir << "/" << name << "\n";
    return 0;
}
