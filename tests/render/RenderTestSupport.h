#pragma once
// What the render suite shares: one offscreen GL context for the
// process, small generated art, drawing a node tree into pixels, and image
// comparison with a tolerance.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene/Node.h"
#include "engine/media/Image.h"

namespace vex {

class GlRenderer;
class SdlView;

namespace rendertest {

constexpr int kFrame = 128;

// The process's offscreen view and renderer, made on first use; null with
// a reason when this machine cannot make a GL ES 2 context.
SdlView* view(std::string* why = nullptr);
GlRenderer* renderer();

// Folder of generated art (sheet, panel, digits, shapes), written once.
const std::string& artFolder();

// Draws the tree into a kFrame x kFrame frame (design = pixels) and reads it.
Image drawScene(Node* root, const Color4B& clear = Color4B(0, 0, 0, 255));

struct Comparison {
    bool same = false;
    int differing = 0;
    std::string report;
};
// Pixels whose channels differ by more than `tolerance` count as differing;
// the images match while at most `maxFraction` of pixels differ.
Comparison compare(const Image& actual, const Image& expected, int tolerance = 24, double maxFraction = 0.005);
// Compares with tests/fixtures/render/<name>.png; VEX_UPDATE_RENDER_REFS=1
// rewrites the reference instead (unless `mayUpdate` is false: scenes that
// must differ from it). The actual image is kept beside the build.
Comparison compareWithReference(const Image& actual, const std::string& name, bool mayUpdate = true);
// The same with tests/fixtures/views/<name>.png and VEX_UPDATE_VIEW_REFS.
Comparison compareWithViewReference(const Image& actual, const std::string& name);

// RGBA of one pixel, x from the left, y from the top.
const uint8_t* pixel(const Image& image, int x, int y);

}  // namespace rendertest
}  // namespace vex
