// A transparent colour layer still shapes a clipping mask: scroll lists clip
// their rows with one.
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/core/scene/LayerColor.h"
#include "engine/media/ClippingNode.h"
#include "engine/media/Sprite.h"
#include "engine/media/TextureCache.h"

namespace vex {
namespace {

TEST(StencilLayer, TransparentColourLayerClipsLikeAnOpaqueOne) {
    std::string why;
    if (!rendertest::view(&why)) GTEST_SKIP() << "no offscreen GL ES 2 context: " << why;
    const std::string dir = rendertest::artFolder() + "/";
    for (uint8_t alpha : {uint8_t(0), uint8_t(255)}) {
        RefPtr<Node> root = Node::create();
        // The mask covers the left half of the frame.
        RefPtr<LayerColor> mask = LayerColor::create(Color4B(0, 0, 0, alpha), 64, 128);
        RefPtr<ClippingNode> clip = ClippingNode::create(mask.get());
        RefPtr<Sprite> inside = Sprite::create(dir + "white.png");
        ASSERT_NE(inside.get(), nullptr);
        inside->setScale(4.f);
        inside->setPosition(64, 64);
        clip->addChild(inside.get());
        root->addChild(clip.get());
        Image img = rendertest::drawScene(root.get());
        ASSERT_FALSE(img.empty());
        EXPECT_GT(rendertest::pixel(img, 20, 64)[0], 200) << "inside the mask, alpha " << int(alpha);
        EXPECT_LT(rendertest::pixel(img, 108, 64)[0], 40) << "outside the mask, alpha " << int(alpha);
        TextureCache::getInstance().removeAllTextures();
    }
}

}  // namespace
}  // namespace vex
