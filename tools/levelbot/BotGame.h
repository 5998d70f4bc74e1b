#pragma once
// One play of one level by the greedy player: the game started headless as
// the app starts it, the level built on the real level screen and board, and
// frames of a fixed 1/60 s run as fast as the CPU allows until the level ends.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "MemorySaver.h"
#include "app/MyTool/LevelDefinition.h"

namespace vex {

class BotGame {
public:
    // A level by number (through the game's reader) or by file.
    struct Level {
        int number = 0;
        std::string file;  // empty: read by number
        std::string name() const;
    };

    struct Result {
        // A tournament run: won means at least one pool filled.
        bool run = false;
        bool won = false;
        int pools = 0;  // boards of a run completed
        int fish = 0;   // fish collected in a run
        int stars = 0;
        int movesUsed = 0;
        long long score = 0;
        double simulatedSeconds = 0.0;
        // A holiday board, played until a deer escapes: the hats counted,
        // the deer stage reached, and whether a deer escaped (false when the
        // play was ended by the holiday bound).
        bool holiday = false;
        int hats = 0;
        int stage = 0;
        bool escaped = false;
        // The board stopped answering (hang guard, a stalled turn, no end):
        // the swaps played, for the report.
        bool stalled = false;
        std::string why;
        std::vector<std::pair<LevelCell, LevelCell>> swaps;
    };

    // Board time after which a play that has not ended counts as stalled.
    static constexpr double MAX_SECONDS = 3600.0;
    // Frames of a won result until its entrance ends and the win is stored.
    static constexpr int RESULT_FRAMES = 40;
    // Board time after which the player of a holiday board no longer keeps
    // its deer from climbing, so that one escapes and the board ends.
    static constexpr double HOLIDAY_SECONDS = 900.0;

    // The game starts once, on the first play; each play then enters its
    // level on a fresh scene, as a restart does. Without `draw` the scene is
    // not visited for drawing (its updates all run).
    BotGame(std::string writableDir, bool draw);
    ~BotGame();
    BotGame(const BotGame&) = delete;
    BotGame& operator=(const BotGame&) = delete;
    // Starts the game (also done by the first play).
    void startApp();
    Result play(const Level& level, uint64_t seed);
    // The player that knows only animals, bubbles, carrots straight above
    // and the water, for comparisons.
    void setNaive(bool naive) { _naive = naive; }
    // The player record's saves, kept in memory.
    const MemorySaver& saver() const { return _saver; }

    // Watches a play, for benchmarks: called just before and just after each
    // frame, and when the board waits for a swap. `inTurn`: a swap was taken
    // and the board has not waited for the next one yet.
    enum class Stage { before, after, waiting };
    struct Frame {
        Stage stage = Stage::before;
        bool inTurn = false;
    };
    // Go on, hold the swap (the board keeps waiting), or end the play; read
    // after a frame and when the board waits.
    enum class Watch { go, hold, stop };
    using Watcher = std::function<Watch(const Frame&)>;
    void setWatcher(Watcher watcher) { _watcher = std::move(watcher); }
    // Visits the scene for drawing from the next play on, or not.
    void setDraw(bool draw) { _draw = draw; }

private:
    void stopApp();
    std::string _dir;
    bool _draw = false;
    bool _started = false;
    bool _naive = false;
    MemorySaver _saver;
    Watcher _watcher;
};

}  // namespace vex
