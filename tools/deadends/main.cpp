// deadends --make SEED COUNT [-o FILE]   writes a corpus of seeded dead boards
// deadends --check FILE                  answers every board again, naming those that differ
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include "DeadEndBoard.h"
#include "DeadEndCorpus.h"
#include "DeadEndMaker.h"
#include "app/board/BoardDeadEnd.h"
#include "engine/core/scene/Director.h"
#include "engine/core/scene/Scene.h"

namespace {

int usage() {
    std::fprintf(stderr, "usage: deadends --make SEED COUNT [-o FILE] | deadends --check FILE\n");
    return 2;
}

// Returns the exit code: 0 when every board answers as recorded, 1 when some differ, 2 when the
// corpus cannot be opened or parsed.
int check(const char* path) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "deadends: cannot read %s\n", path);
        return 2;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    vex::DeadEndCorpus::Result corpus = vex::DeadEndCorpus::read(text);
    if (!corpus.ok()) {
        std::fprintf(stderr, "deadends: %s: %s\n", path, corpus.error.c_str());
        return 2;
    }
    // The same director setup as in DeadEndMaker::make, down to the one drawn frame, so the boards
    // are answered under the conditions they were made in.
    vex::Director* d = vex::Director::getInstance();
    d->reset();
    d->setFrameSize(540, 960);
    d->setDesignResolutionSize(540, 960);
    vex::RefPtr<vex::Scene> scene = vex::Scene::create();
    d->runWithScene(scene);
    d->drawFrame(1.f / 60.f);
    int differ = 0;
    for (const vex::DeadEndEntry& e : corpus.entries) {
        vex::DeadEndBoard b(*scene, e.level);
        const bool dead = b.board().deathCheck(false);
        const auto& move = b.board().deadEnd().lastMove();
        // A board that did not settle counts as differing whatever it answers. The move is
        // compared only when the board is found alive, cell by cell and in order.
        if (!b.settled() || dead != e.dead || (!dead && move != e.move)) {
            std::printf("%s: answer differs\n", e.name.c_str());
            ++differ;
        }
    }
    d->reset();
    std::printf("%zu boards, %d differ\n", corpus.entries.size(), differ);
    return differ ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    // The argument count is tested before argv[1] is read, here and in the next line, so a call
    // without arguments ends in the usage text.
    if (argc == 3 && std::string(argv[1]) == "--check") return check(argv[2]);
    if ((argc != 4 && argc != 6) || std::string(argv[1]) != "--make") return usage();
    if (argc == 6 && std::string(argv[4]) != "-o") return usage();
    char* end = nullptr;
    const unsigned long long seed = std::strtoull(argv[2], &end, 10);
    // The digits must run to the end of the argument: for "12x" the pointer stops at the "x" and
    // the usage text is printed.
    if (*end) return usage();
    const long count = std::strtol(argv[3], &end, 10);
    if (*end || count < 1 || count > 10000) return usage();
    const auto entries = vex::DeadEndMaker::make(seed, static_cast<int>(count));
    const std::string text = vex::DeadEndCorpus::write(entries, vex::DeadEndMaker::comment(seed, static_cast<int>(count)));
    // What is written must read back as the same boards.
    const vex::DeadEndCorpus::Result back = vex::DeadEndCorpus::read(text);
    if (!back.ok() || back.entries.size() != entries.size()) {
        std::fprintf(stderr, "deadends: the corpus does not read back: %s\n", back.error.c_str());
        return 1;
    }
    // Each board made adds two entries, the dead one and its forerunner, so a count of 10 should
    // give 20. A shortfall is only reported, on stderr, which keeps it out of a corpus written to
    // stdout.
    if (static_cast<long>(entries.size()) != 2 * count)
        std::fprintf(stderr, "deadends: only %zu boards made\n", entries.size() / 2);
    if (argc == 4) {
        std::cout << text;
        return 0;
    }
    // The text goes to a neighbouring file first and takes the target's name by the rename, so a
    // write error noticed here leaves an existing target as it was. The inner block closes the
    // stream before that rename.
    const std::string tmp = std::string(argv[5]) + ".tmp";
    {
        std::ofstream out(tmp);
        out << text;
        if (!out) {
            std::fprintf(stderr, "deadends: cannot write %s\n", tmp.c_str());
            return 1;
        }
    }
    if (std::rename(tmp.c_str(), argv[5]) != 0) {
        std::fprintf(stderr, "deadends: cannot write %s\n", argv[5]);
        return 1;
    }
    return 0;
}
