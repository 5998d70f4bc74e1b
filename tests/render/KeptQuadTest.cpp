// A sprite keeps its world quad between frames: after each kind of change
// to it or to its ancestors, what it draws must equal a quad worked out
// afresh from its world transform, node-space quad and displayed colour.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/media/Image.h"
#include "engine/media/PremultipliedColor.h"
#include "engine/media/Sprite.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/Texture2D.h"
#include "engine/render/null/NullRenderer.h"

namespace vex {
namespace {

// Keeps every quad of a frame.
class QuadRecorder : public NullRenderer {
public:
    void drawQuad(const QuadCommand& command) override {
        NullRenderer::drawQuad(command);
        quads.push_back(command);
    }
    std::vector<QuadCommand> quads;
};

// The sprites in the order a visit draws them.
void drawOrder(Node* node, std::vector<Sprite*>& out) {
    if (!node->isVisible()) return;
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) drawOrder(children[i], out);
    if (auto* sprite = dynamic_cast<Sprite*>(node)) out.push_back(sprite);
    for (; i < children.size(); ++i) drawOrder(children[i], out);
}

Image blank(int w, int h) {
    Image image;
    image.assign(w, h, std::vector<uint8_t>(size_t(w) * h * 4, 255));
    return image;
}

struct Tree {
    RefPtr<Node> root = Node::create();
    RefPtr<Node> grand = Node::create();
    RefPtr<Node> parent = Node::create();
    RefPtr<Node> other = Node::create();
    RefPtr<Texture2D> texture = Texture2D::createWithSize(64, 32);
    RefPtr<Texture2D> texture2 = Texture2D::createWithSize(16, 16);
    RefPtr<Sprite> a = Sprite::createWithTexture(texture.get(), Rect(4, 2, 20, 10));
    RefPtr<Sprite> b = Sprite::createWithTexture(texture.get(), Rect(0, 0, 8, 8));
    RefPtr<Sprite> c = Sprite::createWithTexture(texture2.get());

    Tree() {
        root->addChild(grand.get());
        grand->setPosition(10, 20);
        grand->addChild(parent.get());
        parent->setPosition(30, 40);
        parent->addChild(a.get());
        a->setPosition(5, 5);
        a->addChild(b.get(), -1);
        b->setPosition(3, 4);
        b->setRotation(15);
        root->addChild(other.get());
        other->setPosition(200, 100);
        other->setRotation(30);
        other->setScale(2);
    }
};

void expectFreshQuads(Tree& tree, const std::string& what) {
    QuadRecorder recorder;
    tree.root->visit(recorder, AffineTransform::IDENTITY);
    std::vector<Sprite*> sprites;
    drawOrder(tree.root.get(), sprites);
    ASSERT_EQ(recorder.quads.size(), sprites.size()) << what;
    for (size_t i = 0; i < sprites.size(); ++i) {
        Sprite* s = sprites[i];
        const QuadCommand& q = recorder.quads[i];
        const AffineTransform world = s->getNodeToWorldTransform();
        Vec2 corners[4];
        float uv[4][2];
        s->getQuad(corners, uv);
        const Color4B color = premultipliedColor(*s);
        EXPECT_EQ(q.texture, s->getTexture()) << what << ", sprite " << i;
        for (int k = 0; k < 4; ++k) {
            const Vec2 w = world.apply(corners[k]);
            const QuadVertex& v = q.vertices[k];
            EXPECT_NEAR(v.x, w.x, 1e-3) << what << ", sprite " << i << ", corner " << k;
            EXPECT_NEAR(v.y, w.y, 1e-3) << what << ", sprite " << i << ", corner " << k;
            EXPECT_EQ(v.u, uv[k][0]) << what << ", sprite " << i << ", corner " << k;
            EXPECT_EQ(v.v, uv[k][1]) << what << ", sprite " << i << ", corner " << k;
            EXPECT_TRUE(v.color.r == color.r && v.color.g == color.g && v.color.b == color.b &&
                        v.color.a == color.a)
                << what << ", sprite " << i << ", corner " << k;
        }
    }
}

TEST(KeptQuad, EveryChangeShowsInTheNextFrame) {
    struct Case {
        std::string what;
        std::function<void(Tree&)> change;
    };
    const std::vector<Case> cases = {
        {"nothing", [](Tree&) {}},
        {"position", [](Tree& t) { t.a->setPosition(50, 60); }},
        {"scale", [](Tree& t) { t.a->setScale(1.5f); }},
        {"scale x only", [](Tree& t) { t.a->setScaleX(-1.f); }},
        {"rotation", [](Tree& t) { t.a->setRotation(45); }},
        {"anchor", [](Tree& t) { t.a->setAnchorPoint(Vec2(0, 1)); }},
        {"content size", [](Tree& t) { t.a->setContentSize(Size(40, 30)); }},
        {"anchor ignored", [](Tree& t) { t.a->setIgnoreAnchorPointForPosition(true); }},
        {"parent moved", [](Tree& t) { t.parent->setPosition(-7, 11); }},
        {"parent scaled", [](Tree& t) { t.parent->setScale(0.5f); }},
        {"grandparent turned", [](Tree& t) { t.grand->setRotation(90); }},
        {"parent's anchor and size", [](Tree& t) {
             t.parent->setContentSize(Size(100, 50));
             t.parent->setAnchorPoint(Vec2(0.5f, 0.5f));
         }},
        {"reparented", [](Tree& t) {
             RefPtr<Sprite> keep = t.a;
             t.a->removeFromParent(false);
             t.other->addChild(t.a.get());
         }},
        {"child added under a moved parent", [](Tree& t) {
             t.parent->setPosition(70, 80);
             t.parent->addChild(t.c.get(), 2);
         }},
        {"moved away and back", [](Tree& t) {
             QuadRecorder between;
             t.parent->setPosition(0, 0);
             t.root->visit(between, AffineTransform::IDENTITY);
             t.parent->setPosition(30, 40);
         }},
        {"moved while hidden", [](Tree& t) {
             QuadRecorder between;
             t.a->setVisible(false);
             t.root->visit(between, AffineTransform::IDENTITY);
             t.parent->setPosition(1, 2);
             t.b->setPosition(9, 9);
             t.a->setVisible(true);
         }},
        {"own opacity", [](Tree& t) { t.a->setOpacity(100); }},
        {"own colour", [](Tree& t) { t.b->setColor(Color3B(10, 200, 30)); }},
        {"opacity cascade", [](Tree& t) {
             t.parent->setCascadeOpacityEnabled(true);
             t.a->setCascadeOpacityEnabled(true);
             t.parent->setOpacity(128);
         }},
        {"colour cascade", [](Tree& t) {
             t.parent->setCascadeColorEnabled(true);
             t.parent->setColor(Color3B(255, 0, 128));
         }},
        {"cascade switched off", [](Tree& t) {
             t.parent->setCascadeOpacityEnabled(true);
             t.parent->setOpacity(50);
             QuadRecorder between;
             t.root->visit(between, AffineTransform::IDENTITY);
             t.parent->setCascadeOpacityEnabled(false);
         }},
        {"flipped", [](Tree& t) {
             t.a->setFlippedX(true);
             t.b->setFlippedY(true);
         }},
        {"texture rectangle", [](Tree& t) { t.a->setTextureRect(Rect(10, 10, 30, 12), true); }},
        {"other texture", [](Tree& t) { t.a->setTexture(t.texture2.get()); }},
        {"texture resized", [](Tree& t) { t.texture->updateWithImage(blank(128, 64), false); }},
        {"frame's texture swapped", [](Tree& t) { t.b->getSpriteFrame()->setTexture(t.texture2.get()); }},
        {"new frame", [](Tree& t) {
             t.a->setSpriteFrame(SpriteFrame::create(t.texture2.get(), Rect(2, 2, 6, 6), false, Vec2(1, -1),
                                                     Size(10, 10))
                                     .get());
         }},
        {"reordered", [](Tree& t) { t.b->setLocalZOrder(3); }},
    };
    for (const Case& c : cases) {
        Tree tree;
        QuadRecorder first;
        tree.root->visit(first, AffineTransform::IDENTITY);
        c.change(tree);
        expectFreshQuads(tree, c.what);
        // And once more, from what was kept.
        expectFreshQuads(tree, c.what + ", the frame after");
    }
}

// A node drawn under two transforms in one frame (a clipping stencil
// shared by two clippers, say) draws each time where it is asked.
TEST(KeptQuad, OneSpriteDrawnUnderTwoTransforms) {
    RefPtr<Texture2D> texture = Texture2D::createWithSize(8, 8);
    RefPtr<Sprite> s = Sprite::createWithTexture(texture.get());
    s->setPosition(4, 4);
    AffineTransform there = AffineTransform::IDENTITY;
    there.tx = 100;
    QuadRecorder r;
    for (int frame = 0; frame < 2; ++frame) {
        s->visit(r, AffineTransform::IDENTITY);
        s->visit(r, there);
    }
    ASSERT_EQ(r.quads.size(), 4u);
    for (size_t i = 0; i < r.quads.size(); ++i) {
        const float dx = i % 2 ? 100.f : 0.f;
        EXPECT_FLOAT_EQ(r.quads[i].vertices[0].x, 0.f + dx) << i;
        EXPECT_FLOAT_EQ(r.quads[i].vertices[3].x, 8.f + dx) << i;
        EXPECT_FLOAT_EQ(r.quads[i].vertices[3].y, 8.f) << i;
    }
}

}  // namespace
}  // namespace vex
