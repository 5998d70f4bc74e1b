// Shader programs: building, fallback, the cache, and rebuilding in place
// when the renderer is recreated.
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/core/base/Log.h"
#include "engine/media/ProgramCache.h"
#include "engine/media/ShaderProgram.h"
#include "engine/media/Sprite.h"
#include "engine/media/TextureCache.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/SdlView.h"

#include <GLES2/gl2.h>

namespace vex {
namespace {

// Checks that programs expose their uniforms by name, that a failed build still gives a drawable
// program, and that recreating the GL context rebuilds cached programs without replacing the
// objects. The tests share one offscreen view and one process-wide cache, so what a test adds to
// the cache has to be taken out again. In this source both tint and dx feed the output colour on
// purpose: a GLSL compiler may drop a uniform that has no effect, and its location would then be
// -1.
const char* kTint = R"(#version 100
precision mediump float;
varying vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform vec3 tint;
uniform float dx;
void main() {
    vec4 c = v_color * texture2D(u_texture, v_texCoord + vec2(dx, 0.0));
    gl_FragColor = vec4(c.rgb * tint, c.a);
}
)";

class Shaders : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        // A skip in SetUp keeps the test body from running, but TearDown still runs.
        if (!rendertest::view(&why)) GTEST_SKIP() << "no offscreen GL ES 2 context: " << why;
    }
    // Runs after every test, also those that never added "tint", so removing an absent key has to
    // be harmless.
    void TearDown() override { ProgramCache::getInstance().removeProgram("tint"); }
};

TEST_F(Shaders, ProgramsHaveTheirUniformsByName) {
    RefPtr<ShaderProgram> p = ShaderProgram::createWithSources(ShaderProgram::defaultVertexSource(), kTint);
    ASSERT_NE(p->getHandle(), 0u);
    EXPECT_FALSE(p->usesFallback());
    EXPECT_GE(p->getUniformLocation("tint"), 0);
    EXPECT_GE(p->getUniformLocation("dx"), 0);
    // -1 is GL's own answer for a name that is no active uniform; 0 is a valid location, hence the
    // >= 0 checks above.
    EXPECT_EQ(p->getUniformLocation("absent"), -1);
    EXPECT_GE(p->getMvpLocation(), 0);
}

TEST_F(Shaders, ABrokenProgramFallsBackToTheDefaultAndSaysWhy) {
    struct Case {
        const char* what;
        std::string vs, fs;
        // Text the log must contain; an empty string skips the log checks for that row.
        const char* reason;
    } cases[] = {
        {"fragment does not compile", ShaderProgram::defaultVertexSource(), "#version 100\nvoid main() { nope; }",
         "fragment shader"},
        {"vertex does not compile", "#version 100\nvoid main() { gl_Position = x; }",
         ShaderProgram::defaultFragmentSource(), "vertex shader"},
        {"no sources", "", "", ""},
    };
    for (const Case& c : cases) {
        // Made anew for each row, so the failure logged for one case cannot satisfy the check of
        // the next.
        LogCapture log;
        RefPtr<ShaderProgram> p = ShaderProgram::createWithSources(c.vs, c.fs);
        EXPECT_TRUE(p->usesFallback()) << c.what;
        EXPECT_NE(p->getHandle(), 0u) << c.what << ": the default program draws instead";
        EXPECT_GE(p->getMvpLocation(), 0) << c.what;
        if (*c.reason) {
            EXPECT_TRUE(log.contains("shader program failed")) << c.what << ": " << log.text();
            EXPECT_TRUE(log.contains(c.reason)) << c.what << ": " << log.text();
        }
    }
}

TEST_F(Shaders, MissingSourceFilesFallBack) {
    LogCapture log;
    RefPtr<ShaderProgram> p = ShaderProgram::createWithFiles("shaders/none.vsh", "shaders/none.fsh");
    EXPECT_TRUE(p->usesFallback());
    EXPECT_NE(p->getHandle(), 0u);
    EXPECT_TRUE(log.contains("shader sources missing"));
}

TEST_F(Shaders, RecreatedRendererRebuildsProgramsInPlace) {
    ProgramCache& cache = ProgramCache::getInstance();
    // Held to the end of the test, which keeps the raw pointer p below valid whatever the cache
    // does with its own entry.
    RefPtr<ShaderProgram> made = ShaderProgram::createWithSources(ShaderProgram::defaultVertexSource(), kTint);
    cache.addProgram(made.get(), "tint");
    ShaderProgram* p = cache.getProgram("tint");
    ASSERT_EQ(p, made.get());
    // Tint is stored on the program and dx on the sprite, so the test covers both places a uniform
    // value can live. White times (1, 0, 0) is pure red, which is why red must exceed 230 and
    // green stay under 20.
    p->setUniform("tint", UniformValue::ofVec3(1, 0, 0));

    RefPtr<Sprite> s = Sprite::create(rendertest::artFolder() + "/white.png");
    ASSERT_NE(s.get(), nullptr);
    s->setShaderProgram(p);
    s->setUniform("dx", UniformValue::ofFloat(0));
    s->setPosition(64, 64);
    RefPtr<Node> root = Node::create();
    root->addChild(s.get());
    Image before = rendertest::drawScene(root.get());
    ASSERT_FALSE(before.empty());
    EXPECT_GT(rendertest::pixel(before, 64, 64)[0], 230);
    EXPECT_LT(rendertest::pixel(before, 64, 64)[1], 20);

    std::string why;
    ASSERT_TRUE(rendertest::view()->recreateContext(&why)) << why;
    // The sprite was given this very object, so the rebuild has to happen inside it; a new object
    // under the same key would leave the sprite with the old one.
    EXPECT_EQ(cache.getProgram("tint"), p) << "same object";
    EXPECT_NE(p->getHandle(), 0u);
    EXPECT_GE(p->getUniformLocation("tint"), 0);
    ASSERT_EQ(p->getDefaultUniforms().count("tint"), 1u);
    EXPECT_EQ(p->getDefaultUniforms().at("tint").f[0], 1.f);
    EXPECT_EQ(s->getUniforms().count("dx"), 1u);
    // The handle is not the GL name. The renderer translates it, and glIsProgram then asks the
    // current context whether that name is really a program.
    EXPECT_EQ(glIsProgram(rendertest::renderer()->getProgramName(p->getHandle())), GL_TRUE);

    // Textures came back too: the scene draws as before.
    Image after = rendertest::drawScene(root.get());
    ASSERT_FALSE(after.empty());
    auto c = rendertest::compare(after, before);
    EXPECT_TRUE(c.same) << c.report;
}

TEST_F(Shaders, CacheGivesNothingForUnknownKeys) {
    EXPECT_EQ(ProgramCache::getInstance().getProgram("never_added"), nullptr);
    EXPECT_NE(ProgramCache::getInstance().getDefaultProgram(), nullptr);
}

}  // namespace
}  // namespace vex
