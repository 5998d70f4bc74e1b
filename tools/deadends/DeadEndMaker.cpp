#include "DeadEndMaker.h"

#include <algorithm>
#include <optional>

#include "DeadEndBoard.h"
#include "app/board/BoardDeadEnd.h"
#include "app/define/ObsCollection.h"
#include "engine/core/base/Random.h"
#include "engine/core/scene/Director.h"
#include "engine/core/scene/Scene.h"

namespace vex {

namespace {

using O = ObsCollection;
constexpr int N = 9;
constexpr int TURNS = 400;  // changes tried on one board before it is dropped

// What a board of one recipe holds besides animals.
struct Recipe {
    const char* name;
    int kinds;          // animal kinds, from cat
    int obstaclePct;    // cells that start as an obstacle
    int specialPct;     // animals that start as a line or cross special
    int superPct;       // animals that start as a super
    int netPct;         // cells under a net or a web
    int fencePct;       // cells with a fence on one side
    std::vector<int> obstacles;  // piece codes; O::stone makes a hole
};

const std::vector<Recipe>& recipes() {
    static const std::vector<Recipe> r = {
        {"animals", 5, 0, 0, 0, 0, 0, {}},
        {"animals6", 6, 0, 0, 0, 0, 0, {}},
        {"holes", 5, 12, 0, 0, 0, 0, {O::stone}},
        {"blockers", 5, 14, 0, 0, 0, 0, {O::cabbage, O::grass, O::ice, O::catstone, O::fish}},
        {"nets", 5, 0, 0, 0, 18, 0, {}},
        {"fences", 5, 0, 0, 0, 0, 30, {}},
        {"specials", 5, 6, 8, 3, 0, 0, {O::changeBall, O::carrot, O::gamecoin}},
        {"mixed", 5, 10, 4, 2, 8, 12, {O::stone, O::cabbage, O::changeBall, O::carrot, O::catstone}},
    };
    return r;
}

struct Piece {
    int type = O::cat;
    int count = 0;  // arrow of an animal or special, layers of an obstacle
    bool hole() const { return type == O::stone; }
};

struct Sketch {
    Piece cells[N][N];
    int lock[N][N] = {};  // 0 none, 1 net, 2 web, 3 web with a spider
    std::vector<std::pair<LevelCell, int>> fences;

    bool animal(int x, int y) const {
        return x >= 0 && y >= 0 && x < N && y < N && O::isAnimal(cells[x][y].type);
    }
    // The kind at (x, y) stands in a line of three.
    bool inLine(int x, int y) const {
        if (!animal(x, y)) return false;
        const int k = cells[x][y].type;
        auto run = [&](int dx, int dy) {
            int n = 1;
            for (int i = 1; animal(x - dx * i, y - dy * i) && cells[x - dx * i][y - dy * i].type == k; ++i) ++n;
            for (int i = 1; animal(x + dx * i, y + dy * i) && cells[x + dx * i][y + dy * i].type == k; ++i) ++n;
            return n;
        };
        return run(1, 0) >= 3 || run(0, 1) >= 3;
    }
    // Pairs of one kind side by side or one cell apart.
    int pairs() const {
        int n = 0;
        for (int x = 0; x < N; ++x)
            for (int y = 0; y < N; ++y) {
                if (!animal(x, y)) continue;
                const int k = cells[x][y].type;
                for (auto [dx, dy] : {std::pair{1, 0}, std::pair{2, 0}, std::pair{0, 1}, std::pair{0, 2}})
                    if (animal(x + dx, y + dy) && cells[x + dx][y + dy].type == k) ++n;
            }
        return n;
    }

    LevelDefinition level(const Recipe& r) const {
        LevelDefinition d;
        d.width = N;
        d.height = N;
        d.mode = 2;
        d.move = 20;
        d.target = {{O::cat, 10}};
        d.starScore = {1000, 2000, 3000};
        const int share = 100 / r.kinds;
        for (int k = 0; k < r.kinds; ++k)
            d.fallTypeAndProp.push_back({O::cat + k, k + 1 < r.kinds ? share : 100 - share * (r.kinds - 1)});
        // The layout's own order: rows from the top, left to right.
        for (int y = N - 1; y >= 0; --y)
            for (int x = 0; x < N; ++x) {
                const Piece& p = cells[x][y];
                if (p.hole())
                    d.stone.push_back({x, y});
                else
                    d.obstruct.push_back({p.type, p.count, {x, y}});
            }
        for (int y = N - 1; y >= 0; --y)
            for (int x = 0; x < N; ++x) {
                if (lock[x][y] == 1) d.ground.push_back({O::spidernet, 1, {x, y}});
                if (lock[x][y] >= 2) d.ground.push_back({O::spidernetwhite, lock[x][y] - 1, {x, y}});
                for (const auto& f : fences)
                    if (f.first == LevelCell{x, y}) d.ground.push_back({O::line, f.second, {x, y}});
            }
        return d;
    }
};

class Maker {
public:
    explicit Maker(uint64_t seed) : _random(seed) {}

    // One dead board and its forerunner, or nothing when the board would not die.
    bool makeOne(const Recipe& r, DeadEndEntry& dead, DeadEndEntry& live) {
        Sketch s = sketch(r);
        std::optional<DeadEndEntry> lastLive;
        for (int turn = 0; turn < TURNS; ++turn) {
            const LevelDefinition level = s.level(r);
            std::vector<LevelCell> move;
            bool isDead = false;
            if (!answer(level, isDead, move)) return false;
            if (isDead) {
                if (!lastLive || s.pairs() < 4) return false;
                dead.level = level;
                dead.dead = true;
                live = *lastLive;
                return true;
            }
            // A board with an empty cell answers "a move" without one.
            if (move.empty()) return false;
            lastLive = DeadEndEntry{"", level, false, move};
            // The move's last piece changes: the third of a pair, or the
            // neighbour of a special.
            const LevelCell c = move.back();
            change(s, r, c.x, c.y);
        }
        return false;
    }

private:
    int pct() { return _random.nextInt(0, 99); }

    Sketch sketch(const Recipe& r) {
        Sketch s;
        for (int x = 0; x < N; ++x)
            for (int y = 0; y < N; ++y) {
                Piece& p = s.cells[x][y];
                if (!r.obstacles.empty() && pct() < r.obstaclePct) {
                    p.type = r.obstacles[_random.below(r.obstacles.size())];
                    p.count = p.type == O::stone ? 0 : p.type == O::cabbage ? _random.nextInt(1, 2) : 1;
                    continue;
                }
                p.type = _random.nextInt(O::cat, O::cat + r.kinds - 1);
                p.count = pct() < r.specialPct ? _random.nextInt(1, 3) : 0;
                if (pct() < r.superPct) p = {O::special, 4};
                if (pct() < r.netPct) s.lock[x][y] = _random.nextInt(1, 3);
                if (pct() < r.fencePct) s.fences.push_back({{x, y}, _random.nextInt(1, 4)});
            }
        // No line of three stands on a settled board.
        for (int x = 0; x < N; ++x)
            for (int y = 0; y < N; ++y)
                for (int tries = 0; s.inLine(x, y) && tries < 20; ++tries)
                    s.cells[x][y].type = _random.nextInt(O::cat, O::cat + r.kinds - 1);
        for (int x = 0; x < N; ++x)
            for (int y = 0; y < N; ++y)
                if (s.inLine(x, y)) s.cells[x][y] = {O::carrot, 1};
        // A fence side shared by two cells is named once.
        std::vector<std::pair<LevelCell, int>> kept;
        for (const auto& f : s.fences) {
            const LevelCell c = f.first;
            const bool offBoard = (f.second == 1 && c.y == 0) || (f.second == 2 && c.x == N - 1) ||
                                  (f.second == 3 && c.y == N - 1) || (f.second == 4 && c.x == 0);
            const LevelCell twin = f.second == 1 ? LevelCell{c.x, c.y - 1}
                                   : f.second == 2 ? LevelCell{c.x + 1, c.y}
                                   : f.second == 3 ? LevelCell{c.x, c.y + 1}
                                                   : LevelCell{c.x - 1, c.y};
            const int twinSide = f.second <= 2 ? f.second + 2 : f.second - 2;
            bool seen = false;
            for (const auto& k : kept) seen = seen || (k.first == twin && k.second == twinSide);
            if (!offBoard && !seen) kept.push_back(f);
        }
        s.fences = kept;
        return s;
    }

    // Another kind that stands in no line, else an obstacle of the recipe
    // (a carrot without one).
    void change(Sketch& s, const Recipe& r, int x, int y) {
        Piece& p = s.cells[x][y];
        const Piece old = p;
        if (O::isAnimal(p.type) || p.type == O::special) {
            for (int tries = 0; tries < 12; ++tries) {
                p = {_random.nextInt(O::cat, O::cat + r.kinds - 1), old.type == O::special ? 0 : old.count};
                if (pct() < 40) p.count = 0;
                if (p.type != old.type && !s.inLine(x, y)) return;
            }
        }
        if (!r.obstacles.empty() && pct() < 50) {
            p.type = r.obstacles[_random.below(r.obstacles.size())];
            p.count = p.type == O::stone ? 0 : 1;
        } else {
            p = {O::carrot, 1};
        }
    }

    // The move finder's answer on a level's board; false when the board did not settle as drawn.
    bool answer(const LevelDefinition& level, bool& dead, std::vector<LevelCell>& move) {
        Director* d = Director::getInstance();
        RefPtr<Scene> scene = d->getRunningScene();
        DeadEndBoard b(*scene, level);
        if (!b.settled()) return false;
        dead = b.board().deathCheck(false);
        move = b.board().deadEnd().lastMove();
        return true;
    }

    Random _random;
};

}  // namespace

std::vector<DeadEndEntry> DeadEndMaker::make(uint64_t seed, int count) {
    Director* d = Director::getInstance();
    d->reset();
    d->setFrameSize(540, 960);
    d->setDesignResolutionSize(540, 960);
    RefPtr<Scene> scene = Scene::create();
    d->runWithScene(scene);
    d->drawFrame(1.f / 60.f);
    Maker maker(seed);
    std::vector<DeadEndEntry> out;
    const auto& rs = recipes();
    std::vector<int> made(rs.size(), 0);
    for (int i = 0, tries = 0; i < count && tries < count * 50; ++tries) {
        const size_t k = static_cast<size_t>(i) % rs.size();
        DeadEndEntry dead, live;
        if (!maker.makeOne(rs[k], dead, live)) continue;
        const std::string name = std::string(rs[k].name) + "-" + std::to_string(++made[k]);
        dead.name = name;
        live.name = name + "-live";
        out.push_back(std::move(dead));
        out.push_back(std::move(live));
        ++i;
    }
    d->reset();
    return out;
}

std::string DeadEndMaker::comment(uint64_t seed, int count) {
    return "# Boards for the move finder: " + std::to_string(count) +
           " dead 9x9 boards with pairs, each followed by the last board\n"
           "# before it that had a move, with the finder's answers. Made by\n"
           "#   deadends --make " + std::to_string(seed) + " " + std::to_string(count) + "\n";
}

}  // namespace vex
