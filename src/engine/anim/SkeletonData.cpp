/*
 * Turns the JSON text of a skeleton file into a SkeletonData, or refuses it as a whole with a
 * reason in `why`. parse() reads version, sheet, slots and animations in that order, and hands
 * each animation to parseAnimation(). The slot list must come before the animations, because their
 * keys are matched to it by name and stored by index. The checks and sorting here establish what
 * playback relies on: positive durations, one timeline per slot and events in time order.
 */
#include "engine/anim/SkeletonData.h"

#include <algorithm>

#include "engine/anim/AnimJson.h"

namespace vex {

using nlohmann::json;

namespace {

bool parseAnimation(const json& a, const std::vector<std::string>& slots, SkeletonAnimationData& out,
                    std::string* why) {
    if (!a.is_object()) return AnimJson::fail(why, "an animation is not an object");
    if (!AnimJson::string(a, "name", out.name, "animation", why)) return false;
    if (out.name.empty()) return AnimJson::fail(why, "an animation has no name");
    std::string where = "animation '" + out.name + "'";
    if (!AnimJson::number(a, "duration", out.duration, where, why)) return false;
    // Written as a negation so that NaN is refused too. A duration of 0 would let a looping
    // animation complete endlessly without its time moving on.
    if (!(out.duration > 0)) return AnimJson::fail(why, where + ": 'duration' must be above 0");
    // Every slot gets a timeline, empty unless keyed below, so a slot index from the shared list
    // is valid in each animation.
    out.slots.assign(slots.size(), Timeline());
    auto keyed = a.find("slots");
    if (keyed != a.end()) {
        if (!keyed->is_object()) return AnimJson::fail(why, where + ": 'slots' is not an object");
        for (auto it = keyed->begin(); it != keyed->end(); ++it) {
            auto slot = std::find(slots.begin(), slots.end(), it.key());
            if (slot == slots.end()) return AnimJson::fail(why, where + ": keys of unknown slot '" + it.key() + "'");
            Timeline& t = out.slots[slot - slots.begin()];
            if (!t.parse(it.value(), "time", where + " slot '" + it.key() + "'", why)) return false;
            // Only the last key is compared, which relies on the timeline holding its keys in time
            // order. The small tolerance admits rounding, such as a key at 0.30000000000000004 in
            // a 0.3 s animation.
            if (!t.empty() && t.keys().back().at > out.duration + 1e-9)
                return AnimJson::fail(why, where + " slot '" + it.key() + "': a key lies after the end");
        }
    }
    auto events = a.find("events");
    if (events != a.end()) {
        if (!events->is_array()) return AnimJson::fail(why, where + ": 'events' is not a list");
        for (const json& e : *events) {
            SkeletonEventData ev;
            if (!e.is_object()) return AnimJson::fail(why, where + ": an event is not an object");
            if (!AnimJson::number(e, "time", ev.time, where + " event", why) ||
                !AnimJson::string(e, "name", ev.name, where + " event", why))
                return false;
            if (ev.name.empty()) return AnimJson::fail(why, where + ": an event has no name");
            if (ev.time < 0 || ev.time > out.duration + 1e-9)
                return AnimJson::fail(why, where + ": event '" + ev.name + "' lies outside the animation");
            out.events.push_back(ev);
        }
        // Playback stops at the first event that is not yet due, so a later one placed ahead would
        // hold back the rest. The stable sort keeps file order for equal times: a at 0.5, b at
        // 0.2, c at 0.5 becomes b, a, c.
        std::stable_sort(out.events.begin(), out.events.end(),
                         [](const SkeletonEventData& x, const SkeletonEventData& y) { return x.time < y.time; });
    }
    return true;
}

}  // namespace

std::shared_ptr<SkeletonData> SkeletonData::parse(const std::string& text, const std::string& path, std::string* why) {
    json root;
    if (!AnimJson::parseObject(text, root, why)) return nullptr;
    int version = 1;
    if (!AnimJson::integer(root, "version", version, "", why)) return nullptr;
    if (version != 1) {
        AnimJson::fail(why, "unsupported version " + std::to_string(version));
        return nullptr;
    }
    auto data = std::make_shared<SkeletonData>();
    std::string sheet;
    if (!AnimJson::string(root, "sheet", sheet, "", why)) return nullptr;
    // The name is checked as written in the file, before the folder is put in front of it.
    if (!sheet.empty() && !AnimJson::insideName(sheet, "sheet", why)) return nullptr;
    if (!sheet.empty()) data->_sheet = AnimJson::joinPath(AnimJson::folderOf(path), sheet);
    auto slots = root.find("slots");
    if (slots != root.end()) {
        if (!slots->is_array()) {
            AnimJson::fail(why, "'slots' is not a list");
            return nullptr;
        }
        for (const json& s : *slots) {
            if (!s.is_string() || s.get<std::string>().empty()) {
                AnimJson::fail(why, "'slots' holds an entry that is not a name");
                return nullptr;
            }
            // Slot names must be unique because keys are looked up by name and would only ever
            // reach the first of two equal ones.
            if (std::find(data->_slots.begin(), data->_slots.end(), s.get<std::string>()) != data->_slots.end()) {
                AnimJson::fail(why, "slot '" + s.get<std::string>() + "' is listed twice");
                return nullptr;
            }
            data->_slots.push_back(s.get<std::string>());
        }
    }
    auto animations = root.find("animations");
    if (animations != root.end()) {
        if (!animations->is_array()) {
            AnimJson::fail(why, "'animations' is not a list");
            return nullptr;
        }
        for (const json& a : *animations) {
            SkeletonAnimationData ad;
            if (!parseAnimation(a, data->_slots, ad, why)) return nullptr;
            // findAnimation() returns the first match, so a second animation of the same name
            // could not be played.
            if (data->findAnimation(ad.name)) {
                AnimJson::fail(why, "animation '" + ad.name + "' is defined twice");
                return nullptr;
            }
            data->_animations.push_back(std::move(ad));
        }
    }
    return data;
}

// The pointer leads into this object's own vector, so it is valid only while the data set lives.
// Whoever keeps it, as the track entries do, must also hold the shared data.
const SkeletonAnimationData* SkeletonData::findAnimation(const std::string& name) const {
    for (const auto& a : _animations)
        if (a.name == name) return &a;
    return nullptr;
}

}  // namespace vex
