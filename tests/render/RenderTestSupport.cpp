/*
 * Gives the drawing tests one offscreen GL context, a folder of generated pictures, and the means
 * to turn a node tree into pixels and judge them. The context and the art are each made on first
 * request and then shared by the whole process; a failed context is remembered, not tried again. A
 * tree goes through drawScene, which reads the frame back, and the image then goes to a fixture
 * comparison, which saves it and compares it with a stored PNG or replaces that PNG on request. An
 * environment registered before main takes everything down after the last test, textures first and
 * SDL last.
 */
#include "RenderTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/media/Image.h"
#include "engine/media/TextureCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/SdlView.h"

namespace vex::rendertest {
namespace {

// The renderer is made by the view, so it is declared after it and is destroyed before it.
struct Context {
    std::unique_ptr<SdlView> view;
    std::unique_ptr<GlRenderer> renderer;
    std::string why;
    // Tells "not tried yet" from "tried and failed", as the view is null in both cases.
    bool tried = false;
};

// Answers whether the art exists without calling artFolder(), which would create it. Being a local
// static, it is ready whenever it is first asked.
bool& artMadeFlag() {
    static bool made = false;
    return made;
}
bool artMade() { return artMadeFlag(); }

Context& context() {
    static Context c;
    return c;
}

class ContextEnvironment : public ::testing::Environment {
public:
    // The order matters: cached textures are dropped while their renderer still lives, then the
    // renderer goes, then the view that made it, and SDL itself last. The art is removed only if
    // it was made, or this would draw the whole folder just to delete it.
    void TearDown() override {
        TextureCache::getInstance().removeAllTextures();
        if (artMade()) std::filesystem::remove_all(artFolder());
        context().renderer.reset();
        context().view.reset();
        SDL_Quit();
    }
};

// Its initialiser runs before main, which puts the environment in place without a custom main.
// GoogleTest owns the environment and deletes it.
const bool g_registered = [] {
    ::testing::AddGlobalTestEnvironment(new ContextEnvironment());
    return true;
}();

// Pixels are stored row by row, four bytes each: in a 64 wide image (8, 32) starts at byte (32 *
// 64 + 8) * 4 = 8224. The caller must keep x and y inside the image. The old value is replaced,
// not blended.
void put(Image& img, int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    uint8_t* p = &img.pixels()[(size_t(y) * img.width() + x) * 4];
    p[0] = r;
    p[1] = g;
    p[2] = b;
    p[3] = a;
}

// Zero in each byte means transparent black, so whatever is not painted later stays see-through.
Image blank(int w, int h) {
    Image img;
    img.assign(w, h, std::vector<uint8_t>(size_t(w) * h * 4, 0));
    return img;
}

void fill(Image& img, int x0, int y0, int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) put(img, x, y, r, g, b, a);
}

// Binary mode keeps line ends and odd bytes exactly as given.
void writeText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

std::string frameEntry(const std::string& name, const std::string& rect, const std::string& offset, bool rotated,
                       const std::string& source) {
    return "<key>" + name + "</key><dict><key>frame</key><string>" + rect + "</string><key>offset</key><string>" +
           offset + "</string><key>rotated</key>" + (rotated ? "<true/>" : "<false/>") +
           "<key>sourceSize</key><string>" + source + "</string></dict>\n";
}

void makeArt(const std::string& dir) {
    ::mkdir(dir.c_str(), 0755);
    // Sheet: four frames, each with a white mark at its top-left corner.
    Image sheet = blank(64, 64);
    fill(sheet, 0, 0, 32, 32, 220, 40, 40);
    fill(sheet, 0, 0, 8, 8, 255, 255, 255);
    fill(sheet, 32, 0, 32, 32, 40, 200, 60);
    fill(sheet, 32, 0, 8, 8, 255, 255, 255);
    // A 32 wide, 16 high frame stored turned clockwise: 16 wide, 32 high.
    // Its top-left corner lands at the region's top-right.
    fill(sheet, 0, 32, 16, 32, 50, 80, 230);
    fill(sheet, 8, 32, 8, 8, 255, 255, 255);
    // A trimmed 16x16 frame of a 32x32 source.
    fill(sheet, 32, 32, 16, 16, 240, 220, 40);
    fill(sheet, 32, 32, 4, 4, 255, 255, 255);
    sheet.savePng(dir + "/tiles.png");
    // The rectangle of blue_rot.png gives its upright size, 32 by 16, though it fills 16 by 32 in
    // the sheet. The offset of trim.png moves its centre 4 right and 4 down, so 12 pixels are free
    // at its left and top: (32 - 16) / 2 + 4.
    std::string plist =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>\n" +
        frameEntry("red.png", "{{0,0},{32,32}}", "{0,0}", false, "{32,32}") +
        frameEntry("green.png", "{{32,0},{32,32}}", "{0,0}", false, "{32,32}") +
        frameEntry("blue_rot.png", "{{0,32},{32,16}}", "{0,0}", true, "{32,16}") +
        frameEntry("trim.png", "{{32,32},{16,16}}", "{4,-4}", false, "{32,32}") +
        "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
        "<key>textureFileName</key><string>tiles.png</string></dict></dict></plist>\n";
    writeText(dir + "/tiles.plist", plist);

    // Nine-slice panel: 8 pixel dark border, light centre, a red centre pixel row.
    Image panel = blank(24, 24);
    fill(panel, 0, 0, 24, 24, 30, 30, 120);
    fill(panel, 8, 8, 8, 8, 200, 200, 250);
    panel.savePng(dir + "/panel.png");

    // Digits: ten 8x12 cells; cell i has i + 1 lit rows from the top.
    Image digits = blank(80, 12);
    // The height of the lit block identifies the digit: 0 has one lit row, 9 has ten of the
    // twelve. A dark column on either side keeps neighbours apart.
    for (int i = 0; i < 10; ++i) {
        fill(digits, i * 8, 0, 8, 12, 60, 60, 60);
        fill(digits, i * 8 + 1, 0, 6, i + 1, 250, 200, 30);
    }
    digits.savePng(dir + "/digits.png");

    // A soft disc for alpha-threshold stencils, and a striped square.
    Image disc = blank(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Half a pixel is added to measure from pixel centres, which makes the disc symmetric
            // about (32, 32). Pixels at 28 or more stay transparent.
            float d = std::hypot(x + 0.5f - 32, y + 0.5f - 32);
            if (d < 28) put(disc, x, y, 255, 255, 255, 255);
        }
    disc.savePng(dir + "/disc.png");
    Image stripes = blank(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Columns change every 8 pixels, blue first: x = 36 gives 36 / 8 = 4, even, so blue.
            if ((x / 8) % 2)
                put(stripes, x, y, 250, 120, 20);
            else
                put(stripes, x, y, 20, 160, 250);
        }
    stripes.savePng(dir + "/stripes.png");
    Image white = blank(64, 64);
    fill(white, 0, 0, 64, 64, 255, 255, 255);
    white.savePng(dir + "/white.png");
    // A JPEG photo stand-in: a 20x10 orange block.
    Image orange = blank(20, 10);
    fill(orange, 0, 0, 20, 10, 250, 140, 20);
    // The surface borrows the image's pixels, so the image must outlive it. 80 is the length of a
    // row in bytes, 20 pixels of 4.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(orange.pixels().data(), 20, 10, 32, 80, SDL_PIXELFORMAT_RGBA32);
    IMG_SaveJPG(s, (dir + "/photo.jpg").c_str(), 95);
    SDL_FreeSurface(s);
    // Not an image at all, and a PNG cut after its header.
    writeText(dir + "/corrupt.png", "\x89PNG\r\n\x1a\n not really");
    writeText(dir + "/notes.txt", "hello");
}

}  // namespace

SdlView* view(std::string* why) {
    Context& c = context();
    if (!c.tried) {
        // Set before the attempt, so a failure is final and later calls return null with the same
        // reason.
        c.tried = true;
        c.view = SdlView::create(SdlView::Mode::Offscreen, kFrame, kFrame, &c.why);
        if (c.view) {
            c.renderer = c.view->createRenderer();
            if (!c.renderer) {
                c.why = "renderer did not start";
                // Dropping the view as well keeps the rule the tests lean on: a view that is not
                // null has a renderer.
                c.view.reset();
            }
        }
    }
    if (why) *why = c.why;
    return c.view.get();
}

// Calls view() for its effect of making the context; the result is null if that failed.
GlRenderer* renderer() {
    view();
    return context().renderer.get();
}

const std::string& artFolder() {
    // One scratch folder per process (CTest runs the cases in parallel),
    // under the system's temporary folder, removed when the process ends.
    static std::string dir = [] {
        // Static, so that the exit handler can reach it without a capture, which atexit does not
        // allow. It is built before the handler is registered and hence destroyed after the
        // handler has run.
        static std::filesystem::path d =
            std::filesystem::temp_directory_path() / ("vex_render_art_" + std::to_string(::getpid()));
        makeArt(d.string());
        artMadeFlag() = true;
        // The environment may have removed the folder already, which is no error here. The
        // error_code form does not throw; an exception leaving an exit handler would terminate the
        // process.
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(d, ec);
        });
        return d.string();
    }();
    return dir;
}

// Returns an empty image when there is no context or the pixels cannot be read, so callers check
// empty() before probing.
Image drawScene(Node* root, const Color4B& clear) {
    Image out;
    GlRenderer* r = renderer();
    if (!r) return out;
    Projection p;
    p.designSize = Size(kFrame, kFrame);
    p.frameSize = Size(kFrame, kFrame);
    p.viewport = Rect(0, 0, kFrame, kFrame);
    r->setClearColor(clear.r / 255.f, clear.g / 255.f, clear.b / 255.f, 1.f);
    r->beginFrame(p);
    // Opacity and colour start from the neutral values at the root and have to be passed down
    // before the visit draws with them.
    root->updateDisplayedOpacity(255);
    root->updateDisplayedColor(Color3B::WHITE);
    root->visit(*r, AffineTransform::IDENTITY);
    r->endFrame();
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    if (r->readPixels(w, h, px)) out.assign(w, h, std::move(px));
    return out;
}

// Points into the image's own buffer, so it is valid only while that image lives and keeps its
// pixels.
const uint8_t* pixel(const Image& image, int x, int y) {
    return &image.pixels()[(size_t(y) * image.width() + x) * 4];
}

// With the defaults a 128 x 128 frame may have 0.005 * 16384 = 81.92 differing pixels: 81 pass, 82
// fail. A channel that is off by exactly the tolerance still counts as equal.
Comparison compare(const Image& actual, const Image& expected, int tolerance, double maxFraction) {
    Comparison c;
    // Two empty images do not match either, so a draw that failed cannot pass. The count stays 0
    // on this path; callers must look at `same`.
    if (actual.empty() || expected.empty() || actual.width() != expected.width() ||
        actual.height() != expected.height()) {
        c.report = "sizes differ: " + std::to_string(actual.width()) + "x" + std::to_string(actual.height()) + " vs " +
                   std::to_string(expected.width()) + "x" + std::to_string(expected.height());
        return c;
    }
    int first = -1;
    for (size_t i = 0; i < actual.pixels().size(); i += 4) {
        bool differs = false;
        for (int k = 0; k < 4; ++k)
            if (std::abs(int(actual.pixels()[i + k]) - int(expected.pixels()[i + k])) > tolerance) differs = true;
        if (differs) {
            if (first < 0) first = int(i / 4);
            ++c.differing;
        }
    }
    double allowed = maxFraction * actual.width() * actual.height();
    c.same = c.differing <= allowed;
    if (!c.same)
        c.report = std::to_string(c.differing) + " pixels differ; first at (" + std::to_string(first % actual.width()) +
                   ", " + std::to_string(first / actual.width()) + ")";
    return c;
}

namespace {

// Compares with tests/fixtures/<folder>/<name>.png, or rewrites it when the
// environment variable `update` is 1 and `mayUpdate`.
Comparison compareWithFixture(const Image& actual, const std::string& folder, const std::string& name,
                              const char* update, bool mayUpdate) {
    std::string ref = std::string(VEX_TEST_FIXTURES) + "/" + folder + "/" + name + ".png";
    std::string kept =
        std::string(VEX_BINARY_DIR) + "/" + folder + "_actual_" + name + (mayUpdate ? "" : "_wrong") + ".png";
    // Saved before any verdict, so the picture is there to look at even when the reference is
    // missing. The "_wrong" suffix stops a deliberately wrong scene from overwriting the picture
    // of the right one with the same name.
    actual.savePng(kept);
    const char* wanted = std::getenv(update);
    if (mayUpdate && wanted && std::string(wanted) == "1") {
        Comparison c;
        // An update run compares nothing; it succeeds if the file could be written.
        c.same = actual.savePng(ref);
        if (!c.same) c.report = "could not write " + ref;
        return c;
    }
    std::ifstream in(ref, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Image expected;
    std::string why;
    if (!expected.decode(bytes, &why)) {
        Comparison c;
        c.report = "no reference " + ref + ": " + why;
        return c;
    }
    Comparison c = compare(actual, expected);
    if (!c.same) c.report += " (actual image: " + kept + ")";
    return c;
}

}  // namespace

Comparison compareWithReference(const Image& actual, const std::string& name, bool mayUpdate) {
    return compareWithFixture(actual, "render", name, "VEX_UPDATE_RENDER_REFS", mayUpdate);
}

// Has its own variable, so view references can be renewed without touching the render ones.
Comparison compareWithViewReference(const Image& actual, const std::string& name) {
    return compareWithFixture(actual, "views", name, "VEX_UPDATE_VIEW_REFS", true);
}

}  // namespace vex::rendertest

// The GL driver keeps a few allocations past its unloading at exit, which the
// leak checker of sanitizer builds cannot attribute to anything; the suites
// that draw with GL do not check leaks. A program may add options of its own.
#ifndef VEX_ASAN_OPTIONS
#define VEX_ASAN_OPTIONS "detect_leaks=0"
#endif
// The address sanitizer looks this function up by name when it starts, hence the C linkage. In
// other builds it is an ordinary function that nothing here calls.
extern "C" const char* __asan_default_options() { return VEX_ASAN_OPTIONS; }
