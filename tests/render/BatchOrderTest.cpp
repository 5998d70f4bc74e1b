// Quads of one state join an earlier batch only past quads they do not
// overlap: the draw calls drop and the picture is that of drawing in order.
#include <gtest/gtest.h>

#include <vector>

#include "RenderTestSupport.h"
#include "engine/core/scene/LayerColor.h"
#include "engine/media/Sprite.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/render/gl/GlRenderer.h"

namespace vex {
namespace {

using rendertest::pixel;

// A sheet sprite (red, 32 points a side) or a flat blue square (24 a side),
// centred on x, y; in this order.
struct Quad {
    bool red;
    float x, y;
};
struct Probe {
    int x, y;  // image pixel, y from the top
    bool red;  // else blue
};
struct Case {
    const char* what;
    std::vector<Quad> quads;
    int drawCalls;
    std::vector<Probe> probes;
};

TEST(BatchOrder, LaterQuadsJoinEarlierBatchesOnlyPastWhatTheyDoNotOverlap) {
    std::string why;
    if (!rendertest::view(&why)) GTEST_SKIP() << "no offscreen GL ES 2 context: " << why;
    const std::string dir = rendertest::artFolder() + "/";
    ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile(dir + "tiles.plist"));
    const std::vector<Case> cases = {
        {"apart, alternating", {{true, 20, 100}, {false, 60, 100}, {true, 100, 100}, {false, 60, 40}}, 2,
         {{20, 28, true}, {60, 28, false}, {100, 28, true}, {60, 88, false}}},
        {"the third overlaps the second", {{true, 40, 64}, {false, 56, 64}, {true, 64, 64}}, 3,
         {{62, 64, true}, {30, 64, true}}},
        {"the second covers the first, the third is apart", {{true, 40, 64}, {false, 56, 64}, {true, 100, 20}}, 2,
         {{50, 64, false}, {30, 64, true}, {100, 108, true}}},
        {"overlapping the first only", {{true, 40, 64}, {false, 90, 64}, {true, 50, 70}}, 2,
         {{90, 64, false}, {50, 58, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RefPtr<Node> root = Node::create();
        for (const Quad& q : c.quads) {
            RefPtr<Node> n;
            if (q.red) {
                n = Sprite::create("#red.png");
                n->setPosition(q.x, q.y);
            } else {
                n = LayerColor::create(Color4B(0, 0, 255, 255), 24, 24);
                n->setPosition(q.x - 12, q.y - 12);
            }
            ASSERT_TRUE(n);
            root->addChild(n.get());
        }
        Image img = rendertest::drawScene(root.get());
        ASSERT_FALSE(img.empty());
        EXPECT_EQ(rendertest::renderer()->getDrawCalls(), c.drawCalls);
        for (const Probe& p : c.probes) {
            const uint8_t* px = pixel(img, p.x, p.y);
            if (p.red) {
                EXPECT_GT(px[0], 180) << p.x << "," << p.y;
                EXPECT_LT(px[2], 80) << p.x << "," << p.y;
            } else {
                EXPECT_LT(px[0], 40) << p.x << "," << p.y;
                EXPECT_GT(px[2], 200) << p.x << "," << p.y;
            }
        }
    }
    SpriteFrameCache::getInstance().removeSpriteFrames();
    TextureCache::getInstance().removeAllTextures();
}

}  // namespace
}  // namespace vex
