// A sprite keeps its world quad between frames, and a subtree that did not
// change draws again the quads it drew before: after each kind of change to
// a sprite, its ancestors or its siblings, what is drawn must equal quads
// worked out afresh from world transforms, node-space quads and displayed
// colours, in drawing order.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/media/Image.h"
#include "engine/core/scene/LayerColor.h"
#include "engine/media/PremultipliedColor.h"
#include "engine/media/ShaderProgram.h"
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
    void drawQuads(const QuadCommand* commands, size_t count) override {
        for (size_t i = 0; i < count; ++i) drawQuad(commands[i]);
    }
    std::vector<QuadCommand> quads;
};

// The sprites and colour layers in the order a visit draws them.
void drawOrder(Node* node, std::vector<Node*>& out) {
    if (!node->isVisible()) return;
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) drawOrder(children[i], out);
    if (dynamic_cast<Sprite*>(node) || (dynamic_cast<LayerColor*>(node) && node->getDisplayedOpacity() > 0))
        out.push_back(node);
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
    RefPtr<Sprite> d = Sprite::createWithTexture(texture2.get());
    RefPtr<LayerColor> shade = LayerColor::create(Color4B(20, 40, 60, 200), 30, 20);
    // A row of many sprites, as a board's cells: a few change, the rest not.
    RefPtr<Node> row = Node::create();
    std::vector<RefPtr<Sprite>> cells;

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
        other->addChild(d.get());
        d->setPosition(-6, 2);
        grand->addChild(shade.get(), 1);
        shade->setPosition(2, 3);
        parent->addChild(row.get(), 2);
        row->setPosition(-20, 8);
        for (int i = 0; i < 16; ++i) {
            cells.push_back(Sprite::createWithTexture(texture.get(), Rect(float(i), 0, 6, 6)));
            row->addChild(cells.back().get(), i % 3 - 1);
            cells.back()->setPosition(float(i * 7), float(i % 2));
        }
    }

    // One frame drawn for the same screen as every other.
    const std::vector<QuadCommand>& frame() {
        screen.quads.clear();
        root->visit(screen, AffineTransform::IDENTITY);
        return screen.quads;
    }
    QuadRecorder screen;
};

void expectFreshQuads(Tree& tree, const std::string& what) {
    const std::vector<QuadCommand>& quads = tree.frame();
    std::vector<Node*> drawn;
    drawOrder(tree.root.get(), drawn);
    ASSERT_EQ(quads.size(), drawn.size()) << what;
    for (size_t i = 0; i < drawn.size(); ++i) {
        Node* n = drawn[i];
        const QuadCommand& q = quads[i];
        const AffineTransform world = n->getNodeToWorldTransform();
        Vec2 corners[4];
        float uv[4][2];
        Color4B color;
        if (auto* s = dynamic_cast<Sprite*>(n)) {
            s->getQuad(corners, uv);
            color = premultipliedColor(*s);
            EXPECT_EQ(q.texture, s->getTexture()) << what << ", sprite " << i;
            EXPECT_EQ(q.blend, s->getBlendFunc()) << what << ", sprite " << i;
        } else {
            auto* layer = static_cast<LayerColor*>(n);
            const Size& size = layer->getContentSize();
            const Vec2 box[4] = {{0.f, 0.f}, {size.width, 0.f}, {0.f, size.height}, {size.width, size.height}};
            const float boxUv[4][2] = {{0.f, 1.f}, {1.f, 1.f}, {0.f, 0.f}, {1.f, 0.f}};
            for (int k = 0; k < 4; ++k) {
                corners[k] = box[k];
                uv[k][0] = boxUv[k][0];
                uv[k][1] = boxUv[k][1];
            }
            const Color3B& c = layer->getDisplayedColor();
            color = Color4B(c.r, c.g, c.b, layer->getDisplayedOpacity());
            EXPECT_EQ(q.texture, nullptr) << what << ", layer " << i;
            EXPECT_EQ(q.blend, layer->getBlendFunc()) << what << ", layer " << i;
        }
        EXPECT_EQ(q.program, n->getShaderProgram()) << what << ", node " << i;
        for (int k = 0; k < 4; ++k) {
            const Vec2 w = world.apply(corners[k]);
            const QuadVertex& v = q.vertices[k];
            EXPECT_NEAR(v.x, w.x, 1e-3) << what << ", node " << i << ", corner " << k;
            EXPECT_NEAR(v.y, w.y, 1e-3) << what << ", node " << i << ", corner " << k;
            EXPECT_EQ(v.u, uv[k][0]) << what << ", node " << i << ", corner " << k;
            EXPECT_EQ(v.v, uv[k][1]) << what << ", node " << i << ", corner " << k;
            EXPECT_TRUE(v.color.r == color.r && v.color.g == color.g && v.color.b == color.b &&
                        v.color.a == color.a)
                << what << ", node " << i << ", corner " << k;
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
             t.parent->setPosition(0, 0);
             t.frame();
             t.parent->setPosition(30, 40);
         }},
        {"moved while hidden", [](Tree& t) {
             t.a->setVisible(false);
             t.frame();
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
             t.frame();
             t.parent->setCascadeOpacityEnabled(false);
         }},
        {"flipped", [](Tree& t) {
             t.a->setFlippedX(true);
             t.b->setFlippedY(true);
         }},
        {"flipped across", [](Tree& t) { t.a->setFlippedX(true); }},
        {"flipped upside down", [](Tree& t) { t.d->setFlippedY(true); }},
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
        {"sibling subtree reordered", [](Tree& t) { t.other->setLocalZOrder(-1); }},
        {"layer reordered", [](Tree& t) { t.shade->setLocalZOrder(-2); }},
        {"child removed", [](Tree& t) { t.a->removeChild(t.b.get()); }},
        {"all children removed", [](Tree& t) { t.other->removeAllChildren(); }},
        {"child added deep", [](Tree& t) { t.b->addChild(t.c.get()); }},
        {"child added below zero", [](Tree& t) { t.grand->addChild(t.c.get(), -5); }},
        {"hidden", [](Tree& t) { t.b->setVisible(false); }},
        {"parent hidden", [](Tree& t) { t.parent->setVisible(false); }},
        {"shown again", [](Tree& t) {
             t.parent->setVisible(false);
             t.frame();
             t.frame();
             t.parent->setVisible(true);
         }},
        {"changed deep while an ancestor was hidden", [](Tree& t) {
             t.b->setVisible(false);
             t.frame();
             t.b->setPosition(1, 1);
             t.frame();
             t.parent->setVisible(false);
             t.frame();
             t.b->setVisible(true);
             t.frame();
             t.b->setRotation(70);
             t.parent->setVisible(true);
         }},
        {"blend", [](Tree& t) { t.a->setBlendFunc(BlendFunc::ADDITIVE); }},
        {"layer blend", [](Tree& t) { t.shade->setBlendFunc(BlendFunc::DISABLE); }},
        {"layer colour and size", [](Tree& t) {
             t.shade->setColor(Color3B(200, 0, 0));
             t.shade->setContentSize(Size(5, 50));
         }},
        {"layer faded out", [](Tree& t) { t.shade->setOpacity(0); }},
        {"grandparent's opacity cascade", [](Tree& t) {
             t.grand->setCascadeOpacityEnabled(true);
             t.parent->setCascadeOpacityEnabled(true);
             t.grand->setOpacity(60);
         }},
        {"shader program", [](Tree& t) {
             static RefPtr<ShaderProgram> program = ShaderProgram::createWithSources(
                 ShaderProgram::defaultVertexSource(), ShaderProgram::defaultFragmentSource());
             t.b->setShaderProgram(program.get());
         }},
        {"one of many moved", [](Tree& t) { t.cells[5]->setPosition(-3, -3); }},
        {"one of many hidden", [](Tree& t) { t.cells[0]->setVisible(false); }},
        {"one of many shown again", [](Tree& t) {
             t.cells[7]->setVisible(false);
             t.frame();
             t.frame();
             t.cells[7]->setVisible(true);
         }},
        {"one of many faded", [](Tree& t) { t.cells[15]->setOpacity(30); }},
        {"one of many given a child", [](Tree& t) { t.cells[3]->addChild(t.c.get()); }},
        {"the child of one of many moved", [](Tree& t) {
             t.cells[3]->addChild(t.c.get());
             t.frame();
             t.frame();
             t.c->setPosition(9, 9);
         }},
        {"one of many reordered", [](Tree& t) { t.cells[4]->setLocalZOrder(-3); }},
        {"one of many removed", [](Tree& t) { t.row->removeChild(t.cells[9].get()); }},
        {"one added among many", [](Tree& t) { t.row->addChild(t.c.get(), 0); }},
        {"many moved together", [](Tree& t) {
             t.cells[2]->setPosition(1, 1);
             t.row->setPosition(40, 40);
         }},
        {"the holder of many moved, one of them too", [](Tree& t) {
             t.cells[2]->setRotation(45);
             t.parent->setScale(2);
         }},
        {"one of many with a new frame", [](Tree& t) { t.cells[11]->setTextureRect(Rect(1, 1, 3, 3)); }},
        {"two of many, frames apart", [](Tree& t) {
             t.cells[1]->setPosition(2, 2);
             t.frame();
             t.cells[14]->setFlippedX(true);
         }},
        {"changed and changed back", [](Tree& t) {
             t.a->setPosition(0, 0);
             t.a->setPosition(5, 5);
         }},
    };
    // After one frame only the sprites keep their quads; after a few,
    // every unchanged subtree draws from its kept quads too.
    for (int earlier : {1, 3}) {
        for (const Case& c : cases) {
            Tree tree;
            for (int frame = 0; frame < earlier; ++frame) tree.frame();
            const std::string what = c.what + " after " + std::to_string(earlier) + " frames";
            c.change(tree);
            expectFreshQuads(tree, what);
            // And once more, from what was kept.
            expectFreshQuads(tree, what + ", the frame after");
            expectFreshQuads(tree, what + ", two frames after");
        }
    }
}

// Changes of every kind to random nodes, a few a frame, some frames none:
// every frame draws what a fresh look at the tree gives.
TEST(KeptQuad, RandomChangesOverManyFrames) {
    Tree tree;
    std::vector<Node*> nodes = {tree.grand.get(), tree.parent.get(), tree.other.get(), tree.a.get(),
                                tree.b.get(),     tree.c.get(),      tree.d.get(),     tree.shade.get(),
                                tree.row.get()};
    for (size_t i = 0; i < tree.cells.size(); i += 2) nodes.push_back(tree.cells[i].get());
    tree.a->addChild(tree.c.get(), 1);
    std::mt19937 random(7);
    auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
    for (int frame = 0; frame < 400; ++frame) {
        const size_t changes = pick(4);
        for (size_t k = 0; k < changes; ++k) {
            Node* n = nodes[pick(nodes.size())];
            switch (pick(8)) {
                case 0: n->setPosition(float(pick(50)), float(pick(50))); break;
                case 1: n->setRotation(float(pick(4) * 30)); break;
                case 2: n->setScale(0.5f + float(pick(3)) * 0.5f); break;
                case 3: n->setVisible(pick(3) != 0); break;
                case 4: n->setOpacity(static_cast<uint8_t>(pick(4) * 85)); break;
                case 5: n->setCascadeOpacityEnabled(pick(2) != 0); break;
                case 6: n->setLocalZOrder(int(pick(3)) - 1); break;
                case 7:
                    // Moves a leaf to another parent.
                    if (n == tree.c.get() || n == tree.d.get()) {
                        RefPtr<Node> keep(n);
                        n->removeFromParent(false);
                        Node* holders[] = {tree.grand.get(), tree.parent.get(), tree.other.get(), tree.a.get(),
                                           tree.row.get(), tree.cells[4].get()};
                        holders[pick(6)]->addChild(n);
                    }
                    break;
            }
        }
        expectFreshQuads(tree, "frame " + std::to_string(frame));
        if (::testing::Test::HasFailure()) return;
    }
}

// A node whose drawing follows state that marks nothing is drawn afresh
// every frame, and so is every subtree above it.
TEST(KeptQuad, UnmarkedDrawingIsNeverKept) {
    class Ticker : public Node {
    public:
        static RefPtr<Ticker> create() { return RefPtr<Ticker>(new Ticker()); }
        bool canKeepDrawing() const override { return false; }
        void draw(Renderer& renderer, const AffineTransform& transform) override {
            QuadCommand q;
            q.vertices[0].x = transform.tx + float(ticks);
            renderer.drawQuad(q);
        }
        int ticks = 0;
    };
    RefPtr<Node> root = Node::create();
    RefPtr<Node> holder = Node::create();
    RefPtr<Ticker> ticker = Ticker::create();
    RefPtr<Texture2D> texture = Texture2D::createWithSize(8, 8);
    RefPtr<Sprite> still = Sprite::createWithTexture(texture.get());
    root->addChild(holder.get());
    holder->addChild(ticker.get());
    holder->addChild(still.get());
    ticker->addChild(Node::create().get());
    for (int frame = 0; frame < 5; ++frame) {
        ticker->ticks = frame * 10;
        QuadRecorder r;
        root->visit(r, AffineTransform::IDENTITY);
        ASSERT_EQ(r.quads.size(), 2u) << frame;
        EXPECT_EQ(r.quads[0].vertices[0].x, float(frame * 10)) << frame;
        EXPECT_EQ(r.quads[1].texture, texture.get()) << frame;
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

// A kept drawing that outgrows its room takes the room of drawings that
// destroyed nodes left, while other trees still draw theirs: each frame
// draws what a fresh look at the tree gives, and nothing of the others.
TEST(KeptQuad, GrowingDrawingsTakeTheRoomOfFreeOnes) {
    Tree tree;
    for (int round = 0; round < 6; ++round) {
        {
            // A big subtree drawn a few times, then destroyed with its room.
            RefPtr<Node> big = Node::create();
            for (int i = 0; i < 40 + 10 * round; ++i) {
                RefPtr<Sprite> s = Sprite::createWithTexture(tree.texture2.get());
                s->setPosition(float(300 + i), float(round));
                big->addChild(s.get());
            }
            tree.root->addChild(big.get());
            for (int frame = 0; frame < 3; ++frame) expectFreshQuads(tree, "big, round " + std::to_string(round));
            big->removeFromParent();
        }
        // The row grows past its room, a few cells a frame.
        for (int frame = 0; frame < 4; ++frame) {
            for (int k = 0; k < 5; ++k) {
                tree.cells.push_back(Sprite::createWithTexture(tree.texture.get(), Rect(float(k), 0, 6, 6)));
                tree.row->addChild(tree.cells.back().get());
                tree.cells.back()->setPosition(float(tree.cells.size() * 3), float(round));
            }
            const std::string what = "round " + std::to_string(round) + ", frame " + std::to_string(frame);
            expectFreshQuads(tree, what);
            expectFreshQuads(tree, what + ", again");
            if (::testing::Test::HasFailure()) return;
        }
    }
}

// A part whose drawing follows a version, as an armature's pose does: while
// it changes every frame its holder draws it afresh, and once it holds still
// the holder keeps its quads again; every frame draws the part as it is.
TEST(KeptQuad, KeepingResumesAfterAPartStopsChanging) {
    class Posed : public Node {
    public:
        static RefPtr<Posed> create() { return RefPtr<Posed>(new Posed()); }
        uint64_t drawingVersion() const override { return version; }
        void draw(Renderer& renderer, const AffineTransform& transform) override {
            ++draws;
            QuadCommand q;
            q.vertices[0].x = transform.tx + float(version);
            renderer.drawQuad(q);
        }
        uint64_t version = 1;
        int draws = 0;
    };
    RefPtr<Node> root = Node::create();
    RefPtr<Node> holder = Node::create();
    RefPtr<Node> piece = Node::create();
    RefPtr<Posed> part = Posed::create();
    root->addChild(holder.get());
    holder->addChild(piece.get());
    piece->addChild(part.get());
    piece->setPosition(7, 0);
    auto frame = [&](int at) {
        QuadRecorder r;
        root->visit(r, AffineTransform::IDENTITY);
        ASSERT_EQ(r.quads.size(), 1u) << at;
        EXPECT_EQ(r.quads[0].vertices[0].x, 7.f + float(part->version)) << at;
    };
    int at = 0;
    for (; at < 40; ++at) {
        ++part->version;  // a new pose every frame
        frame(at);
    }
    EXPECT_EQ(part->draws, 40);
    for (; at < 120; ++at) frame(at);  // still
    const int drawsWhileStill = part->draws - 40;
    EXPECT_LT(drawsWhileStill, 40) << "its holder never kept its drawing again";
    part->version += 5;
    frame(at++);
    frame(at++);
}

// Nodes made after others were destroyed draw what they show, never what
// the destroyed ones kept, on the same screen with the same textures.
TEST(KeptQuad, NewNodesDrawTheirOwnQuads) {
    RefPtr<Texture2D> texture = Texture2D::createWithSize(8, 8);
    QuadRecorder screen;
    for (int round = 0; round < 4; ++round) {
        RefPtr<Node> root = Node::create();
        RefPtr<Node> holder = Node::create();
        root->addChild(holder.get());
        for (int i = 0; i <= round % 2; ++i) {
            RefPtr<Sprite> s = Sprite::createWithTexture(texture.get());
            s->setPosition(float(4 + 10 * round + i), 4);
            holder->addChild(s.get());
        }
        for (int frame = 0; frame < 3; ++frame) {
            screen.quads.clear();
            root->visit(screen, AffineTransform::IDENTITY);
            ASSERT_EQ(screen.quads.size(), size_t(round % 2 + 1)) << round << ", " << frame;
            for (size_t i = 0; i < screen.quads.size(); ++i)
                EXPECT_FLOAT_EQ(screen.quads[i].vertices[0].x, float(10 * round) + float(i))
                    << round << ", " << frame << ", " << i;
        }
    }
}

}  // namespace
}  // namespace vex
