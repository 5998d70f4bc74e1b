// goalcheck GOALS [RESULTS.json...]
// Checks the figures of one bench folder's programs against its goals file. Each goal
// line is "<benchmark> <figure> <= | >= <number>"; '#' starts a comment. A
// figure is a counter of the benchmark or its real_time / cpu_time (in the
// benchmark's unit). With repetitions the figure is the one of the median
// aggregate; without it, the median of the runs. A goal whose benchmark did
// not run, failed or lacks the figure is missed. Prints one line per goal;
// exits 1 when any is missed, 2 on unreadable input.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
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

// The results writer prints NaN and Infinity bare (a zero counter's
// coefficient of variation, for one); outside strings they become null.
std::string withoutBareNumbers(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            out += c;
            if (c == '\\' && i + 1 < text.size())
                out += text[++i];
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
            out += c;
            continue;
        }
        size_t at = i + (c == '-' ? 1 : 0);
        bool replaced = false;
        for (const char* word : {"NaN", "Infinity"}) {
            const std::string w(word);
            if (text.compare(at, w.size(), w) == 0) {
                out += "null";
                i = at + w.size() - 1;
                replaced = true;
                break;
            }
        }
        if (!replaced) out += c;
    }
    return out;
}

// The run's own name: "BM_A/real_time" for its repetitions and aggregates alike.
std::string runName(const nlohmann::json& b) {
    if (b.contains("run_name") && b["run_name"].is_string()) return b["run_name"].get<std::string>();
    std::string n = b["name"].get<std::string>();
    if (b.value("run_type", "iteration") == "aggregate") {
        const size_t cut = n.rfind('_');
        if (cut != std::string::npos) n.resize(cut);
    }
    return n;
}

std::string aggregateName(const nlohmann::json& b) {
    if (b.contains("aggregate_name") && b["aggregate_name"].is_string()) return b["aggregate_name"].get<std::string>();
    const std::string n = b["name"].get<std::string>();
    const size_t cut = n.rfind('_');
    return cut == std::string::npos ? std::string() : n.substr(cut + 1);
}

// Google Benchmark adds "/min_time:3.000/real_time" and the like.
bool namesBench(const std::string& run, const std::string& bench) {
    return run == bench || run.rfind(bench + "/", 0) == 0;
}

// Every record of one benchmark: its runs (one per repetition) and its median aggregate.
struct Records {
    std::vector<const nlohmann::json*> runs;
    const nlohmann::json* median = nullptr;
    const nlohmann::json* failed = nullptr;
};

void collect(const nlohmann::json& results, const std::string& bench, Records& out) {
    if (!results.contains("benchmarks") || !results["benchmarks"].is_array()) return;
    for (const auto& b : results["benchmarks"]) {
        if (!b.is_object() || !b.contains("name") || !b["name"].is_string()) continue;
        if (!namesBench(runName(b), bench)) continue;
        if (b.value("error_occurred", false)) {
            if (!out.failed) out.failed = &b;
            continue;
        }
        const std::string type = b.value("run_type", "iteration");
        if (type == "iteration")
            out.runs.push_back(&b);
        else if (type == "aggregate" && aggregateName(b) == "median" && !out.median)
            out.median = &b;
    }
}

// The figure of a record; false when it is absent, and `number` false when it is not a number.
bool figureOf(const nlohmann::json& record, const std::string& figure, double& value, bool& number) {
    if (!record.contains(figure)) return false;
    const auto& f = record[figure];
    number = f.is_number();
    if (number) value = f.get<double>();
    if (number && !std::isfinite(value)) number = false;
    return number || f.is_null();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: goalcheck GOALS [RESULTS.json...]\n");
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
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        results.push_back(nlohmann::json::parse(withoutBareNumbers(text), nullptr, false));
        if (!in || results.back().is_discarded()) {
            std::fprintf(stderr, "goalcheck: cannot read results %s\n", argv[i]);
            return 2;
        }
    }
    int missed = 0;
    for (const Goal& g : goals) {
        Records records;
        for (const auto& r : results) collect(r, g.bench, records);
        std::string verdict;
        double value = 0;
        std::string how;
        if (records.failed) {
            verdict = "MISSED (" + records.failed->value("error_message", std::string("failed")) + ")";
        } else if (records.runs.empty() && !records.median) {
            verdict = "MISSED (did not run)";
        } else {
            bool present = false, number = false;
            if (records.median) {
                present = figureOf(*records.median, g.figure, value, number);
                how = " (median)";
            } else {
                // Without the aggregate: the median of the repetitions.
                std::vector<double> values;
                for (const nlohmann::json* run : records.runs) {
                    double v = 0;
                    bool n = false;
                    const bool p = figureOf(*run, g.figure, v, n);
                    present = p;
                    number = n;
                    if (!p || !n) break;
                    values.push_back(v);
                }
                if (present && number) {
                    std::sort(values.begin(), values.end());
                    const size_t m = values.size() / 2;
                    value = values.size() % 2 ? values[m] : (values[m - 1] + values[m]) / 2;
                    if (values.size() > 1) how = " (median of " + std::to_string(values.size()) + " runs)";
                }
            }
            if (!present)
                verdict = "MISSED (no figure " + g.figure + ")";
            else if (!number)
                verdict = "MISSED (" + g.figure + " is not a number)";
            else
                verdict = (g.op == "<=" ? value <= g.limit : value >= g.limit) ? "met" : "MISSED";
        }
        if (verdict != "met") ++missed;
        std::ostringstream line;
        line << "  " << g.bench << " " << g.figure << " = ";
        if (verdict == "met" || verdict == "MISSED")
            line << value << how;
        else
            line << "?";
        line << " (goal " << g.op << " " << g.limit << "): " << verdict;
        std::cout << line.str() << "\n";
    }
    return missed ? 1 : 0;
}
