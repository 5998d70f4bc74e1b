/*
 * Collects named frames, places them on one picture and writes that picture with a plist of where
 * each frame lies. Frames are added first, then pack() gives them positions and fixes the sheet's
 * size, and only then do the write methods have real coordinates to use. They read the same frame
 * list, so picture and plist agree as long as nothing is added in between.
 */
#include "Sheet.h"

#include "Painter.h"

#include <cairo.h>

#include <algorithm>
#include <fstream>
#include <numeric>
#include <stdexcept>

namespace vex {

namespace {

// Extra pixels per frame in each direction. pack() puts half before the frame and half after, so
// neighbours stay two pixels apart and the sheet's edge one pixel away.
constexpr int kPad = 2;

std::string bareName(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// The first frame of a name wins: a later call with the same name is dropped even if its look or
// size differs.
void Sheet::add(const std::string& name, const std::string& look, int w, int h) {
    if (has(name)) return;
    frames_.push_back({name, look, w, h});
}

bool Sheet::has(const std::string& name) const {
    return std::any_of(frames_.begin(), frames_.end(), [&](const SheetFrame& f) { return f.name == name; });
}

void Sheet::pack() {
    int area = 0, widest = 0;
    for (const auto& f : frames_) {
        area += (f.w + kPad) * (f.h + kPad);
        widest = std::max(widest, f.w + kPad);
    }
    // The width is the smallest power of two from 64 up that fits the widest frame and whose
    // square covers the padded area. Three 60 x 60 frames need 3 * 62 * 62 = 11532, so 64 is too
    // small and 128 is taken.
    int sheetW = 64;
    while (sheetW < widest || sheetW * sheetW < area) sheetW *= 2;
    // Tallest first; ties by name so the layout never depends on input order.
    std::vector<size_t> order(frames_.size());
    // Only indices are sorted; frames_ keeps its order, which the index range of writePlist()
    // relies on.
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (frames_[a].h != frames_[b].h) return frames_[a].h > frames_[b].h;
        return frames_[a].name < frames_[b].name;
    });
    int x = 0, y = 0, shelf = 0;
    for (size_t i : order) {
        SheetFrame& f = frames_[i];
        // With three 60 x 60 frames on a width of 128, the third would end at 186, so it opens a
        // new shelf at y = 62 and the sheet becomes 124 high.
        if (x + f.w + kPad > sheetW) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        f.x = x + kPad / 2;
        f.y = y + kPad / 2;
        x += f.w + kPad;
        shelf = std::max(shelf, f.h + kPad);
    }
    width_ = sheetW;
    height_ = y + shelf;
}

void Sheet::write(const std::string& pngPath, const std::string& plistPath) const {
    writeImage(pngPath);
    writePlist(plistPath, bareName(pngPath), 0, frames_.size());
}

void Sheet::writeImage(const std::string& pngPath) const {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, std::max(height_, 1));
    cairo_t* cr = cairo_create(surface);
    for (const auto& f : frames_) {
        cairo_save(cr);
        // The clip keeps a look from painting over its neighbours; save and restore stop clips and
        // offsets from adding up between frames.
        cairo_rectangle(cr, f.x, f.y, f.w, f.h);
        cairo_clip(cr);
        cairo_translate(cr, f.x, f.y);
        Painter::draw(cr, f.look, f.w, f.h);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    if (cairo_surface_write_to_png(surface, pngPath.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + pngPath);
    cairo_surface_destroy(surface);
}

void Sheet::writePlist(const std::string& plistPath, const std::string& imageName, size_t first, size_t end) const {
    std::ofstream out(plistPath);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n  <key>frames</key>\n  <dict>\n";
    std::vector<const SheetFrame*> sorted;
    for (size_t i = first; i < end && i < frames_.size(); ++i) sorted.push_back(&frames_[i]);
    std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->name < b->name; });
    for (const SheetFrame* f : sorted) {
        out << "    <key>" << f->name << "</key>\n    <dict>\n"
            << "      <key>frame</key><string>{{" << f->x << "," << f->y << "},{" << f->w << "," << f->h
            << "}}</string>\n"
            << "      <key>offset</key><string>{0,0}</string>\n"
            << "      <key>rotated</key><false/>\n"
            << "      <key>sourceColorRect</key><string>{{0,0},{" << f->w << "," << f->h << "}}</string>\n"
            << "      <key>sourceSize</key><string>{" << f->w << "," << f->h << "}</string>\n"
            << "    </dict>\n";
    }
    out << "  </dict>\n  <key>metadata</key>\n  <dict>\n"
        << "    <key>format</key><integer>2</integer>\n"
        << "    <key>size</key><string>{" << width_ << "," << height_ << "}</string>\n"
        << "    <key>textureFileName</key><string>" << imageName << "</string>\n"
        << "  </dict>\n</dict>\n</plist>\n";
    // A stream that failed to open stays failed through all the output, so this one check covers
    // opening as well.
    if (!out) throw std::runtime_error("cannot write " + plistPath);
}

}  // namespace vex
