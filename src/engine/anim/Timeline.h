#pragma once
// The keys of one part (armature) or slot (skeleton) along a movement, and
// the pose they give at any time. Times are frames for armatures, seconds for
// skeletons; the timeline does not care which.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace vex {

struct PartPose {
    bool visible = false;
    std::string sprite;
    float x = 0, y = 0;
    float scaleX = 1, scaleY = 1;
    float rotation = 0;  // degrees, clockwise
    float opacity = 255;
};

class Timeline {
public:
    struct Key {
        double at = 0;
        PartPose pose;
    };

    // Reads a list of keys; `timeKey` is "frame" or "time". Keys are put in
    // time order, and a key that leaves out a value keeps the one before it.
    bool parse(const nlohmann::json& keys, const char* timeKey, const std::string& where, std::string* why);

    // Hidden before the first key (and always without keys); linear between
    // keys, the sprite changing at its key; the last key holds.
    PartPose sample(double at) const;
    // The same into `out`, whose sprite name keeps its storage.
    void sample(double at, PartPose& out) const;

    // Where `at` falls: the key its pose starts from (NONE before the first)
    // and whether the pose stays the same from there until the next key
    // (for ever after the last one, and before the first).
    static constexpr size_t NONE = static_cast<size_t>(-1);
    struct Span {
        size_t key = NONE;
        bool still = true;
    };
    Span spanAt(double at) const;

    bool empty() const { return _keys.empty(); }
    const std::vector<Key>& keys() const { return _keys; }

private:
    std::vector<Key> _keys;
    std::vector<bool> _stillToNext;  // by key: the next key has the same pose
};

}  // namespace vex
