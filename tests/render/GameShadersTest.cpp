// The game's shader files: each builds with the renderer's inputs, and each
// look keeps colours premultiplied (transparent texels stay invisible).
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/core/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/media/ShaderProgram.h"
#include "engine/media/Sprite.h"
#include "engine/media/Texture2D.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace vex {
namespace {

// The resource folder set by the build, without a trailing slash; the code below adds "/shaders"
// itself.
const std::string kRes = VEX_SOURCE_RES;

struct Rgb {
    uint8_t r, g, b;
};

// Case matters: "label_mask_Font" and "defaultFont" match, "gray" does not. The answer selects the
// vertex file in program().
bool isFontShader(const std::string& stem) { return stem.find("Font") != std::string::npos; }

// Lists file names without their extension; the argument includes the dot, as in ".fsh".
// Subfolders are not entered.
std::vector<std::string> stems(const char* extension) {
    std::vector<std::string> out;
    for (auto& e : std::filesystem::directory_iterator(kRes + "/shaders"))
        if (e.path().extension() == extension) out.push_back(e.path().stem().string());
    // A directory is listed in no fixed order; sorting makes the tests go through the files in the
    // same order on any machine.
    std::sort(out.begin(), out.end());
    return out;
}

// Binary mode keeps line endings as they are, so the text can be compared byte for byte. A file
// that cannot be opened gives an empty string.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Without a GL context too: the files are read through the search paths, as
// the game names them, not from the working folder.
TEST(GameShaderFiles, SourcesAreFoundThroughTheSearchPaths) {
    std::vector<std::string> saved = FileUtils::getInstance().getSearchPaths();
    FileUtils::getInstance().addSearchPath(kRes, true);
    LogCapture log;
    RefPtr<ShaderProgram> p = ShaderProgram::createWithFiles("shaders/default.vsh", "shaders/gray.fsh");
    // The paths are restored before the sources are compared, so the program must have read its
    // files while kRes was still among them.
    FileUtils::getInstance().setSearchPaths(saved);
    EXPECT_FALSE(log.contains("shader sources missing")) << log.text();
    EXPECT_EQ(p->getVertexSource(), readAll(kRes + "/shaders/default.vsh"));
    EXPECT_EQ(p->getFragmentSource(), readAll(kRes + "/shaders/gray.fsh"));
}

// Tests that need a GL context. The search paths are saved and extended before the context is
// asked for, because TearDown also runs after a skip in SetUp and would otherwise restore an empty
// list.
class GameShaders : public ::testing::Test {
protected:
    void SetUp() override {
        _saved = FileUtils::getInstance().getSearchPaths();
        FileUtils::getInstance().addSearchPath(kRes, true);
        std::string why;
        if (!rendertest::view(&why)) GTEST_SKIP() << "no offscreen GL ES 2 context: " << why;
    }
    void TearDown() override { FileUtils::getInstance().setSearchPaths(_saved); }

    // The program of a fragment file over the vertex file the game pairs it with.
    static RefPtr<ShaderProgram> program(const std::string& fragment) {
        // For example "gray" is paired with default.vsh and "lable_gray_Font" with
        // defaultFont.vsh.
        std::string vertex = isFontShader(fragment) ? "defaultFont" : "default";
        return ShaderProgram::createWithFiles("shaders/" + vertex + ".vsh", "shaders/" + fragment + ".fsh");
    }

    std::vector<std::string> _saved;
};

TEST_F(GameShaders, EveryFileBuildsThroughTheSearchPaths) {
    std::vector<std::string> fragments = stems(".fsh"), vertices = stems(".vsh");
    // With an empty list the loops below would pass without checking anything.
    ASSERT_FALSE(fragments.empty());
    ASSERT_FALSE(vertices.empty());
    for (const std::string& f : fragments) {
        LogCapture log;
        RefPtr<ShaderProgram> p = program(f);
        EXPECT_FALSE(p->usesFallback()) << f << ": " << log.text();
        EXPECT_NE(p->getHandle(), 0u) << f;
        // GL gives -1 for a uniform the linked program does not have, so a shader that ignores the
        // matrix fails here.
        EXPECT_GE(p->getMvpLocation(), 0) << f;
        EXPECT_EQ(p->getFragmentSource(), readAll(kRes + "/shaders/" + f + ".fsh")) << f << ": built from the file";
    }
    for (const std::string& v : vertices) {
        LogCapture log;
        // Pairs a vertex file with the fragment file of the same name, so a new .vsh needs a .fsh
        // beside it for this test to pass.
        RefPtr<ShaderProgram> p =
            ShaderProgram::createWithFiles("shaders/" + v + ".vsh", "shaders/" + v + ".fsh");
        EXPECT_FALSE(p->usesFallback()) << v << ": " << log.text();
    }
}

// One 8x8 texture of a single colour, drawn as a sprite at the centre.
RefPtr<Sprite> patch(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    std::vector<uint8_t> px;
    // 64 pixels of four bytes fill the 8 x 8 image. The colour is given unmultiplied:
    // half-transparent red is passed as (255, 0, 0, 128).
    for (int i = 0; i < 64; ++i) px.insert(px.end(), {r, g, b, a});
    Image image;
    image.assign(8, 8, std::move(px));
    RefPtr<Sprite> s = Sprite::createWithTexture(Texture2D::createWithImage(image).get());
    // Enlarged to 32 x 32 around the centre, so the pixel read there lies well inside the patch.
    s->setScale(4);
    s->setPosition(rendertest::kFrame / 2.f, rendertest::kFrame / 2.f);
    return s;
}

// The root lives only for this call, so the caller must keep its own reference to the sprite and
// the program.
Image drawWith(ShaderProgram* p, Sprite* s, const Color4B& clear) {
    s->setShaderProgram(p);
    RefPtr<Node> root = Node::create();
    root->addChild(s);
    return rendertest::drawScene(root.get(), clear);
}

TEST_F(GameShaders, TransparentTexelsLeaveTheBackgroundAndColoursStayWithinAlpha) {
    const Color4B grey(100, 100, 100, 255), black(0, 0, 0, 255);
    const int c = rendertest::kFrame / 2;
    // Covers whatever fragment files the folder holds, so a new look is checked without being
    // listed here. No uniforms are set for them.
    for (const std::string& f : stems(".fsh")) {
        RefPtr<ShaderProgram> p = program(f);
        ASSERT_FALSE(p->usesFallback()) << f;

        RefPtr<Sprite> clearPatch = patch(0, 0, 0, 0);
        Image a = drawWith(p.get(), clearPatch.get(), grey);
        ASSERT_FALSE(a.empty());
        const uint8_t* px = rendertest::pixel(a, c, c);
        // The grey background must come through unchanged: a shader that adds brightness
        // regardless of alpha would lift it above 100.
        for (int ch = 0; ch < 3; ++ch) EXPECT_NEAR(px[ch], 100, 2) << f << ": a transparent texel shows, channel " << ch;

        // Half-transparent red over black: what reaches the screen is the
        // premultiplied colour, which never exceeds the alpha (128).
        RefPtr<Sprite> half = patch(255, 0, 0, 128);
        Image b = drawWith(p.get(), half.get(), black);
        px = rendertest::pixel(b, c, c);
        // 131 is the alpha of 128 plus 3 for rounding.
        for (int ch = 0; ch < 3; ++ch) EXPECT_LE(px[ch], 131) << f << ": channel " << ch << " brighter than its alpha";
    }
}

TEST_F(GameShaders, LooksOfAHalfTransparentRed) {
    // Red at alpha 128 over black; expected colours worked out on the
    // premultiplied value (128, 0, 0).
    struct Case {
        // Over black the screen shows the premultiplied output itself. As a check, 77 is 0.6 of
        // 128 and 64 is half of it; no channel in the table goes above 128.
        const char* fragment;
        int r, g, b;
    } cases[] = {
        {"default", 128, 0, 0},
        {"defaultFont", 128, 0, 0},
        {"black_mask", 77, 0, 0},
        {"label_mask_Font", 77, 0, 0},
        {"gray", 38, 38, 38},
        {"lable_gray_Font", 33, 33, 33},
        {"white_color", 128, 70, 70},
        {"enter", 128, 45, 45},
        {"bright_mask", 128, 10, 10},
        {"blend", 128, 64, 64},
    };
    const int c = rendertest::kFrame / 2;
    for (const Case& k : cases) {
        RefPtr<ShaderProgram> p = program(k.fragment);
        ASSERT_FALSE(p->usesFallback()) << k.fragment;
        RefPtr<Sprite> half = patch(255, 0, 0, 128);
        Image img = drawWith(p.get(), half.get(), Color4B(0, 0, 0, 255));
        ASSERT_FALSE(img.empty());
        const uint8_t* px = rendertest::pixel(img, c, c);
        // The tolerance is narrow enough to tell close looks apart: a result of 38, right for
        // "gray", fails the row that expects 33.
        EXPECT_NEAR(px[0], k.r, 3) << k.fragment;
        EXPECT_NEAR(px[1], k.g, 3) << k.fragment;
        EXPECT_NEAR(px[2], k.b, 3) << k.fragment;
    }
}

TEST_F(GameShaders, ScrollingAndCuttingFollowTheirUniforms) {
    // Quarters: red top left, blue top right, green bottom left, white
    // bottom right; drawn 64 x 64 in the middle of the frame.
    const Rgb red{255, 0, 0}, blue{0, 0, 255}, green{0, 255, 0}, white{255, 255, 255}, none{0, 0, 0};
    // Expected colours for three quarters. With dx at 0.5 the picture moves by half its width and
    // wraps: blue shows top left, white bottom left, and red comes round to the top right. With
    // "cut" at 0.5 the upper half is gone and green remains; at 1 nothing does, so the black
    // background shows.
    struct Case {
        const char* fragment;
        std::vector<std::pair<const char*, float>> uniforms;
        Rgb topLeft, bottomLeft, topRight;
    } cases[] = {
        {"water", {{"dx", 0}, {"dy", 0}}, red, green, blue},
        {"water", {{"dx", 0.5f}, {"dy", 0}}, blue, white, red},
        {"water", {{"dx", 0.5f}, {"dy", 0.5f}}, white, blue, green},
        {"move", {{"dx", 0.5f}}, blue, white, red},
        {"cut", {{"scale", 0}}, red, green, blue},
        {"cut", {{"scale", 0.5f}}, none, green, none},
        {"cut", {{"scale", 1}}, none, none, none},
    };
    std::vector<uint8_t> px;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // Row 0 is the top of the picture, so y below 4 gives the red and blue quarters.
            const Rgb& c = y < 4 ? (x < 4 ? red : blue) : (x < 4 ? green : white);
            px.insert(px.end(), {c.r, c.g, c.b, 255});
        }
    Image quarters;
    quarters.assign(8, 8, std::move(px));
    RefPtr<Texture2D> texture = Texture2D::createWithImage(quarters);
    for (const Case& k : cases) {
        RefPtr<ShaderProgram> p = program(k.fragment);
        ASSERT_FALSE(p->usesFallback()) << k.fragment;
        // A new sprite per case, so a uniform set for one row cannot carry over to the next; only
        // the texture is shared.
        RefPtr<Sprite> s = Sprite::createWithTexture(texture.get());
        s->setScale(8);
        s->setPosition(rendertest::kFrame / 2.f, rendertest::kFrame / 2.f);
        // Set before drawWith assigns the program, so the sprite has to keep its uniforms through
        // that change.
        for (auto& [name, value] : k.uniforms) s->setUniform(name, UniformValue::ofFloat(value));
        Image img = drawWith(p.get(), s.get(), Color4B(0, 0, 0, 255));
        ASSERT_FALSE(img.empty());
        struct Probe {
            const char* where;
            int x, y;
            Rgb want;
        } probes[] = {{"top left", 44, 44, k.topLeft}, {"bottom left", 44, 84, k.bottomLeft}, {"top right", 84, 44, k.topRight}};
        for (const Probe& q : probes) {
            const uint8_t* got = rendertest::pixel(img, q.x, q.y);
            EXPECT_NEAR(got[0], q.want.r, 8) << k.fragment << " " << q.where;
            EXPECT_NEAR(got[1], q.want.g, 8) << k.fragment << " " << q.where;
            EXPECT_NEAR(got[2], q.want.b, 8) << k.fragment << " " << q.where;
        }
    }
}

}  // namespace
}  // namespace vex
