/*
 * Maps command-line words to AppOptions through one static table that serves both parsing and
 * help. parse looks up the row for a word, decides from the row's argument text whether the next
 * word is its value, and calls the handler. Handlers write into a working copy, which reaches the
 * caller only when the whole line was accepted.
 */
#include "engine/core/runner/OptionTable.h"

#include <cstring>

#include "engine/core/runner/Arguments.h"

namespace vex {

namespace {

bool setMode(AppOptions& o, DisplayMode mode, std::string& why) {
    // Window is the default and so stands for "no mode chosen yet". Repeating the same option is
    // accepted; naming both is an error in either order.
    if (o.mode != DisplayMode::Window && o.mode != mode) {
        why = "--headless and --offscreen exclude each other";
        return false;
    }
    o.mode = mode;
    return true;
}

// Splits at the first 'x': "540x960" gives 540 and 960, while "540x" fails because the empty
// second half is not a number. The limit of 16384 per side also makes the casts to int lossless.
bool readSize(AppOptions& o, const std::string& v, std::string& why) {
    size_t x = v.find('x');
    long long w = 0, h = 0;
    if (x == std::string::npos || !Arguments::toInt(v.substr(0, x), w) || !Arguments::toInt(v.substr(x + 1), h) ||
        w <= 0 || h <= 0 || w > 16384 || h > 16384) {
        why = "--size wants WIDTHxHEIGHT in pixels, not '" + v + "'";
        return false;
    }
    o.width = static_cast<int>(w);
    o.height = static_cast<int>(h);
    return true;
}

bool readLogLevel(AppOptions& o, const std::string& v, std::string& why) {
    struct Name { const char* name; LogLevel level; };
    static const Name names[] = {{"debug", LogLevel::Debug}, {"info", LogLevel::Info}, {"warn", LogLevel::Warn},
                                 {"error", LogLevel::Error}, {"off", LogLevel::Off}};
    // Set before the level is checked, which does no harm: parse drops the working copy when a
    // handler fails.
    o.log = true;
    if (v.empty()) {
        o.logLevel = LogLevel::Debug;
        return true;
    }
    for (const Name& n : names) {
        if (v == n.name) {
            o.logLevel = n.level;
            return true;
        }
    }
    why = "--log wants debug, info, warn, error or off, not '" + v + "'";
    return false;
}

// The argument text shown in the help also drives parsing: empty means no value, a leading '[' an
// optional one, anything else a required one. Rewording it in a row can change how that option is
// parsed.
bool takesValue(const OptionTable::Row& row) { return row.argument[0] != '\0'; }
bool valueOptional(const OptionTable::Row& row) { return row.argument[0] == '['; }

}  // namespace

// Built on the first call and shared afterwards. The handlers capture nothing, which lets them
// convert to the plain function pointers in Row; a handler that needs state would not compile.
const std::vector<OptionTable::Row>& OptionTable::rows() {
    static const std::vector<Row> table = {
        {"--help", "", "prints this help and exits",
         [](AppOptions& o, const std::string&, std::string&) { return o.help = true; }},
        {"--headless", "", "no display: the null renderer, a fixed 1/60 s step, as fast as it goes",
         [](AppOptions& o, const std::string&, std::string& why) { return setMode(o, DisplayMode::Headless, why); }},
        {"--offscreen", "", "renders on the GPU without a window (for screenshots), fixed step",
         [](AppOptions& o, const std::string&, std::string& why) { return setMode(o, DisplayMode::Offscreen, why); }},
        {"--data", "DIR", "the shipped runtime tree (res/ and src/); default: the build's data folder",
         [](AppOptions& o, const std::string& v, std::string&) { o.dataDir = v; return true; }},
        {"--writable", "DIR", "the save folder; default: $XDG_DATA_HOME/vexaro or ~/.local/share/vexaro",
         [](AppOptions& o, const std::string& v, std::string&) { o.writableDir = v; return true; }},
        {"--config", "FILE", "the settings file (JSON); see data/settings.example.json",
         [](AppOptions& o, const std::string& v, std::string&) { o.configFile = v; return true; }},
        {"--seed", "N", "seeds the game's random generator (default: from the clock)",
         [](AppOptions& o, const std::string& v, std::string& why) {
             if (!Arguments::toUnsigned(v, o.seed)) {
                 why = "--seed wants a whole number, not '" + v + "'";
                 return false;
             }
             // Records that a value was given, so that an explicit seed of 0 differs from no seed
             // at all.
             return o.seedGiven = true;
         }},
        {"--clock", "EPOCH_SECONDS", "sets the device clock; it then advances with game time",
         [](AppOptions& o, const std::string& v, std::string& why) {
             // Zero is allowed, and fractions of a second are kept.
             if (!Arguments::toDouble(v, o.clock) || o.clock < 0.0) {
                 why = "--clock wants seconds since the epoch, not '" + v + "'";
                 return false;
             }
             return o.clockGiven = true;
         }},
        {"--size", "WxH", "the frame size in pixels (default 540x960)",
         [](AppOptions& o, const std::string& v, std::string& why) { return readSize(o, v, why); }},
        {"--script", "FILE", "runs the script commands in FILE, then exits",
         [](AppOptions& o, const std::string& v, std::string&) { o.scriptFile = v; return true; }},
        {"--frames", "N", "runs N frames, then exits (without --script)",
         [](AppOptions& o, const std::string& v, std::string& why) {
             if (!Arguments::toUnsigned(v, o.frames)) {
                 why = "--frames wants a whole number, not '" + v + "'";
                 return false;
             }
             return true;
         }},
        {"--log", "[LEVEL]", "logs down to LEVEL: debug (no LEVEL), info, warn, error, off",
         [](AppOptions& o, const std::string& v, std::string& why) { return readLogLevel(o, v, why); }},
        {"--sample", "[ID]", "the engine's sample scene instead of the game; ID adds that image or sheet frame",
         [](AppOptions& o, const std::string& v, std::string&) {
             o.sampleImage = v;
             return o.sample = true;
         }},
    };
    return table;
}

// Options may come in any order, and when a value option is repeated the last one wins. --help
// does not cut parsing short: a bad option after it still fails.
bool OptionTable::parse(const std::vector<std::string>& args, AppOptions& out, std::string& why) {
    AppOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const Row* row = nullptr;
        for (const Row& r : rows())
            if (a == r.name) row = &r;
        if (!row) {
            why = "unknown option '" + a + "'";
            return false;
        }
        std::string value;
        if (takesValue(*row)) {
            // An optional value is taken unless the next word starts with '-': "--log warn" uses
            // warn, but "--log --headless" leaves --headless as its own option. A required value
            // is taken whatever it looks like, so "--seed -5" passes "-5" to the handler, which
            // refuses it.
            bool next = i + 1 < args.size() && !(valueOptional(*row) && args[i + 1].rfind("-", 0) == 0);
            if (next) {
                value = args[++i];
            } else if (!valueOptional(*row)) {
                why = a + " needs a value";
                return false;
            }
        }
        if (!row->handler(o, value, why)) return false;
    }
    out = o;
    return true;
}

std::string OptionTable::helpText() {
    std::string out;
    for (const Row& r : rows()) {
        std::string head = std::string("  ") + r.name;
        if (takesValue(r)) head += std::string(" ") + r.argument;
        // Help texts start at column 26: "  --headless" has 12 characters and gets 14 spaces. A
        // longer head is not cut; it is followed by two spaces instead.
        if (head.size() < 26) head.resize(26, ' ');
        else head += "  ";
        out += head + r.help + "\n";
    }
    return out;
}

}  // namespace vex
