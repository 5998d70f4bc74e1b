// Textures and programs belong to the renderer that made them: the null
// renderer keeps sizes only, a GL renderer takes over what lives when it
// starts and hands it back when it goes.
#include <gtest/gtest.h>

#include <memory>

#include "RenderTestSupport.h"
#include "engine/media/Image.h"
#include "engine/media/ShaderProgram.h"
#include "engine/media/Texture2D.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/null/NullRenderer.h"

namespace vex {
namespace {

Image solid(int w, int h) {
    Image img;
    img.assign(w, h, std::vector<uint8_t>(size_t(w) * h * 4, 200));
    return img;
}

// Makes `device` the device for the scope.
class DeviceScope {
public:
    // The old device is noted in the initialiser list, before the body replaces it. Scopes must
    // therefore end in reverse order, and the old device must outlive this one.
    explicit DeviceScope(Renderer* device) : _was(&Renderer::device()) { Renderer::setDevice(device); }
    ~DeviceScope() { Renderer::setDevice(_was); }

private:
    Renderer* _was;
};

// The scope is declared after the renderer, so the previous device is back in force before this
// renderer is destroyed. The inner block releases the texture and the program first, which lets
// the count be checked at 0 while the renderer still exists.
TEST(RendererHandles, NullRendererKeepsSizesAndForgetsReleasedTextures) {
    NullRenderer null;
    DeviceScope scope(&null);
    {
        RefPtr<Texture2D> t = Texture2D::createWithImage(solid(6, 3));
        ASSERT_EQ(t->getOwner(), &null);
        int w = 0, h = 0;
        ASSERT_TRUE(null.getTextureSize(t->getHandle(), w, h));
        EXPECT_EQ(w, 6);
        EXPECT_EQ(h, 3);
        t->updateWithImage(solid(2, 9), false);
        ASSERT_TRUE(null.getTextureSize(t->getHandle(), w, h));
        EXPECT_EQ(w, 2);
        EXPECT_EQ(h, 9);
        // Replacing 6x3 by 2x9 must not leave a second texture behind.
        EXPECT_EQ(null.getTextureCount(), 1u);

        RefPtr<ShaderProgram> p =
            ShaderProgram::createWithSources(ShaderProgram::defaultVertexSource(), "not even GLSL");
        EXPECT_NE(p->getHandle(), 0u);
        EXPECT_FALSE(p->usesFallback()) << "headless, sources are kept, not compiled";
        EXPECT_EQ(p->getUniformLocation("u_mvp"), -1);
    }
    EXPECT_EQ(null.getTextureCount(), 0u) << "a released texture gives its handle back";
    // With one side zero there is nothing to store, so no handle is given out.
    RefPtr<Texture2D> empty = Texture2D::createWithSize(0, 5);
    EXPECT_EQ(empty->getHandle(), 0u);
}

TEST(RendererHandles, ASecondGlRendererTakesObjectsOverAndHandsThemBack) {
    std::string why;
    if (!rendertest::view(&why)) GTEST_SKIP() << "no offscreen GL ES 2 context: " << why;
    GlRenderer* first = rendertest::renderer();
    ASSERT_EQ(&Renderer::device(), first);
    RefPtr<Texture2D> t = Texture2D::createWithImage(solid(4, 4), true);
    RefPtr<ShaderProgram> p =
        ShaderProgram::createWithSources(ShaderProgram::defaultVertexSource(), ShaderProgram::defaultFragmentSource());
    ASSERT_EQ(t->getOwner(), first);
    ASSERT_NE(first->getTextureName(t->getHandle()), 0u);
    {
        GlRenderer second;
        // init() alone makes the new renderer the device and moves the living objects to it; the
        // test never calls setDevice.
        ASSERT_TRUE(second.init());
        EXPECT_EQ(&Renderer::device(), &second);
        EXPECT_EQ(t->getOwner(), &second);
        EXPECT_EQ(p->getOwner(), &second);
        // The handle is asked from the object again after each change of owner, not kept from
        // before, because a handle has meaning only to the renderer that owns the object.
        EXPECT_NE(second.getTextureName(t->getHandle()), 0u);
        EXPECT_NE(second.getProgramName(p->getHandle()), 0u);
        // A location of 0 or more shows that the program was really built in the new renderer; the
        // null renderer above answers -1.
        EXPECT_GE(p->getMvpLocation(), 0);
    }
    // Nothing points at the renderer that went; the first has them again.
    EXPECT_EQ(&Renderer::device(), first);
    EXPECT_EQ(t->getOwner(), first);
    EXPECT_EQ(p->getOwner(), first);
    EXPECT_NE(first->getTextureName(t->getHandle()), 0u);
    EXPECT_NE(first->getProgramName(p->getHandle()), 0u);
}

// Three renderers stack up, and the middle one goes first. The owning pointers let the test choose
// that order, which scopes could not.
TEST(RendererHandles, RenderersThatGoOutOfOrderLeaveTheFirstAsDevice) {
    std::string why;
    if (!rendertest::view(&why)) GTEST_SKIP() << "no offscreen GL ES 2 context: " << why;
    GlRenderer* first = rendertest::renderer();
    RefPtr<Texture2D> t = Texture2D::createWithImage(solid(4, 4), true);
    auto second = std::make_unique<GlRenderer>();
    ASSERT_TRUE(second->init());
    auto third = std::make_unique<GlRenderer>();
    ASSERT_TRUE(third->init());
    EXPECT_EQ(t->getOwner(), third.get());
    second.reset();  // not the device: the third now falls back past it
    EXPECT_EQ(&Renderer::device(), third.get());
    // The third took over from the second, which is gone by now, so device and texture must go to
    // the first and not to a dead renderer.
    third.reset();
    EXPECT_EQ(&Renderer::device(), first);
    EXPECT_EQ(t->getOwner(), first);
    EXPECT_NE(first->getTextureName(t->getHandle()), 0u);
}

}  // namespace
}  // namespace vex
