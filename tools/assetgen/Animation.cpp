/*
 * Turns short manifest entries into the JSON of armatures, skeletal sets, particles and board
 * timings, and registers the art they need on a sheet. armature and skeleton walk over movements
 * and parts, choose key frames by the motion's name, size and name each look with frameSize and
 * frameName, and pass it to the sheet. Keys are sparse, holding just the properties that matter at
 * that moment, and keys() writes them out with the sprite on the first one. Times are frames in
 * armatures and seconds in skeletons. A required manifest entry that is absent makes at() throw,
 * which ends the conversion.
 */
#include "Animation.h"

#include "Painter.h"

#include <cmath>
#include <stdexcept>

namespace vex {

using Json = nlohmann::ordered_json;

namespace {

// One moment of a track. values holds just the properties set at that moment, so two keys of one
// track may name different ones.
struct Key {
    double at;  // frame (armatures) or seconds (skeletons)
    Json values;
};

// Writes keys as a JSON array, with the sprite name on the first key alone, since the look does
// not change within a track. An empty list gives an empty array, and then the sprite is not
// written at all.
Json keys(const std::vector<Key>& ks, const char* timeName, const std::string& sprite) {
    Json out = Json::array();
    bool first = true;
    for (const Key& k : ks) {
        Json j;
        // Frame times are rounded to whole frames, while seconds keep their fraction. With n = 9 a
        // key at n / 4 = 2.25 lands on frame 2, and one at 3 * n / 4 = 6.75 on frame 7. In a very
        // short movement two keys can therefore fall on the same frame.
        if (std::string(timeName) == "frame") j[timeName] = static_cast<int>(std::lround(k.at));
        else j[timeName] = k.at;
        if (first) {
            j["sprite"] = sprite;
            first = false;
        }
        for (auto& [name, v] : k.values.items()) j[name] = v;
        out.push_back(j);
    }
    return out;
}

// Keys of the main part for a motion over a length n (frames or seconds).
std::vector<Key> bodyKeys(const std::string& motion, double n) {
    // n arrives as a double even for frame counts, so n / 4 below keeps its fraction until keys()
    // rounds it.
    auto k = [](double at, Json v) { return Key{at, std::move(v)}; };
    // The stripe motions move the body just as breathe does; the band itself is a separate part
    // that partKeys animates by the same motion name.
    if (motion == "breathe" || motion == "stripe_row" || motion == "stripe_col")
        return {k(0, {{"scaleY", 1.0}}), k(n / 2, {{"scaleY", 1.05}, {"scaleX", 0.98}}), k(n, {{"scaleY", 1.0}, {"scaleX", 1.0}})};
    if (motion == "bounce" || motion == "stripe_row_bounce" || motion == "stripe_col_bounce" || motion == "glow_bounce")
        return {k(0, {{"y", 0}}), k(n / 4, {{"y", 8}, {"scaleY", 1.06}}), k(n / 2, {{"y", 0}, {"scaleY", 0.94}}),
                k(3 * n / 4, {{"y", 4}, {"scaleY", 1.0}}), k(n, {{"y", 0}})};
    if (motion == "pulse")
        return {k(0, {{"scaleX", 1.0}, {"scaleY", 1.0}}), k(n / 2, {{"scaleX", 1.12}, {"scaleY", 1.12}}),
                k(n, {{"scaleX", 1.0}, {"scaleY", 1.0}})};
    // Both motions settle at scale 1 after a small swell to 1.12 and differ in where they start:
    // pop grows from nothing, land shrinks from 2.4. With n = 20 the body is fully opaque at frame
    // 11, swells at 15 and rests at 20.
    if (motion == "pop" || motion == "land")
        return {k(0, {{"scaleX", motion == "land" ? 2.4 : 0.0}, {"scaleY", motion == "land" ? 2.4 : 0.0}, {"opacity", 0}}),
                k(n * 0.55, {{"scaleX", 1.0}, {"scaleY", 1.0}, {"opacity", 255}}),
                k(n * 0.75, {{"scaleX", 1.12}, {"scaleY", 1.12}}), k(n, {{"scaleX", 1.0}, {"scaleY", 1.0}})};
    if (motion == "burst" || motion == "ring_burst")
        return {k(0, {{"scaleX", 0.6}, {"scaleY", 0.6}, {"opacity", 255}}), k(n * 0.4, {{"scaleX", 1.2}, {"scaleY", 1.2}}),
                k(n, {{"scaleX", 1.6}, {"scaleY", 1.6}, {"opacity", 0}})};
    if (motion == "burst_back")
        return {k(0, {{"rotation", 0}}), k(n * 0.25, {{"rotation", -8}, {"scaleX", 1.1}, {"scaleY", 0.9}}),
                k(n * 0.5, {{"rotation", 8}, {"scaleX", 0.9}, {"scaleY", 1.15}}), k(n, {{"rotation", 0}, {"scaleX", 1.0}, {"scaleY", 1.0}})};
    if (motion == "shake")
        return {k(0, {{"rotation", 0}}), k(n * 0.25, {{"rotation", -12}}), k(n * 0.5, {{"rotation", 10}}),
                k(n * 0.75, {{"rotation", -5}}), k(n, {{"rotation", 0}})};
    if (motion == "hop")
        return {k(0, {{"y", 0}, {"scaleX", 0.5}, {"scaleY", 0.5}}), k(n * 0.2, {{"y", 6}, {"scaleX", 1.0}, {"scaleY", 1.0}}),
                k(n * 0.7, {{"y", 30}}), k(n, {{"y", 0}, {"opacity", 0}})};
    if (motion == "strike")
        return {k(0, {{"y", 40}, {"opacity", 0}}), k(n * 0.3, {{"y", 0}, {"opacity", 255}}),
                k(n * 0.5, {{"scaleX", 1.2}, {"scaleY", 0.85}}), k(n, {{"scaleX", 1.0}, {"scaleY", 1.0}, {"opacity", 0}})};
    if (motion == "leap")
        return {k(0, {{"y", 0}, {"scaleY", 1.0}}), k(n * 0.2, {{"y", 0}, {"scaleY", 0.85}, {"scaleX", 1.1}}),
                k(n * 0.55, {{"y", 28}, {"scaleY", 1.1}, {"scaleX", 0.95}}), k(n, {{"y", 0}, {"scaleY", 1.0}, {"scaleX", 1.0}})};
    if (motion == "jump_start")
        return {k(0, {{"scaleY", 1.0}}), k(n * 0.6, {{"scaleY", 0.8}, {"scaleX", 1.1}}), k(n, {{"scaleY", 1.1}, {"scaleX", 0.95}, {"y", 6}})};
    if (motion == "jump_end")
        return {k(0, {{"scaleY", 0.85}, {"scaleX", 1.1}}), k(n * 0.5, {{"scaleY", 1.08}, {"scaleX", 0.96}}), k(n, {{"scaleY", 1.0}, {"scaleX", 1.0}})};
    if (motion == "slide_up" || motion == "slide_down" || motion == "slide_left" || motion == "slide_right") {
        // The name tells the way the body travels, so it starts on the opposite side and ends at
        // 0, 0. With y growing upwards, slide_up starts at y = -64 and slide_right starts at the
        // positive x of 64.
        double dx = motion == "slide_right" ? 64 : motion == "slide_left" ? -64 : 0;
        double dy = motion == "slide_up" ? -64 : motion == "slide_down" ? 64 : 0;
        return {k(0, {{"x", dx}, {"y", dy}}), k(n, {{"x", 0}, {"y", 0}})};
    }
    if (motion == "slide_up_out" || motion == "slide_down_out") {
        double dy = motion == "slide_up_out" ? 160 : -160;
        return {k(0, {{"y", 0}, {"opacity", 255}}), k(n, {{"y", dy}, {"opacity", 0}})};
    }
    // The isle-change clouds: the upper bank comes down over the top half and
    // the lower one up over the bottom half, from off screen and back. The
    // places are in art pixels around the armature's box (see the "top" part).
    if (motion == "cover_upper_in") return {k(0, {{"y", 1092}}), k(n, {{"y", 0}})};
    // Each way out starts where the way in ended, 0 for the upper bank and -1104 for the lower.
    // Change one of a pair and the bank jumps between the two movements.
    if (motion == "cover_upper_out") return {k(0, {{"y", 0}}), k(n, {{"y", 1092}})};
    if (motion == "cover_lower_in") return {k(0, {{"y", -2224}}), k(n, {{"y", -1104}})};
    if (motion == "cover_lower_out") return {k(0, {{"y", -1104}}), k(n, {{"y", -2224}})};
    if (motion == "fade") return {k(0, {{"opacity", 255}}), k(n, {{"opacity", 0}})};
    if (motion == "twinkle")
        return {k(0, {{"scaleX", 0.6}, {"scaleY", 0.6}, {"rotation", 0}, {"opacity", 120}}),
                k(n / 2, {{"scaleX", 1.2}, {"scaleY", 1.2}, {"rotation", 45}, {"opacity", 255}}),
                k(n, {{"scaleX", 0.6}, {"scaleY", 0.6}, {"rotation", 90}, {"opacity", 120}})};
    if (motion == "shimmer")
        return {k(0, {{"scaleX", 1.0}, {"opacity", 255}}), k(n / 2, {{"scaleX", 1.06}, {"opacity", 190}}),
                k(n, {{"scaleX", 1.0}, {"opacity", 255}})};
    // 360 degrees looks the same as 0, so a looping movement goes round without a visible jump.
    if (motion == "spin") return {k(0, {{"rotation", 0}}), k(n, {{"rotation", 360}})};
    if (motion == "grow_spin")
        return {k(0, {{"scaleX", 0.0}, {"scaleY", 0.0}, {"rotation", 0}}), k(n * 0.7, {{"scaleX", 1.2}, {"scaleY", 1.2}}),
                k(n, {{"scaleX", 1.0}, {"scaleY", 1.0}, {"rotation", 360}})};
    if (motion == "rise") return {k(0, {{"y", 0}, {"opacity", 255}}), k(n * 0.6, {{"y", 24}}), k(n, {{"y", 40}, {"opacity", 0}})};
    if (motion == "sweep" || motion == "sweep_cross")
        return {k(0, {{"scaleX", 0.2}, {"opacity", 255}}), k(n * 0.6, {{"scaleX", 3.0}}), k(n, {{"scaleX", 4.0}, {"opacity", 0}})};
    if (motion == "banner")
        return {k(0, {{"scaleX", 0.0}, {"scaleY", 0.0}}), k(n * 0.15, {{"scaleX", 1.1}, {"scaleY", 1.1}}),
                k(n * 0.25, {{"scaleX", 1.0}, {"scaleY", 1.0}, {"opacity", 255}}), k(n * 0.8, {{"opacity", 255}}), k(n, {{"opacity", 0}})};
    if (motion == "dig")
        return {k(0, {{"rotation", -30}, {"y", 30}, {"opacity", 0}}), k(n * 0.3, {{"opacity", 255}, {"y", 10}}),
                k(n * 0.6, {{"rotation", 25}, {"y", 0}}), k(n, {{"opacity", 0}})};
    // A motion name not handled above also ends here: one key at time 0 without properties, to
    // which keys() still adds the sprite. A misspelt name therefore gives a still body and no
    // error.
    return {k(0, Json::object())};  // still, glow_pulse
}

// Keys of the other parts (glow, stripe, star, second sweep).
std::vector<Key> partKeys(const std::string& part, const std::string& motion, double n) {
    auto k = [](double at, Json v) { return Key{at, std::move(v)}; };
    if (part == "stripe") {
        // rfind with position 0 is a prefix test, so "stripe_col" and "stripe_col_bounce" both
        // turn the band upright, and other motions leave it level.
        double rot = motion.rfind("stripe_col", 0) == 0 ? 90 : 0;
        return {k(0, {{"rotation", rot}, {"opacity", 170}}), k(n / 2, {{"opacity", 255}}), k(n, {{"opacity", 170}})};
    }
    // The quarter turn fits the glow looks that Painter draws: round, a cross of two equal arms,
    // or an eight-pointed star. Each looks the same after 90 degrees, so a loop closes without a
    // jump.
    if (part == "glow")
        return {k(0, {{"scaleX", 1.0}, {"scaleY", 1.0}, {"rotation", 0}}), k(n / 2, {{"scaleX", 1.15}, {"scaleY", 1.15}}),
                k(n, {{"scaleX", 1.0}, {"scaleY", 1.0}, {"rotation", 90}})};
    // An unseen mark high above a cloud bank: it sets where the armature's
    // box, and so its anchor, lies.
    if (part == "top") return {k(0, {{"y", 2030}, {"opacity", 0}})};
    if (part == "star")
        return {k(0, {{"scaleX", 0.0}, {"scaleY", 0.0}}), k(n / 2, {{"scaleX", 1.3}, {"scaleY", 1.3}}),
                k(n, {{"scaleX", 0.0}, {"scaleY", 0.0}})};
    // Parts with other names get one empty key and stand still, whatever the body does.
    return {k(0, Json::object())};
}

}  // namespace

void Animation::frameSize(const std::string& look, int& w, int& h) {
    // split gives at least one element even for an empty look, so a[0] exists. The size depends on
    // the kind and sometimes on its first argument: "glow:cross" is 84 x 84, "glow:gold" 96 x 96,
    // and a kind not listed stays at 64 x 64.
    auto a = Painter::split(look);
    const std::string kind = a[0];
    const std::string arg = a.size() > 1 ? a[1] : "";
    w = h = 64;
    if (kind == "glow") w = h = (arg == "cross" || arg == "rainbow") ? 84 : 96;
    else if (kind == "stripe") { w = 72; h = 20; }
    else if (kind == "banner") { w = 420; h = 120; }
    else if (kind == "cloud" && arg == "bank") { w = 1400; h = 1100; }
    else if (kind == "cloud") { w = 640; h = 320; }
    else if (kind == "bottle") { w = 120; h = 160; }
    else if (kind == "effect") {
        if (arg == "sweep") { w = 192; h = 40; }
        else if (arg == "beam") { w = 128; h = 24; }
        else if (arg == "portal") w = h = 112;
        else if (arg == "gate") { w = 64; h = 36; }
        else w = h = 96;
    }
}

std::string Animation::frameName(const std::string& file, const std::string& look) {
    std::string s = file + "_";
    // Replaces the characters of a look that separate or decorate its words. For file "cat" and
    // look "animal:cat" the frame is "cat_animal-cat.png".
    for (char c : look) s += (c == ':' || c == ' ' || c == '!') ? '-' : c;
    return s + ".png";
}

Json Animation::armature(const std::string& file, const Json& def, const std::string& sheetFile, Sheet& sheet) {
    // Runs for each part of each movement, so a look shared by several movements reaches sheet.add
    // several times, with the same name and size each time. The returned name is what the track's
    // first key refers to.
    auto addFrame = [&](const std::string& look) {
        int w, h;
        frameSize(look, w, h);
        std::string name = frameName(file, look);
        sheet.add(name, look, w, h);
        return name;
    };
    Json out;
    out["version"] = 1;
    out["name"] = def.at("name");
    out["sheet"] = sheetFile;
    out["frameRate"] = 24;
    Json parts = Json::array();
    for (auto& [part, look] : def.at("parts").items()) parts.push_back(part);
    out["parts"] = parts;
    Json movements = Json::array();
    for (const Json& m : def.at("movements")) {
        int n = m.at("frames");
        std::string motion = m.at("motion");
        Json tracks;
        for (auto& [part, look] : def.at("parts").items()) {
            std::string partLook = look;
            // A movement may show another look on its body than the armature's own; the other
            // parts keep theirs.
            if (part == "body" && m.contains("body")) partLook = m.at("body");
            std::string sprite = addFrame(partLook);
            auto ks = part == "body" ? bodyKeys(motion, n) : partKeys(part, motion, n);
            // Art drawn at the board's double size, on a node the board adds
            // at scale 1, stands at the movement's scale in every key.
            if (part == "body" && m.contains("scale")) {
                const double scale = m.at("scale");
                // Both axes are written into every key, with 1.0 standing in where the key names
                // no scale. With scale 0.5 a bounce key with scaleY 1.06 becomes scaleY 0.53 and
                // scaleX 0.5. If the gaps were left out, keys without a scale would not carry the
                // movement's scale.
                for (Key& key : ks)
                    for (const char* axis : {"scaleX", "scaleY"})
                        key.values[axis] = (key.values.contains(axis) ? key.values[axis].get<double>() : 1.0) * scale;
            }
            tracks[part] = keys(ks, "frame", sprite);
        }
        Json mv;
        mv["name"] = m.at("name");
        mv["frames"] = n;
        mv["loop"] = m.at("loop");
        mv["tracks"] = tracks;
        Json events = Json::array();
        if (m.contains("events"))
            for (const Json& e : m.at("events")) {
                // An event on the last frame itself is allowed: with 20 frames, 20 passes and 21
                // throws. The exception names the file, so the bad entry can be found in the
                // manifest.
                if (e.at("frame").get<int>() > n) throw std::runtime_error("event past the end in " + file);
                events.push_back(Json{{"frame", e.at("frame")}, {"name", e.at("name")}});
            }
        mv["events"] = events;
        movements.push_back(mv);
    }
    out["movements"] = movements;
    return out;
}

Json Animation::skeleton(const std::string& stem, const Json& def, const std::string& sheetFile, Sheet& sheet) {
    Json out;
    out["version"] = 1;
    out["sheet"] = sheetFile;
    Json slots = Json::array();
    for (auto& [slot, look] : def.at("slots").items()) slots.push_back(slot);
    out["slots"] = slots;
    Json anims = Json::array();
    for (const Json& a : def.at("animations")) {
        double d = a.at("duration");
        std::string motion = a.at("motion");
        Json tracks;
        for (auto& [slot, lookJ] : def.at("slots").items()) {
            std::string look = lookJ;
            int w, h;
            frameSize(look, w, h);
            std::string name = frameName(stem, look);
            sheet.add(name, look, w, h);
            std::vector<Key> ks;
            auto k = [](double at, Json v) { return Key{at, std::move(v)}; };
            // The early keys here stand at a fixed 0.25 s, while the later ones follow the length
            // d. The beam's keys stay in time order as long as d * 0.8 is over 0.25; with d = 0.8
            // they lie at 0, 0.25, 0.64 and 0.8.
            if (motion == "cross") {
                double rot = slot == "beamV" ? 90 : 0;
                if (slot == "glow") ks = {k(0, {{"scaleX", 0.2}, {"scaleY", 0.2}}), k(0.25, {{"scaleX", 1.5}, {"scaleY", 1.5}}), k(d, {{"opacity", 0}})};
                else ks = {k(0, {{"rotation", rot}, {"scaleX", 0.1}}), k(0.25, {{"scaleX", 1.0}}), k(d * 0.8, {{"scaleX", 5.0}, {"opacity", 255}}), k(d, {{"opacity", 0}})};
            } else if (motion == "fullscreen") {
                // Fixed times again, 0.3 s for the glow and 0.6 s for the other slots, so the
                // animation has to last longer than 0.6 s for its keys to stay in order.
                if (slot == "glow") ks = {k(0, {{"scaleX", 0.5}, {"scaleY", 0.5}}), k(0.3, {{"scaleX", 1.4}, {"scaleY", 1.4}}), k(d, {{"scaleX", 8.0}, {"scaleY", 8.0}, {"opacity", 0}})};
                else ks = {k(0, {{"opacity", 0}}), k(0.6, {{"opacity", 255}, {"scaleX", 1.0}, {"scaleY", 1.0}}), k(d, {{"opacity", 0}, {"scaleX", 10.0}, {"scaleY", 10.0}})};
            } else if (motion == "appear") {
                ks = {k(0, {{"scaleX", 0.0}, {"scaleY", 0.0}}), k(d * 0.7, {{"scaleX", 1.15}, {"scaleY", 1.15}}), k(d, {{"scaleX", 1.0}, {"scaleY", 1.0}})};
            } else if (motion == "loop") {
                if (slot == "glow") ks = {k(0, {{"rotation", 0}}), k(d, {{"rotation", 360}})};
                else ks = {k(0, {{"y", 0}}), k(d / 2, {{"y", 4}}), k(d, {{"y", 0}})};
            } else if (motion == "sparkle") {
                if (slot == "sparkle") ks = {k(0, {{"opacity", 0}, {"x", -30}, {"y", 40}}), k(d / 2, {{"opacity", 255}}), k(d, {{"opacity", 0}, {"x", 30}, {"y", 60}})};
                else ks = {k(0, Json::object())};
            } else {  // vanish
                ks = {k(0, {{"opacity", 255}}), k(d, {{"opacity", 0}, {"scaleX", 0.6}, {"scaleY", 0.6}})};
            }
            Json arr = keys(ks, "time", name);
            tracks[slot] = arr;
        }
        Json events = Json::array();
        // A skeleton animation must have an "events" list, even an empty one, because at() throws
        // without it; an armature movement may leave the list out.
        for (const Json& e : a.at("events")) events.push_back(Json{{"time", e.at("time")}, {"name", e.at("name")}});
        anims.push_back(Json{{"name", a.at("name")}, {"duration", d}, {"slots", tracks}, {"events", events}});
    }
    out["animations"] = anims;
    return out;
}

Json Animation::particle(const Json& def) {
    const Json& p = def.at("params");
    // Takes the manifest's value as it stands, or the fallback when the key is absent. A key that
    // is present but null is still taken.
    auto get = [&](const char* key, Json fallback) { return p.contains(key) ? p.at(key) : fallback; };
    // The tint is the last part of the look, so "particle:star:gold" gives gold. A name that
    // Painter::colour does not know gives its grey.
    Rgb c = Painter::colour(Painter::split(def.at("textureLook").get<std::string>()).back());
    Json out;
    out["version"] = 1;
    out["texture"] = def.at("texture");
    out["duration"] = get("duration", 0.5);
    out["emissionRate"] = get("emissionRate", 60);
    out["maxParticles"] = get("maxParticles", 40);
    out["life"] = get("life", 0.6);
    out["lifeVar"] = get("lifeVar", 0.2);
    out["startSize"] = get("startSize", 24);
    out["startSizeVar"] = get("startSizeVar", 8);
    out["endSize"] = get("endSize", 6);
    out["endSizeVar"] = get("endSizeVar", 0);
    // Start and end share one colour and differ in alpha, 1 to 0, so particles fade out without
    // changing hue.
    out["startColor"] = Json::array({c.r, c.g, c.b, 1.0});
    out["startColorVar"] = Json::array({0.1, 0.1, 0.1, 0.0});
    out["endColor"] = Json::array({c.r, c.g, c.b, 0.0});
    out["endColorVar"] = Json::array({0, 0, 0, 0});
    out["speed"] = get("speed", 120);
    out["speedVar"] = get("speedVar", 40);
    out["angle"] = get("angle", 90);
    out["angleVar"] = get("angleVar", 180);
    out["gravity"] = get("gravity", Json::array({0, 0}));
    out["radialAccel"] = 0;
    out["radialAccelVar"] = 0;
    out["tangentialAccel"] = 0;
    out["tangentialAccelVar"] = 0;
    out["sourcePositionVar"] = get("sourcePositionVar", Json::array({4, 4}));
    out["blend"] = get("blend", "additive");
    out["positionType"] = get("positionType", "free");
    return out;
}

nlohmann::ordered_json Animation::boardTimings() {
    nlohmann::ordered_json t;
    t["version"] = 1;
    t["removal"] = 0.25;      // a removed piece's view leaves; its cell may refill
    t["removalSlow"] = 0.45;  // the same for fish, ice and hats
    t["paw"] = 0.5;           // the paw that catches a rat
    t["netBreak"] = 0.5;      // a broken net fades out
    t["hangSeconds"] = 30;    // a turn unsettled this long ends the level
    t["beam"] = 0.6;             // a super's beam to a lit piece
    t["crossShowEvent"] = 0.35;  // cross + line show: "@chuxian"
    t["crossShowLength"] = 0.8;
    t["sweepVanish"] = 0.3;      // super + super show: "huojixiaoshi"
    // The same 0.6 s at which the beams of skeleton's "fullscreen" motion reach full opacity; the
    // 0.3 above is where its glow has its 1.4 peak. Change one side and the board's step and the
    // picture part.
    t["sweepStart"] = 0.6;       // super + super show: "quanping"
    t["sweepLength"] = 1.2;
    t["bonusStars"] = 0.4;       // end-bonus banner: "shanxingxing"
    t["bonusBanner"] = 1.5;
    t["shovelEvent"] = 0.4;      // shovel: "xiaoshi"
    // Armatures at 24 frames a second: the rat's jumps are 8 frames, the
    // grass bubble's "start" 20 with "move" at frame 4 and "yichu" at 14.
    t["ratJumpStart"] = 8.0 / 24;
    // 8.0 rather than 8 makes this a floating division; 8 / 24 in integers would be 0. The jump
    // lasts 0.333 s, and grassHide below comes to 0.583 s. They hold as long as armature() writes
    // 24 as the frame rate.
    t["ratJumpEnd"] = 8.0 / 24;
    t["grassMove"] = 4.0 / 24;
    t["grassHide"] = 14.0 / 24;
    t["grassLength"] = 20.0 / 24;
    return t;
}

}  // namespace vex
