/*
 * Turns the JSON text of an animation file into armature data, refusing the input at the first
 * fault with a reason. parseFile accepts either a single armature at the root or a list under
 * 'armatures', and hands each to fromJson, which reads the parts first and then has parseMovement
 * read the movements against them. The checks made here are relied on at playback: tracks match
 * parts by index, frame rates and lengths are at least 1, and events are in frame order.
 */
#include "engine/anim/ArmatureData.h"

#include <algorithm>

#include "engine/anim/AnimJson.h"

namespace vex {

using nlohmann::json;

namespace {

// Fills out step by step, so after a false result its content is partial and has to be thrown
// away, as fromJson does. The name is read first because the later reasons quote it.
bool parseMovement(const json& m, const std::vector<std::string>& parts, MovementData& out, std::string* why) {
    if (!m.is_object()) return AnimJson::fail(why, "a movement is not an object");
    if (!AnimJson::string(m, "name", out.name, "movement", why)) return false;
    if (out.name.empty()) return AnimJson::fail(why, "a movement has no name");
    std::string where = "movement '" + out.name + "'";
    if (!AnimJson::integer(m, "frames", out.frames, where, why) || !AnimJson::boolean(m, "loop", out.loop, where, why))
        return false;
    // A movement without frames would have a duration of 0, and a looping one would then complete
    // a cycle on each pass of the update loop.
    if (out.frames < 1) return AnimJson::fail(why, where + ": 'frames' must be at least 1");
    // Each part gets a track, empty if the file gives none, so the armature can index tracks by
    // part number without a check.
    out.tracks.assign(parts.size(), Timeline());
    auto tracks = m.find("tracks");
    if (tracks != m.end()) {
        if (!tracks->is_object()) return AnimJson::fail(why, where + ": 'tracks' is not an object");
        for (auto it = tracks->begin(); it != tracks->end(); ++it) {
            auto part = std::find(parts.begin(), parts.end(), it.key());
            if (part == parts.end()) return AnimJson::fail(why, where + ": track of unknown part '" + it.key() + "'");
            // The position in the parts list picks the track: with parts head and body, a track
            // named body goes to index 1, whatever its order in the file.
            Timeline& t = out.tracks[part - parts.begin()];
            if (!t.parse(it.value(), "frame", where + " track '" + it.key() + "'", why)) return false;
            // A key on the end frame itself is allowed: with 30 frames a last key at 30 passes and
            // one at 31 fails.
            if (!t.empty() && t.keys().back().at > out.frames)
                return AnimJson::fail(why, where + " track '" + it.key() + "': a key lies after the last frame");
        }
    }
    auto events = m.find("events");
    if (events != m.end()) {
        if (!events->is_array()) return AnimJson::fail(why, where + ": 'events' is not a list");
        for (const json& e : *events) {
            FrameEventData ev;
            if (!e.is_object()) return AnimJson::fail(why, where + ": an event is not an object");
            if (!AnimJson::integer(e, "frame", ev.frame, where + " event", why) ||
                !AnimJson::string(e, "name", ev.name, where + " event", why))
                return false;
            if (ev.name.empty()) return AnimJson::fail(why, where + ": an event has no name");
            // Both ends count as inside: an event at 0 fires with the start, and one at the last
            // frame fires just before the movement completes.
            if (ev.frame < 0 || ev.frame > out.frames)
                return AnimJson::fail(why, where + ": event '" + ev.name + "' lies outside the movement");
            out.events.push_back(ev);
        }
        // fireEvents walks the list with a single forward index and stops at the first event not
        // yet due, so the frames must ascend. The stable sort keeps events of the same frame in
        // file order.
        std::stable_sort(out.events.begin(), out.events.end(),
                         [](const FrameEventData& a, const FrameEventData& b) { return a.frame < b.frame; });
    }
    return true;
}

}  // namespace

// Returns all the armatures or none: a fault in the third entry drops the first two as well. An
// empty 'armatures' list also gives an empty result, but without writing a reason.
std::vector<std::shared_ptr<ArmatureData>> ArmatureData::parseFile(const std::string& text, const std::string& path,
                                                                   std::string* why) {
    std::vector<std::shared_ptr<ArmatureData>> out;
    json root;
    if (!AnimJson::parseObject(text, root, why)) return out;
    // A file without a version is read as version 1.
    int version = 1;
    if (!AnimJson::integer(root, "version", version, "", why)) return out;
    if (version != 1) {
        AnimJson::fail(why, "unsupported version " + std::to_string(version));
        return out;
    }
    auto list = root.find("armatures");
    if (list == root.end()) {
        // In the single form the root object is itself the armature, with no sheet to inherit and
        // 30 as the default frame rate.
        if (auto one = fromJson(root, path, std::string(), 30, why)) out.push_back(std::move(one));
        return out;
    }
    std::string sheet;
    int frameRate = 30;
    if (!list->is_array()) {
        AnimJson::fail(why, "'armatures' is not a list");
        return out;
    }
    // These root values are defaults for the entries; an entry's own 'sheet' or 'frameRate'
    // replaces them.
    if (!AnimJson::string(root, "sheet", sheet, "", why) || !AnimJson::integer(root, "frameRate", frameRate, "", why))
        return out;
    // Entries collect here and not in out, so the early returns below hand back an empty list.
    std::vector<std::shared_ptr<ArmatureData>> all;
    for (const json& entry : *list) {
        if (!entry.is_object()) {
            AnimJson::fail(why, "an entry of 'armatures' is not an object");
            return out;
        }
        auto one = fromJson(entry, path, sheet, frameRate, why);
        if (!one) return out;
        for (const auto& other : all)
            if (other->name() == one->name()) {
                AnimJson::fail(why, "armature '" + one->name() + "' is defined twice");
                return out;
            }
        all.push_back(std::move(one));
    }
    return all;
}

// The inherited values are put in place before the fields are read, and since a missing key leaves
// its target alone, they survive unless the armature sets its own.
std::shared_ptr<ArmatureData> ArmatureData::fromJson(const json& root, const std::string& path,
                                                     const std::string& inheritedSheet, int inheritedRate,
                                                     std::string* why) {
    auto data = std::make_shared<ArmatureData>();
    data->_frameRate = inheritedRate;
    std::string sheet = inheritedSheet;
    if (!AnimJson::string(root, "name", data->_name, "", why) || !AnimJson::string(root, "sheet", sheet, "", why) ||
        !AnimJson::integer(root, "frameRate", data->_frameRate, "", why))
        return nullptr;
    if (data->_name.empty()) {
        AnimJson::fail(why, "an armature has no name");
        return nullptr;
    }
    // Checked after inheritance, so a bad rate at the root is caught too. The rate is the divisor
    // that turns frames into seconds, hence it must not be 0.
    if (data->_frameRate < 1 || data->_frameRate > kMaxFrameRate) {
        AnimJson::fail(why, "armature '" + data->_name + "': 'frameRate' must be 1 to " + std::to_string(kMaxFrameRate));
        return nullptr;
    }
    if (!sheet.empty() && !AnimJson::insideName(sheet, "sheet", why)) return nullptr;
    // The sheet is taken relative to the animation file: "cat.plist" named in "anim/cat.json"
    // becomes "anim/cat.plist".
    if (!sheet.empty()) data->_sheet = AnimJson::joinPath(AnimJson::folderOf(path), sheet);
    // Parts have to be read before the movements, because a track naming a part not in this list
    // is refused.
    auto parts = root.find("parts");
    if (parts != root.end()) {
        if (!parts->is_array()) {
            AnimJson::fail(why, "'parts' is not a list");
            return nullptr;
        }
        for (const json& p : *parts) {
            if (!p.is_string() || p.get<std::string>().empty()) {
                AnimJson::fail(why, "'parts' holds an entry that is not a name");
                return nullptr;
            }
            // Tracks find their part by name and stop at the first match, so a second part of the
            // same name could never receive one.
            if (std::find(data->_parts.begin(), data->_parts.end(), p.get<std::string>()) != data->_parts.end()) {
                AnimJson::fail(why, "part '" + p.get<std::string>() + "' is listed twice");
                return nullptr;
            }
            data->_parts.push_back(p.get<std::string>());
        }
    }
    auto movements = root.find("movements");
    if (movements != root.end()) {
        if (!movements->is_array()) {
            AnimJson::fail(why, "'movements' is not a list");
            return nullptr;
        }
        for (const json& m : *movements) {
            MovementData md;
            if (!parseMovement(m, data->_parts, md, why)) return nullptr;
            // Looks through the movements accepted so far; md itself is not among them yet.
            if (data->movement(md.name)) {
                AnimJson::fail(why, "movement '" + md.name + "' is defined twice");
                return nullptr;
            }
            // The animation keeps a pointer into this list while it plays, so the list must be
            // complete before the data is handed out: growing it later could move the elements.
            data->_movements.push_back(std::move(md));
        }
    }
    return data;
}

// The pointer refers into this object's own list, so it is valid only while the data lives.
const MovementData* ArmatureData::movement(const std::string& name) const {
    int i = movementIndex(name);
    return i < 0 ? nullptr : &_movements[i];
}

// Compares names one after the other and gives -1 for an unknown one, including the empty name;
// play handles that case itself by choosing index 0.
int ArmatureData::movementIndex(const std::string& name) const {
    for (size_t i = 0; i < _movements.size(); ++i)
        if (_movements[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace vex
