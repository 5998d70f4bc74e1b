// assetgen: draws and writes the game's generated res/ tree from data/assets/manifest.json.
//
//   assetgen --manifest FILE --out RES_DIR [--text-root DIR] [--stamp FILE] [--contact FILE] [--jobs N]

#include "Animation.h"
#include "Painter.h"
#include "Sheet.h"
#include "Sound.h"

#include <cairo.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace vex {
namespace {

// Target of the links that fonts() creates; the font itself is not copied into the output.
const char* kCjkFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// An empty stamp or contact path means that file is not written, and jobs = 0 lets
// Generator::run() choose the number of threads.
struct Options {
    std::string manifest, out, textRoot, stamp, contact;
    unsigned jobs = 0;
};

// Directories that already exist are no error, so parallel jobs may ask for the same one.
void ensureParent(const fs::path& p) { fs::create_directories(p.parent_path()); }

// The surface still belongs to the caller, who destroys it afterwards.
void writePng(cairo_surface_t* s, const fs::path& p) {
    ensureParent(p);
    if (cairo_surface_write_to_png(s, p.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + p.string());
}

void writeText(const fs::path& p, const std::string& text) {
    ensureParent(p);
    // Binary mode keeps "\n" as a single byte on every platform, so the output is the same
    // everywhere.
    std::ofstream out(p, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + p.string());
}

void drawImage(const std::string& look, int w, int h, const fs::path& p) {
    // A new cairo image surface is fully transparent, so whatever the look leaves unpainted stays
    // see-through.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    Painter::draw(cr, look, w, h);
    cairo_destroy(cr);
    writePng(s, p);
    cairo_surface_destroy(s);
}

// Treats every character that is not a digit as a separator. The first number is the node count
// and the rest are pairs: "2 {10,20} {30,40}" gives (10,20) and (30,40). Signs and decimal points
// separate too, so the file must hold plain non-negative integers. A file that can't be read gives
// an empty list, not an error.
std::vector<std::pair<int, int>> readMapNodes(const fs::path& p) {
    std::ifstream in(p);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int> nums;
    // -1 means that no number is being read, which keeps a real 0 apart from a gap between
    // numbers.
    int cur = -1;
    for (char c : text) {
        if (c >= '0' && c <= '9') cur = (cur < 0 ? 0 : cur * 10) + (c - '0');
        else if (cur >= 0) { nums.push_back(cur); cur = -1; }
    }
    // Stores a number that ends right at the end of the text, with no separator after it.
    if (cur >= 0) nums.push_back(cur);
    std::vector<std::pair<int, int>> nodes;
    // Stops at the count or when no full pair is left, whichever comes first. The size test also
    // guards nums[0] when the list is empty.
    for (size_t i = 1; i + 1 < nums.size() && nodes.size() < static_cast<size_t>(nums[0]); i += 2)
        nodes.push_back({nums[i], nums[i + 1]});
    return nodes;
}

// A bitmap font of the printable ASCII characters, 16 cells a row.
void writeBitmapFont(const fs::path& png, int size) {
    // A size of 30 gives cells of 26 x 34. The 95 characters need (95 + 15) / 16 = 6 rows, so the
    // picture is 416 x 204.
    const int cellW = size * 4 / 5 + 2, cellH = size + 4, cols = 16;
    const int first = 32, count = 95, rows = (count + cols - 1) / cols;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cellW * cols, cellH * rows);
    cairo_t* cr = cairo_create(s);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_set_source_rgb(cr, 1, 1, 1);
    std::ostringstream fnt;
    fnt << "info face=\"Vexaro Bold\" size=" << size << " bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 "
        << "smooth=1 aa=1 padding=0,0,0,0 spacing=0,0\n"
        << "common lineHeight=" << cellH << " base=" << size << " scaleW=" << cellW * cols << " scaleH="
        << cellH * rows << " pages=1 packed=0\n"
        << "page id=0 file=\"" << png.filename().string() << "\"\n"
        << "chars count=" << count << "\n";
    // Picture and .fnt entry use the same cell, so they can't drift apart. For size 30, 'A' (65)
    // is i = 33, column 1 of row 2, at x = 26, y = 68.
    for (int i = 0; i < count; ++i) {
        char ch[2] = {static_cast<char>(first + i), 0};
        int x = (i % cols) * cellW, y = (i / cols) * cellH;
        cairo_text_extents_t e;
        cairo_text_extents(cr, ch, &e);
        // The baseline lies size pixels below the cell's top, matching "base" in the header; the
        // extra pixel in x keeps the glyph off the cell's left edge.
        cairo_move_to(cr, x + 1, y + size);
        cairo_show_text(cr, ch);
        // The entry covers the whole cell, while xadvance is the glyph's own advance rounded to
        // the nearest pixel, so text is spaced proportionally although the cells are equal.
        fnt << "char id=" << first + i << " x=" << x << " y=" << y << " width=" << cellW << " height=" << cellH
            << " xoffset=0 yoffset=0 xadvance=" << static_cast<int>(e.x_advance + 0.5) << " page=0 chnl=15\n";
    }
    cairo_destroy(cr);
    writePng(s, png);
    cairo_surface_destroy(s);
    // The .fnt goes next to the picture and names it without a directory, so the two files have to
    // stay together.
    fs::path fntPath = png;
    fntPath.replace_extension(".fnt");
    writeText(fntPath, fnt.str());
}

// "glow:cross+animal:ox" gives "glow:cross" and "animal:ox"; text without a plus comes back as the
// only part. The order is kept because the contact sheet paints the parts from back to front.
std::vector<std::string> splitPlus(const std::string& s) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t plus; (plus = s.find('+', start)) != std::string::npos; start = plus + 1) out.push_back(s.substr(start, plus - start));
    out.push_back(s.substr(start));
    return out;
}

// Pieces and obstacles side by side with their names, for a look at the whole set.
void writeContactSheet(const fs::path& p) {
    // Each entry pairs the looks to stack, joined by '+', with the label printed below them.
    std::vector<std::pair<std::string, std::string>> cells;
    for (const char* a : {"cat", "dog", "ox", "rabbit", "duck", "pig", "special"})
        cells.push_back({std::string("animal:") + a, a});
    // The animals' line and cross looks as the piece armatures stack them.
    cells.push_back({"animal:cat+stripe", "cat row"});
    cells.push_back({"animal:dog+stripe90", "dog column"});
    cells.push_back({"glow:cross+animal:ox", "ox cross"});
    cells.push_back({"glow:rainbow+animal:special", "super piece"});
    // Adds one cell per number, both ends included: ("web", 1, 2) gives "web 1" and "web 2".
    auto layered = [&](const std::string& kind, int from, int to) {
        for (int n = from; n <= to; ++n) cells.push_back({"obstacle:" + kind + ":" + std::to_string(n), kind + " " + std::to_string(n)});
    };
    layered("cabbage", 1, 5);
    layered("bubble", 1, 3);
    // The bubble as the board shows it, under a piece.
    for (int n = 1; n <= 3; ++n)
        cells.push_back({"obstacle:bubble:" + std::to_string(n) + "+animal:cat", "on bubble " + std::to_string(n)});
    layered("web", 1, 2);
    layered("ice", 1, 1);
    layered("icelayer", 2, 3);
    layered("fish", 1, 4);
    layered("rat", 1, 3);
    layered("catstone", 1, 4);
    layered("fence", 1, 3);
    layered("conveyor", 0, 3);
    for (const char* k : {"net", "grass", "carrot", "exit", "gamecoin", "coinblock", "cloudball", "rock", "water", "hat",
                          "candy", "mix", "random", "hole"})
        cells.push_back({std::string("obstacle:") + k + ":1", k});
    cells.push_back({"effect:gate:blue", "portal in"});
    cells.push_back({"effect:gate:orange", "portal out"});
    cells.push_back({"obstacle:pool:0", "pool empty"});
    cells.push_back({"obstacle:pool:1", "pool full"});
    const int cell = 96, label = 20, cols = 10;
    // Rounds up so that a partly filled last row still gets its space.
    int rows = static_cast<int>((cells.size() + cols - 1) / cols);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cols * cell, rows * (cell + label));
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 0.36, 0.5, 0.62);
    cairo_paint(cr);
    for (size_t i = 0; i < cells.size(); ++i) {
        // Integer division picks the row: cell 23 is column 3 of row 2, at x = 288, y = 232.
        double x = (i % cols) * cell, y = (i / cols) * (cell + label);
        cairo_save(cr);
        cairo_translate(cr, x + 8, y + 4);
        // Leaves 80 of the 96 pixels for the drawing, with 8 free on the left and right.
        const double size = cell - 16;
        Painter::draw(cr, "tile:board", size, size);
        for (const std::string& look : splitPlus(cells[i].first)) {
            // Each layer gets its own save and restore, so the shift or turn of a stripe or portal
            // does not carry over to the next layer.
            cairo_save(cr);
            if (look.rfind("stripe", 0) == 0) {
                // The stripe part lies across the middle of the piece, turned for a column.
                cairo_translate(cr, size / 2, size / 2);
                if (look == "stripe90") cairo_rotate(cr, 3.14159265358979 / 2);
                // Half of the stripe's width and height (1.12 / 2 and 0.32 / 2), which centres it
                // on the point it was turned about. The shift has to come after the rotation for
                // that.
                cairo_translate(cr, -size * 0.56, -size * 0.16);
                Painter::draw(cr, "stripe", size * 1.12, size * 0.32);
            } else if (look.rfind("effect:gate", 0) == 0) {
                // A portal lies on the cell's lower edge, as long as the cell.
                cairo_translate(cr, 0, size * (1 - 18.0 / 64));
                Painter::draw(cr, look, size, size * 36 / 64);
            } else {
                Painter::draw(cr, look, size, size);
            }
            cairo_restore(cr);
        }
        cairo_restore(cr);
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, 12);
        cairo_text_extents_t e;
        cairo_text_extents(cr, cells[i].second.c_str(), &e);
        cairo_set_source_rgb(cr, 1, 1, 1);
        // Centres the label by its measured width, with the baseline in the 20-pixel strip below
        // the cell.
        cairo_move_to(cr, x + (cell - e.width) / 2, y + cell + 10);
        cairo_show_text(cr, cells[i].second.c_str());
    }
    cairo_destroy(cr);
    writePng(s, p);
    cairo_surface_destroy(s);
}

// Turns the manifest into a list of independent jobs and runs them on a pool of threads. collect()
// must come before run(), and the object must outlive the run because many jobs hold its address.
class Generator {
public:
    // res_ is built from opt_, not from the parameter, which has been moved from by then. This
    // works because opt_ is declared before res_.
    Generator(Options o, Json m) : opt_(std::move(o)), m_(std::move(m)), res_(opt_.out) {}

    // Only queues work. A missing key found here throws before any output is written, while errors
    // inside a job turn up in run(). Jobs capture their values by copy because the loop variables
    // are gone when they run.
    void collect() {
        for (const Json& img : m_.at("images")) {
            std::string look = img.at("look");
            fs::path path = res_ / img.at("path").get<std::string>();
            // Bitmap fonts are handled first because they need no "size" entry; their point size
            // is the second field of the look.
            if (look.rfind("bmfont", 0) == 0) {
                int size = std::atoi(Painter::split(look).at(1).c_str());
                add([path, size] { writeBitmapFont(path, size); });
                continue;
            }
            if (look.rfind("map:", 0) == 0) {
                int quarter = std::atoi(Painter::split(look).at(1).c_str());
                int w = img.at("size")[0], h = img.at("size")[1];
                // With an empty text root this is a path relative to the working directory.
                fs::path mapFile = fs::path(opt_.textRoot) / "images/map/map5.txt";
                add([path, quarter, w, h, mapFile] {
                    auto nodes = readMapNodes(mapFile);
                    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
                    cairo_t* cr = cairo_create(s);
                    Painter::drawMap(cr, quarter, nodes);
                    cairo_destroy(cr);
                    writePng(s, path);
                    cairo_surface_destroy(s);
                });
                continue;
            }
            int w = img.at("size")[0], h = img.at("size")[1];
            add([look, w, h, path] { drawImage(look, w, h, path); });
        }
        for (const Json& a : m_.at("atlases")) {
            fs::path path = res_ / a.at("path").get<std::string>();
            std::string chars = a.at("chars"), colour = a.at("color");
            int cw = a.at("cell")[0], ch = a.at("cell")[1];
            // "fill" is the one optional key of an atlas; the others throw when missing.
            const bool fill = a.value("fill", false);
            add([=] {
                // One cell per byte of chars: "0123456789" with cells 20 wide gives a picture 200
                // wide.
                cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cw * static_cast<int>(chars.size()), ch);
                cairo_t* cr = cairo_create(s);
                Painter::drawGlyphStrip(cr, chars, cw, ch, colour, fill);
                cairo_destroy(cr);
                writePng(s, path);
                cairo_surface_destroy(s);
            });
        }
        for (const Json& f : m_.at("armatureFiles")) add([this, f] { armatureFile(f); });
        for (const Json& s : m_.at("skeletons")) add([this, s] { skeleton(s); });
        for (const Json& p : m_.at("particles")) add([this, p] { particle(p); });
        // Beside the output directory, not in it, so scratch files never land in the generated
        // tree. main() builds the same path to delete it, so the two must change together.
        fs::path tmp = fs::path(opt_.out).parent_path() / ".assetgen_tmp";
        for (const Json& snd : m_.at("sounds")) {
            fs::path path = res_ / snd.at("id").get<std::string>();
            std::string recipe = snd.at("recipe");
            add([path, recipe, tmp] {
                ensureParent(path);
                Sound::make(recipe, path.string(), tmp.string());
            });
        }
        add([this] { writeText(res_ / "anim/board_timings.json", Animation::boardTimings().dump(1) + "\n"); });
        add([this] { fonts(); });
        if (!opt_.contact.empty()) add([this] { writeContactSheet(opt_.contact); });
    }

    // Runs all jobs and returns true only if none of them failed. A failing job doesn't stop the
    // others, so one run reports every error it meets. Jobs run in no fixed order and must not
    // depend on each other's files.
    bool run() {
        // hardware_concurrency() may return 0 when the count is unknown, hence the lower bound of
        // two.
        unsigned n = opt_.jobs ? opt_.jobs : std::max(2u, std::thread::hardware_concurrency());
        std::atomic<size_t> next{0};
        std::mutex mu;
        std::vector<std::string> errors;
        std::vector<std::thread> pool;
        for (unsigned t = 0; t < n; ++t)
            pool.emplace_back([&] {
                // The atomic increment hands each index to exactly one thread. jobs_ itself needs
                // no lock because it does not change during the run.
                for (size_t i = next++; i < jobs_.size(); i = next++) {
                    try {
                        jobs_[i]();
                    } catch (const std::exception& e) {
                        std::lock_guard<std::mutex> lock(mu);
                        errors.push_back(e.what());
                    }
                }
            });
        // After the joins no other thread touches errors, so it is read without the lock.
        for (auto& t : pool) t.join();
        for (const auto& e : errors) std::cerr << "assetgen: " << e << "\n";
        return errors.empty();
    }

private:
    void add(std::function<void()> job) { jobs_.push_back(std::move(job)); }

    void armatureFile(const Json& f) {
        std::string file = f.at("file");
        fs::path dir = res_ / "images/animals/flaAnimal" / (file + "_output");
        // Needed even without armatures: Sheet::write() does not create directories.
        fs::create_directories(dir);
        std::string stem = file + "_output";
        Sheet sheet;
        Json container;
        container["version"] = 1;
        container["name"] = file;
        container["sheet"] = stem + ".plist";
        Json list = Json::array();
        for (const Json& a : f.at("armatures")) {
            // All armatures of the file get the same sheet, so they share one picture and a frame
            // name used twice is stored once.
            Json arm = Animation::armature(file, a, stem + ".plist", sheet);
            writeText(dir / (a.at("name").get<std::string>() + ".json"), arm.dump(1) + "\n");
            list.push_back(arm);
        }
        // The container repeats in full the armatures that were also written one by one, as JSON
        // text in a file ending in .xml.
        container["armatures"] = list;
        writeText(dir / (stem + ".xml"), container.dump(1) + "\n");
        // Must wait until the last armature is built, since packing fixes the positions of the
        // frames known at that time.
        sheet.pack();
        sheet.write((dir / (stem + ".png")).string(), (dir / (stem + ".plist")).string());
    }

    void skeleton(const Json& s) {
        fs::path json = res_ / s.at("path").get<std::string>();
        std::string stem = json.stem().string();
        Sheet sheet;
        Json data = Animation::skeleton(stem, s, stem + ".plist", sheet);
        // Comes before the sheet is written because writeText() also creates the directory that
        // the picture and plist go into.
        writeText(json, data.dump(1) + "\n");
        sheet.pack();
        sheet.write((json.parent_path() / (stem + ".png")).string(), (json.parent_path() / (stem + ".plist")).string());
    }

    void particle(const Json& p) {
        fs::path file = res_ / p.at("path").get<std::string>();
        writeText(file, Animation::particle(p).dump(1) + "\n");
        // The texture's name is taken relative to the directory of the particle file, not to the
        // output root.
        drawImage(p.at("textureLook"), 32, 32, file.parent_path() / p.at("texture").get<std::string>());
    }

    void fonts() {
        for (const Json& f : m_.at("fonts")) {
            fs::path link = res_ / f.at("path").get<std::string>();
            ensureParent(link);
            std::error_code ec;
            // create_symlink() fails if the name is taken, so a link from an earlier run has to go
            // first. An error here is ignored because it would show up in the next call.
            fs::remove(link, ec);
            fs::create_symlink(kCjkFont, link);
        }
    }

    Options opt_;
    Json m_;
    fs::path res_;
    std::vector<std::function<void()>> jobs_;
};

}  // namespace
}  // namespace vex

int main(int argc, char** argv) {
    vex::Options o;
    // Options come strictly in pairs of name and value. Exit codes are 2 for wrong usage, 1 for a
    // failed run and 0 for success.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string k = argv[i], v = argv[i + 1];
        if (k == "--manifest") o.manifest = v;
        else if (k == "--out") o.out = v;
        else if (k == "--text-root") o.textRoot = v;
        else if (k == "--stamp") o.stamp = v;
        else if (k == "--contact") o.contact = v;
        else if (k == "--jobs") o.jobs = static_cast<unsigned>(std::stoul(v));
        else {
            std::cerr << "assetgen: unknown option " << k << "\n";
            return 2;
        }
    }
    if (o.manifest.empty() || o.out.empty()) {
        std::cerr << "usage: assetgen --manifest FILE --out RES_DIR [--text-root DIR] [--stamp FILE] "
                     "[--contact FILE] [--jobs N]\n";
        return 2;
    }
    try {
        std::ifstream in(o.manifest);
        // A manifest that can't be opened reads as empty input, which makes the parser throw and
        // ends in exit code 1.
        Json m = Json::parse(in);
        vex::Generator g(o, std::move(m));
        g.collect();
        bool ok = g.run();
        std::error_code ec;
        // Done even if jobs failed, so no scratch files stay behind; the error code is ignored
        // because the directory exists only if music was made.
        fs::remove_all(fs::path(o.out).parent_path() / ".assetgen_tmp", ec);
        if (!ok) return 1;
        // Written last and only when every job succeeded, so a new stamp means a complete tree.
        if (!o.stamp.empty()) vex::writeText(o.stamp, "done\n");
    } catch (const std::exception& e) {
        std::cerr << "assetgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
