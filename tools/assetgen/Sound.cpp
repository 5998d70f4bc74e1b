/*
 * Turns colon-separated recipes into sox command lines and runs them through the shell. An effect
 * is a single command, built as text by effectCommand() and run by make(). Music takes three: a
 * tune and a bass line are rendered to scratch files, then mixed into the output. An unknown
 * effect kind or a command with a non-zero exit status ends in an exception.
 */
#include "Sound.h"

#include "Painter.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace vex {

namespace {

// -R: repeatable noise, -D: no dither, so every build writes the same bytes.
const char* kSox = "sox -R -D -V1 -n -r 22050 -c 1 ";

std::string quote(const std::string& s) { return "'" + s + "'"; }

// The fallback covers only a field that is absent; one that is present but not numeric reads as 0.
double num(const std::vector<std::string>& a, size_t i, double fallback) {
    return i < a.size() ? std::atof(a[i].c_str()) : fallback;
}

// One note of length len: pitch given as a MIDI number, relative to A4 for sox.
std::string note(const std::string& wave, int midi, double len) {
    // MIDI 72 becomes "%3" and 45 becomes "%-24", in semitones from A4. The fade-out takes the
    // last 60 percent of the note, which keeps joined notes from clicking.
    std::ostringstream s;
    s << "synth " << len << " " << wave << " %" << (midi - 69) << " fade 0.004 " << len << " " << len * 0.6;
    return s.str();
}

void run(const std::string& cmd) {
    if (std::system(cmd.c_str()) != 0) throw std::runtime_error("failed: " + cmd);
}

}  // namespace

std::string Sound::effectCommand(const std::string& recipe, const std::string& outPath) {
    auto a = Painter::split(recipe);
    const std::string& kind = a[0];
    std::ostringstream c;
    c << kSox << quote(outPath) << " ";
    if (kind == "tone") {
        // Only the length has a default; wave and pitch must be in the recipe. "tone:sine:440"
        // gives "synth 0.1 sine 440 fade 0 0.1 0.05".
        double d = num(a, 3, 0.1);
        c << "synth " << d << " " << a[1] << " " << a[2] << " fade 0 " << d << " " << d * 0.5;
    } else if (kind == "sweep") {
        // "sweep:sine:300:1200:0.45" gives "synth 0.45 sine 300-1200 fade 0.005 0.45 0.18".
        double d = num(a, 4, 0.3);
        c << "synth " << d << " " << a[1] << " " << a[2] << "-" << a[3] << " fade 0.005 " << d << " " << d * 0.4;
    } else if (kind == "arp") {
        // arp:wave:m1:m2:...:step; the last note rings twice as long.
        double step = num(a, a.size() - 1, 0.1);
        // The bound leaves out the last field, which is the step. For "arp:pluck:72:76:79:0.08" i
        // runs from 2 to 4, and 79 lasts 0.16. The " : " starts a new sox effects chain, so the
        // notes follow one another.
        for (size_t i = 2; i + 1 < a.size(); ++i) {
            if (i > 2) c << " : ";
            c << note(a[1], std::atoi(a[i].c_str()), i + 2 == a.size() ? step * 2 : step);
        }
    } else if (kind == "noise") {
        double d = num(a, 2, 0.3);
        c << "synth " << d << " " << a[1] << "noise fade 0.01 " << d << " " << d * 0.6 << " lowpass 2500";
    } else if (kind == "boom") {
        double d = num(a, 1, 0.4), f = num(a, 2, 60);
        c << "synth " << d << " sine " << f << "-20 fade 0 " << d << " " << d * 0.9 << " overdrive 12";
    } else if (kind == "voice") {
        // A cheerful rising call; higher and longer for the bigger praise.
        int n = static_cast<int>(num(a, 1, 1));
        double d = num(a, 2, 0.5);
        // The notes base, base + 4 and base + 7 form a major triad: n = 1 gives 66, 70, 73. Their
        // lengths d/4, d/4 and d/2 add up to d.
        int base = 64 + 2 * n;
        c << note("triangle", base, d / 4) << " : " << note("triangle", base + 4, d / 4) << " : "
          << note("triangle", base + 7, d / 2) << " tremolo 9 40";
    } else {
        throw std::runtime_error("unknown sound recipe " + recipe);
    }
    c << " vol 0.7";
    return c.str();
}

void Sound::make(const std::string& recipe, const std::string& outPath, const std::string& tmpDir) {
    auto a = Painter::split(recipe);
    if (a[0] != "music") {
        run(effectCommand(recipe, outPath));
        return;
    }
    // Music: a plucked tune of 16 eighths over four held bass notes, 3 seconds in all.
    std::vector<int> tune, bass;
    // A missing kind means "map", and a kind not matched below gets the map tune too.
    const std::string kind = a.size() > 1 ? a[1] : "map";
    if (kind == "game") {
        tune = {69, 72, 76, 72, 71, 74, 77, 74, 72, 76, 79, 76, 74, 71, 68, 71};
        bass = {45, 50, 52, 52};
    } else if (kind == "neverland") {
        tune = {74, 78, 81, 86, 85, 81, 78, 81, 79, 83, 86, 83, 81, 78, 74, 76};
        bass = {50, 47, 43, 45};
    } else {
        tune = {72, 76, 79, 76, 74, 77, 81, 77, 76, 79, 84, 79, 77, 74, 71, 74};
        bass = {48, 53, 52, 55};
    }
    std::filesystem::create_directories(tmpDir);
    std::string stem = std::filesystem::path(outPath).stem().string();
    // Sounds are made in parallel with one shared tmpDir, so the scratch names carry the output's
    // stem; music outputs need distinct stems.
    std::string mel = tmpDir + "/" + stem + "_tune.wav", low = tmpDir + "/" + stem + "_bass.wav";
    std::ostringstream m, b;
    m << kSox << quote(mel) << " ";
    // 16 * 0.1875 and 4 * 0.75 both come to 3 seconds. A change to the number of notes or to a
    // length must keep the two equal, or one part stops before the other.
    for (size_t i = 0; i < tune.size(); ++i) m << (i ? " : " : "") << note("pluck", tune[i], 0.1875);
    b << kSox << quote(low) << " ";
    for (size_t i = 0; i < bass.size(); ++i) b << (i ? " : " : "") << note("triangle", bass[i], 0.75);
    run(m.str());
    run(b.str());
    run("sox -R -D -V1 -m -v 0.8 " + quote(mel) + " -v 0.5 " + quote(low) + " -r 22050 -c 1 " + quote(outPath));
    // Reached only after a successful mix; if a command throws, the scratch files stay until
    // main() removes the whole directory.
    std::filesystem::remove(mel);
    std::filesystem::remove(low);
}

}  // namespace vex
