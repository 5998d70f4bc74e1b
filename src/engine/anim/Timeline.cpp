/*
 * Turns a JSON list of keys into a time-sorted vector of complete poses, then works out the pose
 * at a given time. parse() has to succeed first: until then, and after a failed parse, there are
 * no keys and the part is hidden. sample() blends the two keys around a time, while spanAt() finds
 * the same starting key by the same search and reads from _stillToNext whether the pose changes
 * before the next one.
 */
#include "engine/anim/Timeline.h"

#include <algorithm>

#include "engine/anim/AnimJson.h"

namespace vex {
namespace {
constexpr double kEpsilon = 1e-6;
float lerp(float a, float b, double t) { return static_cast<float>(a + (b - a) * t); }
}  // namespace

bool Timeline::parse(const nlohmann::json& keys, const char* timeKey, const std::string& where, std::string* why) {
    _keys.clear();
    _stillToNext.clear();
    if (!keys.is_array()) return AnimJson::fail(why, where + " is not a list of keys");
    struct Raw {
        double at;
        const nlohmann::json* obj;
    };
    std::vector<Raw> raw;
    for (size_t i = 0; i < keys.size(); ++i) {
        const nlohmann::json& k = keys[i];
        std::string here = where + " key " + std::to_string(i);
        if (!k.is_object()) return AnimJson::fail(why, here + " is not an object");
        if (!k.contains(timeKey)) return AnimJson::fail(why, here + " has no '" + timeKey + "'");
        double at = 0;
        if (!AnimJson::number(k, timeKey, at, here, why)) return false;
        if (at < 0) return AnimJson::fail(why, here + ": '" + timeKey + "' is negative");
        raw.push_back({at, &k});
    }
    // Stable, so keys with equal times stay in list order and the later one in the list wins the
    // lookup.
    std::stable_sort(raw.begin(), raw.end(), [](const Raw& a, const Raw& b) { return a.at < b.at; });
    std::vector<Key> out;
    // Declared outside the loop so that each key starts from the values of the one before it in
    // time.
    PartPose pose;
    pose.visible = true;
    for (size_t i = 0; i < raw.size(); ++i) {
        const nlohmann::json& k = *raw[i].obj;
        std::string here = where + " key at " + std::to_string(raw[i].at);
        if (!AnimJson::string(k, "sprite", pose.sprite, here, why) || !AnimJson::number(k, "x", pose.x, here, why) ||
            !AnimJson::number(k, "y", pose.y, here, why) || !AnimJson::number(k, "scaleX", pose.scaleX, here, why) ||
            !AnimJson::number(k, "scaleY", pose.scaleY, here, why) ||
            !AnimJson::number(k, "rotation", pose.rotation, here, why) ||
            !AnimJson::number(k, "opacity", pose.opacity, here, why))
            return false;
        pose.opacity = std::clamp(pose.opacity, 0.0f, 255.0f);
        out.push_back(Key{raw[i].at, pose});
    }
    // Stored only once every key has been read, so a failure above leaves the timeline empty.
    _keys = std::move(out);
    // The last entry stays true because nothing follows it: poses A, A, B give true, false, true.
    _stillToNext.assign(_keys.size(), true);
    for (size_t i = 0; i + 1 < _keys.size(); ++i) {
        const PartPose& a = _keys[i].pose;
        const PartPose& b = _keys[i + 1].pose;
        _stillToNext[i] = a.visible == b.visible && a.sprite == b.sprite && a.x == b.x && a.y == b.y &&
                          a.scaleX == b.scaleX && a.scaleY == b.scaleY && a.rotation == b.rotation &&
                          a.opacity == b.opacity;
    }
    return true;
}

Timeline::Span Timeline::spanAt(double at) const {
    Span span;
    if (_keys.empty() || at + kEpsilon < _keys.front().at) return span;
    const double until = at + kEpsilon;
    auto after = std::upper_bound(_keys.begin(), _keys.end(), until, [](double t, const Key& k) { return t < k.at; });
    // The guard above ensures that the first key is not after `until`, so `after` is past begin()
    // and the subtraction cannot wrap.
    span.key = static_cast<size_t>(after - _keys.begin()) - 1;
    span.still = _stillToNext[span.key];
    return span;
}

PartPose Timeline::sample(double at) const {
    PartPose p;
    sample(at, p);
    return p;
}

void Timeline::sample(double at, PartPose& p) const {
    if (_keys.empty() || at + kEpsilon < _keys.front().at) {
        p.visible = false;
        p.sprite.clear();
        p.x = p.y = 0;
        p.scaleX = p.scaleY = 1;
        p.rotation = 0;
        p.opacity = 255;
        return;
    }
    // The last key at or before `at`.
    const double until = at + kEpsilon;
    auto after = std::upper_bound(_keys.begin(), _keys.end(), until, [](double t, const Key& k) { return t < k.at; });
    const size_t i = static_cast<size_t>(after - _keys.begin()) - 1;
    const Key& a = _keys[i];
    p.visible = a.pose.visible;
    p.sprite.assign(a.pose.sprite);
    if (i + 1 == _keys.size()) {
        p.x = a.pose.x, p.y = a.pose.y;
        p.scaleX = a.pose.scaleX, p.scaleY = a.pose.scaleY;
        p.rotation = a.pose.rotation;
        p.opacity = a.pose.opacity;
        return;
    }
    const Key& b = _keys[i + 1];
    double span = b.at - a.at;
    // Between keys at 10 and 20 with x 0 and 50, time 14 gives t 0.4 and x 20. A time within
    // kEpsilon before its key gives a slightly negative t, which the clamp lifts to 0.
    double t = span > 0 ? std::clamp((at - a.at) / span, 0.0, 1.0) : 0.0;
    p.x = lerp(a.pose.x, b.pose.x, t);
    p.y = lerp(a.pose.y, b.pose.y, t);
    p.scaleX = lerp(a.pose.scaleX, b.pose.scaleX, t);
    p.scaleY = lerp(a.pose.scaleY, b.pose.scaleY, t);
    // Blended as a plain number: 350 to 10 passes through 180, not through 0.
    p.rotation = lerp(a.pose.rotation, b.pose.rotation, t);
    p.opacity = lerp(a.pose.opacity, b.pose.opacity, t);
}

}  // namespace vex
