// Offscreen frames have no window to present to: the view must still hand
// each frame to the driver, or its command queue (and memory) grows without end.
#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

#include "RenderTestSupport.h"
#include "engine/media/Sprite.h"
#include "engine/media/TextureCache.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/SdlView.h"

namespace vex {
namespace {

// Resident set size in bytes.
long residentBytes() {
    std::ifstream in("/proc/self/statm");
    long size = 0, resident = 0;
    in >> size >> resident;
    return resident * ::sysconf(_SC_PAGESIZE);
}

TEST(OffscreenMemory, StaysFlatOverThousandsOfFrames) {
    std::string why;
    SdlView* view = rendertest::view(&why);
    if (!view) GTEST_SKIP() << "no offscreen GL ES 2 context: " << why;
    GlRenderer* r = rendertest::renderer();
    RefPtr<Node> root = Node::create();
    for (int i = 0; i < 40; ++i) {
        RefPtr<Sprite> s = Sprite::create(rendertest::artFolder() + "/stripes.png");
        ASSERT_NE(s.get(), nullptr);
        s->setScale(0.25f);
        s->setPosition(float(8 + (i % 8) * 14), float(8 + (i / 8) * 20));
        root->addChild(s.get());
    }
    Projection p;
    p.designSize = Size(rendertest::kFrame, rendertest::kFrame);
    p.frameSize = p.designSize;
    p.viewport = Rect(0, 0, rendertest::kFrame, rendertest::kFrame);
    // The same steps as the Director's frame: draw, then present.
    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            r->beginFrame(p);
            root->visit(*r, AffineTransform::IDENTITY);
            r->endFrame();
            view->swapBuffers();
        }
    };
    frames(300);  // the driver's own buffers settle
    long before = residentBytes();
    frames(3000);
    long grown = residentBytes() - before;
    // Unflushed, each frame kept its commands: hundreds of megabytes here.
    EXPECT_LT(grown, 16l << 20) << "grew " << grown / 1024 << " kB over 3000 frames";
    root = nullptr;
    TextureCache::getInstance().removeAllTextures();
}

}  // namespace
}  // namespace vex
