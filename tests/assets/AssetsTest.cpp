// Checks the generated runtime tree against the manifest, and the manifest against the
// list of names the game uses.

#include <SDL.h>
#include <SDL_mixer.h>
#include <cairo.h>
#include <gtest/gtest.h>

#include "support/TestFiles.h"
#include "support/ScratchDir.h"
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

const fs::path kRes = fs::path(VEX_DATA_DIR) / "res";
const fs::path kSrc = fs::path(VEX_DATA_DIR) / "src";

using vex::testfiles::readFile;

// Parsed on the first call and shared by the tests after that, so references into it stay valid
// for the whole run. It is const, and nlohmann's const operator[] requires that the key exists: a
// key that may be absent has to be tested with contains first.
const Json& manifest() {
    static const Json m = Json::parse(readFile(fs::path(VEX_ASSETS_DIR) / "manifest.json"));
    return m;
}

// Malformed JSON throws, which GoogleTest reports as a failure of the test that asked for the
// file.
Json readJson(const fs::path& p) { return Json::parse(readFile(p)); }

// Width and height from a PNG's header; {-1, -1} when it is not a PNG.
std::pair<int, int> pngSize(const fs::path& p) {
    std::string d = readFile(p);
    // A PNG opens with an 8 byte signature, then the length and the type of the IHDR chunk in 4
    // bytes each. The width follows at offset 16 and the height at 20, so 24 bytes are needed.
    if (d.size() < 24 || d.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return {-1, -1};
    // Reads 4 bytes with the highest first. The cast to unsigned char matters where char is
    // signed: a byte of 0x80 or more would otherwise turn negative and spoil the sum. The bytes 00
    // 00 01 2C give 300.
    auto be = [&](size_t at) {
        return (static_cast<unsigned char>(d[at]) << 24) | (static_cast<unsigned char>(d[at + 1]) << 16) |
               (static_cast<unsigned char>(d[at + 2]) << 8) | static_cast<unsigned char>(d[at + 3]);
    };
    return {static_cast<int>(be(16)), static_cast<int>(be(20))};
}

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

// Turns "{{2,4},{30,40}}" into x 2, y 4, w 30, h 40. Fields that do not match keep their 0, so a
// broken text ends up with a width of 0, which expectSheet reports.
Rect parseRect(const std::string& s) {
    Rect r;
    std::sscanf(s.c_str(), "{{%d,%d},{%d,%d}}", &r.x, &r.y, &r.w, &r.h);
    return r;
}

// What the tests need from a sprite sheet: the frames by name and the file name of the texture.
// The flag is set when both were found.
struct Plist {
    std::map<std::string, Rect> frames;
    std::string texture;
    bool ok = false;
};

// A plist dictionary stores a key and its value as neighbours rather than nested, so each level is
// walked from key to key with the value taken from the next sibling. Frames sit three levels deep:
// "frames", then the frame's name, then its "frame" rectangle. A file that cannot be read or
// parsed returns with ok still false.
Plist readPlist(const fs::path& p) {
    Plist out;
    pugi::xml_document doc;
    if (!doc.load_file(p.c_str())) return out;
    pugi::xml_node top = doc.child("plist").child("dict");
    for (pugi::xml_node k = top.child("key"); k; k = k.next_sibling("key")) {
        // For a key whose value is no dictionary this lands on a later one, which does no harm, as
        // the result is used under the names "frames" and "metadata".
        pugi::xml_node dict = k.next_sibling("dict");
        if (std::string(k.text().get()) == "frames") {
            for (pugi::xml_node fk = dict.child("key"); fk; fk = fk.next_sibling("key")) {
                pugi::xml_node fd = fk.next_sibling("dict");
                for (pugi::xml_node a = fd.child("key"); a; a = a.next_sibling("key"))
                    if (std::string(a.text().get()) == "frame")
                        out.frames[fk.text().get()] = parseRect(a.next_sibling("string").text().get());
            }
        } else if (std::string(k.text().get()) == "metadata") {
            for (pugi::xml_node a = dict.child("key"); a; a = a.next_sibling("key"))
                if (std::string(a.text().get()) == "textureFileName") out.texture = a.next_sibling("string").text().get();
        }
    }
    // An empty sheet counts as broken too; otherwise the checks per frame would pass without
    // looking at one.
    out.ok = !out.frames.empty() && !out.texture.empty();
    return out;
}

// A plist parses, its texture lies beside it and every frame lies inside the texture.
void expectSheet(const fs::path& plistPath, const Plist& pl) {
    SCOPED_TRACE(plistPath.string());
    // A failed ASSERT leaves this helper and not the calling test, which goes on with whatever the
    // sheet holds.
    ASSERT_TRUE(pl.ok);
    auto [w, h] = pngSize(plistPath.parent_path() / pl.texture);
    // A texture that is no PNG comes back as -1 and is caught here, before the frames are measured
    // against it.
    ASSERT_GT(w, 0) << pl.texture;
    for (const auto& [name, r] : pl.frames) {
        EXPECT_GT(r.w, 0) << name;
        // The right and lower edges are exclusive, so a frame at x 100 with width 28 just fits a
        // texture 128 wide.
        EXPECT_LE(r.x + r.w, w) << name;
        EXPECT_LE(r.y + r.h, h) << name;
    }
}

// Collects the sprite names used in a map from part to list of keys. Armature tracks and skeleton
// slots share that shape, so both tests use it. Keys that change something other than the sprite
// are skipped, and repeated names collapse in the set.
std::set<std::string> spritesOf(const Json& tracksByPart) {
    std::set<std::string> out;
    for (auto& [part, keys] : tracksByPart.items())
        for (const Json& k : keys)
            if (k.contains("sprite")) out.insert(k["sprite"].get<std::string>());
    return out;
}

}  // namespace

// Every name of the committed list has a manifest entry of its kind.
TEST(AssetManifest, CoversEveryNameTheGameUses) {
    const Json& m = manifest();
    // Maps each kind word of names.txt to the names the manifest offers for it. The words used
    // here as keys have to match those of the list exactly.
    std::map<std::string, std::set<std::string>> have;
    for (const Json& e : m["images"]) have["image"].insert(e["id"]);
    // A copy of the image names, so it has to come after the loop that collects them.
    have["other"] = have["image"];
    for (const Json& e : m["atlases"]) have["atlas"].insert(e["id"]);
    for (const Json& f : m["armatureFiles"]) {
        have["sheet"].insert(f["id"]);
        // A file that is not queued still counts as a sheet and for its armatures, but not as an
        // "armaturefile".
        if (f["queued"]) have["armaturefile"].insert(f["file"]);
        for (const Json& a : f["armatures"]) have["armature"].insert(a["name"]);
    }
    for (const Json& e : m["skeletons"]) have["spine"].insert(e["id"]);
    for (const Json& e : m["audioNames"]) have["audio_id"].insert(e["id"]);
    for (const Json& e : m["sounds"]) have["sound"].insert(e["name"]);
    // A particle is listed by two words, its key and the bare file name, so both are joined with a
    // space in the same way as in the list.
    for (const Json& e : m["particles"])
        have["particle"].insert(e["key"].get<std::string>() + " " + fs::path(e["path"].get<std::string>()).filename().string());
    for (const Json& e : m["shaders"]) {
        fs::path p = e["path"].get<std::string>();
        // The extension decides the kind: ".vsh" is a vertex shader, and anything else is taken
        // for a fragment shader.
        have[p.extension() == ".vsh" ? "vsh" : "fsh"].insert(p.stem().string());
    }
    for (const Json& k : m["texts"]["keys"]) have["text"].insert(k);
    for (const Json& e : m["fonts"]) have["font"].insert(e["path"]);
    for (const Json& e : m["maps"]) have["map"].insert(e["path"]);

    std::ifstream in(fs::path(VEX_ASSETS_DIR) / "names.txt");
    std::string line;
    int checked = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        // Splits at the first space only, because names may contain spaces themselves: "armature
        // pets  frenzy" gives the kind "armature" and the name "pets  frenzy".
        auto sp = line.find(' ');
        ASSERT_NE(sp, std::string::npos) << line;
        std::string kind = line.substr(0, sp), name = line.substr(sp + 1);
        // Asked with count, as have[kind] would quietly add an empty set and make an unknown kind
        // look like a missing name.
        ASSERT_TRUE(have.count(kind)) << "unknown kind in names.txt: " << kind;
        EXPECT_TRUE(have[kind].count(name)) << kind << " '" << name << "' is missing from the manifest";
        ++checked;
    }
    // A list that holds nothing but comments must not pass.
    EXPECT_GT(checked, 0);
    // The armature files are queued in the order the loading screen expects.
    std::vector<std::string> queued;
    // JSON arrays keep their order, so this list follows the manifest, and its first and last
    // entries can be compared.
    for (const Json& f : m["armatureFiles"])
        if (f["queued"]) queued.push_back(f["file"]);
    EXPECT_EQ(queued.front(), "rabbit");
    EXPECT_EQ(queued.back(), "cloudEli");
}

TEST(AssetTree, ImagesArePngsOfTheirSize) {
    for (const Json& img : manifest()["images"]) {
        std::string path = img["path"];
        SCOPED_TRACE(img["id"].get<std::string>() + " " + path);
        auto [w, h] = pngSize(kRes / path);
        ASSERT_GT(w, 0);
        // An entry whose width is not above 0 states no size to compare; for that one it is enough
        // that the file is a PNG.
        if (img["size"][0] > 0) {
            EXPECT_EQ(w, img["size"][0]);
            EXPECT_EQ(h, img["size"][1]);
        }
    }
}

TEST(AssetTree, DigitStripsHoldTheirCharacters) {
    for (const Json& a : manifest()["atlases"]) {
        SCOPED_TRACE(a["id"].get<std::string>());
        std::string chars = a["chars"], first = a["first"];
        ASSERT_FALSE(chars.empty());
        ASSERT_EQ(first.size(), 1u);
        // The atlas label draws character c from cell c - first: the digits
        // sit there without a gap, whatever glyph the cells before them show.
        size_t zero = chars.find('0');
        ASSERT_NE(zero, std::string::npos);
        // With first set to '/', the character just below '0' in ASCII, the zero must sit at index
        // 1 of the strip.
        EXPECT_EQ(static_cast<int>(zero), '0' - first[0]);
        EXPECT_EQ(chars.substr(zero, 10), "0123456789");
        auto [w, h] = pngSize(kRes / a["path"].get<std::string>());
        // One row of equally wide cells, one per character: 11 characters of 22 pixels make a
        // strip of 242.
        EXPECT_EQ(w, a["cell"][0].get<int>() * static_cast<int>(chars.size()));
        EXPECT_EQ(h, a["cell"][1].get<int>());
    }
    // Cell sizes the screens pass to their atlas labels.
    std::map<std::string, std::pair<int, int>> given = {
        {"TOOLNUM", {22, 22}}, {"TOPTIMENUM", {26, 28}}, {"BONUSCOUNTER", {22, 28}}, {"ADV_NUMBER", {20, 22}},
        {"TIMENUMBER", {28, 40}}, {"SCOREFLY", {24, 26}}, {"TARGETNUMBER", {22, 24}}, {"TIMEWORDNUM", {26, 30}},
        {"LEVELNUMBLUE", {38, 42}}, {"LEVELNUMRED", {38, 42}}};
    for (const Json& a : manifest()["atlases"]) {
        // Atlases without an entry in the table are passed over; their own cell size was already
        // held against the picture above.
        auto it = given.find(a["id"]);
        if (it == given.end()) continue;
        EXPECT_EQ(a["cell"][0], it->second.first) << it->first;
        EXPECT_EQ(a["cell"][1], it->second.second) << it->first;
    }
}

// The map's level numbers are atlas labels without a margin: the digits of a
// number such as 16 or 111 sit as close as the letters of a word.
TEST(AssetTree, LevelNumberDigitsReadAsOneWord) {
    for (const char* name : {"levelnumblue.png", "levelnumred.png"}) {
        SCOPED_TRACE(name);
        const fs::path png = kRes / "images/number" / name;
        cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
        ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS) << png;
        // The width of 38 is the cell width given for both level number strips in the table above.
        // Rows are addressed by the stride, as cairo may pad them beyond 4 bytes per pixel.
        const int cell = 38, height = cairo_image_surface_get_height(s), stride = cairo_image_surface_get_stride(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        // The first and last inked column of each digit's cell.
        int first[10], last[10];
        for (int d = 0; d < 10; ++d) {
            // Starting values beyond either end: a cell without ink keeps last at -1 and first at
            // 38, which the assert below recognises.
            first[d] = cell, last[d] = -1;
            // Byte 3 of a pixel is the alpha in cairo's native ARGB on a little-endian machine.
            // Only alpha above 128 counts as ink, so the faint edge of a smoothed glyph does not
            // narrow the gap.
            for (int x = 0; x < cell; ++x)
                for (int y = 0; y < height; ++y)
                    if (data[y * stride + (d * cell + x) * 4 + 3] > 128) {
                        first[d] = std::min(first[d], x);
                        last[d] = std::max(last[d], x);
                    }
            ASSERT_GE(last[d], first[d]) << "digit " << d << " has no ink";
        }
        int widest = 0;
        // The gap between digit a and a following b is the blank right of a plus the blank left of
        // b. With the last ink of a at column 34 and the first of b at 3, it is 38 - 1 - 34 + 3 =
        // 6. All 100 pairs are tried, doubles such as 11 included; the limit is 38 / 4 = 9.
        for (int a = 0; a < 10; ++a)
            for (int b = 0; b < 10; ++b) widest = std::max(widest, cell - 1 - last[a] + first[b]);
        // The pixel data belongs to the surface, so it is released after the last read; the limits
        // found live in local arrays.
        cairo_surface_destroy(s);
        EXPECT_LE(widest, cell / 4) << "the widest gap between two digits, in pixels of a " << cell << " wide cell";
    }
}

// The counters' plus mark is the first cell of the tool digits, shown for the
// character before "0": its ink must be a plus, the same mirrored left to
// right and top to bottom, with a bar through the middle each way.
TEST(AssetTree, ToolDigitsStartWithAPlus) {
    const fs::path png = kRes / "images/number/toolnum.png";
    cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
    ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS) << png;
    // The strip is wider than this, but both loops stop at 22 and so stay within the first cell.
    const int cell = 22, stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    auto ink = [&](int x, int y) { return data[y * stride + x * 4 + 3] > 128; };  // alpha, native ARGB
    int inked = 0, unmatched = 0;
    for (int y = 0; y < cell; ++y)
        for (int x = 0; x < cell; ++x) {
            if (!ink(x, y)) continue;
            ++inked;
            // A pixel of slack: the glyph may sit half a pixel off the cell's middle.
            auto near = [&](int mx, int my) {
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int px = mx + dx, py = my + dy;
                        if (px >= 0 && px < cell && py >= 0 && py < cell && ink(px, py)) return true;
                    }
                return false;
            };
            // Mirroring within the cell maps column x to 21 - x, so 3 is matched against 18. The
            // two tests are joined with a logical or, so a pixel that fails both ways is counted
            // once.
            unmatched += !near(cell - 1 - x, y) || !near(x, cell - 1 - y);
        }
    bool row = false, column = false;
    // Examines the four middle lines, 9 to 12, as rows and as columns at the same time. A bar is a
    // line with ink on at least 11 of its 22 pixels; one such row and one such column are enough.
    for (int k = cell / 2 - 2; k <= cell / 2 + 1; ++k) {
        int across = 0, down = 0;
        for (int i = 0; i < cell; ++i) across += ink(i, k), down += ink(k, i);
        row = row || across >= cell / 2;
        column = column || down >= cell / 2;
    }
    cairo_surface_destroy(s);
    EXPECT_GT(inked, 20);
    // Allows one pixel in twenty, rounded down: with 60 inked pixels up to 3 may lack a partner.
    EXPECT_LE(unmatched, inked / 20) << "not symmetric: " << unmatched << " of " << inked << " pixels";
    EXPECT_TRUE(row && column) << "no bar through the middle";
}

// Each armature file: the sheet, the container description and one file per armature,
// whose sprites are frames of the sheet and whose events lie inside their movement.
TEST(AssetTree, ArmatureFilesAreComplete) {
    for (const Json& f : manifest()["armatureFiles"]) {
        std::string file = f["file"];
        fs::path dir = kRes / "images/animals/flaAnimal" / (file + "_output");
        SCOPED_TRACE(file);
        Plist pl = readPlist(dir / (file + "_output.plist"));
        expectSheet(dir / (file + "_output.plist"), pl);
        EXPECT_EQ(pl.texture, file + "_output.png");
        // The container is named .xml, but its content is JSON and is read as such.
        Json container = readJson(dir / (file + "_output.xml"));
        // Asserted so that a missing or extra armature is reported for the file as a whole; the
        // loop below then goes by the manifest.
        ASSERT_EQ(container["armatures"].size(), f["armatures"].size());
        for (const Json& def : f["armatures"]) {
            std::string name = def["name"];
            SCOPED_TRACE(name);
            Json arm = readJson(dir / (name + ".json"));
            EXPECT_EQ(arm["name"], name);
            EXPECT_EQ(arm["sheet"], file + "_output.plist");
            ASSERT_GT(arm["frameRate"].get<int>(), 0);
            ASSERT_EQ(arm["movements"].size(), def["movements"].size());
            for (const Json& mv : arm["movements"]) {
                int frames = mv["frames"];
                EXPECT_GT(frames, 0) << mv["name"];
                for (const std::string& s : spritesOf(mv["tracks"])) EXPECT_TRUE(pl.frames.count(s)) << s;
                // Every part needs a track in every movement, even one in which it does not
                // change.
                for (const Json& part : arm["parts"]) EXPECT_TRUE(mv["tracks"].contains(part)) << mv["name"];
                // An event may lie on the frame number equal to the length here; the movements
                // listed in the next test are held to a stricter limit.
                for (const Json& e : mv["events"]) EXPECT_LE(e["frame"].get<int>(), frames) << e["name"];
            }
        }
    }
}

namespace {

// One movement the game plays, found by file, armature and movement name. The file is given
// without its "_output" ending, which findMovement adds.
struct MovementCase {
    const char* file;
    const char* armature;
    const char* movement;
    bool loops;
    std::vector<const char*> events;  // in the order they fire
};

// Returns a null Json both when the armature file is absent and when it has no such movement, so
// the caller has a single condition to assert on.
Json findMovement(const MovementCase& c) {
    fs::path p = kRes / "images/animals/flaAnimal" / (std::string(c.file) + "_output") / (std::string(c.armature) + ".json");
    if (!fs::exists(p)) return nullptr;
    Json arm = readJson(p);
    for (const Json& mv : arm["movements"])
        if (mv["name"] == c.movement) return mv;
    return nullptr;
}

}  // namespace

// The movements and frame events the board, the map and the result screens play.
TEST(AssetTree, ArmaturesHaveTheMovementsThePiecesPlay) {
    // Names are matched letter by letter, double spaces included, as in "bing  suilie". An empty
    // event list is a demand as well: the movement must then have no events at all.
    std::vector<MovementCase> cases = {
        {"cat", "mao_1", "daiji", true, {}}, {"cat", "mao_1", "tishi", true, {}},
        {"cat", "mao_2", "4xiao_RL", true, {}}, {"cat", "mao_2", "4xiao_UD", true, {}},
        {"cat", "mao_2", "4xiao_RL_tishi", true, {}}, {"cat", "mao_2", "4xiao_UD_tishi", true, {}},
        {"cat", "mao_3", "zhijiao_xiao", true, {}}, {"cat", "mao_3", "zhijiao_xiao_tishi", true, {}},
        {"pig", "pig_3", "zhijiao_xiao", true, {}}, {"rabbit", "tuzi_2", "4xiao_UD", true, {}},
        {"duck", "ya_1", "tishi", true, {}}, {"ox", "niu_3", "zhijiao_xiao_tishi", true, {}},
        {"dog", "dog_2", "4xiao_RL", true, {}},
        {"turkey", "huoji_1", "daiji", true, {}}, {"turkey", "huoji_1", "tishi", true, {}},
        {"shu", "shu", "daiji_1", true, {}}, {"shu", "shu", "daiji_5", true, {}},
        {"shu", "shu", "shengji_1", false, {}}, {"shu", "shu", "shengji_4", false, {}},
        {"caodi", "caodi", "stay1", true, {}}, {"caodi", "caodi", "stay3", true, {}},
        {"rat", "rat", "rat1_daiji", false, {}}, {"rat", "rat", "rat3_daiji", false, {}},
        {"rat", "rat", "rat1_bian", false, {}}, {"rat", "rat", "rat2_bian", false, {}},
        {"rat", "rat", "rat1_jump_start", false, {}}, {"rat", "rat", "rat3_jump_end", false, {}},
        {"catstone", "box_lv1", "daiji1", false, {}}, {"catstone", "box_lv1", "xuli", true, {}},
        {"catstone", "box_lv1", "shengji1", false, {}}, {"catstone", "box_lv1", "shengji2", false, {}},
        {"catstone", "box_lv1", "shengji3", false, {}}, {"catstone", "box_lv1", "pengfa3", false, {}},
        {"catstone", "box_lv1", "daiji3", false, {}}, {"catstone", "box_lv1", "daiji10", false, {}},
        {"grass", "shuimu", "start", false, {}}, {"grass", "paopao", "start", false, {"move", "yichu"}},
        {"netSpider", "wang", "chuxian", false, {}}, {"netSpider", "wang", "xiaochu", false, {}},
        {"netSpider", "di_chuxian", "up", false, {}}, {"netSpider", "di_chuxian", "left", false, {}},
        {"breakice", "bing  suilie", "xiaochu_fei ren wu", false, {}},
        {"cloud", "yun", "yun_he_S", false, {}}, {"cloud", "yun", "yun_kai_X", false, {}},
        {"levelUnlock", "guangkajiesuo_play", "play", false, {"chuxian"}},
        {"levelUnlock", "guanka_csm_play", "play", true, {}},
        {"levelUnlock", "guanka_csmcs_play", "play", false, {}},
        {"xingxing", "jiesuanbanyanshi", "play", false, {"lizi"}},
        {"cloudEli", "yunduoxiaochu_01_play", "play", false, {"dongwu"}},
        {"cloudEli", "yunduoxiaochu_00_play", "play", false, {"dongwu"}},
        {"chanzi", "chanzixiaoguo", "play", false, {"xiaoshi"}},
        {"PETS_FRENZY", "pets  frenzy", "play", false, {"shanxingxing"}},
        {"leftShine", "shengyubuzhou_feixing_play", "play", false, {"kaishishan"}},
        {"effect", "dangexiaochu_01_play", "play", false, {}},
        {"fiveMatch", "zx_play", "play", false, {}},
    };
    for (const MovementCase& c : cases) {
        SCOPED_TRACE(std::string(c.armature) + " / " + c.movement);
        Json mv = findMovement(c);
        ASSERT_FALSE(mv.is_null());
        EXPECT_EQ(mv["loop"].get<bool>(), c.loops);
        std::vector<std::string> names;
        // Starting at -1 allows an event on frame 0. From there the frames must strictly rise, so
        // two events cannot share a frame and the order in the file is the order of firing.
        int last = -1;
        for (const Json& e : mv["events"]) {
            names.push_back(e["name"]);
            EXPECT_GT(e["frame"].get<int>(), last);
            // Stricter than the check over all armatures: the event must come before the end, at
            // most on frame length - 1.
            EXPECT_LT(e["frame"].get<int>(), mv["frames"].get<int>());
            last = e["frame"];
        }
        // Compares the whole list, so a missing, extra or swapped event fails.
        EXPECT_EQ(names, std::vector<std::string>(c.events.begin(), c.events.end()));
    }
}

TEST(AssetTree, SkeletonsHaveTheirAnimationsAndEvents) {
    // The manifest id of a skeleton and, per animation, its events in the order of their times.
    struct Case {
        const char* id;
        std::map<std::string, std::vector<std::string>> animations;
    };
    std::vector<Case> cases = {
        {"SPINE_CROSS", {{"sixiaojiaocha_play", {"@chuxian"}}}},
        {"SPINE_QUANPING", {{"01", {"huojixiaoshi", "quanping"}}}},
        {"SPINE_SKELETON", {{"chuxian", {}}, {"xunhuan", {}}, {"texiao", {}}, {"xiaoshi", {}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Points into the shared manifest, which lives until the program ends, so the pointer
        // stays valid after the search loop.
        const Json* def = nullptr;
        for (const Json& s : manifest()["skeletons"])
            if (s["id"] == c.id) def = &s;
        ASSERT_NE(def, nullptr);
        fs::path p = kRes / (*def)["path"].get<std::string>();
        Json data = readJson(p);
        // The sheet is named relative to the skeleton file and is looked for beside it.
        Plist pl = readPlist(p.parent_path() / data["sheet"].get<std::string>());
        expectSheet(p.parent_path() / data["sheet"].get<std::string>(), pl);
        std::map<std::string, Json> byName;
        // Indexed by name, as the order of animations in the file is of no interest here.
        for (const Json& a : data["animations"]) byName[a["name"]] = a;
        for (const auto& [name, events] : c.animations) {
            // Must come before the lookup with [], which would add an empty entry for a missing
            // animation.
            ASSERT_TRUE(byName.count(name)) << name;
            const Json& a = byName[name];
            double d = a["duration"];
            EXPECT_GT(d, 0);
            std::vector<std::string> got;
            // Times are in seconds and follow the same rule as the frames of the armatures: 0 is
            // allowed, each is later than the one before, and the last lies before the end.
            double last = -1;
            for (const Json& e : a["events"]) {
                got.push_back(e["name"]);
                EXPECT_GT(e["time"].get<double>(), last);
                EXPECT_LT(e["time"].get<double>(), d);
                last = e["time"];
            }
            // An animation listed without events must have none in the file either.
            EXPECT_EQ(got, events) << name;
            for (const std::string& s : spritesOf(a["slots"])) EXPECT_TRUE(pl.frames.count(s)) << s;
        }
    }
}

TEST(AssetTree, ParticleDefinitionsParseWithTheirTextures) {
    // The engine's parser fills in defaults for absent keys, so a file could load with some of
    // these missing; the generated files have to state them all.
    const char* keys[] = {"version", "texture", "duration", "emissionRate", "maxParticles", "life", "startSize",
                          "endSize", "startColor", "endColor", "speed", "angle", "gravity", "blend", "positionType"};
    for (const Json& p : manifest()["particles"]) {
        fs::path file = kRes / p["path"].get<std::string>();
        SCOPED_TRACE(file.string());
        Json d = readJson(file);
        for (const char* k : keys) EXPECT_TRUE(d.contains(k)) << k;
        // The texture lies beside the definition. A width above 0 means that it opened as a PNG.
        EXPECT_GT(pngSize(file.parent_path() / d["texture"].get<std::string>()).first, 0);
        EXPECT_TRUE(d["blend"] == "additive" || d["blend"] == "normal");
        // Either endless or of positive length. The parser also accepts 0, one frame of emission,
        // but a generated effect may not use it.
        EXPECT_TRUE(d["duration"].get<double>() == -1 || d["duration"].get<double>() > 0);
        EXPECT_EQ(d["startColor"].size(), 4u);
    }
}

TEST(AssetTree, SoundsLoadAndHaveSensibleLengths) {
    // Set before SDL_Init, which is when the driver is picked. The last argument leaves a driver
    // already chosen in the environment alone. The dummy driver needs no sound card.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
    int freq = 0, channels = 0;
    Uint16 format = 0;
    // The device may open with other values than those requested, and SDL_mixer converts loaded
    // chunks to the device's format, so lengths are worked out from what is really in use.
    Mix_QuerySpec(&freq, &format, &channels);
    // A sample of 16 bits takes 2 bytes. At 22050 Hz in mono that is 44100 bytes a second, so a
    // chunk of 88200 bytes lasts 2 s.
    const double bytesPerSecond = freq * channels * 2.0;
    for (const Json& s : manifest()["sounds"]) {
        std::string path = (kRes / s["id"].get<std::string>()).string();
        SCOPED_TRACE(path);
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        double seconds = chunk->alen / bytesPerSecond;
        if (s["music"]) {
            EXPECT_GE(seconds, 2.0);
            EXPECT_LE(seconds, 4.2);
            // The same file is opened once more as music, because SDL_mixer plays music through a
            // separate loader from the one used for chunks.
            Mix_Music* music = Mix_LoadMUS(path.c_str());
            EXPECT_NE(music, nullptr) << Mix_GetError();
            if (music) Mix_FreeMusic(music);
        } else {
            EXPECT_GT(seconds, 0.02);
            EXPECT_LT(seconds, 2.0);
        }
        // Chunks are freed before Mix_CloseAudio below, the order that SDL_mixer requires.
        Mix_FreeChunk(chunk);
    }
    for (const Json& a : manifest()["audioNames"]) EXPECT_TRUE(fs::exists(kRes / a["path"].get<std::string>())) << a["id"];
    Mix_CloseAudio();
    SDL_Quit();
}

TEST(AssetTree, ShadersDeclareTheNamesTheRendererBinds) {
    for (const Json& s : manifest()["shaders"]) {
        fs::path p = kRes / s["path"].get<std::string>();
        SCOPED_TRACE(p.string());
        std::string src = readFile(p);
        ASSERT_FALSE(src.empty());
        EXPECT_NE(src.find("void main()"), std::string::npos);
        // The names are looked for as literal text, so a shader with other spacing or another type
        // fails even if it would compile. A vertex shader must take the three attributes and the
        // matrix.
        if (p.extension() == ".vsh") {
            for (const char* n : {"attribute vec2 a_position", "attribute vec4 a_color", "attribute vec2 a_texCoord",
                                  "uniform mat4 u_mvp", "gl_Position"})
                EXPECT_NE(src.find(n), std::string::npos) << n;
        } else {
            // GLSL ES has no default float precision in fragment shaders, which is why that line
            // is demanded along with the texture and the output colour.
            for (const char* n : {"precision mediump float", "uniform sampler2D u_texture", "gl_FragColor"})
                EXPECT_NE(src.find(n), std::string::npos) << n;
        }
    }
    // Uniforms the water, the bottle meter and its stripe set.
    std::map<std::string, std::vector<std::string>> uniforms = {
        {"water", {"uniform float dx", "uniform float dy"}}, {"cut", {"uniform float scale"}}, {"move", {"uniform float dx"}}};
    // These extra uniforms are looked for in the three .fsh files named in the table, found by
    // their stem in the shaders directory.
    for (const auto& [name, list] : uniforms) {
        std::string src = readFile(kRes / "shaders" / (name + ".fsh"));
        for (const std::string& u : list) EXPECT_NE(src.find(u), std::string::npos) << name << ": " << u;
    }
}

TEST(AssetTree, LocalizationTableHasEveryKey) {
    Json table = readJson(kSrc / "LocalizationConfig.json");
    for (const Json& k : manifest()["texts"]["keys"]) {
        std::string key = k;
        // Asserted first, since table is not const and [] would add a null entry for a missing
        // key.
        ASSERT_TRUE(table.contains(key)) << key;
        // The English text must not be empty; for "cn" it is enough that the entry exists.
        EXPECT_FALSE(table[key]["en"].get<std::string>().empty()) << key;
        EXPECT_TRUE(table[key].contains("cn")) << key;
    }
    // Two entries of the table hold font names instead of texts, and they are compared by value.
    EXPECT_EQ(table["font"]["en"], "VAGBT");
    EXPECT_EQ(table["fontTTF"]["en"], "SAF");
}

TEST(AssetTree, MapPositionsFileHoldsFifteenNodesOnTheMap) {
    std::string text = readFile(kRes / "images/map/map5.txt");
    std::vector<int> nums;
    // A value of -1 means that no number is being read, which keeps a real 0 distinct from
    // "nothing yet".
    int cur = -1;
    // Any character that is not a digit ends a number, whatever separators the file uses. The
    // space added at the end closes a number that stands last. For "15," cur goes from 1 to 15 and
    // is stored at the comma.
    for (char c : text + " ") {
        if (c >= '0' && c <= '9') {
            cur = (cur < 0 ? 0 : cur * 10) + (c - '0');
        } else if (cur >= 0) {
            nums.push_back(cur);
            cur = -1;
        }
    }
    ASSERT_FALSE(nums.empty());
    ASSERT_EQ(nums[0], 15);
    // The count itself, then an x and a y for each of the 15 nodes: 1 + 2 * 15 = 31.
    ASSERT_EQ(nums.size(), 31u);
    for (int i = 1; i < 31; i += 2) {
        // The map places node (x, y) at (x / 2 + 288, y / 2 + 426) on its 1152 x 1704 area.
        EXPECT_LT(nums[i] / 2 + 288, 1152 - 40) << i;
        // With the margin of 40 and whole-number division, x has to be below 1648 and y below
        // 2476.
        EXPECT_LT(nums[i + 1] / 2 + 426, 1704 - 40) << i;
    }
}

TEST(AssetTree, FontIdsResolveToAFontFile) {
    for (const Json& f : manifest()["fonts"]) {
        fs::path p = kRes / f["path"].get<std::string>();
        // Looks at the link itself and so holds even where its target is absent.
        EXPECT_TRUE(fs::is_symlink(p)) << p;
        // Following the link makes sense only on a machine with this system font installed;
        // elsewhere the check is skipped.
        if (fs::exists("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc")) {
            EXPECT_TRUE(fs::exists(p)) << p;
        }
    }
}

// The manifest and the game's table of resource names agree on every id they share.
TEST(AssetManifest, AgreesWithTheResourceNames) {
    std::string header = readFile(fs::path(VEX_SOURCE_ROOT) / "src/libs/resource/ResourceName.h");
    ASSERT_FALSE(header.empty()) << "no ResourceName.h";
    std::map<std::string, std::string> names;
    std::istringstream in(header);
    std::string line;
    while (std::getline(in, line)) {
        // Picks the pieces out of the line by plain text search: the name stands between "* " and
        // the equals sign, the value between the quotes.
        auto star = line.find("* ");
        auto eq = line.find(" = \"");
        // Lines that lack one of the three marks are no string constants and are skipped.
        if (line.find("constexpr") == std::string::npos || star == std::string::npos || eq == std::string::npos) continue;
        std::string id = line.substr(star + 2, eq - star - 2);
        // The offset 4 passes over the space, the equals sign, the second space and the opening
        // quote; the last quote on the line closes the value. A line ending in char* A = "b.png";
        // gives the id A and the value b.png.
        std::string value = line.substr(eq + 4, line.rfind('"') - eq - 4);
        names[id] = value;
    }
    // Should the header's layout change so that no line matches, the test fails here instead of
    // comparing nothing.
    ASSERT_FALSE(names.empty());
    std::map<std::string, std::string> ours;
    const Json& m = manifest();
    for (const Json& e : m["images"]) ours[e["id"]] = e["path"];
    for (const Json& e : m["atlases"]) ours[e["id"]] = e["path"];
    for (const Json& e : m["armatureFiles"]) {
        std::string stem = e["file"].get<std::string>() + "_output";
        // Armature files carry no path in the manifest, so it is rebuilt from the file name: "cat"
        // becomes images/animals/flaAnimal/cat_output/cat_output.plist.
        ours[e["id"]] = "images/animals/flaAnimal/" + stem + "/" + stem + ".plist";
    }
    for (const Json& e : m["audioNames"]) ours[e["id"]] = e["path"];
    for (const Json& e : m["skeletons"]) ours[e["id"]] = e["path"];
    // Goes by the names of the header, each of which must be in the manifest with the same path;
    // an id that only the manifest has is not looked at.
    for (const auto& [id, value] : names) {
        auto it = ours.find(id);
        ASSERT_NE(it, ours.end()) << id << " is not in the manifest";
        EXPECT_EQ(it->second, value) << id;
    }
}

// Two runs of the generator write the same bytes.
TEST(AssetGenerator, WritesTheSameTreeEveryTime) {
    fs::path out = vex::testfiles::scratchDir() / "assetgen_again";
    // Clears what an interrupted run may have left, as stale files would be compared along with
    // the fresh ones.
    fs::remove_all(out);
    // The command passes through a shell, so the paths are put in single quotes to survive spaces.
    std::string cmd = std::string("'") + VEX_ASSETGEN + "' --manifest '" + VEX_ASSETS_DIR + "/manifest.json' --out '" +
                      (out / "res").string() + "' --text-root '" + VEX_TEXT_ROOT + "'";
    // The generator has to exit with 0 before its output is worth comparing.
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    int compared = 0;
    for (const auto& e : fs::recursive_directory_iterator(out / "res")) {
        // is_regular_file follows links, so a link to a file would pass it; the font links are
        // left out by the second test, as their targets are not written by the generator.
        if (!e.is_regular_file() || e.is_symlink()) continue;
        // The path below the output root, under which the same file must exist in the tree that
        // the other tests use.
        fs::path rel = fs::relative(e.path(), out / "res");
        ASSERT_TRUE(fs::exists(kRes / rel)) << rel;
        EXPECT_EQ(readFile(e.path()), readFile(kRes / rel)) << rel;
        ++compared;
    }
    // Guards against an empty output tree, for which the loop would find no difference.
    EXPECT_GT(compared, 0);
    fs::remove_all(out);
}
