// A frame drawn through the Director: the show-all fit of the design area
// into the frame, and the frame read back as the screenshot command does.
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/core/scene/Director.h"
#include "engine/core/scene/Scene.h"
#include "engine/media/Sprite.h"
#include "engine/media/TextureCache.h"
#include "engine/render/gl/GlRenderer.h"

namespace vex {
namespace {

TEST(DirectorFrame, DesignAreaIsFittedIntoTheFrame) {
    std::string why;
    if (!rendertest::view(&why)) GTEST_SKIP() << "no offscreen GL ES 2 context: " << why;
    Director* d = Director::getInstance();
    d->reset();
    auto renderer = std::make_unique<GlRenderer>();
    ASSERT_TRUE(renderer->init());
    d->setRenderer(std::move(renderer));
    d->setFrameSize(rendertest::kFrame, rendertest::kFrame);
    // Twice as wide as high: shown at 2 pixels per point with bars above and below.
    d->setDesignResolutionSize(64, 32);
    RefPtr<Scene> scene = Scene::create();
    RefPtr<Sprite> s = Sprite::create(rendertest::artFolder() + "/white.png");
    ASSERT_NE(s.get(), nullptr);
    s->setScale(0.25f);  // 16 x 16 points
    s->setPosition(8, 8);
    scene->addChild(s.get());
    d->runWithScene(scene.get());
    d->drawFrame(1.f / 60);

    int w = 0, h = 0;
    std::vector<uint8_t> px;
    ASSERT_TRUE(d->getRenderer()->readPixels(w, h, px));
    Image img;
    img.assign(w, h, std::move(px));
    ASSERT_EQ(w, rendertest::kFrame);
    // The design area spans rows 32..95; the sprite covers points 0..16,
    // pixels 0..32 from the area's bottom-left corner.
    EXPECT_GT(rendertest::pixel(img, 10, 90)[0], 230);
    EXPECT_GT(rendertest::pixel(img, 30, 66)[0], 230);
    EXPECT_LT(rendertest::pixel(img, 34, 90)[0], 20);
    EXPECT_LT(rendertest::pixel(img, 10, 100)[0], 20) << "below the design area";
    EXPECT_EQ(d->getRenderer()->getDrawCalls(), 1);

    d->reset();
    d->setRenderer(nullptr);
    TextureCache::getInstance().removeAllTextures();
}

}  // namespace
}  // namespace vex
