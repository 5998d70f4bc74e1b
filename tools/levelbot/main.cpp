// levelbot [--seeds N] [--jobs J] [--seed FIRST] LEVEL...: plays each level
// with the greedy player over N seeds in J worker processes and prints, per
// level, plays, wins, the shares of 1, 2 and 3 stars, the mean moves used and
// the board seconds simulated per wall second. A LEVEL is a number, a range
// such as 1-15, or a level file (levelConfig_<N>.json takes N as its number).
// A tournament board number plays a run from that board until its moves are
// used up; its row also gives the pools filled (boards completed) and the fish
// collected per run, and a run counts as won when at least one pool filled.
// --draw visits the scene for the null renderer every frame, as the game
// does headless (the figures are the same, only slower).
// A holiday board (2000 to 2999) is played until a deer escapes; its row
// gives the hats counted, the plays that ended with an escape and the deer
// stage reached. After the tables, the isle gates: per isle the stars of one
// first win per level (the mean stars of a level's won plays) and, when every
// level from 1 up was played, the total to the isle's last level against the
// stars that open its gate.
// The speed is board time per second of CPU time of the playing process, so
// that other work on the machine does not change it.
// --naive plays with the player that values only animals, bubbles, carrots
// straight above and the water, for comparisons.
// --each prints every play (level, seed, result, stars, moves, score, swaps).
// Exits 1 when some level was never won, 2 on bad arguments, 3 when a
// worker failed.
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "BotGame.h"
#include "BotTally.h"
#include "GateProjection.h"
#include "engine/core/base/Log.h"

namespace {

using vex::BotGame;
using vex::BotTally;

struct Task {
    size_t level = 0;  // index into the level list
    uint64_t seed = 0;
};

int usage(const char* why) {
    if (why) std::cerr << "levelbot: " << why << "\n";
    std::cerr << "usage: levelbot [--seeds N] [--jobs J] [--seed FIRST] [--each] [--draw] [--naive] LEVEL...\n"
                 "  LEVEL: a level number, a range FROM-TO, or a level file\n";
    return 2;
}

bool parseLevels(const std::string& arg, std::vector<BotGame::Level>& out) {
    std::smatch m;
    static const std::regex range(R"(^(\d+)(?:-(\d+))?$)");
    if (std::regex_match(arg, m, range)) {
        const int from = std::stoi(m[1]);
        const int to = m[2].matched ? std::stoi(m[2]) : from;
        if (from < 1 || to < from || to - from > 1000) return false;
        for (int n = from; n <= to; ++n) out.push_back({n, ""});
        return true;
    }
    if (!std::filesystem::is_regular_file(arg)) return false;
    BotGame::Level level{0, arg};
    static const std::regex numbered(R"(levelConfig_(\d+)\.json$)");
    const std::string name = std::filesystem::path(arg).filename().string();
    if (std::regex_search(name, m, numbered)) level.number = std::stoi(m[1]);
    out.push_back(level);
    return true;
}

// One line per play: task won stars moves sim cpu run pools fish holiday
// hats stage escaped score stalled [why] | swaps.
std::string encode(size_t task, const BotGame::Result& r, double cpu) {
    std::ostringstream o;
    o << task << ' ' << r.won << ' ' << r.stars << ' ' << r.movesUsed << ' ' << r.simulatedSeconds << ' ' << cpu
      << ' ' << r.run << ' ' << r.pools << ' ' << r.fish << ' ' << r.holiday << ' ' << r.hats << ' ' << r.stage << ' '
      << r.escaped << ' ' << r.score << ' ' << r.stalled;
    if (r.stalled) o << ' ' << r.why;
    o << " | swaps:";
    for (auto& [a, b] : r.swaps) o << ' ' << a.x << ',' << a.y << '-' << b.x << ',' << b.y;
    std::string line = o.str();
    for (char& c : line)
        if (c == '\n') c = ' ';
    return line + "\n";
}

// CPU time of this process, in seconds.
double cpuSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void runWorker(int index, int jobs, bool draw, bool naive, const std::vector<Task>& tasks, const std::vector<BotGame::Level>& levels,
               int out) {
    const std::string dir =
        (std::filesystem::temp_directory_path() / ("vex_levelbot_" + std::to_string(::getpid()))).string();
    vex::Log::setLevel(vex::LogLevel::Error);
    BotGame game(dir, draw);
    game.setNaive(naive);
    game.startApp();  // not counted in the plays' time
    for (size_t t = index; t < tasks.size(); t += jobs) {
        const double start = cpuSeconds();
        BotGame::Result r = game.play(levels[tasks[t].level], tasks[t].seed);
        const std::string line = encode(t, r, cpuSeconds() - start);
        for (size_t done = 0; done < line.size();) {
            ssize_t n = ::write(out, line.data() + done, line.size() - done);
            if (n <= 0) std::_Exit(3);
            done += static_cast<size_t>(n);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    int seeds = 100;
    int jobs = 4;
    uint64_t firstSeed = 1;
    bool each = false;
    bool draw = false;
    bool naive = false;
    std::vector<BotGame::Level> levels;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto number = [&](long low, long high) -> long {
            if (i + 1 >= argc) return -1;
            char* end = nullptr;
            long v = std::strtol(argv[++i], &end, 10);
            return (*end || v < low || v > high) ? -1 : v;
        };
        if (arg == "--help" || arg == "-h") return usage(nullptr), 0;
        if (arg == "--each") {
            each = true;
        } else if (arg == "--draw") {
            draw = true;
        } else if (arg == "--naive") {
            naive = true;
        } else if (arg == "--seeds") {
            if ((seeds = static_cast<int>(number(1, 1000000))) < 0) return usage("--seeds takes 1 to 1000000");
        } else if (arg == "--jobs") {
            if ((jobs = static_cast<int>(number(1, 256))) < 0) return usage("--jobs takes 1 to 256");
        } else if (arg == "--seed") {
            long v = number(0, 2000000000L);
            if (v < 0) return usage("--seed takes 0 to 2000000000");
            firstSeed = static_cast<uint64_t>(v);
        } else if (!parseLevels(arg, levels)) {
            return usage(("not a level number, range or file: " + arg).c_str());
        }
    }
    if (levels.empty()) return usage("no level given");

    std::vector<Task> tasks;
    for (size_t l = 0; l < levels.size(); ++l)
        for (int s = 0; s < seeds; ++s) tasks.push_back({l, firstSeed + static_cast<uint64_t>(s)});
    jobs = std::min<int>(jobs, static_cast<int>(tasks.size()));

    std::vector<pollfd> pipes;
    std::vector<pid_t> workers;
    for (int w = 0; w < jobs; ++w) {
        int fds[2];
        if (::pipe(fds) != 0) return std::perror("levelbot: pipe"), 3;
        std::cout.flush();
        pid_t pid = ::fork();
        if (pid < 0) return std::perror("levelbot: fork"), 3;
        if (pid == 0) {
            ::close(fds[0]);
            for (auto& p : pipes) ::close(p.fd);
            runWorker(w, jobs, draw, naive, tasks, levels, fds[1]);
            ::close(fds[1]);
            std::_Exit(0);
        }
        ::close(fds[1]);
        pipes.push_back({fds[0], POLLIN, 0});
        workers.push_back(pid);
    }

    std::vector<BotTally> tallies;
    for (auto& l : levels) tallies.emplace_back(l.name());
    std::vector<std::string> stalls;
    std::vector<std::string> pending(pipes.size());
    size_t done = 0;
    double simulated = 0.0;
    const auto start = std::chrono::steady_clock::now();
    int open = static_cast<int>(pipes.size());
    while (open > 0) {
        if (::poll(pipes.data(), pipes.size(), -1) < 0) continue;
        for (size_t p = 0; p < pipes.size(); ++p) {
            if (pipes[p].fd < 0 || !(pipes[p].revents & (POLLIN | POLLHUP))) continue;
            char buf[4096];
            ssize_t n = ::read(pipes[p].fd, buf, sizeof buf);
            if (n <= 0) {
                ::close(pipes[p].fd);
                pipes[p].fd = -1;
                --open;
                continue;
            }
            pending[p].append(buf, static_cast<size_t>(n));
            for (size_t nl; (nl = pending[p].find('\n')) != std::string::npos;) {
                std::istringstream in(pending[p].substr(0, nl));
                pending[p].erase(0, nl + 1);
                size_t t = 0;
                BotTally::Play play;
                bool stalled = false;
                long long score = 0;
                in >> t >> play.won >> play.stars >> play.movesUsed >> play.simulatedSeconds >> play.wallSeconds >>
                    play.run >> play.pools >> play.fish >> play.holiday >> play.hats >> play.stage >> play.escaped >> score >>
                    stalled;
                if (!in || t >= tasks.size()) continue;
                tallies[tasks[t].level].add(play);
                std::string rest;
                std::getline(in, rest);
                if (stalled)
                    stalls.push_back("level " + levels[tasks[t].level].name() + " seed " +
                                     std::to_string(tasks[t].seed) + ":" + rest);
                if (each)
                    std::cout << "play: level " << levels[tasks[t].level].name() << " seed " << tasks[t].seed
                              << (play.won ? " won " : " lost ") << play.stars << " stars, " << play.movesUsed
                              << " moves, "
                              << (play.run ? std::to_string(play.pools) + " pools, " + std::to_string(play.fish) +
                                                 " fish, "
                                           : "")
                              << (play.holiday ? std::to_string(play.hats) + " hats, stage " +
                                                     std::to_string(play.stage) +
                                                     (play.escaped ? ", a deer escaped, " : ", no escape, ")
                                               : "")
                              << "score " << score << (stalled ? "" : rest) << "\n";
                simulated += play.simulatedSeconds;
                ++done;
                std::fprintf(stderr, "\r%zu/%zu plays, level %s seed %llu", done, tasks.size(),
                             levels[tasks[t].level].name().c_str(), static_cast<unsigned long long>(tasks[t].seed));
            }
        }
    }
    std::fprintf(stderr, "\n");
    int failedWorkers = 0;
    for (pid_t pid : workers) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failedWorkers;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    bool neverWon = false;
    // Ordinary levels, then tournament runs, then holiday boards.
    auto table = [](const BotTally& t) { return t.isHoliday() ? 2 : t.isRun() ? 1 : 0; };
    for (int kind : {0, 1, 2}) {
        bool header = false;
        for (const auto& t : tallies) {
            if (table(t) != kind) continue;
            if (!header)
                (kind == 2 ? BotTally::printHolidayHeader
                 : kind == 1 ? BotTally::printRunHeader
                             : BotTally::printHeader)(std::cout);
            header = true;
            if (kind == 2)
                t.printHolidayRow(std::cout);
            else if (kind == 1)
                t.printRunRow(std::cout);
            else
                t.printRow(std::cout);
            // A holiday board ends with an escape; it need not reach its hats.
            if (t.wins() == 0 && kind != 2) neverWon = true;
        }
    }
    vex::GateProjection gates;
    for (size_t l = 0; l < levels.size(); ++l)
        if (!tallies[l].isRun() && !tallies[l].isHoliday() && levels[l].number > 0)
            gates.add(levels[l].number, tallies[l].wins(), tallies[l].winStars());
    gates.print(std::cout);
    char total[160];
    std::snprintf(total, sizeof total, "%zu plays in %.1f s on %d workers: %.0f board s per wall s in all\n", done,
                  wall, jobs, wall > 0 ? simulated / wall : 0.0);
    std::cout << total;
    for (const auto& s : stalls) std::cout << "stalled: " << s << "\n";
    if (failedWorkers) std::cout << failedWorkers << " worker(s) ended abnormally\n";
    for (const auto& t : tallies)
        if (t.wins() == 0 && !t.isHoliday()) std::cout << "never won: level " << t.level() << "\n";
    if (done < tasks.size() || failedWorkers) return 3;
    return neverWon ? 1 : 0;
}
