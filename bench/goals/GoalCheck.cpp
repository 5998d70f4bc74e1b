// goalcheck GOALS RESULTS.json...
// Checks the figures of one bench folder's programs against its goals file. Each goal
// line is "<benchmark> <figure> <= | >= <number>"; '#' starts a comment. A
// figure is a counter of the benchmark or its real_time / cpu_time (in the
// benchmark's unit). A goal whose benchmark did not run, failed or lacks the
// figure is missed. Prints one line per goal; exits 1 when any is missed,
// 2 on unreadable input.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

struct Goal {
    int line = 0;
    std::string bench;
    std::string figure;
    std::string op;
    double limit = 0;
};

bool readGoals(const std::string& path, std::vector<Goal>& out, std::string& why) {
    std::ifstream in(path);
    if (!in) {
        why = "cannot read " + path;
        return false;
    }
    std::string text;
    for (int n = 1; std::getline(in, text); ++n) {
        text = text.substr(0, text.find('#'));
        std::istringstream words(text);
        Goal g;
        g.line = n;
        if (!(words >> g.bench)) continue;
        std::string extra;
        if (!(words >> g.figure >> g.op >> g.limit) || (g.op != "<=" && g.op != ">=") || (words >> extra)) {
            why = path + ":" + std::to_string(n) + ": expected \"<benchmark> <figure> <=|>= <number>\"";
            return false;
        }
        out.push_back(g);
    }
    return true;
}

const nlohmann::json* findRun(const nlohmann::json& results, const std::string& name) {
    if (!results.contains("benchmarks") || !results["benchmarks"].is_array()) return nullptr;
    for (const auto& b : results["benchmarks"]) {
        if (!b.is_object() || !b.contains("name") || !b["name"].is_string()) continue;
        if (b.value("run_type", "iteration") != "iteration") continue;
        std::string n = b["name"].get<std::string>();
        // Google Benchmark adds "/min_time:3.000/real_time" and the like.
        if (n == name || n.rfind(name + "/", 0) == 0) return &b;
    }
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: goalcheck GOALS RESULTS.json...\n");
        return 2;
    }
    std::vector<Goal> goals;
    std::string why;
    if (!readGoals(argv[1], goals, why)) {
        std::fprintf(stderr, "goalcheck: %s\n", why.c_str());
        return 2;
    }
    std::vector<nlohmann::json> results;
    for (int i = 2; i < argc; ++i) {
        std::ifstream in(argv[i]);
        results.push_back(nlohmann::json::parse(in, nullptr, false));
        if (results.back().is_discarded()) {
            std::fprintf(stderr, "goalcheck: cannot read results %s\n", argv[i]);
            return 2;
        }
    }
    int missed = 0;
    for (const Goal& g : goals) {
        const nlohmann::json* run = nullptr;
        for (const auto& r : results)
            if (!run) run = findRun(r, g.bench);
        std::string verdict;
        double value = 0;
        if (!run) {
            verdict = "MISSED (did not run)";
        } else if (run->value("error_occurred", false)) {
            verdict = "MISSED (" + run->value("error_message", std::string("failed")) + ")";
        } else if (!run->contains(g.figure) || !(*run)[g.figure].is_number()) {
            verdict = "MISSED (no figure " + g.figure + ")";
        } else {
            value = (*run)[g.figure].get<double>();
            bool met = g.op == "<=" ? value <= g.limit : value >= g.limit;
            verdict = met ? "met" : "MISSED";
        }
        if (verdict != "met") ++missed;
        std::ostringstream line;
        line << "  " << g.bench << " " << g.figure << " = ";
        if (verdict == "met" || verdict == "MISSED")
            line << value;
        else
            line << "?";
        line << " (goal " << g.op << " " << g.limit
             << "): " << verdict;
        std::cout << line.str() << "\n";
    }
    return missed ? 1 : 0;
}
