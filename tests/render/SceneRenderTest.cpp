// Small fixed scenes drawn offscreen and compared with reference images.
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/media/ClippingNode.h"
#include "engine/media/Label.h"
#include "engine/media/LabelAtlas.h"
#include "engine/media/ProgressTimer.h"
#include "engine/media/Scale9Sprite.h"
#include "engine/media/Sprite.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/render/gl/GlRenderer.h"

namespace vex {
namespace {

using rendertest::pixel;

// Each test starts with an empty root and the sheet's frames in the cache, so "#red.png" names a
// sheet frame while dir + "white.png" names a file. Nodes are placed with y upwards, but pixels
// are probed with y downwards: a node at y = 104 has its centre at row 128 - 104 = 24.
class SceneRender : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!rendertest::view(&why)) GTEST_SKIP() << "no offscreen GL ES 2 context: " << why;
        dir = rendertest::artFolder() + "/";
        ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile(dir + "tiles.plist"));
        root = Node::create();
    }
    // The caches are shared by the process, so what one test loaded must not reach the next.
    // GoogleTest calls this after a skipped SetUp too, when root is still null.
    void TearDown() override {
        SpriteFrameCache::getInstance().removeSpriteFrames();
        TextureCache::getInstance().removeAllTextures();
    }
    // A null node is recorded as a failure and not added. The returned plain pointer stays usable
    // because the tree holds the node.
    Node* add(RefPtr<Node> node, float x, float y) {
        EXPECT_NE(node.get(), nullptr);
        if (!node) return nullptr;
        node->setPosition(x, y);
        root->addChild(node.get());
        return node.get();
    }
    // Allows 24 per channel, the same as the default of compare(). Alpha is not looked at.
    void expectColor(const Image& img, int x, int y, int r, int g, int b, const char* what) {
        const uint8_t* p = pixel(img, x, y);
        EXPECT_NEAR(p[0], r, 24) << what << " at " << x << "," << y;
        EXPECT_NEAR(p[1], g, 24) << what << " at " << x << "," << y;
        EXPECT_NEAR(p[2], b, 24) << what << " at " << x << "," << y;
    }
    // Only the green sprite's x varies, so one scene serves both as the right picture and as a
    // slightly wrong one.
    RefPtr<Node> sheetScene(float greenX) {
        RefPtr<Node> saved = root;
        add(Sprite::create("#red.png"), 24, 104);
        Sprite* green = static_cast<Sprite*>(add(Sprite::create("#green.png"), greenX, 104));
        green->setFlippedX(true);
        add(Sprite::create("#blue_rot.png"), 24, 64);
        add(Sprite::create("#trim.png"), 72, 64);
        Node* faded = add(Sprite::create("#red.png"), 104, 24);
        faded->setOpacity(128);
        faded->setColor(Color3B(0, 255, 255));
        Node* turned = add(Sprite::create("#green.png"), 40, 24);
        turned->setRotation(90);
        turned->setScale(0.5f);
        return saved;
    }
    std::string dir;
    RefPtr<Node> root;
};

TEST_F(SceneRender, SpritesFromASheet) {
    sheetScene(72);
    Image img = rendertest::drawScene(root.get());
    ASSERT_FALSE(img.empty());
    // Frame marks sit where each frame's top-left corner is drawn.
    expectColor(img, 10, 10, 255, 255, 255, "red mark");
    expectColor(img, 30, 30, 220, 40, 40, "red body");
    expectColor(img, 84, 10, 255, 255, 255, "flipped green mark at top-right");
    expectColor(img, 60, 10, 40, 200, 60, "flipped green body");
    // The sprite comes out upright, 32 by 16, over columns 8 to 39 and rows 56 to 71, so the mark
    // is back at its top-left.
    expectColor(img, 10, 58, 255, 255, 255, "rotated frame mark");
    expectColor(img, 30, 68, 50, 80, 230, "rotated frame body");
    // Trimmed frame: 16x16 inside a 32x32 box, moved by (4, -4).
    expectColor(img, 78, 66, 240, 220, 40, "trimmed body");
    // The full box covers columns 56 to 87 and rows 48 to 79, the picture itself columns 68 to 83
    // and rows 60 to 75. This pixel is in the box but outside the picture.
    expectColor(img, 60, 52, 0, 0, 0, "trimmed empty corner");
    // Half opacity cyan tint over black: (0, 20, 20) of the red.
    expectColor(img, 110, 110, 0, 20, 20, "tinted half-transparent");
    // Flip, rotation, tint and opacity must not split the batch, as the six sprites share one
    // texture.
    EXPECT_EQ(rendertest::renderer()->getDrawCalls(), 1) << "one sheet, one batch";
    auto c = rendertest::compareWithReference(img, "sheet_sprites");
    EXPECT_TRUE(c.same) << c.report;
}

// Proves that the tolerance is not too generous. The 32 high sprite moves by 8, which changes a
// strip of 8 x 32 = 256 pixels on either side, well over the 81 that are allowed. Updating is off,
// so a run that renews references cannot store this scene as the right one.
TEST_F(SceneRender, AWrongSceneFailsTheComparison) {
    sheetScene(80);
    Image img = rendertest::drawScene(root.get());
    ASSERT_FALSE(img.empty());
    auto c = rendertest::compareWithReference(img, "sheet_sprites", false);
    EXPECT_FALSE(c.same) << "moving one sprite by 8 points must show";
    EXPECT_GT(c.differing, 100);
}

TEST_F(SceneRender, NineSlicePanel) {
    RefPtr<Scale9Sprite> panel = Scale9Sprite::create(dir + "panel.png", Rect(8, 8, 8, 8));
    ASSERT_NE(panel.get(), nullptr);
    panel->setPreferredSize(Size(100, 60));
    add(panel, 64, 64);
    Image img = rendertest::drawScene(root.get());
    ASSERT_FALSE(img.empty());
    // Borders keep 8 pixels; the centre stretches.
    expectColor(img, 17, 38, 30, 30, 120, "left border");
    expectColor(img, 110, 89, 30, 30, 120, "right border");
    expectColor(img, 64, 64, 200, 200, 250, "centre");
    // Tells nine slices from plain stretching. The panel starts at column 14, so with fixed caps
    // the centre begins at 22; stretched as a whole, the border would be 8 * 100 / 24 = 33 pixels
    // wide and cover this pixel.
    expectColor(img, 30, 64, 200, 200, 250, "centre near the left cap");
    expectColor(img, 12, 64, 0, 0, 0, "outside");
    auto c = rendertest::compareWithReference(img, "nine_slice");
    EXPECT_TRUE(c.same) << c.report;
}

TEST_F(SceneRender, ClippedNodes) {
    // Left: stripes seen through a disc (alpha threshold).
    RefPtr<ClippingNode> disc = ClippingNode::create(Sprite::create(dir + "disc.png").get());
    disc->setAlphaThreshold(0.5f);
    disc->addChild(Sprite::create(dir + "stripes.png").get());
    // Scales stencil and stripes together, so the disc's radius becomes 28 * 0.75 = 21 pixels.
    disc->setScale(0.75f);
    add(disc, 32, 64);
    // Right: inverted square stencil: stripes everywhere but the square.
    RefPtr<Sprite> square = Sprite::create(dir + "white.png");
    // The stencil is 32 pixels wide and leaves a hole over columns 80 to 111.
    square->setScale(0.5f);
    RefPtr<ClippingNode> hole = ClippingNode::create(square.get());
    hole->setInverted(true);
    RefPtr<Sprite> inside = Sprite::create(dir + "stripes.png");
    // At 57.6 pixels wide the stripes reach well past the hole on each side, so there is something
    // to see around it.
    inside->setScale(0.9f);
    hole->addChild(inside.get());
    add(hole, 96, 64);
    Image img = rendertest::drawScene(root.get());
    ASSERT_FALSE(img.empty());
    expectColor(img, 36, 64, 20, 160, 250, "inside the disc");
    expectColor(img, 6, 36, 0, 0, 0, "disc corner is clipped");
    expectColor(img, 96, 64, 0, 0, 0, "inverted hole");
    expectColor(img, 70, 40, 20, 160, 250, "around the hole");
    auto c = rendertest::compareWithReference(img, "clipping");
    EXPECT_TRUE(c.same) << c.report;
}

TEST_F(SceneRender, RadialProgressAtZeroQuarterHalfAndFull) {
    const float percents[4] = {0, 25, 50, 100};
    const Vec2 centres[4] = {Vec2(32, 96), Vec2(96, 96), Vec2(32, 32), Vec2(96, 32)};
    for (int i = 0; i < 4; ++i) {
        RefPtr<ProgressTimer> p = ProgressTimer::create(Sprite::create(dir + "white.png").get());
        p->setPercentage(percents[i]);
        // Each square is 48 pixels wide, so a probe 10 pixels from the centre is well inside its
        // quadrant.
        p->setScale(0.75f);
        add(p, centres[i].x, centres[i].y);
    }
    Image img = rendertest::drawScene(root.get());
    ASSERT_FALSE(img.empty());
    // Pixels (x right, y down) around each centre: top-right, bottom-right,
    // bottom-left, top-left quadrants.
    struct Probe {
        int timer;
        int dx, dy;
        bool lit;
    } probes[] = {
        {0, 10, -10, false}, {0, -10, 10, false},
        {1, 10, -10, true},  {1, 10, 10, false},  {1, -10, 10, false}, {1, -10, -10, false},
        {2, 10, -10, true},  {2, 10, 10, true},   {2, -10, 10, false}, {2, -10, -10, false},
        {3, 10, -10, true},  {3, 10, 10, true},   {3, -10, 10, true},  {3, -10, -10, true},
    };
    for (const Probe& pr : probes) {
        // The centre's y is turned over to count from the top, while dy already points down. Timer
        // 0 with (10, -10) probes column 42 and row 128 - 96 - 10 = 22.
        int x = int(centres[pr.timer].x) + pr.dx, y = 128 - int(centres[pr.timer].y) + pr.dy;
        int v = pr.lit ? 255 : 0;
        expectColor(img, x, y, v, v, v, ("timer " + std::to_string(pr.timer)).c_str());
    }
    auto c = rendertest::compareWithReference(img, "radial_progress");
    EXPECT_TRUE(c.same) << c.report;
}

TEST_F(SceneRender, CounterClockwiseRadialAndBarProgress) {
    RefPtr<ProgressTimer> ccw = ProgressTimer::create(Sprite::create(dir + "white.png").get());
    // The fill still starts at the top but runs the other way, so the first quarter is the
    // top-left one.
    ccw->setReverseDirection(true);
    ccw->setPercentage(25);
    add(ccw, 40, 64);
    RefPtr<ProgressTimer> bar = ProgressTimer::create(Sprite::create(dir + "white.png").get());
    bar->setType(ProgressTimer::Type::Bar);
    // The midpoint on the left edge is where the bar grows from, and the change rate of (1, 0)
    // lets the percentage act on the width alone. At 50 the bar covers columns 64 to 95, between
    // the two probes.
    bar->setMidpoint(Vec2(0, 0.5f));
    bar->setBarChangeRate(Vec2(1, 0));
    bar->setPercentage(50);
    bar->setScaleY(0.25f);
    add(bar, 96, 64);
    Image img = rendertest::drawScene(root.get());
    ASSERT_FALSE(img.empty());
    expectColor(img, 30, 54, 255, 255, 255, "counter-clockwise fills top-left");
    expectColor(img, 50, 54, 0, 0, 0, "counter-clockwise leaves top-right");
    expectColor(img, 70, 64, 255, 255, 255, "bar fills from the left");
    expectColor(img, 110, 64, 0, 0, 0, "bar leaves the right half");
}

// JPEG does not keep colours exactly; the flat block and the tolerance of expectColor allow for
// that.
TEST_F(SceneRender, JpegSpriteDrawsItsColours) {
    add(Sprite::create(dir + "photo.jpg"), 64, 64);
    Image img = rendertest::drawScene(root.get());
    ASSERT_FALSE(img.empty());
    expectColor(img, 64, 64, 250, 140, 20, "jpeg body");
}

TEST_F(SceneRender, TexturesMadeWithoutAContextDrawOnceReloaded) {
    GlRenderer* gl = rendertest::renderer();
    Renderer::setDevice(nullptr);
    RefPtr<Sprite> s = Sprite::create(dir + "photo.jpg");
    // Put back before the first fatal check, since that would leave the test at once and the later
    // ones without their GL device.
    Renderer::setDevice(gl);
    ASSERT_NE(s.get(), nullptr);
    EXPECT_EQ(gl->getTextureName(s->getTexture()->getHandle()), 0u) << "a size-only handle";
    // Gives the texture a real GL name in this renderer. It has to happen before the draw, because
    // until then the handle stands for a size and no pixels.
    gl->adoptLiveObjects();
    EXPECT_EQ(s->getTexture()->getOwner(), gl);
    EXPECT_NE(gl->getTextureName(s->getTexture()->getHandle()), 0u);
    add(s, 64, 64);
    Image img = rendertest::drawScene(root.get());
    ASSERT_FALSE(img.empty());
    expectColor(img, 64, 64, 250, 140, 20, "reloaded jpeg");
}

TEST_F(SceneRender, OutOfRangeInputsDrawWithoutCrashing) {
    // A text box far beyond any texture, clips nested past the stencil bits,
    // a progress timer without a sprite.
    RefPtr<Label> huge = Label::createWithSystemFont("big", "ArialRoundedMTBold", 20, Size(100000, 100000));
    // The requested box is reported unchanged, however much of it can be drawn.
    EXPECT_EQ(huge->getContentSize(), Size(100000, 100000));
    add(huge, 64, 64);
    Node* parent = root.get();
    for (int i = 0; i < 10; ++i) {
        RefPtr<Sprite> stencil = Sprite::create(dir + "white.png");
        RefPtr<ClippingNode> clip = ClippingNode::create(stencil.get());
        // The offsets add up: the tenth clip sits at (20, 20). The squares are 64 wide, so they
        // still overlap around the probed point.
        clip->setPosition(2, 2);
        parent->addChild(clip.get());
        parent = clip.get();
    }
    parent->addChild(Sprite::create(dir + "stripes.png").get());
    // Creating a timer without a sprite must still give a node, as add() fails on null.
    add(ProgressTimer::create(nullptr), 10, 10);
    Image img = rendertest::drawScene(root.get());
    ASSERT_FALSE(img.empty());
    // The innermost stripes still show inside the outer clips.
    const uint8_t* p = pixel(img, 14, 128 - 14);
    // Either stripe colour will do: orange adds up to 390 and blue to 430, while a fully clipped
    // pixel gives 0.
    EXPECT_GT(int(p[0]) + p[1] + p[2], 200);
}

TEST_F(SceneRender, ChineseLabel) {
    RefPtr<Label> label = Label::createWithSystemFont("你好，世界", "ArialRoundedMTBold", 22);
    ASSERT_NE(label.get(), nullptr);
    label->setTextColor(Color4B(255, 230, 120, 255));
    add(label, 64, 80);
    RefPtr<Label> two = Label::createWithSystemFont("第12关 Go", "ArialRoundedMTBold", 16);
    two->enableOutline(Color4B(200, 0, 0, 255), 1);
    add(two, 64, 40);
    Image img = rendertest::drawScene(root.get());
    ASSERT_FALSE(img.empty());
    // Counts bright pixels in rows 30 to 69, around the first label, whose centre is at row 48.
    // The second label is centred at row 88. The count catches missing glyphs even in a run that
    // rewrites the reference.
    int lit = 0;
    for (int y = 30; y < 70; ++y)
        for (int x = 0; x < 128; ++x) lit += pixel(img, x, y)[0] > 128;
    EXPECT_GT(lit, 150) << "glyphs are drawn";
    auto c = rendertest::compareWithReference(img, "chinese_label");
    EXPECT_TRUE(c.same) << c.report;
}

TEST_F(SceneRender, AtlasLabel) {
    RefPtr<LabelAtlas> digits = LabelAtlas::create("0123456789", dir + "digits.png", 8, 12, '0');
    ASSERT_NE(digits.get(), nullptr);
    // With the anchor in the middle the ten cells cover columns 24 to 103 and rows 32 to 43, which
    // the probes below rely on.
    digits->setAnchorPoint(Vec2(0.5f, 0.5f));
    add(digits, 64, 90);
    RefPtr<LabelAtlas> tight = LabelAtlas::create("907", dir + "digits.png", 8, 12, '0');
    tight->setMargin(-2);
    tight->setScale(2);
    tight->setAnchorPoint(Vec2(0.5f, 0.5f));
    add(tight, 64, 40);
    EXPECT_EQ(digits->getContentSize(), Size(80, 12));
    // Three cells of 8 with two gaps of -2 make 24 - 4 = 20. The scale of 2 does not enter the
    // content size.
    EXPECT_EQ(tight->getContentSize(), Size(20, 12));
    Image img = rendertest::drawScene(root.get());
    ASSERT_FALSE(img.empty());
    // Digit 0 has one lit row, digit 9 ten: column 2 of each cell, from the top.
    expectColor(img, 26, 32, 250, 200, 30, "0: first row lit");
    expectColor(img, 26, 34, 60, 60, 60, "0: second row dark");
    // Column 98 is 74 from the left edge: cell 9, column 2. Row 41 is the tenth row, lit for the
    // digit 9 alone.
    expectColor(img, 98, 41, 250, 200, 30, "9: tenth row lit");
    auto c = rendertest::compareWithReference(img, "atlas_label");
    EXPECT_TRUE(c.same) << c.report;
}

}  // namespace
}  // namespace vex
