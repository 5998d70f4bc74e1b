#pragma once

#include <string>

namespace vex {

// Synthesizes one sound file with sox from a recipe of the manifest, e.g.
// "sweep:sine:300:1200:0.45", "arp:pluck:72:76:79:0.08", "noise:pink:0.3", "music:map".
class Sound {
public:
    // Throws on failure. tmpDir holds scratch files of the music loops.
    static void make(const std::string& recipe, const std::string& outPath, const std::string& tmpDir);

    // The sox command line for an effect recipe (exposed for the music loops).
    static std::string effectCommand(const std::string& recipe, const std::string& outPath);
};

}  // namespace vex
